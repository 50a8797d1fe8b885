#pragma once

#include <string>

#include "engine/bridge/BridgeTransport.h"
#include "hosts/common/AdStandIns.h"

namespace engine {
class Bridge;
}

namespace web {

// The page's stand-in for the app's Java half, as the desktop's: the network check answers
// from the browser's own online status; a rewarded video is a countdown placard in the page
// that then answers its handler (glam_video_watched); interstitials are placards that close
// by themselves; the banner and the native ad are panels drawn over the game (`ads()`);
// "saveScreenShot" offers the saved photo as a download named as the desktop names its
// copies; vibration goes to the browser. Every message is in the event log already.
class WebJavaSide : public engine::BridgeTransport {
public:
    WebJavaSide(engine::Bridge& bridge, std::string writableDir);

    void send(const std::string& method, const engine::Value& params) override;
    const host::AdStandIns& ads() const { return ads_; }

    static constexpr double kVideoSeconds = 3.0;
    // "GlamParlor-YYYYMMDD-HHMMSS.jpg" in local time, the name the desktop gives its copies.
    static std::string downloadName();

private:
    engine::Bridge& bridge_;
    std::string writableDir_;
    host::AdStandIns ads_;
};

}  // namespace web
