// The spa's part of the bar gesture (game/ui/ToolBarGesture): what a press picks, how the
// held tool works as the finger moves, and how it flies home when the finger lifts.
//
// The tools by tag:
//   1 foam, 3 eye cream, 5 face mask, 10 serum  paint the maskable overlay with their tag
//   2, 4 shower, 11 massager, 13 shimmer        rub the overlays with item code tag + 100
//   6 fruit basket                              opens and closes the fruit table
//   7 steamer, 8 pimple remover, 9 blackhead strip, 12 tweezers   their own treatments
// Tags 101 to 199 are hints (the tool with tag - 100 hops); 200 and more are never picked.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/TextureCache.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/spa/Spa.h"

namespace {

constexpr int kFruitBasket = 6;
constexpr int kSteamer = 7;
constexpr int kPimpleRemover = 8;
constexpr int kStripTool = 9;
constexpr int kMassager = 11;
constexpr int kShimmer = 13;
constexpr int kTweezers = 12;
constexpr int kHintOffset = 100;
constexpr int kShadowOffset = 200;
constexpr int kRubbedCodeOffset = 100;
constexpr int kFirstUnpickableTag = 200;
constexpr int kHeldZ = 3;
constexpr float kFlightSpeed = 1500;  // page units a second

bool isPaintingTool(int tag) {
    return tag == 1 || tag == 3 || tag == 5 || tag == 10;
}

bool isRubbingTool(int tag) {
    return tag == 2 || tag == 4 || tag == kMassager || tag == kShimmer;
}

bool isShower(int tag) {
    return tag == 2 || tag == 4;
}

void showPicture(engine::Node* node, const std::string& path) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    if (auto texture = engine::Context::current().textures().add(path)) sprite->setTexture(texture);
}

void warn(const std::string& text) {
    engine::Context::current().log().warning("spa", text);
}

}  // namespace

// --- began ---

void Spa::addGesture() {
    ui::GestureHooks hooks;
    hooks.press = [this](engine::Vec2 p, bool onBar) { return press(p, onBar); };
    hooks.moveHeld = [this](engine::Vec2 p) {
        if (!touch_.isToolHeld) return false;
        useTool(p);
        return true;
    };
    hooks.release = [this](engine::Vec2) { liftFinger(); };
    gesture_ = std::make_unique<ui::ToolBarGesture>(*toolBar_, std::move(hooks));
}

bool Spa::began(const engine::Touch& touch) {
    if (!isTouchEnabled) return false;
    // A tool is held or still flying home: this finger is taken and drives nothing.
    if (touch_.isToolHeld || heldTool) return true;
    return gesture_->began(touch);
}

// While the strip lies on the nose the bar takes no touch and a tap on the strip peels it.
ui::Press Spa::press(engine::Vec2 p, bool onBar) {
    if (onBar && isStripOn) return ui::Press::Refused;
    engine::Node* page = toolBar_->currentPageNode();
    if (page && page->childCount() > 0) {
        if (tappedStrip(p)) {
            peelStripByTap();
            return ui::Press::Refused;
        }
        if (isStripOn) return ui::Press::Refused;
        pickAt(p);
    }
    if (heldTool) ui::tintHeld(*heldTool, true);
    return touch_.isToolHeld ? ui::Press::Picked : ui::Press::Missed;
}

bool Spa::tappedStrip(engine::Vec2 p) const {
    if (!stripOnFace || !stripOnFace->isVisible() || !girlBody) return false;
    return stripOnFace->boundingBox().contains(girlBody->convertToNodeSpace(p));
}

void Spa::peelStripByTap() {
    removeBlackHeadStip(stripOnFace.get());
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    voiceOverAfter(0.3, "Voice overs/10.mp3");
}

void Spa::pickAt(engine::Vec2 p) {
    engine::Node* page = toolBar_->currentPageNode();
    engine::Vec2 local = page->convertToNodeSpace(p);
    // A copy: holding a tool reorders the page's children.
    std::vector<engine::Ref<engine::Node>> children = page->children();
    for (const auto& child : children) {
        if (child->tag() < kFirstUnpickableTag && child->boundingBox().contains(local))
            setupApplierPrefs(child.get());
    }
}

void Spa::setupApplierPrefs(engine::Node* tool) {
    if (!tool) return;
    int tag = tool->tag();
    toolHome = homeOf(tag);
    if (tag == kFruitBasket) {
        if (!toolBar_->isSideBarShown()) {
            showSubItemsBar();
            if (subItemsTable) subItemsTable->reloadData();
        } else {
            hideSubItemsBar();
        }
    } else if (tag <= kHintOffset) {
        holdTool(tool, tag);
    } else {
        engine::Node* page = toolBar_->currentPageNode();
        engine::Node* owner = page ? page->childByTag(tag - kHintOffset) : nullptr;
        if (!owner) {
            warn(engine::str("hint ", tag, " has no tool ", tag - kHintOffset, " on its page"));
            return;
        }
        owner->runAction(engine::jumpBy(0.3, {0, 0}, 10, 1));
        toolHome = homeOf(tag - kHintOffset);
    }
}

void Spa::holdTool(engine::Node* tool, int tag) {
    engine::Node* page = toolBar_->currentPageNode();
    hiddenShadowTag = 0;
    if (engine::Node* shadow = page ? page->childByTag(tag + kShadowOffset) : nullptr) {
        shadow->setVisible(false);
        hiddenShadowTag = tag + kShadowOffset;
    }
    heldTool = tool;
    touch_.isToolHeld = true;
    if (tool->parent()) tool->parent()->reorderChild(tool, kHeldZ);
    if (tag == kPimpleRemover || tag == kTweezers) {
        tool->runAction(engine::rotateBy(0.2, 35));
        ensureToolTip();
    } else if (isPaintingTool(tag)) {
        // Only a painted overlay can be the target: after page 3 the fruit on the eyes
        // carries its number as tag, the same numbers as these tools.
        maskTarget = maskableItemWithTag(tag);
        touch_.paintsMask = maskTarget != nullptr;
        if (maskTarget) maskTarget->endStroke();  // this touch's paint is a line of its own
        if (!maskTarget) warn(engine::str("painting tool ", tag, " has no overlay to paint"));
    } else if (isRubbingTool(tag)) {
        touch_.erasesMask = true;
        for (const auto& item : spaItems)
            if (item->getItemCode() == tag + kRubbedCodeOffset) eraseTargets.push_back(item);
    }
}

SpaItem* Spa::maskableItemWithTag(int tag) const {
    for (const auto& item : spaItems)
        if (item->getMaskable() && item->tag() == tag) return item.get();
    return nullptr;
}

engine::Vec2 Spa::homeOf(int tag) const {
    engine::Node* home = homeLayer ? homeLayer->childByTag(tag) : nullptr;
    return home ? home->position() : engine::Vec2{};
}

// --- moved ---

void Spa::moved(const engine::Touch& touch) {
    if (isStripOn) return;
    gesture_->moved(touch);
}

void Spa::useTool(engine::Vec2 p) {
    if (!gesture_->hasToolMoved() && p.y > toolBar_->liftLine()) liftTool();
    engine::Node* page = toolBar_->currentPageNode();
    if (toolParticles && page)
        toolParticles->setPosition(page->convertToNodeSpace(p) + particlesOffset);
    int tag = heldTool ? heldTool->tag() : 0;
    if (touch_.paintsMask) {
        moveHeldTool(p);
        if (maskTarget) maskTarget->applyMask(p);
    } else if (touch_.erasesMask) {
        moveHeldTool(p);
        engine::Vec2 q = p;
        if (tag == kMassager)
            q = {p.x - MultiRes::getMultiResX(50), p.y + MultiRes::getMultiResY(55)};
        else if (tag != kShimmer)
            q = {p.x - MultiRes::getMultiResX(70), p.y + MultiRes::getMultiResY(25)};
        for (const auto& item : eraseTargets) item->eraseMask(q);
    } else {
        if (tag == kPimpleRemover) removePimpleAt(p);
        if (tag == kStripTool && !isStripOn && blackheads) tryStripAt(p);
        if (tag == kTweezers) pluckHairAt(p);
        if (!isStripOn) moveHeldTool(p);
    }
}

void Spa::liftTool() {
    if (!heldTool) return;
    ui::tintHeld(*heldTool, false);
    Sfx::playsoundeffect("mfx/itempick.mp3", false);
    addParticlesAndSound();
    closeEyes();
    int tag = heldTool->tag();
    if (isShower(tag)) showPicture(heldTool.get(), "Spa/shower2.png");
    if (tag == kMassager) {
        CommunicationHelper::vibrateDevice();
        if (auto* sprite = dynamic_cast<engine::Sprite*>(heldTool.get())) sprite->setFlippedY(true);
        heldTool->setRotation(70);
    }
    if (tag == kSteamer)
        for (const auto& pimple : pimples) pimple->runAction(engine::fadeTo(1.0, 255));
}

void Spa::moveHeldTool(engine::Vec2 p) {
    engine::Node* page = toolBar_->currentPageNode();
    if (heldTool && page) heldTool->setPosition(page->convertToNodeSpace(p));
}

void Spa::closeEyes() {
    if (blinkingEyes) {
        blinkingEyes->stopAllActions();
        showPicture(blinkingEyes.get(), engine::str("Makeup/Girls/Eyes/", character, "/eyes1.png"));
    }
    if (closedEyes) closedEyes->setVisible(true);
}

void Spa::reopenEyes() {
    if (closedEyes && closedEyes->isVisible() && blinkingEyes && blinkAction)
        blinkingEyes->runAction(blinkAction->clone());
    if (closedEyes) closedEyes->setVisible(false);
}

// --- ended and cancelled ---

// The eyes open and the loop sound stops before the swipe ends: a turn away from the fruit
// page shuts the eyes for a moment of its own.
void Spa::ended(const engine::Touch& touch) {
    if (!gesture_->owns(touch)) return;
    reopenEyes();
    if (loopSoundId != 0) {
        Sfx::stopSound(loopSoundId);
        loopSoundId = 0;
    }
    gesture_->ended(touch);
}

void Spa::liftFinger() {
    releaseTool();
    if (toolTip) {
        toolTip->removeFromParent();
        toolTip = nullptr;
    }
}

void Spa::releaseTool() {
    if (heldTool) {
        if (isStripOn) return;
        ui::tintHeld(*heldTool, false);
        if (toolParticles) {
            toolParticles->removeFromParent();
            toolParticles = nullptr;
        }
    }
    if (touch_.isToolHeld && heldTool) {
        touch_.paintsMask = false;
        touch_.erasesMask = false;
        if (heldTool->tag() < kHintOffset) {
            putBackBarItem();
            if (heldTool && heldTool->parent()) heldTool->parent()->reorderChild(heldTool.get(), 1);
        }
        // The flight home keeps the tool until enableShadow; the touch lets go of it now.
        touch_.isToolHeld = false;
    }
    touch_.paintsMask = false;
    touch_.erasesMask = false;
    maskTarget = nullptr;
}

void Spa::putBackBarItem() {
    if (!toolBar_->isPageSwitching()) isTouchEnabled = false;
    eraseTargets.clear();
    if (!heldTool) return;
    int tag = heldTool->tag();
    if (isShower(tag)) showPicture(heldTool.get(), "Spa/shower.png");
    if (tag == kMassager) {
        CommunicationHelper::stopVibration();
        if (auto* sprite = dynamic_cast<engine::Sprite*>(heldTool.get()))
            sprite->setFlippedY(false);
        heldTool->setRotation(0);
    }
    heldTool->stopAllActions();
    float distance = (toolHome - heldTool->position()).length();
    heldTool->runAction(
        engine::spawn({engine::sequence({engine::moveTo(distance / kFlightSpeed, toolHome),
                                         engine::callFunc([this] { enableShadow(); })}),
                       engine::rotateTo(0.3, 0)}));
}

void Spa::enableShadow() {
    if (!toolBar_->isPageSwitching()) isTouchEnabled = true;
    if (hiddenShadowTag > 0) {
        engine::Node* page = toolBar_->page(settledPage);
        if (engine::Node* shadow = page ? page->childByTag(hiddenShadowTag) : nullptr)
            shadow->setVisible(true);
        hiddenShadowTag = 0;
    }
    heldTool = nullptr;
}
