#pragma once

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/dialogs/DialogHelper.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/shell/GameLayer.h"

namespace game_test {

// A gameplay screen reduced to what the shell sees of one: it marks the player as in
// gameplay, has a button of its own, and puts the dialog layer over it (z 30, tag 777) with
// the back key on, as the makeup and spa scenes do.
class TestGameplay : public GameLayer {
public:
    static engine::Ref<engine::Scene> scene() {
        auto scene = engine::Scene::create();
        scene->addChild(engine::makeRef<TestGameplay>());
        return scene;
    }

    TestGameplay() {
        setName("TestGameplay");
        settings::write(settings::kWasInGamePlay, true);
        button = engine::MenuItemImage::create("MainMenu/play.png", "MainMenu/plays.png",
                                               [this](engine::MenuItem&) { ++taps; });
        button->setPosition(MultiRes::getMultiResStretch(320, 300));
        addChild(engine::Menu::create({button}), 0);
        dialogs = DialogHelper::create();
        addChild(dialogs, 30, 777);
        dialogs->enableKeyBack();
    }

    engine::Ref<engine::MenuItem> button;
    engine::Ref<DialogHelper> dialogs;
    int taps = 0;
};

}  // namespace game_test
