#pragma once

// CONTRACT STUB, to be completed by the renderer work.
#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// A picture on the GPU, premultiplied RGBA.
class Texture : public RefCounted {
public:
    virtual ~Texture() = default;
    virtual Size pixelSize() const = 0;
};

}  // namespace engine
