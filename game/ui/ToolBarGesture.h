#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace engine {
class Node;
}

namespace ui {

class PagedToolBar;

// Where one finger's gesture on a gameplay scene stands. A gesture begins on the bar (a
// swipe, perhaps over a tool) or on a tool alone; the tool works once it has moved, and the
// strip goes back to its page once the working tool has left the bar.
enum class Gesture {
    Idle,           // no finger owns the scene
    Swiping,        // the strip follows the finger; a tool it began on waits to move
    Picked,         // a tool was picked outside the bar's box and has not moved yet
    Holding,        // the held tool has moved: it works and the swipe is over
    SpringingBack,  // the working tool has left the bar and the strip went back, once
};

// What a finger coming down did in the scene.
enum class Press {
    Refused,  // the scene takes no touch here: the finger is not claimed
    Missed,   // nothing picked: the finger owns the scene only if it swipes the bar
    Picked,   // something picked: the finger owns the scene until it lifts
};

// What the scene does for its own part of a gesture.
struct GestureHooks {
    // A finger came down at `p` (scene space), on the bar's page or not: the scene picks
    // what lies there. Runs before the swipe begins.
    std::function<Press(engine::Vec2 p, bool onBar)> press;
    // The owning finger moved to `p` and is not dragging the strip: the scene moves what it
    // holds and answers whether it held anything (then the swipe is over).
    std::function<bool(engine::Vec2 p)> moveHeld;
    // The owning finger lifted at `p`, after the swipe has turned the page or sprung back.
    std::function<void(engine::Vec2 p)> release;
};

// The one gesture both gameplay scenes play on their tools bar: the swipe that drags the
// strip and turns or springs it back at the end, the pick of a tool, the spring-back once the
// working tool has left the bar, and which finger owns all of it. The finger that began a
// gesture owns it until it lifts; other fingers are claimed and do nothing, and the bar's
// side table takes no finger meanwhile (nor does the scene while the table follows one).
//
// The scene forwards its touch listener's phases here after its own checks (touches
// switched off, a tool still flying home). The bar must outlive the gesture. Main thread.
class ToolBarGesture {
public:
    ToolBarGesture(PagedToolBar& bar, GestureHooks hooks);

    // Whether the scene claims the touch. A finger while another gesture is under way is
    // claimed and does nothing.
    bool began(const engine::Touch& touch);
    void moved(const engine::Touch& touch);
    void ended(const engine::Touch& touch);
    void cancelled(const engine::Touch& touch) { ended(touch); }

    // A gesture is under way: a finger owns it, or the side table follows a finger.
    bool inProgress() const;
    bool owns(const engine::Touch& touch) const { return touch.id == finger_; }
    Gesture state() const { return state_; }
    bool isSwiping() const { return state_ == Gesture::Swiping; }
    // The held tool has moved in this gesture (it is working).
    bool hasToolMoved() const {
        return state_ == Gesture::Holding || state_ == Gesture::SpringingBack;
    }

private:
    void beginSwipe(engine::Vec2 p);
    void dragStrip(engine::Vec2 p);
    void endSwipe(engine::Vec2 p);
    void setTableTakesFingers(bool takes);

    PagedToolBar& bar_;
    GestureHooks hooks_;
    Gesture state_ = Gesture::Idle;
    int finger_ = -1;
    // Raw x where the swipe began, and the strip's x then.
    float swipeStartX_ = 0;
    int swipeStartWholeX_ = 0;
    int stripStartX_ = 0;
};

// A bar tool under a finger looks held: greyed and a little see-through.
void tintHeld(engine::Node& tool, bool held);

}  // namespace ui
