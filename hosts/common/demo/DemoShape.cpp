/*
 * Draws one untextured quad per node, working out position and colour afresh on each draw from the
 * visit state. The inherited opacity and tint are multiplied into the fill on the CPU.
 */
#include "hosts/common/demo/DemoShape.h"

#include "engine/render/Renderer.h"

namespace demo {

engine::Ref<DemoShape> DemoShape::create(engine::Size size, engine::Color4B color) {
    return engine::makeRef<DemoShape>(size, color);
}

DemoShape::DemoShape(engine::Size size, engine::Color4B color) : fill_(color) {
    setContentSize(size);
    // Centred, so setPosition() places the middle and rotation and scaling happen around it.
    setAnchorPoint({0.5f, 0.5f});
}

void DemoShape::draw(engine::Renderer& renderer, const engine::VisitState& state) {
    engine::Size s = contentSize();
    // Integer arithmetic rounds down: a fill alpha of 200 at opacity 128 gives 100, and an
    // untinted channel of 255 then becomes 255 * 100 / 255 = 100. Colours must carry the alpha
    // already because the blend function expects premultiplied input.
    int alpha = fill_.a * state.opacity / 255;
    auto channel = [&](uint8_t c, uint8_t tint) {
        return static_cast<uint8_t>(c * tint / 255 * alpha / 255);  // premultiplied
    };
    uint8_t r = channel(fill_.r, state.color.r), g = channel(fill_.g, state.color.g),
            b = channel(fill_.b, state.color.b), a = static_cast<uint8_t>(alpha);
    engine::Vec2 corners[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    engine::Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        engine::Vec2 p = state.transform.apply(corners[i]);
        quad[i] = {p.x, p.y, 0, 0, r, g, b, a};
    }
    renderer.drawQuads(nullptr, engine::BlendFunc::premultipliedOver(), quad, 1);
}

}  // namespace demo
