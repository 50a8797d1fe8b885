/*
 * Forwards each request to the static scene function of the matching screen class. It keeps no
 * scene and no state, so what a new screen needs to know must come from settings or the loading
 * code.
 */
#include "game/flow/Screens.h"

#include "engine/base/Log.h"
#include "game/makeup/Makeup.h"
#include "game/shell/Loading.h"
#include "game/shell/MainMenu.h"
#include "game/shell/Selection.h"
#include "game/spa/Spa.h"

namespace screens {

engine::Ref<engine::Scene> mainMenuScene() {
    return MainMenu::scene();
}

engine::Ref<engine::Scene> selectionScene() {
    return Selection::scene();
}

engine::Ref<engine::Scene> loadingScreen(int code) {
    return Loading::scene(code);
}

engine::Ref<engine::Scene> makeupScene() {
    return Makeup::scene();
}

engine::Ref<engine::Scene> spaScene() {
    return Spa::scene();
}

}  // namespace screens
