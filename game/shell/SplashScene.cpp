/*
 * Plays the opening screen and leaves it by a timer. Everything happens in initScreen, called from
 * init: it resets two saved flags, puts up the pictures and particles, starts the sound and sets
 * the delayed call to startgame, which opens the main menu.
 */
#include "game/shell/SplashScene.h"

#include "engine/actions/Actions.h"
#include "game/flow/Screens.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"
#include "game/ui/ScreenArt.h"

using screen_art::Fit;

engine::Ref<engine::Scene> SplashScene::scene() {
    return sceneWithNewLayer<SplashScene>();
}

engine::Ref<SplashScene> SplashScene::create() {
    auto layer = engine::makeRef<SplashScene>();
    return layer->init() ? layer : nullptr;
}

SplashScene::SplashScene() : engine::Layer(MultiRes::windowSize()) {
    setName("SplashScene");
}

bool SplashScene::init() {
    initScreen();
    return true;
}

void SplashScene::initScreen() {
    // The main menu is built only after the timer, so it finds this flag cleared: it asks for the
    // app-open ad and skips the rate dialog.
    settings::write(settings::kWasInGamePlay, false);

    backgroundSprite_ = screen_art::sprite("Splash/bg.png", Fit::Stretch, 320, 480);
    screen_art::addIfPresent(this, backgroundSprite_, 0);
    // The timer rides on the background; without one the layer carries it, so a missing
    // picture never holds the game on the splash.
    engine::Node* timerHolder =
        backgroundSprite_ ? static_cast<engine::Node*>(backgroundSprite_.get()) : this;
    timerHolder->runAction(
        engine::sequence({engine::delay(4.5), engine::callFunc([this] { startgame(); })}));

    // The launch sound plays whatever the music switch says.
    Sfx::playMusicRegardless("mfx/load.mp3", false);

    screen_art::addIfPresent(
        this, screen_art::particles("Splash/colorbubles.plist", Fit::Max, 320, 380), 0);

    logoSprite_ = screen_art::sprite("Splash/logo.png", Fit::Average, 316, 480);
    if (logoSprite_) {
        // Starts at nothing so that the bounce below grows the logo to its full size for this
        // screen in 0.4 s.
        logoSprite_->setScale(0);
        addChild(logoSprite_, 0);
    }
    settings::write(settings::kHasPlayed, false);
    if (logoSprite_) {
        logoSprite_->runAction(
            engine::easeBounceOut(engine::scaleTo(0.4, MultiRes::getMultiResAvg(1))));
    }
}

void SplashScene::startgame() {
    ScreenChange::fade(1.0, screens::mainMenuScene());
}
