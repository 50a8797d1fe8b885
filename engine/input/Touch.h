#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {

// One finger on the screen, as a listener sees it. Locations are in scene space (y up): the
// dispatcher converts the hosts' view coordinates before any listener is asked.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;  // where the previous event of this finger was
    Vec2 startLocation;     // where the finger went down

    Vec2 delta() const { return location - previousLocation; }
};

// What a one-by-one touch listener does with a finger. `began` answers whether the listener
// claims the touch; only a claimed touch is followed by moved, ended or cancelled (each of
// which may be left empty). A listener that swallows hides a touch it claimed from every
// listener asked after it.
struct TouchHandlers {
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallows = false;
    // For a listener that does not always swallow: asked once its began has claimed a touch,
    // whether that touch goes no further (a widget that took what it lies over, which the
    // listeners under it must not take too). Empty: only `swallows` decides.
    std::function<bool(const Touch&)> swallowsClaimed;

    // Handlers that forward each phase to the same-named member functions of `target`
    // (began, moved, ended, cancelled), which must outlive the listener.
    template <class Target>
    static TouchHandlers forwardingTo(Target* target, bool swallows) {
        TouchHandlers h;
        h.began = [target](const Touch& t) { return target->began(t); };
        h.moved = [target](const Touch& t) { target->moved(t); };
        h.ended = [target](const Touch& t) { target->ended(t); };
        h.cancelled = [target](const Touch& t) { target->cancelled(t); };
        h.swallows = swallows;
        return h;
    }
};

}  // namespace engine
