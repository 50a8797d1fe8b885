#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine::test {

// Clips its children to a box of the target, as a table view does.
class ClipNode : public Node {
public:
    explicit ClipNode(Rect box) : box_(box) {}
    void visit(Renderer& renderer, const VisitState& parent) override {
        renderer.pushClip(box_);
        Node::visit(renderer, parent);
        renderer.popClip();
    }

private:
    Rect box_;
};

}  // namespace engine::test
