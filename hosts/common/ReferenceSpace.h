#pragma once

#include "engine/base/Geometry.h"

namespace host {

// Scripts and tests speak in reference units: the 640 x 960 portrait screen the artwork is
// laid out on, origin bottom-left, y up. Hosts queue input in view pixels (origin top-left,
// y down), so a reference point maps to the same spot of the picture at any window size.
constexpr engine::Size kReferenceSize{640, 960};

constexpr engine::Vec2 referenceToView(engine::Vec2 reference, engine::Size window) {
    return {reference.x * window.width / kReferenceSize.width,
            (kReferenceSize.height - reference.y) * window.height / kReferenceSize.height};
}

}  // namespace host
