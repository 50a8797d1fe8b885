/*
 * Plays the app's other half by sorting bridge messages on their method name. send() takes the
 * first branch that matches: it queues a reply, passes the message to the placards, copies the
 * saved photo or writes a log line; a method that matches nothing has no effect here. Replies go
 * into the bridge's queue instead of straight into the game, and the reply to a rewarded video may
 * wait inside a placard until its countdown ends.
 */
#include "hosts/desktop/DesktopJavaSide.h"

#include <ctime>

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "hosts/common/AdMessages.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/UniqueFile.h"
#include "hosts/desktop/Placards.h"

namespace desktop {
namespace {

constexpr const char* kPhotoFile = "PhotoKeepsake.jpg";

// What a player would see open for the pages the app's other half shows; nothing for the
// messages that show nothing (analytics, loading).
const char* pageOpened(const std::string& method) {
    if (method == "openPrivacyPolicy") return "Privacy policy would open here";
    if (method == "showMoreApps") return "More games would open here";
    if (method == "rateApp") return "The store's rating page would open here";
    if (method == "fbLike") return "The like page would open here";
    if (method == "openURL") return "A web page would open here";
    return nullptr;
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
    // The game may name the handler that wants the reply; without such a name the reply goes out
    // under the method's own name.
    std::string handler = params.has("to_be_called") ? params.stringAt("to_be_called") : method;
    if (method == "getNetworkStatus") {
        engine::Value reply;
        reply["Value"] = !offline_;
        bridge_.queueReply(handler, std::move(reply));
    } else if (host::isRewardedVideo(method)) {
        // The callback can run long after send() has returned, so it keeps its own copy of the
        // handler name. It also holds this, so the object must still exist when the countdown
        // ends.
        auto answer = [this, handler] {
            bridge_.queueReply(handler, engine::Value(engine::Value::Map{}));
        };
        // With ads off the video counts as watched at once: the unlock is part of play.
        if (placards_.adsShown()) {
            placards_.showVideo(kVideoSeconds, answer);
        } else {
            answer();
        }
    } else if (host::isInterstitial(method)) {
        placards_.showInterstitial(method);
    } else if (placards_.ads().onMessage(method)) {
        // the banner or the native ad, shown or hidden
    } else if (method == "saveScreenShot") {
        savePhoto();
    } else if (const char* page = pageOpened(method)) {
        placards_.showNotice(page);
    } else if (method == "vibrateDevice" || method == "stopVibration") {
        info(method == "vibrateDevice" ? "the phone would vibrate now" : "vibration stops");
    }
}

void DesktopJavaSide::savePhoto() {
    engine::Log& log = engine::Context::current().log();
    std::filesystem::path from = writableDir_ / kPhotoFile;
    // Checked before the folder is made, so a missing photo leaves nothing behind but a warning.
    if (!std::filesystem::is_regular_file(from)) {
        log.warning("desktop", engine::str("no photo to copy: ", from.string(), " is missing"));
        return;
    }
    std::filesystem::path folder = host::userPicturesDir();
    std::error_code ec;
    // With an error code the call reports failure without throwing. The code does not decide the
    // outcome: what counts is whether a folder is there afterwards, and the code only adds its
    // reason to the warning.
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder)) {
        log.warning("desktop", engine::str("no pictures folder: ", folder.string(),
                                           " cannot be made", ec ? ": " + ec.message() : ""));
        return;
    }
    std::string error;
    auto to = host::copyToNewFile(from, folder, photoStem(std::time(nullptr)), ".jpg", error);
    if (!to) {
        log.warning("desktop",
                    engine::str("cannot copy the photo into ", folder.string(), ": ", error));
    } else {
        info(engine::str("photo copied to ", to->string()));
    }
}

std::string DesktopJavaSide::photoStem(std::time_t when) {
    // The format gives 8 digits, a hyphen and 6 digits: 15 characters and the terminating zero for
    // a four-digit year, well within 32 bytes. Fields are padded with zeros, so names sort by
    // local time.
    char stamp[32];
    std::tm local{};
    localtime_r(&when, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return engine::str("GlamParlor-", stamp);
}

}  // namespace desktop
