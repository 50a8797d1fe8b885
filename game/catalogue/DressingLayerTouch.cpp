// The dressing layer's fingers: picking a dressing sprite, dragging it or the bar.
#include <algorithm>

#include "engine/input/Touch.h"
#include "game/catalogue/DressingHost.h"
#include "game/catalogue/DressingLayer.h"
#include "game/catalogue/MakeupNode.h"
#include "game/services/MultiRes.h"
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
    if (draggedNode) {
        // A second finger while another drags: it toggles the bar, and does nothing else.
        if (utilityBar) setBarVisible(!utilityBar->isVisible());
        return true;
    }
    // The scene's own gesture belongs to its finger: this one picks nothing.
    if (host()->hasGestureInProgress()) return false;
    engine::Vec2 p = convertToNodeSpace(touch.location);
    if (utilityBar && utilityBar->isVisible() && utilityBar->boundingBox().contains(p)) {
        draggedNode = utilityBar;
        dragFinger_ = touch.id;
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
        dragFinger_ = touch.id;
        placeBarBeside(*selectedNode);
    }
    setBarVisible(picked);
    return true;
}

// Below the sprite where that stays clear of the tools bar, else above it, centred on it and
// kept on the screen: over the sprite, the bar would hide what its buttons change.
void DressingLayer::placeBarBeside(const engine::Node& sprite) {
    if (!utilityBar) return;
    engine::Rect item = sprite.boundingBox();
    engine::Size bar = utilityBar->boundingBox().size;
    float gap = MultiRes::getMultiResY(kBarGap);
    float halfWidth = bar.width / 2, halfHeight = bar.height / 2;
    float x = std::clamp(item.midX(), halfWidth, std::max(halfWidth, winSize.width - halfWidth));
    float below = item.minY() - gap - halfHeight;
    float above = item.maxY() + gap + halfHeight;
    DressingHost* scene = host();
    float barTop = scene ? convertToNodeSpace({0, scene->toolsBarTop()}).y : 0;
    float y = below - halfHeight >= barTop ? below : above;
    utilityBar->setPosition(x, std::min(y, winSize.height - halfHeight));
}

// Never below the bar's top: at larger screens the bar stands higher than 200 pixels, and a
// sprite left over it would be dragged again by a touch meant for the bar's tools.
float DressingLayer::lowestDragY() const {
    DressingHost* scene = host();
    float barTop = scene ? convertToNodeSpace({0, scene->toolsBarTop()}).y : kLowestDragY;
    return std::max(kLowestDragY, barTop);
}

void DressingLayer::onTouchMoved(const engine::Touch& touch) {
    forgetLeavers();
    if (!draggedNode || touch.id != dragFinger_) return;
    engine::Vec2 p = convertToNodeSpace(touch.location);
    if (draggedNode->tag() == kUtilityBarTag) {
        draggedNode->setPosition(p + touchOffset);
    } else {
        draggedNode->setPosition(p.x + touchOffset.x, std::max(p.y + touchOffset.y, lowestDragY()));
        placeBarBeside(*draggedNode);
    }
}

void DressingLayer::onTouchEnded(const engine::Touch& touch) {
    if (touch.id != dragFinger_) return;
    draggedNode.reset();
    dragFinger_ = -1;
}

void DressingLayer::onTouchCancelled(const engine::Touch& touch) {
    onTouchEnded(touch);
}
