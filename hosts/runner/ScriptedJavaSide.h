#pragma once

#include "engine/bridge/BridgeTransport.h"

namespace engine {
class Bridge;
}

namespace runner {

// The runner's stand-in for the app's Java half. It answers only the network check, from
// the script's `offline` switch (online until told otherwise); every other answer comes from
// the script's `reply` lines. Messages themselves are in the event log already.
class ScriptedJavaSide : public engine::BridgeTransport {
public:
    explicit ScriptedJavaSide(engine::Bridge& bridge) : bridge_(bridge) {}

    void send(const std::string& method, const engine::Value& params) override;
    void setOffline(bool offline) { offline_ = offline; }

private:
    engine::Bridge& bridge_;
    bool offline_ = false;
};

}  // namespace runner
