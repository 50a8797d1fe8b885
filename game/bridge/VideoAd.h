#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Scene.h"

namespace engine {
class Node;
class Value;
}  // namespace engine

// The rewarded-video exchange of a gameplay screen: a layer with nothing to draw that each
// gameplay layer adds as its own child. It keeps the last known network state, offers the
// video through its screen (the watch-video dialog; or tells the player the network is
// missing), asks the app's other half for a video from one of two networks in turn, and when
// the video was watched tells its parent, a GameLayer, to unlock.
//
// The dialogs sit above this layer in the game's order, so it does not know them: the
// screen's dialog layer hands it the offer as a callback (DialogHelper::setVideoAd).
//
// Every reply handler it adds lives in the group "MakeupSelector", and the group holds at
// most one: each request first removes the group, so only the latest request is answered.
// The layer takes its handlers with it when it leaves the scene; a newer screen's handlers in
// the same group stay.
class VideoAd : public engine::Layer {
public:
    static constexpr const char* kHandlerGroup = "MakeupSelector";

    // Made with the network state assumed online and the network asked at once, so every
    // gameplay scene asks when it is created. Online, that answer opens the watch-video
    // dialog only in a scene with something to unlock (`offersOnArrival`): in one with
    // nothing locked the video would unlock nothing.
    static engine::Ref<VideoAd> create(bool offersOnArrival = true);
    VideoAd();

    // Shows the player the offer of a video. It must not outlive what it calls (the dialog
    // layer, a sibling under the same gameplay layer); empty, an offer only logs a warning.
    using VideoOffer = std::function<void()>;
    void setVideoOffer(VideoOffer offer) { offerVideo_ = std::move(offer); }

    // A locked variant was tapped: the dialog when online, otherwise a new network check
    // whose reply decides.
    void showVideoAd();
    // The watch-video dialog's button: asks for a video, AppLovin and AdMob in turn.
    void watchVideo();
    void checkNetworkStatus();

    // Replies from the other half (target, reply value).
    void getNetworkStatus(engine::Node* target, const engine::Value& value);
    void unlockItem(engine::Node* target, const engine::Value& value);
    void videoAdStatus(engine::Node* target, const engine::Value& value);

    // The availability exchange; offered, asked by no screen.
    bool isVideoAdAvailable() const { return videoAdAvailable_; }
    void checkVideoAdAvailability();

    bool isNetworkAvailable() const { return isNetworkAvailable_; }
    int videoRequestCount() const { return videoRequestCount_; }

    void onExit() override;

private:
    // Empties the group and adds `name` to it, answered by `reply`.
    void awaitReply(const char* name, void (VideoAd::*reply)(engine::Node*, const engine::Value&));

    VideoOffer offerVideo_;
    bool isNetworkAvailable_ = true;
    bool videoAdAvailable_ = false;
    int videoRequestCount_ = 0;
    // Whether the pending network answer may open the watch-video dialog.
    bool offersOnReply_ = true;
};
