#pragma once

// CONTRACT STUB, to be completed by the input work: hosts queue raw input with the calls
// below; the dispatcher hands it to listeners at the start of the next frame.
#include "engine/base/Geometry.h"

namespace engine {

enum class KeyCode { Unknown, Back, Escape, Enter, Space, Left, Right, Up, Down };

class InputDispatcher {
public:
    InputDispatcher() = default;

    // Touches in view coordinates (pixels, origin top-left, y down), each finger its own id.
    void queueTouchBegan(int id, Vec2 viewPoint);
    void queueTouchMoved(int id, Vec2 viewPoint);
    void queueTouchEnded(int id, Vec2 viewPoint);
    void queueTouchCancelled(int id, Vec2 viewPoint);
    void queueKey(KeyCode key, bool pressed);
};

}  // namespace engine
