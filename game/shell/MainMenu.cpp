/*
 * Assembles the main menu and answers its buttons. Creation runs init, which builds the pictures,
 * buttons, animations and dialog layer, then asks for ads and starts the music. Saved settings
 * carry state between screens: the flag for a return from gameplay picks the launch ad and, a
 * moment later, decides on the rate dialog, while the music and sound flags choose the switches'
 * pictures. Button callbacks hold a plain pointer to the layer, and navigation goes through the
 * screens functions and ScreenChange.
 */
#include "game/shell/MainMenu.h"

#include <limits>

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/Texture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/dialogs/DialogHelper.h"
#include "game/flow/Screens.h"
#include "game/services/AppBridge.h"
#include "game/services/Art.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"
#include "game/ui/ScreenArt.h"

using engine::Ref;
using screen_art::Fit;

namespace {

constexpr const char* kMenuMusic = "mfx/menu.mp3";
constexpr const char* kClick = "mfx/btn.mp3";

Ref<engine::Sprite> picture(const std::string& path) {
    return Art::sprite(path);
}

// Both pictures of a switch show the same state.
void showSwitch(engine::MenuItem& sender, const std::string& path) {
    // The cast is unchecked, so only items that really are a MenuItemSprite may be passed in. Each
    // image slot gets a sprite of its own instead of sharing one node.
    auto& item = static_cast<engine::MenuItemSprite&>(sender);
    item.setNormalImage(picture(path));
    item.setSelectedImage(picture(path));
}

// A blink: pictures 1, 2, 3, 3, 2, 1, each the eye strip at the top-left of its file.
std::vector<Ref<engine::SpriteFrame>> blinkFrames() {
    std::vector<Ref<engine::SpriteFrame>> frames;
    for (int i : {1, 2, 3, 3, 2, 1}) {
        // A picture that cannot be loaded is left out, so the list may be shorter than six or even
        // empty; startAnimations checks for the empty case before it animates.
        auto texture = Art::texture(engine::str("MainMenu/Eyes/e", i, ".png"));
        if (texture)
            frames.push_back(engine::SpriteFrame::create(texture, engine::Rect(0, 0, 215, 86)));
    }
    return frames;
}

}  // namespace

Ref<engine::Scene> MainMenu::scene() {
    return sceneWithNewLayer<MainMenu>();
}

Ref<MainMenu> MainMenu::create() {
    auto layer = engine::makeRef<MainMenu>();
    return layer->init() ? layer : nullptr;
}

MainMenu::MainMenu() : engine::Layer(MultiRes::windowSize()) {
    setName("MainMenu");
}

bool MainMenu::init() {
    initScreen();
    // Must stay in the same pass as initScreen: this call reads kWasInGamePlay, and the delayed
    // showRateUsDialog clears it 0.1 s later. Were the ads asked for after that, each return from
    // gameplay would look like a first visit.
    requestLaunchAds();
    Sfx::playbgmusic(kMenuMusic);
    return true;
}

void MainMenu::requestLaunchAds() {
    CommunicationHelper::loadAdMobBanner();
    CommunicationHelper::showBannerAd();
    CommunicationHelper::logEvent("MainMenu");
    // After gameplay the player gets an interstitial, otherwise the app-open ad. The answer is
    // also stored as kSecondSession, because Selection::init needs it after the rate dialog step
    // has cleared the original flag.
    if (settings::read(settings::kWasInGamePlay)) {
        settings::write(settings::kSecondSession, true);
        CommunicationHelper::showAdMobInterstitial(0);
    } else {
        settings::write(settings::kSecondSession, false);
        CommunicationHelper::showAppOpenAd();
    }
}

void MainMenu::initScreen() {
    screen_art::addIfPresent(this, screen_art::banner(), 1000);
    backgroundSprite_ = screen_art::sprite("MainMenu/bg.png", Fit::Stretch540, 320, 480);
    screen_art::addIfPresent(this, backgroundSprite_, 0);
    addGirl();
    screen_art::addIfPresent(this, screen_art::sprite("MainMenu/logo.png", Fit::Average, 320, 750),
                             0);
    logoHighlight_ = screen_art::sprite("MainMenu/logo1.png", Fit::Average, 320, 750);
    screen_art::addIfPresent(this, logoHighlight_, 0);
    screen_art::addIfPresent(
        this, screen_art::sprite("MainMenu/lowerbar.png", Fit::Max, 320, 0, {0.5f, 0}), 0);
    screen_art::addIfPresent(
        this, screen_art::sprite("MainMenu/bar items.png", Fit::Average, 320, 0, {0.5f, 0}), 2);
    addButtons();
    screen_art::addIfPresent(
        this, screen_art::particles("MainMenu/starlight.plist", Fit::Max, 120, 480), 5);
    // Needs addGirl and addButtons to have run, since it works on the nodes they store in the
    // fields.
    startAnimations();
    addDialogs();
}

void MainMenu::addGirl() {
    girlSprite_ = screen_art::sprite("MainMenu/girl.png", Fit::Average, 0, 30, {0, 0});
    if (!girlSprite_) return;  // the eyes belong to the girl
    addChild(girlSprite_, 0);
    eyesSprite_ = picture("MainMenu/Eyes/e3.png");
    // Without the eye picture the girl stays as she is, and startAnimations skips the blink
    // because the field is null.
    if (!eyesSprite_) return;
    // In the girl's own unscaled picture coordinates: her scale carries over.
    eyesSprite_->setPosition({234.5f, 534});
    girlSprite_->addChild(eyesSprite_, 5);
}

void MainMenu::addButtons() {
    auto at = [](float x, float y) { return MultiRes::getMultiResStretch(x, y); };
    auto play = Art::button("MainMenu/play.png", "MainMenu/plays.png",
                            [this](engine::MenuItem&) { playButtonClicked(); });
    play->setPosition(at(530, 226));  // its scale comes from the pulse

    // The setting records that music is off, so true selects the crossed state's picture; the
    // sound button below reads its own flag the same way.
    auto music =
        Art::button(settings::read(settings::kMfxOff) ? "MainMenu/mfx-off.png" : "MainMenu/mfx.png",
                    "MainMenu/mfx.png", [this](engine::MenuItem& s) { musicButtonClicked(s); });
    MultiRes::doMultiResAverage(music.get());
    music->setPosition(at(570, 662));

    auto sound =
        Art::button(settings::read(settings::kSfxOff) ? "MainMenu/sfx-off.png" : "MainMenu/sfx.png",
                    "MainMenu/sfx.png", [this](engine::MenuItem& s) { soundButtonClicked(s); });
    MultiRes::doMultiResAverage(sound.get());
    sound->setPosition(at(570, 559));

    // The position helper is captured by reference, which is fine while this lambda is used inside
    // addButtons. The button's own callback outlives the method and therefore captures just the
    // layer.
    auto moreGames = [this, &at](const char* art) {
        auto item = Art::button(art, art, [this](engine::MenuItem&) { moreAppsButtonClicked(); });
        MultiRes::doMultiResAverage(item.get());
        item->setPosition(at(570, 456));
        return item;
    };
    auto more = moreGames("MainMenu/moregames.png");
    // Lies exactly over the plain button and fades in and out above it. Both have the same
    // callback, so a tap does the same whichever of the two receives it.
    auto moreHighlight = moreGames("MainMenu/moregamess.png");

    auto privacy = Art::button("MainMenu/pp.png", "MainMenu/pps.png",
                               [this](engine::MenuItem&) { privacyPolicyClicked(); });
    MultiRes::doMultiResAverage(privacy.get());
    privacy->setAnchorPoint({0, 0});
    privacy->setPosition(at(20, 20));

    auto menu = engine::Menu::create({play, music, sound, more, moreHighlight, privacy});
    // With the menu at the origin, the positions given to the items count from the layer's own
    // corner.
    menu->setPosition({0, 0});
    addChild(menu, 6);
    // Kept for startAnimations, which uses both without a null check.
    playButton_ = play;
    moreGamesHighlight_ = moreHighlight;
}

void MainMenu::startAnimations() {
    using namespace engine;
    if (eyesSprite_) {
        auto frames = blinkFrames();
        if (!frames.empty()) {
            eyesSprite_->runAction(
                repeatForever(sequence({delay(2.0), animate(std::move(frames), 0.075)})));
        }
    }
    if (logoHighlight_) logoHighlight_->runAction(repeatForever(blink(1.5, 2)));
    // One round takes 0.5 + 0.3 + 0.5 + 0.3 = 1.6 s, with the plain button showing through while
    // the highlight is faded out.
    moreGamesHighlight_->runAction(
        repeatForever(sequence({fadeOut(0.5), delay(0.3), fadeIn(0.5), delay(0.3)})));
    // Beats once every 0.4 s between 1.075 and 1 times the screen's scale. Both targets are
    // absolute, so the size does not drift however long the pulse repeats.
    playButton_->runAction(repeatForever(sequence(
        {scaleTo(0.2, MultiRes::getMultiResX(1.075f)), scaleTo(0.2, MultiRes::getMultiResX(1))})));
}

void MainMenu::addDialogs() {
    dialogHelper_ = DialogHelper::create();
    addChild(dialogHelper_, 10);
    dialogHelper_->setMainMenuDialogShown(true);
    dialogHelper_->enableKeyBack();
    // The short wait lets init finish, including requestLaunchAds, before the flag it reads is
    // cleared.
    runAction(
        engine::sequence({engine::delay(0.1), engine::callFunc([this] { showRateUsDialog(); })}));
}

void MainMenu::showRateUsDialog() {
    if (!settings::read(settings::kWasInGamePlay)) return;
    // Cleared as soon as it is seen, so a menu opened again without new gameplay makes no second
    // offer.
    settings::write(settings::kWasInGamePlay, false);
    // Read before the dialog opens, so the value stored below is this one plus one: 2 becomes 3.
    int offered = settings::read(settings::kMainMenuDialogCount);
    dialogHelper_->showRateDialog();
    // The count comes from a file that may hold any number: it stops at the largest.
    if (offered < std::numeric_limits<int>::max()) ++offered;
    settings::write(settings::kMainMenuDialogCount, offered);
}

// --- buttons ---

void MainMenu::playButtonClicked() {
    Sfx::playsoundeffect(kClick, false);
    CommunicationHelper::logEvent("Play Button Clicked");
    // Code 1 makes the loading screen go on to character selection.
    ScreenChange::fade(0.5, screens::loadingScreen(1));
}

void MainMenu::musicButtonClicked(engine::MenuItem& sender) {
    Sfx::playsoundeffect(kClick, false);
    if (settings::read(settings::kMfxOff)) {
        showSwitch(sender, "MainMenu/mfx.png");
        // The flag changes before the music is requested, so the switch already reads as on when
        // playbgmusic runs.
        settings::write(settings::kMfxOff, false);
        Sfx::playbgmusic(kMenuMusic);
    } else {
        showSwitch(sender, "MainMenu/mfx-off.png");
        settings::write(settings::kMfxOff, true);
        Sfx::stopBgMusic();
    }
    settings::flush();
}

void MainMenu::soundButtonClicked(engine::MenuItem& sender) {
    if (settings::read(settings::kSfxOff)) {
        showSwitch(sender, "MainMenu/sfx.png");
        settings::write(settings::kSfxOff, false);
        Sfx::playsoundeffect(kClick, false);  // heard now that sound is on
    } else {
        showSwitch(sender, "MainMenu/sfx-off.png");
        // Turning sound off plays no click here; the click belongs to the other branch, after its
        // flag is cleared.
        settings::write(settings::kSfxOff, true);
    }
    settings::flush();
}

void MainMenu::moreAppsButtonClicked() {
    Sfx::playsoundeffect(kClick, false);
    CommunicationHelper::logEvent("MoreApps Clicked");
    CommunicationHelper::showMoreApps();
}

void MainMenu::privacyPolicyClicked() {
    // Straight to the bridge: the other half opens the page, nothing is logged here.
    AppBridge::send("openPrivacyPolicy", engine::Value::Map{});
}

void MainMenu::rateUsButtonClicked() {
    Sfx::playsoundeffect(kClick, false);
    CommunicationHelper::logEvent("Rate Button Clicked");
    CommunicationHelper::rateApp();
}

void MainMenu::onExit() {
    // Nodes also held by the fields leave the tree here but live on until the menu is destroyed.
    // Only init builds the children, so a menu that has exited cannot be shown again as it was;
    // make a new one through scene.
    removeAllChildren();
    engine::Layer::onExit();
}
