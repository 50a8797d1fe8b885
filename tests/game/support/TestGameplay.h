#pragma once

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/VideoAd.h"
#include "game/dialogs/DialogHelper.h"
#include "game/flow/GameLayer.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"

namespace game_test {

// A gameplay screen reduced to what the shell sees of one: it marks the player as in
// gameplay, has a button of its own, and puts the dialog layer over it (z 30, its tag) with
// the back key on, as the makeup and spa scenes do.
//
// With the in-game layers it also builds, in the makeup scene's order, the settings layer
// (z 20, buttons built once the dialog layer is there) and the rewarded-video layer (z 0,
// linked with the dialog layer both ways), and counts the unlocks it is told of.
class TestGameplay : public GameLayer {
public:
    enum class Layers { DialogsOnly, InGame };

    static engine::Ref<engine::Scene> scene(Layers layers = Layers::DialogsOnly) {
        auto scene = engine::Scene::create();
        scene->addChild(engine::makeRef<TestGameplay>(layers));
        return scene;
    }

    explicit TestGameplay(Layers layers = Layers::DialogsOnly) : GameLayer(MultiRes::windowSize()) {
        setName("TestGameplay");
        settings::write(settings::kWasInGamePlay, true);
        button = Art::button("MainMenu/play.png", "MainMenu/plays.png",
                             [this](engine::MenuItem&) { ++taps; });
        button->setPosition(MultiRes::getMultiResStretch(320, 300));
        addChild(engine::Menu::create({button}), 0);
        dialogs = DialogHelper::create();
        addChild(dialogs, 30, DialogHelper::kLayerTag);
        if (layers == Layers::InGame) addInGameLayers();
        dialogs->enableKeyBack();
    }

    void unlockItem() override { ++unlocks; }

    engine::Ref<engine::MenuItem> button;
    engine::Ref<DialogHelper> dialogs;
    engine::Ref<SettingsButton> settingsButton;
    engine::Ref<VideoAd> videoAd;
    int taps = 0;
    int unlocks = 0;

private:
    void addInGameLayers() {
        settingsButton = SettingsButton::create();
        addChild(settingsButton, 20);
        settingsButton->addSettingsButton();
        videoAd = VideoAd::create();
        addChild(videoAd, 0);
        dialogs->setVideoAd(videoAd.get());
    }
};

}  // namespace game_test
