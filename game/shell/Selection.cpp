/*
 * Shows the girls as menu buttons and turns a tap into a stored choice and a change of screen. One
 * number per girl ties everything together: it names her picture, becomes her button's tag, picks
 * her laugh and is written to the settings. A repeating action wiggles a random girl, and a tap
 * starts a one-second action that ends in replaceScene.
 */
#include "game/shell/Selection.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/dialogs/DialogHelper.h"
#include "game/flow/Screens.h"
#include "game/services/Art.h"
#include "game/services/GameRandom.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"
#include "game/ui/ScreenArt.h"

using engine::Ref;
using screen_art::Fit;

namespace {

constexpr int kToMakeup = 2;

}  // namespace

Ref<engine::Scene> Selection::scene() {
    return sceneWithNewLayer<Selection>();
}

Ref<Selection> Selection::create() {
    auto layer = engine::makeRef<Selection>();
    return layer->init() ? layer : nullptr;
}

Selection::Selection() : engine::Layer(MultiRes::windowSize()) {
    setName("Selection");
}

bool Selection::init() {
    winSize_ = MultiRes::windowSize();
    initScreen();
    // A wiggle lasts 3 x 0.2 = 0.6 s, so it is over before the next one starts a second later.
    runAction(engine::repeatForever(engine::sequence(
        {engine::delay(1.0), engine::callFunc([this] { playCharacterAnimation(); })})));
    // MainMenu::requestLaunchAds stores this flag as true when the player came back from gameplay.
    if (settings::read(settings::kSecondSession)) CommunicationHelper::showAdMobInterstitial(0);
    CommunicationHelper::showBannerAd();
    return true;
}

void Selection::initScreen() {
    screen_art::addIfPresent(this, screen_art::banner(), 1000);
    screen_art::addIfPresent(
        this, screen_art::sprite("MainMenu/bg.png", Fit::Stretch540, 640, 480, {1, 0.5f}), 0);
    screen_art::addIfPresent(
        this, screen_art::sprite("Selection/text.png", Fit::Average, 640, 800, {1, 0.5f}), 0);

    // One place per girl, in number order: girl 2 stands at places[1], which is (370, 312).
    // Raising kGirlCount needs a new entry here as well as a picture and a laugh.
    const engine::Vec2 places[kGirlCount] = {{200, 597}, {370, 312}};
    charactersMenu_ = engine::Menu::create();
    for (int n = 1; n <= kGirlCount; ++n) {
        auto art = engine::str("Selection/", n, ".png");
        auto girl = Art::button(art, art, [this](engine::MenuItem& s) { characterClick(s); });
        girl->setTag(n);
        MultiRes::doMultiResAverage(girl.get());
        girl->setPosition(MultiRes::getMultiResStretch(places[n - 1].x, places[n - 1].y));
        charactersMenu_->addItem(girl);
    }
    charactersMenu_->setPosition({0, 0});
    addChild(charactersMenu_, 0);

    dialogHelper_ = DialogHelper::create();  // its back key stays off on this screen
    addChild(dialogHelper_, 30);
    screen_art::addIfPresent(
        this, screen_art::particles("MainMenu/starlight.plist", Fit::Max, 120, 480), 5);
}

void Selection::playCharacterAnimation() {
    using namespace engine;
    auto girls = charactersMenu_->items();
    // Also keeps the remainder below from dividing by zero.
    if (girls.empty()) return;
    // The remainder is always a valid index: with two girls, a random 7 gives 1, the second one.
    MenuItem* girl = girls[GameRandom::next() % girls.size()];
    girl->runAction(repeat(sequence({rotateTo(0.1, 1), rotateTo(0.1, -1)}), 3));
}

void Selection::characterClick(engine::MenuItem& sender) {
    // Comes first, so that another tap during the one-second wait cannot change the choice or
    // start a second screen change.
    charactersMenu_->setEnabled(false);
    int girl = sender.tag();
    Sfx::playsoundeffect(engine::str("mfx/laugh", girl, ".mp3").c_str(), false);
    // The picked girl steps forward and stays so until the screen changes: the laugh alone
    // is no answer a player can see, and the card's pressed picture lasts only the tap.
    sender.runAction(engine::scaleTo(0.15, sender.scale() * 1.12f));
    settings::write(settings::kCharacter, girl);
    runAction(engine::sequence({engine::delay(1.0), engine::callFunc([this] { replaceScene(); })}));
}

void Selection::replaceScene() {
    ScreenChange::replace(screens::loadingScreen(kToMakeup));
}

void Selection::backClicked() {
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    ScreenChange::replace(screens::mainMenuScene());
}
