#pragma once

#include <functional>

#include "engine/base/RefCounted.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "game/menu/PhotoSubject.h"

// The controls of the settings layer that the camera hides, disables and brings back. Any of
// them may be null (a scene without that menu). They belong to the settings layer; the
// capture keeps plain pointers and relies on the layer outliving it, which holds because a
// pending save keeps the layer alive (see PhotoCapture).
struct PhotoControls {
    engine::Node* settingsLayer = nullptr;  // hidden while the picture is drawn; holds the flash
    engine::MenuItem* cameraItem = nullptr;
    engine::Menu* settingsMenu = nullptr;
    engine::Menu* settingsToggleMenu = nullptr;
    engine::Menu* nextMenu = nullptr;
    engine::Menu* finalMenu = nullptr;  // visible only on the final screen
    std::function<void()> moreApps;     // the preview's more-games button
};

// The camera of the settings layer: a framed picture of the subject scene, saved as
// "PhotoKeepsake.jpg" in the writable folder, confirmed with a message box and sent to the
// app's other half as "saveScreenShot". On the final screen the photo is then shown as a
// tilted preview with a close button and a pulsing more-games button.
//
// The press draws the scene into a texture and reads its pixels at once: the save owns them
// from then on, and writes them on background threads. The completion comes at a later frame,
// and only a written file is confirmed, previewed and announced; a failed save is logged and
// turns the camera and the menu back on. Two quick presses give two whole photos, one after
// the other (the file holds the later), and two previews.
//
// The settings layer owns the capture (a counted reference); a pending save holds the capture,
// the settings layer and the subject's layer until it completes. Main thread only.
//
// How the pieces meet: the settings layer makes the capture once its menus exist, and its
// camera and cross buttons call cameraButtonClicked() and crossButtonClicked() here. The
// gameplay scene is the subject: the makeup scene's photoLayer() is itself, hideForPhoto()
// hides its side bar, tools bar and banner (the bar's background stays in the picture), and
// restoreAfterPhoto() shows the banner and the bar's background, plus the side bar and the
// tools bar unless the picture was taken on the final screen.
class PhotoCapture : public engine::RefCounted {
public:
    static constexpr const char* kPhotoFile = "PhotoKeepsake.jpg";
    static constexpr int kDimmingTag = 299;
    static constexpr int kPreviewTag = 300;

    static engine::Ref<PhotoCapture> create(PhotoControls controls);
    explicit PhotoCapture(PhotoControls controls);

    // The scene to photograph; null leaves the camera only clicking (and logging why).
    void setSubject(PhotoSubject* subject) { subject_ = subject; }
    PhotoSubject* subject() const { return subject_; }

    // Takes the picture.
    void cameraButtonClicked();
    // Closes the preview.
    void crossButtonClicked();

    // Whether the final menu was visible at the last press.
    bool wasFinalMenuVisible() const { return wasFinalMenuVisible_; }

private:
    void drawFramedPicture(engine::Node& layer, engine::Ref<PhotoCapture> self);
    void restoreControls();
    void flash();
    // The completion of a save, at a later frame than the press.
    void pictureSaved(bool written, engine::Node& layer);
    void showPreview(engine::Node& layer);
    void addPreviewButtons(engine::Node& preview);
    void setButtonsEnabled(bool enabled);
    void setMenusVisible(bool visible);

    PhotoControls controls_;
    PhotoSubject* subject_ = nullptr;
    bool wasFinalMenuVisible_ = false;
};
