#pragma once

#include "engine/bridge/BridgeTransport.h"
#include "hosts/common/AdStandIns.h"

namespace engine {
class Bridge;
}

namespace runner {

// The runner's stand-in for the app's Java half. It answers only the network check, from
// the script's `offline` switch (online until told otherwise); every other answer comes from
// the script's `reply` lines. Messages themselves are in the event log already. It follows
// the banner and native ad messages so that the runner's frames show the same ad stand-ins
// as the desktop's window.
class ScriptedJavaSide : public engine::BridgeTransport {
public:
    explicit ScriptedJavaSide(engine::Bridge& bridge) : bridge_(bridge) {}

    void send(const std::string& method, const engine::Value& params) override;
    void setOffline(bool offline) { offline_ = offline; }
    const host::AdStandIns& ads() const { return ads_; }

private:
    engine::Bridge& bridge_;
    bool offline_ = false;
    host::AdStandIns ads_;
};

}  // namespace runner
