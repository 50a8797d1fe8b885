#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/bridge/BridgeTransport.h"

namespace engine {

class EventLog;
class Node;

// The native bridge: messages from the game to the app's other half, and replies back.
//
// Sending hands a method name and a parameter dictionary (texts, integers, booleans, as
// engine::Value) to the transport; the game never waits. A reply names a handler; the game
// adds handlers under (group, name) with a target node, and a reply is delivered to every
// handler of its name at the start of the next frame, as an action of the handler's target
// (so it runs on the main thread, between walks of the tree, and only while the target is in
// the running scene). A reply for a name with no handler, or whose target has left the scene
// or been destroyed, does nothing. Every send, handler change and reply goes to the event
// log (kinds "bridge", "handler", "reply").
class Bridge {
public:
    using Handler = std::function<void(Node* target, const Value& reply)>;

    // Every send, handler change and reply is recorded in `events`.
    explicit Bridge(EventLog& events);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Null leaves messages unanswered (they are still logged).
    void setTransport(std::unique_ptr<BridgeTransport> transport);
    BridgeTransport* transport() const { return transport_.get(); }

    void send(const std::string& method, const Value& params = Value::Map{});

    // Adds a handler, or replaces the one already under (group, name). The target must be a
    // live node; the bridge forgets the handler when the node is cleaned up or destroyed.
    void addHandler(const std::string& group, const std::string& name, Node* target,
                    Handler handler);
    void removeGroup(const std::string& group);
    // Removes only the handlers of `group` aimed at `target`: what a layer that leaves its
    // scene takes with it, while a newer screen's handlers in the same group stay.
    void removeGroup(const std::string& group, const Node* target);
    bool hasHandler(const std::string& group, const std::string& name) const;
    size_t handlerCount() const { return handlers_.size(); }

    // Queues a reply from the other side. Safe from any thread.
    void queueReply(const std::string& name, Value value);
    // Told of every reply as it is queued, on the thread that queues it: what the app's other
    // half hands the game, for recording a play. One observer; an empty function removes it.
    using ReplyObserver = std::function<void(const std::string& name, const Value& value)>;
    void setReplyObserver(ReplyObserver observer) { replyObserver_ = std::move(observer); }
    // Hands out the replies queued so far (the director's frame-start hook).
    void deliverReplies();
    // Drops every handler aimed at `node` (the context's node-cleanup hook).
    void forgetTarget(Node* node);

private:
    struct Entry {
        std::string group;
        std::string name;
        Node* target;
        Handler handler;
    };
    struct Reply {
        std::string name;
        Value value;
    };

    // The handler under (group, name) if it still aims at `target`; empty otherwise. A copy,
    // so that the handler may replace or remove itself while it runs.
    Handler currentHandler(const std::string& group, const std::string& name,
                           const Node* target) const;

    EventLog& events_;
    std::unique_ptr<BridgeTransport> transport_;
    std::vector<Entry> handlers_;  // in order of adding, which is the order of delivery
    std::mutex queueMutex_;
    ReplyObserver replyObserver_;
    std::vector<Reply> queue_;
};

}  // namespace engine
