// The way from the makeup screen to the final screen and back. WAITING FOR THE FINAL SCREEN:
// these are stand-ins until the loading overlay, the final screen and the final menu exist;
// the dressing and final-screen work replaces them. The final menu and the next button are
// the settings layer's.
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "game/makeup/Makeup.h"

void Makeup::showLoading(bool toFinalScreen) {
    // The last page waits for its slide and then turns back (see addBars), so touches never
    // stay off for a screen that is not there.
    if (toFinalScreen) lastPageWaiting_ = true;
}

void Makeup::showFinalScreen() {
    engine::Context::current().log().info("makeup", "the final screen is not built yet");
}

void Makeup::showMakeupScreen() {}
