#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace engine {
class MenuItem;
}
class DialogHelper;

// The main menu: the girl with blinking eyes, the logo, play, music, sound, more games and
// privacy buttons, the banner and star particles. It asks for the launch ads, offers the
// rate dialog when the player comes back from gameplay, and its back key offers exit at once.
class MainMenu : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<MainMenu> create();

    MainMenu();
    bool init();
    void initScreen();
    // Offers the rate dialog once after each return from gameplay.
    void showRateUsDialog();

    void playButtonClicked();
    void musicButtonClicked(engine::MenuItem& sender);
    void soundButtonClicked(engine::MenuItem& sender);
    void moreAppsButtonClicked();
    void privacyPolicyClicked();
    // No control calls it; kept for a rate button on this screen.
    void rateUsButtonClicked();

    DialogHelper* dialogHelper() const { return dialogHelper_.get(); }

    // Leaving the running scene, the menu first lets go of all its children.
    void onExit() override;

private:
    void addGirl();
    void addButtons();
    void startAnimations();
    void addDialogs();
    void requestLaunchAds();

    engine::Ref<engine::Sprite> backgroundSprite_;
    engine::Ref<engine::Sprite> girlSprite_;
    engine::Ref<engine::Sprite> eyesSprite_;
    engine::Ref<engine::Sprite> logoHighlight_;
    engine::Ref<engine::Node> moreGamesHighlight_;
    engine::Ref<engine::Node> playButton_;
    engine::Ref<DialogHelper> dialogHelper_;
};
