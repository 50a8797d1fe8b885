/*
 * Carries messages from the game to a transport and routes the replies to registered handlers.
 * send() logs a message and passes it on at once. A reply takes two steps: queueReply() stores it
 * under a lock, and deliverReplies() later turns it into one action per matching handler on that
 * handler's target node. When the action runs, currentHandler() looks the handler up afresh, so
 * removals and replacements made in between count. The mutex guards only the reply queue, so the
 * handler list must be used from a single thread.
 */
#include "engine/bridge/Bridge.h"

#include <algorithm>
#include <cassert>

#include "engine/actions/Actions.h"
#include "engine/base/EventLog.h"
#include "engine/base/ValueJson.h"
#include "engine/scene/Node.h"

namespace engine {

// Only a reference is kept, so the log must outlive the bridge; Context destroys its bridge before
// its event log.
Bridge::Bridge(EventLog& events) : events_(events) {}
Bridge::~Bridge() = default;

void Bridge::setTransport(std::unique_ptr<BridgeTransport> transport) {
    transport_ = std::move(transport);
}

void Bridge::send(const std::string& method, const Value& params) {
    // Recorded before the transport runs, so anything the transport logs while handling the
    // message comes after it.
    events_.record("bridge", {{"method", method}, {"params", toJson(params)}});
    if (transport_) transport_->send(method, params);
}

void Bridge::addHandler(const std::string& group, const std::string& name, Node* target,
                        Handler handler) {
    assert(target && "Bridge::addHandler: a handler needs a target node to run on");
    assert(handler && "Bridge::addHandler: empty handler");
    // Asserts vanish in builds with NDEBUG, where a missing target or an empty handler is ignored
    // instead.
    if (!target || !handler) return;
    events_.record("handler", {{"action", "add"}, {"group", group}, {"name", name}});
    target->markHasExternalState();
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Entry& e) { return e.group == group && e.name == name; });
    // Replacing in place keeps the entry's position, and so its turn in the delivery order, even
    // when the target changes.
    if (it != handlers_.end()) {
        it->target = target;
        it->handler = std::move(handler);
    } else {
        handlers_.push_back({group, name, target, std::move(handler)});
    }
}

void Bridge::removeGroup(const std::string& group) {
    // Logged even when the group has no handlers, unlike the overload below, which stays silent
    // when nothing matches.
    events_.record("handler", {{"action", "remove-group"}, {"group", group}});
    std::erase_if(handlers_, [&](const Entry& e) { return e.group == group; });
}

void Bridge::removeGroup(const std::string& group, const Node* target) {
    auto aimed = [&](const Entry& e) { return e.group == group && e.target == target; };
    if (std::none_of(handlers_.begin(), handlers_.end(), aimed)) return;
    events_.record("handler", {{"action", "remove-group"}, {"group", group}});
    std::erase_if(handlers_, aimed);
}

bool Bridge::hasHandler(const std::string& group, const std::string& name) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Entry& e) { return e.group == group && e.name == name; });
}

void Bridge::queueReply(const std::string& name, Value value) {
    // The observer runs before the value is moved into the queue and without the lock held, so a
    // slow one does not block other threads that are queueing.
    if (replyObserver_) replyObserver_(name, value);
    std::lock_guard lock(queueMutex_);
    queue_.push_back({name, std::move(value)});
}

void Bridge::deliverReplies() {
    std::vector<Reply> replies;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping empties the queue in one short lock. Replies that arrive during the loop below
        // go into the fresh queue and wait for the next call.
        replies.swap(queue_);
    }
    for (Reply& reply : replies) {
        events_.record("reply", {{"name", reply.name}, {"value", toJson(reply.value)}});
        for (const Entry& e : handlers_) {
            // A reply is not kept for a target outside the running scene: that handler simply
            // misses it.
            if (e.name != reply.name || !e.target->isRunning()) continue;
            // The action is the target's own, so the target outlives the call; the scheduler
            // drops the action if the target goes first. The handler is looked up again when
            // the action runs: one removed in between (by input handled this frame) hears
            // nothing, one replaced is the one that answers.
            Node* target = e.target;
            e.target->runAction(
                callFunc([this, group = e.group, name = e.name, target, value = reply.value] {
                    if (Handler handler = currentHandler(group, name, target))
                        handler(target, value);
                }));
        }
    }
}

Bridge::Handler Bridge::currentHandler(const std::string& group, const std::string& name,
                                       const Node* target) const {
    for (const Entry& e : handlers_) {
        // The target must match too: if the name was re-added for another node, an action still
        // pending on the old node finds nothing. The empty function returned then tests false in
        // the caller.
        if (e.group == group && e.name == name && e.target == target) return e.handler;
    }
    return {};
}

// Entries hold plain pointers that deliverReplies() dereferences, so this has to run before the
// node's memory goes away.
void Bridge::forgetTarget(Node* node) {
    std::erase_if(handlers_, [node](const Entry& e) { return e.target == node; });
}

}  // namespace engine
