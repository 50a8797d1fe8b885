#include "hosts/desktop/DesktopJavaSide.h"

#include <ctime>

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "hosts/common/HostOptions.h"
#include "hosts/desktop/Placards.h"

namespace desktop {
namespace {

constexpr const char* kPhotoFile = "PhotoKeepsake.jpg";

bool isRewardedVideo(const std::string& method) {
    return method == "showAppLovinVideoAd" || method == "showAdmobVideoAd" ||
           method == "showVideoAd" || method == "showUnityVideoAd" ||
           method == "showAdMobRewardedInterAd";
}

bool isInterstitial(const std::string& method) {
    return method == "showAdMobInterstitial" || method == "showAppLovinInterstitial" ||
           method == "showChartBoost" || method == "showAppOpenAd" ||
           method == "showFBInterstitial";
}

void info(const std::string& text) {
    engine::Context::current().log().info("desktop", text);
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(engine::Bridge& bridge, Placards& placards, bool offline,
                                 std::filesystem::path writableDir)
    : bridge_(bridge),
      placards_(placards),
      offline_(offline),
      writableDir_(std::move(writableDir)) {}

void DesktopJavaSide::send(const std::string& method, const engine::Value& params) {
    std::string handler = params.has("to_be_called") ? params.stringAt("to_be_called") : method;
    if (method == "getNetworkStatus") {
        engine::Value reply;
        reply["Value"] = !offline_;
        bridge_.queueReply(handler, std::move(reply));
    } else if (isRewardedVideo(method)) {
        placards_.showVideo(kVideoSeconds, [this, handler] {
            bridge_.queueReply(handler, engine::Value(engine::Value::Map{}));
        });
    } else if (isInterstitial(method)) {
        placards_.showInterstitial(method);
    } else if (method == "showBannerAd" || method == "loadAdMobBanner") {
        placards_.setBanner(true);
    } else if (method == "hideBannerAd" || method == "destroyAdMobBanner") {
        placards_.setBanner(false);
    } else if (method == "showNativeAd") {
        placards_.setNativeAd(true);
    } else if (method == "dismissNativeAd" || method == "hideNativeAd") {
        placards_.setNativeAd(false);
    } else if (method == "saveScreenShot") {
        savePhoto();
    } else if (method == "vibrateDevice" || method == "stopVibration") {
        info(method == "vibrateDevice" ? "the phone would vibrate now" : "vibration stops");
    }
}

void DesktopJavaSide::savePhoto() {
    std::filesystem::path from = writableDir_ / kPhotoFile;
    std::filesystem::path folder = host::userPicturesDir();
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path to = folder / engine::str("GlamParlor-", stamp, ".jpg");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        engine::Context::current().log().warning(
            "desktop", engine::str("cannot copy the photo to ", to.string(), ": ", ec.message()));
    } else {
        info(engine::str("photo copied to ", to.string()));
    }
}

}  // namespace desktop
