/*
 * Builds a screen's yes/no dialogs and answers their buttons and the back key. Every show method
 * goes through createDialogLayer, which lowers the music and adds one tagged child layer. The no,
 * rate, like and watch buttons and the back key remove such a layer through closeDialog, while
 * restart and main menu change the screen with their dialog still up. The child list is the real
 * record of what is open; isDialogOpen_ and currentDialogTag_ mirror it and are taken from it
 * again after each removal.
 */
#include "game/dialogs/DialogHelper.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/bridge/VideoAd.h"
#include "game/flow/Screens.h"
#include "game/services/Art.h"
#include "game/services/GameInput.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"

using engine::Ref;

namespace {

// Absolute levels, not factors: a second dialog opened over the first sets 0.2 again rather than
// lowering the music further.
constexpr float kOpenMusicVolume = 0.2f;
constexpr float kClosedMusicVolume = 1.0f;
constexpr int kMainMenuLoadingCode = 3;

engine::Vec2 at(float x, float y) {
    return MultiRes::getMultiResStretch(x, y);
}

// A dialog stacks its sheet (z 0) under its buttons (z 1) under its picture (z 2).
Ref<engine::Node> makeSheet(DialogHelper& owner) {
    // Both states use the same picture, since the sheet is a button only in order to catch
    // touches. The callback may hold the owner by reference because the dialog is a child of that
    // owner.
    auto item = Art::button("Dialogs/sheet.png", "Dialogs/sheet.png",
                            [&owner](engine::MenuItem&) { owner.sheetClicked(); });
    MultiRes::doMultiResStretch(item.get());
    auto menu = engine::Menu::create({item});
    menu->setPosition(at(320, 480));
    return menu;
}

Ref<engine::Node> makePicture(const char* picture) {
    Ref<engine::Sprite> sprite = Art::sprite(picture);
    if (!sprite) return nullptr;
    MultiRes::doMultiResAverage(sprite.get());
    sprite->setPosition(at(320, 568));
    sprite->setScale(MultiRes::getMultiResAvg(0.01f));
    sprite->runAction(engine::easeBounceOut(engine::scaleTo(0.2, MultiRes::getMultiResAvg(1.0f))));
    return sprite;
}

// The prefix names two pictures: "Dialogs/rate" gives "Dialogs/rate.png" and "Dialogs/rates.png".
// Only the yes action varies between dialogs; no goes to noClicked in each. The menu is placed at
// y 410 and springs to 335 in 0.3 seconds.
Ref<engine::Node> makeButtons(DialogHelper& owner, const char* yesPrefix,
                              DialogHelper::YesAction onYes) {
    std::string prefix = yesPrefix;
    auto yes = Art::button(prefix + ".png", prefix + "s.png",
                           [onYes = std::move(onYes)](engine::MenuItem& sender) { onYes(sender); });
    auto no = Art::button("Dialogs/no.png", "Dialogs/nos.png",
                          [&owner](engine::MenuItem&) { owner.noClicked(); });
    MultiRes::doMultiResAverage(yes.get());
    MultiRes::doMultiResAverage(no.get());
    auto menu = engine::Menu::create({yes, no});
    menu->alignItemsHorizontally(MultiRes::getMultiResX(100));
    menu->setPosition(at(335, 410));
    menu->runAction(engine::sequence(
        {engine::delay(0), engine::easeElasticOut(engine::moveTo(0.3, at(335, 335)), 1.0f)}));
    return menu;
}

}  // namespace

Ref<DialogHelper> DialogHelper::create() {
    return engine::makeRef<DialogHelper>();
}

DialogHelper::DialogHelper() : engine::Layer(MultiRes::windowSize()) {
    setName("DialogHelper");
}

DialogHelper::~DialogHelper() {
    // The listener is also dropped when the layer is cleaned up; this covers a layer that was
    // never cleaned up (released while outside the tree).
    if (!isBackKeyEnabled_) return;
    // The listener id is set only in enableKeyBack, together with the flag tested above, so a
    // layer that never listened has nothing to stop.
    GameInput::stopListening(keyboardListener_);
}

void DialogHelper::setVideoAd(VideoAd* videoAd) {
    videoAd_ = videoAd;
    // The callback keeps a plain pointer to this layer, so the video layer must not make an offer
    // once this one is gone.
    if (videoAd) videoAd->setVideoOffer([this] { showWatchVideoDialog(); });
}

void DialogHelper::enableKeyBack() {
    isBackKeyEnabled_ = true;
    engine::KeyHandlers handlers;
    handlers.pressed = [this](engine::KeyCode key) { onBackKeyPressed(key); };
    handlers.released = [](engine::KeyCode) {};
    // Key listeners hear keys in the order they were added; the engine has no priorities for
    // keys, and a screen has at most one dialog layer listening.
    keyboardListener_ = GameInput::listenToKeys(handlers, this);
}

void DialogHelper::createDialogLayer(int tag, const char* picture, const char* yesPrefix,
                                     YesAction onYes) {
    Sfx::setBgMusicVolume(kOpenMusicVolume);
    Sfx::playsoundeffect("mfx/diapop.mp3", false);
    isDialogOpen_ = true;
    currentDialogTag_ = tag;

    auto dialog = engine::Layer::create(MultiRes::windowSize());
    // Giving each dialog the same z keeps the children in order of opening, which newestDialog
    // relies on. The tag is what lets a handler find its own kind later.
    addChild(dialog, 1, tag);
    dialog->addChild(makeSheet(*this));
    if (auto sprite = makePicture(picture)) dialog->addChild(sprite, 2);
    dialog->addChild(makeButtons(*this, yesPrefix, std::move(onYes)), 1);
}

void DialogHelper::showExitDialog() {
    createDialogLayer(kExitDialog, "Dialogs/exitdialog.png", "Dialogs/yes",
                      [this](engine::MenuItem&) { exitClicked(); });
}

void DialogHelper::showRateDialog() {
    // Checked before anything is built, so a refused call leaves the music and open state alone.
    // Only the rate button writes the setting; after a no, the dialog can open again.
    if (settings::read(settings::kRateUs)) return;
    createDialogLayer(kRateDialog, "Dialogs/ratedialog.png", "Dialogs/rate",
                      [this](engine::MenuItem&) { rateUSClicked(); });
}

void DialogHelper::showRestartDialog() {
    createDialogLayer(kRestartDialog, "Dialogs/restartdialog.png", "Dialogs/yes",
                      [this](engine::MenuItem&) { restartClicked(); });
}

void DialogHelper::showWatchVideoDialog() {
    createDialogLayer(kWatchVideoDialog, "Dialogs/watchvideodialog.png", "Dialogs/unlocknow",
                      [this](engine::MenuItem&) { watchClicked(); });
}

void DialogHelper::showMainMenuDialog() {
    isMainMenuDialogShown_ = true;
    createDialogLayer(kMainMenuDialog, "Dialogs/mainmenudialog.png", "Dialogs/yes",
                      [this](engine::MenuItem&) { mainmenuClicked(); });
}

void DialogHelper::showFBLikeDialog() {
    createDialogLayer(kLikeDialog, "Dialogs/fbdialog.png", "Dialogs/yes",
                      [this](engine::MenuItem&) { fbLikeClicked(); });
}

// --- buttons ---

void DialogHelper::buttonFeedback() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
}

// These buttons never reach closeDialog, so the music has to be restored here or it would stay low
// on the next screen.
void DialogHelper::leaveScreen() {
    buttonFeedback();
    Sfx::setBgMusicVolume(kClosedMusicVolume);
}

void DialogHelper::noClicked() {
    isDialogOpen_ = false;
    Sfx::playsoundeffect("mfx/diaclose.mp3", false);
    closeDialog(newestDialog());
}

void DialogHelper::exitClicked() {
    ScreenChange::quit();
}

// Looks up its own kind rather than the newest dialog of any kind, so a different dialog stacked
// above would stay. Writing the setting stops showRateDialog from opening again.
void DialogHelper::rateUSClicked() {
    isDialogOpen_ = false;
    buttonFeedback();
    closeDialog(newestDialog(kRateDialog));
    CommunicationHelper::logEvent("Rate Button Clicked");
    settings::write(settings::kRateUs, true);
    CommunicationHelper::rateApp();
}

void DialogHelper::fbLikeClicked() {
    isDialogOpen_ = false;
    buttonFeedback();
    closeDialog(newestDialog(kLikeDialog));
    CommunicationHelper::logEvent("FBLike Button Clicked");
    settings::write(settings::kFacebookLike, true);
    CommunicationHelper::fbLike();
}

void DialogHelper::restartClicked() {
    leaveScreen();
    CommunicationHelper::logEvent("Restart Button Clicked");
    ScreenChange::crossFade(1.0, screens::makeupScene());
}

void DialogHelper::mainmenuClicked() {
    leaveScreen();
    CommunicationHelper::logEvent("Back To MainMenu Scene");
    ScreenChange::fade(1.0, screens::loadingScreen(kMainMenuLoadingCode));
}

// The dialog goes before the video is requested: the request may lead to a new offer, and closing
// afterwards would then remove that newer dialog of the same kind.
void DialogHelper::watchClicked() {
    buttonFeedback();
    CommunicationHelper::logEvent("WatchAd Button Clicked");
    // Clears the open state like the other closing buttons, so the next back key is not
    // spent on a dialog that is gone.
    closeDialog(newestDialog(kWatchVideoDialog));
    // A screen without a rewarded-video layer has nothing to ask; the dialog only closes.
    if (videoAd_) videoAd_->watchVideo();
}

// --- back key ---

void DialogHelper::onBackKeyPressed(engine::KeyCode key) {
    // With no dialog up at first, and main menu not yet offered, the first press opens the
    // main-menu dialog, the second closes it and the third opens the exit dialog.
    if (key != engine::KeyCode::Back || !isBackKeyEnabled_) return;
    if (isDialogOpen_) {
        if (currentDialogTag_ == kRateDialog) return;  // the rate dialog wants an answer
        isDialogOpen_ = false;
        Sfx::playsoundeffect("mfx/diaclose.mp3", false);
        closeDialog(newestDialog());
        return;
    }
    if (isMainMenuDialogShown_) {
        showExitDialog();
        return;
    }
    showMainMenuDialog();
}

// --- open state ---

engine::Node* DialogHelper::newestDialog(int tag) const {
    const auto& dialogs = children();  // all at z 1, so insertion order is drawing order
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (tag == 0 || (*it)->tag() == tag) return it->get();
    }
    return nullptr;
}

// Removal must come before the refresh, or the closing dialog would still be counted. A null
// dialog removes nothing, but the state is still refreshed.
void DialogHelper::closeDialog(engine::Node* dialog) {
    if (dialog) removeChild(dialog, true);
    refreshOpenState();
    // A dialog still open under the closed one keeps the music down.
    if (!isDialogOpen_) Sfx::setBgMusicVolume(kClosedMusicVolume);
}

// Overrides the false that handlers set beforehand: with a watch dialog (4) closed above a
// main-menu one (5), the flag returns to true and the tag becomes 5. When none remain the old tag
// stays, so it means something only while isDialogOpen_ is true.
void DialogHelper::refreshOpenState() {
    engine::Node* newest = newestDialog();
    isDialogOpen_ = newest != nullptr;
    if (newest) currentDialogTag_ = newest->tag();
}
