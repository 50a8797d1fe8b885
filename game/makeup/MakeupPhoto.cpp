// The makeup scene as the camera's subject: its bars, side bar, banner and the dressing
// layer's zoom-and-turn bar stay out of the picture; the bar's background stays in it.
#include "game/makeup/Makeup.h"

namespace {

void showIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

void Makeup::hideForPhoto() {
    showIf(toolBar_->sideBarNode(), false);
    showIf(toolBar_->bottomBar(), false);
    showIf(banner.get(), false);
    // The settings menu's camera takes the tap, so the dressing layer never hears it and
    // would leave its bar in the picture.
    engine::Node* utilityBar = dressingLayer ? dressingLayer->getUtilityBar() : nullptr;
    utilityBarShownBeforePhoto_ = utilityBar && utilityBar->isVisible();
    showIf(utilityBar, false);
}

void Makeup::restoreAfterPhoto(bool onFinalScreen) {
    showIf(bottomBarBackground.get(), true);
    showIf(banner.get(), true);
    if (utilityBarShownBeforePhoto_ && dressingLayer) showIf(dressingLayer->getUtilityBar(), true);
    utilityBarShownBeforePhoto_ = false;
    // On the final screen the side bar and the tools bar stay hidden.
    if (onFinalScreen) return;
    showIf(toolBar_->sideBarNode(), true);
    showIf(toolBar_->bottomBar(), true);
}
