// The makeup layer's touches as one gesture: it begins on the bar (a swipe, possibly with a
// tool or eraser picked), the held tool works once the finger has left the bar, and the end
// turns the page, sends the tool home or does both. One gesture at a time: the finger that
// began it owns it until it lifts, and the side table's finger owns the scene likewise.
#include <cmath>

#include "game/makeup/Makeup.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"

namespace {

constexpr int kEraserTag = 10;
constexpr int kFirstToolTag = 101;
constexpr int kLastLiftedTag = 199;
constexpr int kPickedZ = 12;
constexpr float kEraserLift = 10;
constexpr float kToolLift = 20;
constexpr engine::Color3B kGrey{166, 166, 166};
constexpr uint8_t kHeldOpacity = 220;

// The middle of the bar: a tool lifted above it has left the bar.
float liftLine() {
    return MultiRes::getMultiResY(70);
}

void tintHeld(engine::Node& node, bool held) {
    node.setColor(held ? kGrey : engine::Color3B::white());
    node.setOpacity(held ? kHeldOpacity : 255);
}

}  // namespace

// --- began ---

bool Makeup::began(const engine::Touch& touch) {
    if (!isTouchEnabled) return false;
    // Another finger owns the gesture: this one is taken and does nothing.
    if (hasGestureInProgress()) return true;
    engine::Vec2 p = touch.location;
    if (insideBar(p)) beginSwipe(p);
    pickAt(p);
    if (touch_.touchedBarNode) tintHeld(*touch_.touchedBarNode, true);
    if (touch_.isSwiping || touch_.touchedBarNode) {
        touch_.finger = touch.id;
        setTableTakesFingers(false);
    }
    return true;
}

bool Makeup::hasGestureInProgress() const {
    return touch_.finger >= 0 || touch_.isItemPicked || touch_.isEraserPicked ||
           (subItemsTable && subItemsTable->isFollowingFinger());
}

float Makeup::toolsBarTop() const {
    engine::Node* page = toolBar_->currentPageNode();
    if (!page) return 0;
    return toolBar_->bottomBar()->convertToWorldSpace({0, page->boundingBox().maxY()}).y;
}

void Makeup::setTableTakesFingers(bool takes) {
    if (subItemsTable) subItemsTable->setTouchEnabled(takes);
}

bool Makeup::insideBar(engine::Vec2 p) const {
    engine::Node* page = toolBar_->currentPageNode();
    if (!page) return false;
    return page->boundingBox().contains(toolBar_->bottomBar()->convertToNodeSpace(p));
}

void Makeup::beginSwipe(engine::Vec2 p) {
    touch_.swipeOriginX = p.x + winSize.width * float(currentPage() - 1);
    touch_.swipeStartX = int(p.x);
    touch_.barStartX = int(toolBar_->bottomBar()->position().x);
    touch_.isSwiping = true;
}

void Makeup::pickAt(engine::Vec2 p) {
    engine::Node* page = toolBar_->currentPageNode();
    if (!page) return;
    engine::Vec2 local = page->convertToNodeSpace(p);
    // A copy: picking reorders the page's children.
    std::vector<engine::Ref<engine::Node>> children = page->children();
    for (const auto& child : children) {
        if (!child->boundingBox().contains(local)) continue;
        touch_.touchedBarNode = child;
        int tag = child->tag();
        auto* eraser = tag == kEraserTag ? dynamic_cast<MakeupEraser*>(child.get()) : nullptr;
        if (eraser) {
            touch_.isEraserPicked = true;
            currentEraser = eraser;
            page->reorderChild(eraser, kPickedZ);
            eraser->setPosition(eraser->position() + engine::Vec2{0, kEraserLift});
            getItemsToBeErased();
            return;
        }
        if (tag >= kFirstToolTag) {
            touch_.isItemPicked = true;
            showSubItems(tag);
            if (tag <= kLastLiftedTag && currentItemWorks())
                child->setPosition(child->position() + engine::Vec2{0, kToolLift});
            return;
        }
    }
}

// --- moved ---

void Makeup::moved(const engine::Touch& touch) {
    if (touch.id != touch_.finger) return;
    engine::Vec2 p = touch.location;
    bool inBar = insideBar(p);
    if (inBar && touch_.isSwiping)
        dragBar(p);
    else if (touch_.isEraserPicked)
        moveEraser(p);
    else if (touch_.isItemPicked)
        moveItem(p);
    // A bar dragged by the start of the gesture springs back once the tool leaves it.
    if ((touch_.isToolMoved || touch_.isEraserPicked) && !inBar && !touch_.isBottomBarReturning) {
        touch_.isBottomBarReturning = true;
        setBackBottomBar();
    }
}

void Makeup::dragBar(engine::Vec2 p) {
    float e = std::trunc(p.x + winSize.width * float(currentPage() - 1));
    // Not beyond the first or the last page.
    if (currentPage() == 1 && touch_.swipeOriginX < e) return;
    if (currentPage() == toolBar_->pageCount() && touch_.swipeOriginX > e) return;
    toolBar_->dragTo(p.x - float(touch_.swipeStartX) + float(touch_.barStartX));
}

void Makeup::liftAboveBar(engine::Vec2 p) {
    if (p.y > liftLine() && touch_.isSwiping) {
        touch_.isSwiping = false;
        if (touch_.touchedBarNode) tintHeld(*touch_.touchedBarNode, false);
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
    }
}

void Makeup::moveEraser(engine::Vec2 p) {
    if (p.y > liftLine() && touch_.isSwiping)
        liftAboveBar(p);
    else if (!touch_.isSwiping)
        restoreTouchedNode();
    touch_.isToolMoved = true;
    if (currentEraser && currentEraser->parent())
        currentEraser->setPosition(currentEraser->parent()->convertToNodeSpace(p));
    eraseMakeup(p);
}

void Makeup::moveItem(engine::Vec2 p) {
    liftAboveBar(p);
    restoreTouchedNode();
    touch_.isToolMoved = true;
    MakeupItem* item = currentMakeupItem();
    if (item && (item->getMaskable() || item->getRemovable())) {
        if (!touch_.isApplierPrefsSet) {
            touch_.isApplierPrefsSet = true;
            item->setUpApplierPrefs();
        }
        if (item->getMaskable())
            item->applyMask(p);
        else
            item->eraseMakeup(p, 0);
    }
    touch_.isSwiping = false;
}

void Makeup::restoreTouchedNode() {
    engine::Node* node = touch_.touchedBarNode.get();
    if (node && node->opacity() != 255) tintHeld(*node, false);
}

// --- ended and cancelled ---

void Makeup::ended(const engine::Touch& touch) {
    if (touch.id != touch_.finger) return;
    engine::Vec2 p = touch.location;
    if (touch_.isSwiping) endSwipe(p);
    if (engine::Node* node = touch_.touchedBarNode.get()) {
        tintHeld(*node, false);
        if (!toolBar_->isPageSwitching() && !currentItemWorks() && !touch_.isEraserPicked)
            Sfx::playsoundeffect("mfx/itempick.mp3", false);
    }
    if (touch_.isEraserPicked) {
        touch_.isEraserPicked = false;
        putBackEraser();
    } else if (touch_.isItemPicked && currentItemWorks()) {
        touch_.isApplierPrefsSet = false;
        if (MakeupItem* item = currentMakeupItem()) item->putBackApplier();
    }
    endGesture();
}

void Makeup::endSwipe(engine::Vec2 p) {
    touch_.isSwiping = false;
    switch (toolBar_->swipeBetween(float(touch_.swipeStartX), p.x)) {
        case ui::Swipe::NextPage:
            return showNextPage();
        case ui::Swipe::PreviousPage:
            return showPrevPage();
        case ui::Swipe::SpringBack:
            return setBackBottomBar();
    }
}

void Makeup::endGesture() {
    touch_.touchedBarNode = nullptr;
    touch_.isItemPicked = false;
    touch_.isToolMoved = false;
    touch_.isBottomBarReturning = false;
    touch_.finger = -1;
    setTableTakesFingers(true);
}

MakeupItem* Makeup::currentMakeupItem() const {
    return dynamic_cast<MakeupItem*>(currentItem.get());
}

bool Makeup::currentItemWorks() const {
    return currentItem && (currentItem->getMaskable() || currentItem->getRemovable());
}
