#pragma once

#include "engine/input/InputDispatcher.h"

// Touches and keys for the game's layers, on the running engine's input dispatcher. A
// listener attached to a node hears only while the node runs and is dropped with it; one
// that must go earlier is stopped by its id.
class GameInput {
public:
    // A touch listener of scene-graph priority on `node` (the node drawn on top hears first).
    static engine::ListenerId listenToTouches(engine::Node* node, engine::TouchHandlers handlers);
    // A key listener, hearing every key after those added before it; with a node, only while
    // that node is in the running scene.
    static engine::ListenerId listenToKeys(engine::KeyHandlers handlers, engine::Node* node);
    // Stops the listener `id`. Does nothing once no engine runs (a layer released after the
    // engine that it listened on).
    static void stopListening(engine::ListenerId id);
};
