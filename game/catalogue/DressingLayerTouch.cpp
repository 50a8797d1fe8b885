// The dressing layer's fingers: picking a dressing sprite, dragging it or the bar.
#include <algorithm>

#include "engine/input/Touch.h"
#include "game/catalogue/DressingHost.h"
#include "game/catalogue/DressingLayer.h"
#include "game/catalogue/MakeupNode.h"
#include "game/services/Sfx.h"

namespace {

constexpr int kFirstDressingPage = 12, kLastDressingPage = 13;

}  // namespace

bool DressingLayer::onDressingPage() const {
    DressingHost* scene = host();
    if (!scene) return false;
    int page = scene->getCurrentPage();
    return page == kFirstDressingPage || page == kLastDressingPage;
}

// A record the scene does not know counts as off the page.
bool DressingLayer::isPickable(const engine::Node& child, engine::Vec2 point) const {
    if (child.tag() < kFirstDraggableCode || !child.boundingBox().contains(point)) {
        return false;
    }
    const MakeupNode* record = host()->getItemNode(child.tag());
    return record && record->getPageNum() == host()->getCurrentPage();
}

bool DressingLayer::onTouchBegan(const engine::Touch& touch) {
    if (!onDressingPage()) return false;
    forgetLeavers();
    engine::Vec2 p = convertToNodeSpace(touch.location);
    if (utilityBar && utilityBar->isVisible() && utilityBar->boundingBox().contains(p)) {
        draggedNode = utilityBar;
        touchOffset = {0, kBarBelowFinger};
        return true;
    }
    bool picked = false;
    // Copied: the pick sound's handlers cannot change the children, but a copy keeps the walk
    // safe whatever they do. A later pick replaces an earlier one; each one sounds.
    std::vector<engine::Ref<engine::Node>> children = this->children();
    for (const auto& child : children) {
        if (!isPickable(*child, p)) continue;
        selectedNode = child;
        draggedNode = child;
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
        touchOffset = child->position() - p;
        picked = true;
    }
    if (picked) {
        setBarVisible(true);
    } else if (draggedNode) {
        // A second finger while another drags: it toggles the bar.
        if (utilityBar) setBarVisible(!utilityBar->isVisible());
    } else {
        setBarVisible(false);
    }
    return true;
}

void DressingLayer::onTouchMoved(const engine::Touch& touch) {
    forgetLeavers();
    if (!draggedNode) return;
    engine::Vec2 p = convertToNodeSpace(touch.location);
    if (draggedNode->tag() == kUtilityBarTag) {
        draggedNode->setPosition(p + touchOffset);
    } else {
        draggedNode->setPosition(p.x + touchOffset.x, std::max(p.y + touchOffset.y, kLowestDragY));
    }
}

void DressingLayer::onTouchEnded(const engine::Touch& /*touch*/) {
    draggedNode.reset();
}

void DressingLayer::onTouchCancelled(const engine::Touch& /*touch*/) {
    draggedNode.reset();
}
