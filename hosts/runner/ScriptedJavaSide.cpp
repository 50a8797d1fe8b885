#include "hosts/runner/ScriptedJavaSide.h"

#include "engine/bridge/Bridge.h"

namespace runner {

void ScriptedJavaSide::send(const std::string& method, const engine::Value& params) {
    if (ads_.onMessage(method) || method != "getNetworkStatus") return;
    // The message names the handler to answer; without one, the method's own name.
    std::string handler = params.has("to_be_called") ? params.stringAt("to_be_called") : method;
    engine::Value reply;
    reply["Value"] = !offline_;
    bridge_.queueReply(handler, std::move(reply));
}

}  // namespace runner
