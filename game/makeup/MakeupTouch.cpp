// The makeup layer's part of the bar gesture (game/ui/ToolBarGesture): what a press picks (a
// tool, an eraser), how the held tool or eraser works as the finger moves, and how it goes
// home when the finger lifts.
#include "engine/ui/TableView.h"
#include "game/makeup/Makeup.h"
#include "game/services/Sfx.h"

namespace {

// Supplies the hooks through which the tool bar gesture picks up a bar node, works it and lets it
// go. press() records the node under the finger in held_, moveHeld() routes later moves to the
// eraser or the item by the flags set there, and liftFinger() puts the tool back and clears held_
// for the next press. The item being worked is currentItem, which showSubItems() may change during
// the press. addGesture() must run before touches arrive, because the touch methods use gesture_
// without a null check.
constexpr int kEraserTag = 10;
constexpr int kFirstToolTag = 101;
constexpr int kLastLiftedTag = 199;
constexpr int kPickedZ = 12;
constexpr float kEraserLift = 10;
constexpr float kToolLift = 20;

}  // namespace

void Makeup::addGesture() {
    ui::GestureHooks hooks;
    // The hooks keep a plain pointer to the layer, which works because the layer itself owns the
    // gesture.
    hooks.press = [this](engine::Vec2 p, bool) { return press(p); };
    hooks.moveHeld = [this](engine::Vec2 p) { return moveHeld(p); };
    hooks.release = [this](engine::Vec2) { liftFinger(); };
    gesture_ = std::make_unique<ui::ToolBarGesture>(*toolBar_, std::move(hooks));
}

// --- began ---

bool Makeup::began(const engine::Touch& touch) {
    if (!isTouchEnabled) return false;
    return gesture_->began(touch);
}

bool Makeup::hasGestureInProgress() const {
    return gesture_->inProgress();
}

float Makeup::toolsBarTop() const {
    engine::Node* page = toolBar_->currentPageNode();
    if (!page) return 0;
    // The page's box is in its parent's space, so this conversion relies on the page sitting
    // directly in the bottom bar.
    return toolBar_->bottomBar()->convertToWorldSpace({0, page->boundingBox().maxY()}).y;
}

// Anything of the page under the finger is held by it (and owns the gesture); a tool or an
// eraser also starts to work.
ui::Press Makeup::press(engine::Vec2 p) {
    pickAt(p);
    if (!held_.barNode) return ui::Press::Missed;
    ui::tintHeld(*held_.barNode, true);
    return ui::Press::Picked;
}

void Makeup::pickAt(engine::Vec2 p) {
    engine::Node* page = toolBar_->currentPageNode();
    if (!page) return;
    engine::Vec2 local = page->convertToNodeSpace(p);
    // A copy: picking reorders the page's children.
    std::vector<engine::Ref<engine::Node>> children = page->children();
    for (const auto& child : children) {
        if (!child->boundingBox().contains(local)) continue;
        // Recorded before the tag is checked, so a child that is neither tool nor eraser still
        // makes press() answer Picked. The loop then goes on, as a tool may overlap that child.
        held_.barNode = child;
        int tag = child->tag();
        auto* eraser = tag == kEraserTag ? dynamic_cast<MakeupEraser*>(child.get()) : nullptr;
        if (eraser) {
            held_.isEraserPicked = true;
            currentEraser = eraser;
            page->reorderChild(eraser, kPickedZ);
            eraser->setPosition(eraser->position() + engine::Vec2{0, kEraserLift});
            getItemsToBeErased();
            return;
        }
        if (tag >= kFirstToolTag) {
            held_.isItemPicked = true;
            showSubItems(tag);
            // Checked after showSubItems(), so it judges the newly picked item. Bottles, tagged
            // above 199, stay in place.
            if (tag <= kLastLiftedTag && currentItemWorks())
                child->setPosition(child->position() + engine::Vec2{0, kToolLift});
            return;
        }
    }
}

// --- moved ---

bool Makeup::moveHeld(engine::Vec2 p) {
    // With neither flag set, the press hit a plain child of the page: nothing is worked and the
    // answer is false.
    if (held_.isEraserPicked)
        moveEraser(p);
    else if (held_.isItemPicked)
        moveItem(p);
    else
        return false;
    return true;
}

// Lifted above the bar's middle while it still rode the swipe: it leaves the bar.
void Makeup::liftAboveBar(engine::Vec2 p) {
    if (p.y > toolBar_->liftLine() && gesture_->isSwiping()) {
        if (held_.barNode) ui::tintHeld(*held_.barNode, false);
        Sfx::playsoundeffect("mfx/itempick.mp3", false);
    }
}

void Makeup::moveEraser(engine::Vec2 p) {
    if (gesture_->isSwiping())
        liftAboveBar(p);
    else
        restoreTouchedNode();
    // The finger's position is in world space, while a node's position is relative to its parent.
    if (currentEraser && currentEraser->parent())
        currentEraser->setPosition(currentEraser->parent()->convertToNodeSpace(p));
    eraseMakeup(p);
}

void Makeup::moveItem(engine::Vec2 p) {
    liftAboveBar(p);
    restoreTouchedNode();
    MakeupItem* item = currentMakeupItem();
    if (item && (item->getMaskable() || item->getRemovable())) {
        // The applier is set up on the first move of a press, not on the press itself, so a plain
        // tap skips it. liftFinger() resets the flag.
        if (!held_.isApplierPrefsSet) {
            held_.isApplierPrefsSet = true;
            item->setUpApplierPrefs();
        }
        // Painting wins when an item is both maskable and removable.
        if (item->getMaskable())
            item->applyMask(p);
        else
            item->eraseMakeup(p, 0);
    }
}

void Makeup::restoreTouchedNode() {
    engine::Node* node = held_.barNode.get();
    // Opacity other than 255 marks a node that is still tinted, so later moves do not repeat the
    // work.
    if (node && node->opacity() != 255) ui::tintHeld(*node, false);
}

// --- ended and cancelled ---

void Makeup::moved(const engine::Touch& touch) {
    gesture_->moved(touch);
}

void Makeup::ended(const engine::Touch& touch) {
    gesture_->ended(touch);
}

void Makeup::liftFinger() {
    if (engine::Node* node = held_.barNode.get()) {
        ui::tintHeld(*node, false);
        // The sound is for a tap on something that is not worked by dragging; erasers, maskable or
        // removable items and a page switch stay silent here.
        if (!toolBar_->isPageSwitching() && !currentItemWorks() && !held_.isEraserPicked)
            Sfx::playsoundeffect("mfx/itempick.mp3", false);
    }
    if (held_.isEraserPicked) {
        putBackEraser();
    } else if (held_.isItemPicked && currentItemWorks()) {
        if (MakeupItem* item = currentMakeupItem()) item->putBackApplier();
    }
    // Cleared last, because the branches above still read its flags.
    held_ = {};
}

// Gives null both when no item is current and when the current one is another kind of MakeupNode,
// so callers check the result even after currentItemWorks() is true.
MakeupItem* Makeup::currentMakeupItem() const {
    return dynamic_cast<MakeupItem*>(currentItem.get());
}

bool Makeup::currentItemWorks() const {
    return currentItem && (currentItem->getMaskable() || currentItem->getRemovable());
}
