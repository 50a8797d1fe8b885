/*
 * Turns one finger's touches into strip drags, page turns and tool moves through a small state
 * machine. began() asks the press hook what was hit and records the finger; moved() and ended()
 * ignore touches with another id. Swiping or Picked becomes Holding when the moveHeld hook answers
 * true, then SpringingBack once the finger is off the bar, and ended() returns the state to Idle.
 */
#include "game/ui/ToolBarGesture.h"

#include <cmath>

#include "engine/ui/TableView.h"
#include "game/ui/PagedToolBar.h"

namespace ui {
namespace {

constexpr engine::Color3B kGrey{166, 166, 166};
constexpr uint8_t kHeldOpacity = 220;

}  // namespace

ToolBarGesture::ToolBarGesture(PagedToolBar& bar, GestureHooks hooks)
    : bar_(bar), hooks_(std::move(hooks)) {}

bool ToolBarGesture::began(const engine::Touch& touch) {
    if (inProgress()) return true;
    engine::Vec2 p = touch.location;
    bool onBar = bar_.contains(p);
    Press press = hooks_.press ? hooks_.press(p, onBar) : Press::Missed;
    if (press == Press::Refused) return false;
    // The bar wins over the pick: a tool picked on the page still starts as a swipe.
    if (onBar)
        beginSwipe(p);
    else if (press == Press::Picked)
        state_ = Gesture::Picked;
    // A miss outside the bar leaves the state Idle and finger_ at -1, so the next finger can still
    // begin a gesture.
    if (state_ != Gesture::Idle) {
        finger_ = touch.id;
        setTableTakesFingers(false);
    }
    return true;
}

bool ToolBarGesture::inProgress() const {
    const engine::TableView* table = bar_.sideTable();
    return finger_ >= 0 || (table && table->isFollowingFinger());
}

void ToolBarGesture::beginSwipe(engine::Vec2 p) {
    swipeStartX_ = p.x;
    swipeStartWholeX_ = int(p.x);
    stripStartX_ = int(bar_.bottomBar()->position().x);
    state_ = Gesture::Swiping;
}

void ToolBarGesture::moved(const engine::Touch& touch) {
    if (!owns(touch)) return;
    engine::Vec2 p = touch.location;
    bool onBar = bar_.contains(p);
    // While a swipe stays on the page the hook is not asked, so a tool picked there first moves
    // when the finger leaves the page.
    if (onBar && isSwiping())
        dragStrip(p);
    else if (hooks_.moveHeld && hooks_.moveHeld(p) && !hasToolMoved())
        state_ = Gesture::Holding;
    // A strip dragged by the start of the gesture goes back once the tool has left the bar.
    if (state_ == Gesture::Holding && !onBar) {
        // Leaving Holding keeps the spring-back to one per gesture; hasToolMoved() stays true, so
        // later moves cannot set Holding again.
        state_ = Gesture::SpringingBack;
        bar_.setBackBottomBar();
    }
}

void ToolBarGesture::dragStrip(engine::Vec2 p) {
    // Not beyond the first or the last page.
    float x = std::trunc(p.x);
    if (bar_.currentPage() == 1 && x > swipeStartX_) return;
    if (bar_.currentPage() == bar_.pageCount() && x < swipeStartX_) return;
    // Measured from the start of the swipe, not the last move: start 300, strip 320 and finger at
    // 250 give 270.
    bar_.dragTo(p.x - float(swipeStartWholeX_) + float(stripStartX_));
}

void ToolBarGesture::ended(const engine::Touch& touch) {
    if (!owns(touch)) return;
    engine::Vec2 p = touch.location;
    if (isSwiping()) endSwipe(p);
    // The hook runs before the reset, so state() still tells it how the gesture stood.
    if (hooks_.release) hooks_.release(p);
    state_ = Gesture::Idle;
    finger_ = -1;
    setTableTakesFingers(true);
}

void ToolBarGesture::endSwipe(engine::Vec2 p) {
    switch (bar_.swipeBetween(float(swipeStartWholeX_), p.x)) {
        case Swipe::NextPage:
            return bar_.showNextPage();
        case Swipe::PreviousPage:
            return bar_.showPrevPage();
        case Swipe::SpringBack:
            return bar_.setBackBottomBar();
    }
}

void ToolBarGesture::setTableTakesFingers(bool takes) {
    if (engine::TableView* table = bar_.sideTable()) table->setTouchEnabled(takes);
}

void tintHeld(engine::Node& tool, bool held) {
    tool.setColor(held ? kGrey : engine::Color3B::white());
    tool.setOpacity(held ? kHeldOpacity : 255);
}

}  // namespace ui
