/*
 * Registers touch and key listeners with the running engine's dispatcher and hands back the ids
 * that stopListening() takes.
 */
#include "game/services/GameInput.h"

#include "engine/core/Context.h"

engine::ListenerId GameInput::listenToTouches(engine::Node* node, engine::TouchHandlers handlers) {
    return engine::Context::current().input().addTouchListener(node, std::move(handlers));
}

engine::ListenerId GameInput::listenToKeys(engine::KeyHandlers handlers, engine::Node* node) {
    return engine::Context::current().input().addKeyListener(std::move(handlers), node);
}

void GameInput::stopListening(engine::ListenerId id) {
    // Adding a listener needs a running engine, but removing one may happen during late teardown,
    // so this asks for the context in the form that can be null.
    if (engine::Context* context = engine::Context::currentOrNull()) {
        context->input().removeListener(id);
    }
}
