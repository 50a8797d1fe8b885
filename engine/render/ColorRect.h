#pragma once

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// A rectangle of flat colour, placed like a layer (position is its bottom-left corner). Screen
// fades and dialogs dim the scene with it, sized by whoever makes it (to the window, most
// often). The colour and opacity are the node's colour and opacity.
class ColorRect : public Node {
public:
    static Ref<ColorRect> create(Color4B color, Size size);

    ColorRect(Color4B color, Size size);

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    void draw(Renderer& renderer, const VisitState& state) override;

private:
    BlendFunc blend_ = BlendFunc::premultipliedOver();
};

}  // namespace engine
