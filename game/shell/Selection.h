#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class Menu;
class MenuItem;
}  // namespace engine
class DialogHelper;

// Character selection: two girls, one of them wiggling every second. Tapping a girl makes
// her laugh, stores her number under "Caharacter" and, a second later, leads through the
// loading screen to the makeup scene. The back key does nothing here.
class Selection : public engine::Layer {
public:
    static constexpr int kGirlCount = 2;

    static engine::Ref<engine::Scene> scene();
    static engine::Ref<Selection> create();

    Selection();
    bool init();
    void initScreen();
    // Wiggles one girl, picked at random.
    void playCharacterAnimation();
    void characterClick(engine::MenuItem& sender);
    void replaceScene();
    // No control calls it; kept for a back button on this screen.
    void backClicked();

    engine::Menu* charactersMenu() const { return charactersMenu_.get(); }
    DialogHelper* dialogHelper() const { return dialogHelper_.get(); }

private:
    engine::Size winSize_;
    engine::Ref<engine::Menu> charactersMenu_;
    engine::Ref<DialogHelper> dialogHelper_;
};
