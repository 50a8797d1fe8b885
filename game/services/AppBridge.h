#pragma once

#include <string>

#include "engine/bridge/Bridge.h"

// The app's other half as the game reaches it, on the running engine's bridge and platform:
// messages sent to it, the replies the game waits for, and the native message box it shows.
// CommunicationHelper and VideoAd say what the messages are; this only carries them.
class AppBridge {
public:
    static void send(const std::string& method, const engine::Value& params);
    // Hands the replies named `name` to `handler`, aimed at `target` (forgotten when that node
    // is cleaned up), in place of any handler already under (group, name).
    static void awaitReply(const std::string& group, const std::string& name, engine::Node* target,
                           engine::Bridge::Handler handler);
    // Drops every handler of `group`, or only those of it aimed at `target` (what a layer
    // that leaves its screen takes with it, while a newer screen's stay).
    static void stopAwaiting(const std::string& group);
    static void stopAwaiting(const std::string& group, const engine::Node* target);

    static void showMessageBox(const std::string& text, const std::string& title);
};
