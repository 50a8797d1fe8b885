#include "game/bridge/VideoAd.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/flow/GameLayer.h"
#include "game/services/AppBridge.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"

namespace {

constexpr const char* kOfflineMessage =
    "Network not connected! Please connect to internet and try again!";

void sendExpectingReply(const char* method, const char* replyName) {
    engine::Value::Map params{{"to_be_called", engine::Value(replyName)}};
    AppBridge::send(method, engine::Value(std::move(params)));
}

}  // namespace

engine::Ref<VideoAd> VideoAd::create(bool offersOnArrival) {
    auto videoAd = engine::makeRef<VideoAd>();
    videoAd->checkNetworkStatus();
    videoAd->offersOnReply_ = offersOnArrival;
    return videoAd;
}

VideoAd::VideoAd() : engine::Layer(MultiRes::windowSize()) {
    setName("VideoAd");
}

void VideoAd::awaitReply(const char* name,
                         void (VideoAd::*reply)(engine::Node*, const engine::Value&)) {
    AppBridge::stopAwaiting(kHandlerGroup);
    AppBridge::awaitReply(kHandlerGroup, name, this,
                          [this, reply](engine::Node* target, const engine::Value& value) {
                              (this->*reply)(target, value);
                          });
}

void VideoAd::checkNetworkStatus() {
    awaitReply("getNetworkStatus", &VideoAd::getNetworkStatus);
    sendExpectingReply("getNetworkStatus", "getNetworkStatus");
}

void VideoAd::showVideoAd() {
    if (!isNetworkAvailable_) {
        // A locked variant was tapped: this answer offers the video wherever it is asked.
        offersOnReply_ = true;
        checkNetworkStatus();
        return;
    }
    if (offerVideo_) offerVideo_();
}

void VideoAd::watchVideo() {
    awaitReply("unlockItem", &VideoAd::unlockItem);
    videoRequestCount_ = videoRequestCount_ > 1 ? 1 : videoRequestCount_ + 1;
    sendExpectingReply(videoRequestCount_ == 1 ? "showAppLovinVideoAd" : "showAdmobVideoAd",
                       "unlockItem");
    CommunicationHelper::logEvent("Showing Unity Vdeo Ad");
}

void VideoAd::getNetworkStatus(engine::Node* /*target*/, const engine::Value& value) {
    if (value.isMap()) {
        isNetworkAvailable_ = value.boolAt("Value");
        if (!isNetworkAvailable_) {
            AppBridge::showMessageBox(kOfflineMessage, "");
            return;
        }
    } else {
        // Kept as the other half has always been answered: an unreadable reply counts as
        // offline (so the next tap asks again) and still offers the video.
        isNetworkAvailable_ = false;
    }
    if (!offersOnReply_) return;
    if (offerVideo_) {
        offerVideo_();
    } else {
        GameLog::warning("VideoAd", "no dialog layer to offer a video");
    }
}

void VideoAd::unlockItem(engine::Node* /*target*/, const engine::Value& /*value*/) {
    // Any reply means the video was watched to the end.
    if (auto* gameplay = dynamic_cast<GameLayer*>(parent())) {
        gameplay->unlockItem();
    } else {
        GameLog::warning("VideoAd", "not under a gameplay layer");
    }
}

void VideoAd::checkVideoAdAvailability() {
    awaitReply("videoAdAvailability", &VideoAd::videoAdStatus);
    sendExpectingReply("isVideoAdAvailable", "videoAdAvailability");
}

void VideoAd::videoAdStatus(engine::Node* /*target*/, const engine::Value& value) {
    videoAdAvailable_ = value.isMap() && value.boolAt("Value");
}

void VideoAd::onExit() {
    // A reply after the screen has gone must find nobody; a newer screen may already have
    // put its own request into the group, which stays.
    AppBridge::stopAwaiting(kHandlerGroup, this);
    engine::Layer::onExit();
}
