// The dressing layer: creation, the utility bar and its buttons.
#include "game/catalogue/DressingLayer.h"

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/catalogue/DressingHost.h"
#include "game/services/Art.h"
#include "game/services/GameInput.h"
#include "game/services/MultiRes.h"

using engine::Ref;

namespace {

constexpr int kBarZ = 9;
constexpr float kBarButtonPadding = 5;
// Where the buttons' row sits in the bar's own pixels.
constexpr engine::Vec2 kBarButtonsAt{175, 35};
// Added to the scale as it stands, while the two limits below pass through getMultiResAvg first.
// Where that returns 1.0 for the largest zoom, a sprite at 0.95 steps to 1.05 and the next press
// is refused.
constexpr float kZoomStep = 0.1f;
constexpr float kLargestZoom = 1.0f, kSmallestZoom = 0.5f;
constexpr float kTurnStep = 5;

// The action is a pointer to a member, so the table can be a constant that belongs to no layer;
// addUtilityBar supplies the layer it is called on.
struct BarButton {
    const char* normal;
    const char* selected;
    void (DressingLayer::*action)();
};

// Rows are handed to the menu in this order, so reordering them reorders the buttons.
constexpr BarButton kBarButtons[] = {
    {"Makeup/UtilityBtns/zoomin.png", "Makeup/UtilityBtns/zoomins.png",
     &DressingLayer::zoomInClicked},
    {"Makeup/UtilityBtns/zoomout.png", "Makeup/UtilityBtns/zoomouts.png",
     &DressingLayer::zoomOutClicked},
    {"Makeup/UtilityBtns/rotateleft.png", "Makeup/UtilityBtns/rotatelefts.png",
     &DressingLayer::rotateLeftClicked},
    {"Makeup/UtilityBtns/rotateright.png", "Makeup/UtilityBtns/rotaterights.png",
     &DressingLayer::rotateRightClicked},
};

}  // namespace

// When init fails, the local reference is the one dropped here and the caller gets null.
Ref<DressingLayer> DressingLayer::create() {
    Ref<DressingLayer> layer = engine::makeRef<DressingLayer>();
    return layer->init() ? layer : nullptr;
}

DressingLayer::DressingLayer() : engine::Layer(MultiRes::windowSize()) {
    setName("DressingLayer");
}

bool DressingLayer::init() {
    // Kept for placeBarBeside, which clamps the bar to it; it is not read again later.
    winSize = MultiRes::windowSize();
    engine::TouchHandlers handlers;
    handlers.began = [this](const engine::Touch& t) { return onTouchBegan(t); };
    handlers.moved = [this](const engine::Touch& t) { onTouchMoved(t); };
    handlers.ended = [this](const engine::Touch& t) { onTouchEnded(t); };
    handlers.cancelled = [this](const engine::Touch& t) { onTouchCancelled(t); };
    // Touches pass on by default; the predicate below decides for each claimed touch, by whether a
    // drag is under way.
    handlers.swallows = false;
    // A touch that grabbed something here, or came while something is dragged, is this
    // layer's alone.
    handlers.swallowsClaimed = [this](const engine::Touch&) { return draggedNode != nullptr; };
    GameInput::listenToTouches(this, handlers);
    addUtilityBar();
    // Needed for update to run each frame; otherwise a sprite that left would be noticed only at
    // the next touch.
    scheduleUpdate();
    return true;
}

void DressingLayer::addUtilityBar() {
    utilityBar = Art::sprite("Makeup/UtilityBtns/bar.png");
    // The layer works on without a bar: its other users of utilityBar test it for null, and init
    // still succeeds.
    if (!utilityBar) return;
    MultiRes::doMultiResAverage(utilityBar.get());
    utilityBar->setPosition(MultiRes::getMultiResX(280), MultiRes::getMultiResY(280));
    // The tag lets onTouchMoved tell the bar from a sprite, and being below kFirstDraggableCode it
    // keeps isPickable from choosing the bar.
    addChild(utilityBar, kBarZ, kUtilityBarTag);

    std::vector<Ref<engine::MenuItem>> items;
    for (const BarButton& button : kBarButtons) {
        auto action = button.action;
        items.push_back(Art::button(button.normal, button.selected,
                                    [this, action](engine::MenuItem&) { (this->*action)(); }));
    }
    Ref<engine::Menu> menu = engine::Menu::create(std::move(items));
    menu->alignItemsHorizontally(kBarButtonPadding);
    menu->setPosition(kBarButtonsAt);
    // As a child of the bar, the menu moves and hides with it.
    utilityBar->addChild(menu);
    utilityBar->setVisible(false);
}

// The zoom limits are tested before the step, so a scale may end up to one step beyond them.
void DressingLayer::zoomInClicked() {
    engine::Node* node = selected();
    if (node && node->scale() < MultiRes::getMultiResAvg(kLargestZoom)) {
        node->setScale(node->scale() + kZoomStep);
    }
}

void DressingLayer::zoomOutClicked() {
    engine::Node* node = selected();
    if (node && node->scale() > MultiRes::getMultiResAvg(kSmallestZoom)) {
        node->setScale(node->scale() - kZoomStep);
    }
}

void DressingLayer::rotateLeftClicked() {
    if (engine::Node* node = selected()) node->setRotation(node->rotation() - kTurnStep);
}

void DressingLayer::rotateRightClicked() {
    if (engine::Node* node = selected()) node->setRotation(node->rotation() + kTurnStep);
}

void DressingLayer::flipButtonClicked() {
    if (engine::Node* node = selected()) node->setScaleX(-node->scaleX());
}

// The parent is checked here because a button may be pressed after a sprite has left but before
// the next update drops it.
engine::Node* DressingLayer::selected() const {
    return selectedNode && selectedNode->parent() == this ? selectedNode.get() : nullptr;
}

DressingHost* DressingLayer::host() const {
    return dynamic_cast<DressingHost*>(parent());
}

void DressingLayer::update(float /*dt*/) {
    forgetLeavers();
}

// A stamped copy can be taken away while it is picked or under the finger; the bar must not
// go on acting on a sprite the player no longer sees.
void DressingLayer::forgetLeavers() {
    // Tested apart because the two can differ: while the bar is dragged, draggedNode is the bar
    // and selectedNode a sprite. If that sprite leaves, the bar is hidden but the finger keeps its
    // drag.
    bool selectedLeft = selectedNode && selectedNode->parent() != this;
    bool draggedLeft = draggedNode && draggedNode->parent() != this;
    // Without this return the bar would be hidden again on every frame.
    if (!selectedLeft && !draggedLeft) return;
    if (selectedLeft) selectedNode.reset();
    if (draggedLeft) {
        draggedNode.reset();
        dragFinger_ = -1;
    }
    setBarVisible(false);
}

void DressingLayer::setBarVisible(bool visible) {
    if (utilityBar) utilityBar->setVisible(visible);
}
