#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Node;
class Value;
}  // namespace engine

class DialogHelper;

// The rewarded-video exchange of a gameplay screen: a layer with nothing to draw that each
// gameplay layer adds as its own child. It keeps the last known network state, opens the
// watch-video dialog (or tells the player the network is missing), asks the app's other half
// for a video from one of two networks in turn, and when the video was watched tells its
// parent, a GameLayer, to unlock.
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

    // The screen's dialog layer (not owned: a sibling under the same gameplay layer).
    void setDialogHelper(DialogHelper* dialogHelper) { dialogHelper_ = dialogHelper; }
    DialogHelper* dialogHelper() const { return dialogHelper_; }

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

    DialogHelper* dialogHelper_ = nullptr;
    bool isNetworkAvailable_ = true;
    bool videoAdAvailable_ = false;
    int videoRequestCount_ = 0;
    // Whether the pending network answer may open the watch-video dialog.
    bool offersOnReply_ = true;
};
