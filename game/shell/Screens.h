#pragma once

#include "engine/scene/Scene.h"

// The graph of screens: one function per screen, each making a new scene that holds a new
// layer of that screen. Screens, dialogs and buttons that lead to another screen call these
// instead of including each other, so no screen depends on the classes of the screens it
// leads to. The caller passes the scene straight to a ScreenChange.
namespace screens {

engine::Ref<engine::Scene> mainMenuScene();
engine::Ref<engine::Scene> selectionScene();
// The 4 s loading screen; `code` names what follows (1 selection, 2 makeup, else main menu).
engine::Ref<engine::Scene> loadingScreen(int code);
engine::Ref<engine::Scene> makeupScene();
// The spa; until it is built, a new makeup scene (logged as waiting).
engine::Ref<engine::Scene> spaScene();

}  // namespace screens
