#pragma once

#include <functional>

#include "engine/input/InputDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class VideoAd;

// The modal yes/no dialogs of a screen (exit, rate, restart, watch a video, back to the main
// menu, like), and the device's back key. Each screen with dialogs owns one of these layers.
//
// A dialog is a child layer tagged with its kind: a full-screen sheet that swallows every
// touch, the question's picture and a yes and a no button. Dialogs may stack; no and the
// back key close the newest, and the open state is then taken from the dialogs that remain,
// so an older dialog can still be closed. The music is lowered while any dialog is open and
// comes back up when the last one closes.
//
// The back key, once enabled: closes the newest dialog (never the rate dialog), otherwise
// offers the main-menu dialog the first time and the exit dialog after that.
class DialogHelper : public engine::Layer {
public:
    // The tag of a screen's dialog layer among its children, by which its settings layer
    // finds it.
    static constexpr int kLayerTag = 777;
    enum Kind {
        kExitDialog = 1,
        kRateDialog,
        kRestartDialog,
        kWatchVideoDialog,
        kMainMenuDialog,
        kLikeDialog
    };
    using YesAction = std::function<void(engine::MenuItem& sender)>;

    static engine::Ref<DialogHelper> create();
    DialogHelper();
    ~DialogHelper() override;

    // Starts handling the back key (for as long as this layer is in the running scene).
    void enableKeyBack();

    // Builds and shows one dialog: lowers the music, pops the picture in, slides the buttons.
    void createDialogLayer(int tag, const char* picture, const char* yesPrefix, YesAction onYes);

    void showExitDialog();
    // Opens only while the player has not gone to rate the game ("Rate us").
    void showRateDialog();
    void showRestartDialog();
    void showWatchVideoDialog();
    // Also marks the main-menu dialog as offered, so the back key offers exit from then on.
    void showMainMenuDialog();
    void showFBLikeDialog();

    void exitClicked();
    void rateUSClicked();
    void restartClicked();
    void watchClicked();
    void mainmenuClicked();
    void fbLikeClicked();
    void noClicked();
    // The sheet only swallows touches.
    void sheetClicked() {}

    void onBackKeyPressed(engine::KeyCode key);

    bool isDialogOpen() const { return isDialogOpen_; }
    int currentDialogTag() const { return currentDialogTag_; }
    bool isBackKeyEnabled() const { return isBackKeyEnabled_; }
    bool isMainMenuDialogShown() const { return isMainMenuDialogShown_; }
    // The main menu sets it before enabling the back key, so there the key offers exit at once.
    void setMainMenuDialogShown(bool shown) { isMainMenuDialogShown_ = shown; }
    // The screen's rewarded-video layer (not owned; a sibling under the same screen), linked
    // both ways: the watch button asks it for a video, and its offers open the watch-video
    // dialog here.
    void setVideoAd(VideoAd* videoAd);
    VideoAd* videoAd() const { return videoAd_; }

private:
    // The newest dialog, or the newest of kind `tag` (0 for any kind); null when none is open.
    engine::Node* newestDialog(int tag = 0) const;
    // Closes one dialog and takes the open state from those that remain.
    void closeDialog(engine::Node* dialog);
    void refreshOpenState();
    // The click of every button but no and exit.
    static void buttonFeedback();
    // The click, and the music back up, for the buttons that leave the screen.
    static void leaveScreen();

    engine::ListenerId keyboardListener_ = 0;
    bool isDialogOpen_ = false;
    int currentDialogTag_ = 0;
    bool isBackKeyEnabled_ = false;
    bool isMainMenuDialogShown_ = false;
    VideoAd* videoAd_ = nullptr;
};
