#pragma once

#include "engine/scene/Scene.h"

// The graph of screens: one function per screen, each making a new scene that holds a new
// layer of that screen. Screens, dialogs and buttons that lead to another screen call these
// instead of including each other, so no screen depends on the classes of the screens it
// leads to. The caller passes the scene straight to a ScreenChange.
//
// Declared here, low in the game's order, so that any part may lead on; defined in
// game/shell/Screens.cpp, the one file that includes every screen.
namespace screens {

engine::Ref<engine::Scene> mainMenuScene();
engine::Ref<engine::Scene> selectionScene();
// The 4 s loading screen; `code` names what follows (1 selection, 2 makeup, else main menu).
engine::Ref<engine::Scene> loadingScreen(int code);
engine::Ref<engine::Scene> makeupScene();
// The spa, reached from the makeup scene's next button.
engine::Ref<engine::Scene> spaScene();

}  // namespace screens
