/*
 * Forwards the game's messages, reply handlers and message boxes to the running engine. The bridge
 * is looked up on every call and never held here, so an engine must be running for each of them.
 */
#include "game/services/AppBridge.h"

#include "engine/core/Context.h"
#include "engine/core/Platform.h"

namespace {

engine::Bridge& bridge() {
    return engine::Context::current().bridge();
}

}  // namespace

void AppBridge::send(const std::string& method, const engine::Value& params) {
    bridge().send(method, params);
}

void AppBridge::awaitReply(const std::string& group, const std::string& name, engine::Node* target,
                           engine::Bridge::Handler handler) {
    // The handler was taken by value, so it can be moved on without copying what it captured.
    bridge().addHandler(group, name, target, std::move(handler));
}

void AppBridge::stopAwaiting(const std::string& group) {
    bridge().removeGroup(group);
}

void AppBridge::stopAwaiting(const std::string& group, const engine::Node* target) {
    bridge().removeGroup(group, target);
}

void AppBridge::showMessageBox(const std::string& text, const std::string& title) {
    engine::Context::current().platform().showMessageBox(text, title);
}
