#pragma once

#include <string>

#include "engine/base/Value.h"

namespace engine {

// The other half of the bridge, supplied by each host: JNI on a phone, a stand-in for the
// app's Java half on the desktop, a script in the headless runner. It receives every message
// the game sends and answers, when it has something to say, through Bridge::queueReply
// (from any thread, at once or later).
class BridgeTransport {
public:
    virtual ~BridgeTransport() = default;
    // Called on the main thread. `params` is a dictionary of texts, integers and booleans.
    virtual void send(const std::string& method, const Value& params) = 0;
};

}  // namespace engine
