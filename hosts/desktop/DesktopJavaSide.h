#pragma once

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/bridge/BridgeTransport.h"

namespace engine {
class Bridge;
}

namespace desktop {

class Placards;

// The desktop's stand-in for the app's Java half. Every message is in the event log already
// (the bridge records it); here the desktop acts on the ones a player would notice:
// the network check answers from --offline; a rewarded video is a countdown placard that
// then answers its handler; interstitials, the banner and the native ad are placards;
// "saveScreenShot" copies the saved photo into the user's pictures folder under a new name
// each time ("GlamParlor-<date>-<time>.jpg", then "-2", "-3" within one second); the rest
// (vibration, store pages, analytics) is only logged.
class DesktopJavaSide : public engine::BridgeTransport {
public:
    DesktopJavaSide(engine::Bridge& bridge, Placards& placards, bool offline,
                    std::filesystem::path writableDir);

    void send(const std::string& method, const engine::Value& params) override;

    static constexpr double kVideoSeconds = 3.0;
    // "GlamParlor-YYYYMMDD-HHMMSS" in local time.
    static std::string photoStem(std::time_t when);

private:
    void savePhoto();

    engine::Bridge& bridge_;
    Placards& placards_;
    bool offline_;
    std::filesystem::path writableDir_;
};

}  // namespace desktop
