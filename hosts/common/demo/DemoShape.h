#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace demo {

// A flat-coloured rectangle of its content size: the demo's only drawing, so that it needs
// no picture files.
class DemoShape : public engine::Node {
public:
    static engine::Ref<DemoShape> create(engine::Size size, engine::Color4B color);
    DemoShape(engine::Size size, engine::Color4B color);

    void draw(engine::Renderer& renderer, const engine::VisitState& state) override;

private:
    engine::Color4B fill_;
};

}  // namespace demo
