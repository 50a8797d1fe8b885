#pragma once

#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

// Stands between the menus and the next screen for a fixed 4 s while a native ad replaces
// the banner. Its code names what follows: 1 character selection, 2 the makeup scene,
// anything else the main menu. It loads nothing itself.
class Loading : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene(int code);
    static engine::Ref<Loading> create();

    Loading();
    bool init();
    // Puts the ads back and opens the screen the code names.
    void replaceScene();

    // Steps the loading picture 1, 2, 3, 4, 2, 3, 4, ... Nothing runs it: the screen shows
    // its first picture for the whole wait.
    void loadingAnimation();
    // For code 3 only: a house ad over the banner's place. Nothing runs it either.
    void showCustomBanner();

    int32_t nextSceneCode() const { return nextSceneCode_; }
    void setNextSceneCode(int32_t code) { nextSceneCode_ = code; }

private:
    int32_t nextSceneCode_ = 0;
    engine::Ref<engine::Sprite> loadingSprite_;
    int32_t loadingFrame_ = 0;
};
