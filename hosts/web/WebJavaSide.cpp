/*
 * Turns the messages the game sends to the app's Java half into calls on the page. send tests the
 * message name in a chain where the first match wins, and a name that matches nothing is dropped
 * without a reply. The network check is answered at once through the bridge, while a rewarded
 * video only passes its handler's name on to the page.
 */
#include "hosts/web/WebJavaSide.h"

#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "hosts/common/AdMessages.h"
#include "hosts/web/PageCalls.h"

namespace web {
namespace {

constexpr const char* kPhotoFile = "PhotoKeepsake.jpg";

}  // namespace

std::string WebJavaSide::downloadName() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp, such as 20240305-140709, takes 15 characters and the closing zero.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return engine::str("GlamParlor-", stamp, ".jpg");
}

WebJavaSide::WebJavaSide(engine::Bridge& bridge, std::string writableDir)
    : bridge_(bridge), writableDir_(std::move(writableDir)) {}

void WebJavaSide::send(const std::string& method, const engine::Value& params) {
    // Without a named handler, the reply goes to the method's own name.
    std::string handler = params.has("to_be_called") ? params.stringAt("to_be_called") : method;
    if (method == "getNetworkStatus") {
        engine::Value reply;
        reply["Value"] = glam_page_online() != 0;
        bridge_.queueReply(handler, std::move(reply));
    } else if (host::isRewardedVideo(method)) {
        glam_page_video(handler.c_str(), kVideoSeconds);
    } else if (host::isInterstitial(method)) {
        // Gets the method's name, not the handler: no answer is expected.
        glam_page_interstitial(method.c_str());
    } else if (ads_.onMessage(method)) {
        // the banner or the native ad, shown or hidden
    } else if (method == "saveScreenShot") {
        std::string photo = writableDir_ + "/" + kPhotoFile;
        if (!std::filesystem::is_regular_file(photo)) {
            engine::Context::current().log().warning(
                "web", engine::str("no photo to offer: ", photo, " is missing"));
            return;
        }
        glam_page_download(photo.c_str(), downloadName().c_str());
    } else if (method == "vibrateDevice") {
        glam_page_vibrate(400);
    } else if (method == "stopVibration") {
        glam_page_vibrate(0);
    }
}

}  // namespace web
