// The spa's part of the bar gesture (game/ui/ToolBarGesture): what a press picks, how the
// held tool works as the finger moves, and how it flies home when the finger lifts. What a
// tool does is its row of the tools table (SpaTools.h).
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/spa/Spa.h"

namespace {

// Above the 1 that releaseTool gives the tool back, so it is drawn over its neighbours while held.
constexpr int kHeldZ = 3;
constexpr float kFlightSpeed = 1500;  // page units a second
constexpr float kTiltDegrees = 35;
constexpr float kLiftedTurnDegrees = 70;

// A node that is not a sprite, or a picture that does not load, leaves the node looking as it did.
void showPicture(engine::Node* node, const std::string& path) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    if (auto texture = Art::texture(path)) sprite->setTexture(texture);
}

void warn(const std::string& text) {
    GameLog::warning("spa", text);
}

}  // namespace

// --- began ---

void Spa::addGesture() {
    // The gesture calls back through three hooks: press picks, moveHeld works the tool, release
    // lets it go. moveHeld returns false when no tool is in hand, which tells the gesture that the
    // move was not used.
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
    // putBackBarItem turns this off for the flight home and enableShadow turns it on again. During
    // a page switch neither touches it, and the test of heldTool below covers the flight instead.
    if (!isTouchEnabled) return false;
    // A tool is held or still flying home: this finger is taken and drives nothing.
    if (touch_.isToolHeld || heldTool) return true;
    return gesture_->began(touch);
}

// While a treatment holds the screen (the strip on the nose) the bar takes no touch, and a
// tap may be the treatment's own (the strip peeled).
ui::Press Spa::press(engine::Vec2 p, bool onBar) {
    if (onBar && isScreenHeld()) return ui::Press::Refused;
    engine::Node* page = toolBar_->currentPageNode();
    if (page && page->childCount() > 0) {
        // Asked before the second isScreenHeld test, because the part that holds the screen may be
        // waiting for this very tap.
        if (treatmentTookTap(p)) return ui::Press::Refused;
        if (isScreenHeld()) return ui::Press::Refused;
        pickAt(p);
    }
    if (heldTool) ui::tintHeld(*heldTool, true);
    // A hint or the fruit basket acts inside pickAt but puts nothing in hand, so such a press is
    // reported as Missed.
    return touch_.isToolHeld ? ui::Press::Picked : ui::Press::Missed;
}

bool Spa::isScreenHeld() const {
    for (const Part& t : treatments_)
        if (t.part->holdsTheScreen()) return true;
    return false;
}

bool Spa::treatmentTookTap(engine::Vec2 p) {
    for (const Part& t : treatments_)
        if (t.part->tapped(p)) return true;
    return false;
}

void Spa::pickAt(engine::Vec2 p) {
    engine::Node* page = toolBar_->currentPageNode();
    // Children's bounding boxes are in the page's space, so the point has to be converted before
    // the test.
    engine::Vec2 local = page->convertToNodeSpace(p);
    // A copy: holding a tool reorders the page's children.
    std::vector<engine::Ref<engine::Node>> children = page->children();
    for (const auto& child : children) {
        if (spa::isPickable(child->tag()) && child->boundingBox().contains(local))
            setupApplierPrefs(child.get());
    }
}

void Spa::setupApplierPrefs(engine::Node* tool) {
    if (!tool) return;
    int tag = tool->tag();
    // Looked up by tag in homeLayer, not taken from the tool's present position, which may be off
    // its place. A hint replaces it below with the home of the tool it points to.
    toolHome = homeOf(tag);
    const spa::SpaTool& row = spa::toolWithTag(tag);
    if (row.kind == spa::ToolKind::OpensTable) {
        if (!toolBar_->isSideBarShown()) {
            showSubItemsBar();
            if (subItemsTable) subItemsTable->reloadData();
        } else {
            hideSubItemsBar();
        }
    } else if (!spa::isHint(tag)) {
        holdTool(tool, row);
    } else {
        int owned = spa::hintedTool(tag);
        engine::Node* page = toolBar_->currentPageNode();
        engine::Node* owner = page ? page->childByTag(owned) : nullptr;
        if (!owner) {
            warn(engine::str("hint ", tag, " has no tool ", owned, " on its page"));
            return;
        }
        // A jump by {0, 0} lands where it started: the tool rises 10 units and is back after 0.3
        // seconds.
        owner->runAction(engine::jumpBy(0.3, {0, 0}, 10, 1));
        toolHome = homeOf(owned);
    }
}

void Spa::holdTool(engine::Node* tool, const spa::SpaTool& row) {
    int tag = tool->tag();
    engine::Node* page = toolBar_->currentPageNode();
    // Remembers which shadow enableShadow must show again; 0 means that none was hidden.
    hiddenShadowTag = 0;
    if (engine::Node* shadow = page ? page->childByTag(spa::shadowTagOf(tag)) : nullptr) {
        shadow->setVisible(false);
        hiddenShadowTag = spa::shadowTagOf(tag);
    }
    heldTool = tool;
    heldRow = &row;
    touch_.isToolHeld = true;
    if (tool->parent()) tool->parent()->reorderChild(tool, kHeldZ);
    if (row.pick == spa::PickPose::TiltedWithTip) {
        // A relative turn that putBackBarItem later undoes by turning to 0.
        tool->runAction(engine::rotateBy(0.2, kTiltDegrees));
        ensureToolTip();
    } else if (row.kind == spa::ToolKind::Paints) {
        // Only a painted overlay can be the target, whatever else on the girl has a tag.
        maskTarget = maskableItemWithTag(tag);
        // Without an overlay this stays false, and useTool takes its last branch, where a painting
        // tool has no treatment and just follows the finger.
        touch_.paintsMask = maskTarget != nullptr;
        if (maskTarget) maskTarget->endStroke();  // this touch's paint is a line of its own
        if (!maskTarget) warn(engine::str("painting tool ", tag, " has no overlay to paint"));
    } else if (row.kind == spa::ToolKind::Rubs) {
        // Set even if no overlay matches; the tool then moves and rubs nothing. The targets are
        // gathered once here, so a move need not search all overlays, and putBackBarItem clears
        // them.
        touch_.erasesMask = true;
        for (const auto& item : spaItems)
            if (item->getItemCode() == spa::rubbedItemCode(row)) eraseTargets.push_back(item);
    }
}

SpaItem* Spa::maskableItemWithTag(int tag) const {
    for (const auto& item : spaItems)
        if (item->getMaskable() && item->tag() == tag) return item.get();
    return nullptr;
}

// A tag without a home gives {0, 0}.
engine::Vec2 Spa::homeOf(int tag) const {
    engine::Node* home = homeLayer ? homeLayer->childByTag(tag) : nullptr;
    return home ? home->position() : engine::Vec2{};
}

// --- moved ---

void Spa::moved(const engine::Touch& touch) {
    if (isScreenHeld()) return;
    gesture_->moved(touch);
}

void Spa::useTool(engine::Vec2 p) {
    // The lift waits for the finger to rise above the lift line, so a press that stays in the bar
    // starts no sound or particles and leaves the eyes open. It comes before the particles are
    // placed, so new ones are put at the finger in the same move.
    if (!gesture_->hasToolMoved() && p.y > toolBar_->liftLine()) liftTool();
    engine::Node* page = toolBar_->currentPageNode();
    if (toolParticles && page)
        toolParticles->setPosition(page->convertToNodeSpace(p) + particlesOffset);
    // No row has tag 0, so with nothing in hand this is the plain row, which has no treatment and
    // no offsets.
    const spa::SpaTool& row = heldTool && heldRow ? *heldRow : spa::toolWithTag(0);
    if (touch_.paintsMask) {
        moveHeldTool(p);
        if (maskTarget) maskTarget->applyMask(p);
    } else if (touch_.erasesMask) {
        moveHeldTool(p);
        // With a scale of 1, the shower's {70, 25} and a finger at (400, 300) put the brush at
        // (330, 325).
        engine::Vec2 q{p.x - MultiRes::getMultiResX(row.rubOffset.x),
                       p.y + MultiRes::getMultiResY(row.rubOffset.y)};
        for (const auto& item : eraseTargets) item->eraseMask(q);
    } else {
        // The treatment works before the tool moves: if it now holds the screen, the tool must
        // stay where the part left it and not jump to the finger.
        treatWith(row, p);
        if (!isScreenHeld()) moveHeldTool(p);
    }
}

void Spa::treatWith(const spa::SpaTool& row, engine::Vec2 p) {
    spa::SpaTreatment* part = row.kind == spa::ToolKind::Treats ? treatmentOf(row) : nullptr;
    if (!part || !heldTool) return;
    if (row.pick == spa::PickPose::TiltedWithTip) ensureToolTip();
    // A spent tool is dropped without putBackBarItem, so it does not fly home and enableShadow
    // does not bring back its shadow.
    if (part->used({row, *heldTool, p, toolTip.get()}) == spa::AfterUse::Spent) {
        heldTool = nullptr;
        touch_.isToolHeld = false;
    }
}

void Spa::liftTool() {
    if (!heldTool) return;
    ui::tintHeld(*heldTool, false);
    Sfx::playsoundeffect("mfx/itempick.mp3", false);
    addParticlesAndSound();
    closeEyes();
    // holdTool sets heldRow together with heldTool, so the check at the top covers both.
    const spa::SpaTool& row = *heldRow;
    if (row.lift.picture) showPicture(heldTool.get(), row.lift.picture);
    if (row.lift.vibrates) CommunicationHelper::vibrateDevice();
    if (row.lift.flippedAndTurned) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(heldTool.get())) sprite->setFlippedY(true);
        heldTool->setRotation(kLiftedTurnDegrees);
    }
    // Gets the row because tools can share a part: the pimples must be able to tell the steamer
    // from the remover.
    if (spa::SpaTreatment* part = treatmentOf(row)) part->lifted(row);
}

void Spa::moveHeldTool(engine::Vec2 p) {
    engine::Node* page = toolBar_->currentPageNode();
    if (heldTool && page) heldTool->setPosition(page->convertToNodeSpace(p));
}

// The blink may be stopped on a half-shut frame, so the first picture is put back. The closed eyes
// lie one layer above and cover it.
void Spa::closeEyes() {
    if (blinkingEyes) {
        blinkingEyes->stopAllActions();
        showPicture(blinkingEyes.get(), engine::str("Makeup/Girls/Eyes/", character, "/eyes1.png"));
    }
    if (closedEyes) closedEyes->setVisible(true);
}

void Spa::closeEyesForAMoment() {
    closeEyes();
    if (closedEyes)
        closedEyes->runAction(
            engine::sequence({engine::delay(0.3), engine::callFunc([this] { reopenEyes(); })}));
}

// The blink restarts only if the eyes were shut. ended calls this for touches that never lifted a
// tool, and each would otherwise add another blink on top of the running one. The clone keeps
// blinkAction free for the next restart.
void Spa::reopenEyes() {
    if (closedEyes && closedEyes->isVisible() && blinkingEyes && blinkAction)
        blinkingEyes->runAction(blinkAction->clone());
    if (closedEyes) closedEyes->setVisible(false);
}

// --- ended and cancelled ---

// The eyes open and the loop sound stops before the swipe ends: a turn away from the fruit
// page shuts the eyes for a moment of its own.
void Spa::ended(const engine::Touch& touch) {
    // began also takes fingers that drive nothing; lifting one of those must not open the eyes or
    // stop the sound of the tool in hand.
    if (!gesture_->owns(touch)) return;
    reopenEyes();
    if (loopSoundId != 0) {
        Sfx::stopSound(loopSoundId);
        loopSoundId = 0;
    }
    gesture_->ended(touch);
}

// The tip goes even when releaseTool returns early because a treatment holds the screen;
// ensureToolTip makes a new one when needed.
void Spa::liftFinger() {
    releaseTool();
    if (toolTip) {
        toolTip->removeFromParent();
        toolTip = nullptr;
    }
}

void Spa::releaseTool() {
    if (heldTool) {
        // The tool stays where the treatment has it, with the touch's flags untouched, until the
        // screen is free.
        if (isScreenHeld()) return;
        ui::tintHeld(*heldTool, false);
        if (toolParticles) {
            toolParticles->removeFromParent();
            toolParticles = nullptr;
        }
    }
    if (touch_.isToolHeld && heldTool) {
        touch_.paintsMask = false;
        touch_.erasesMask = false;
        if (!spa::isHint(heldTool->tag())) {
            putBackBarItem();
            if (heldTool && heldTool->parent()) heldTool->parent()->reorderChild(heldTool.get(), 1);
        }
        // The flight home keeps the tool until enableShadow; the touch lets go of it now.
        touch_.isToolHeld = false;
    }
    // Repeated for touches that end with no tool in hand, such as one whose tool was spent.
    touch_.paintsMask = false;
    touch_.erasesMask = false;
    maskTarget = nullptr;
}

void Spa::putBackBarItem() {
    if (!toolBar_->isPageSwitching()) isTouchEnabled = false;
    eraseTargets.clear();
    if (!heldTool) return;
    const spa::SpaTool& row = *heldRow;
    if (row.lift.restPicture) showPicture(heldTool.get(), row.lift.restPicture);
    if (row.lift.vibrates) CommunicationHelper::stopVibration();
    if (row.lift.flippedAndTurned) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(heldTool.get()))
            sprite->setFlippedY(false);
        heldTool->setRotation(0);
    }
    // Ends a tilt that may still be running, which would otherwise turn the tool against the
    // rotation back to 0.
    heldTool->stopAllActions();
    // Flight time grows with distance at a fixed speed: 600 units take 0.4 seconds. The turn
    // upright runs beside it for 0.3 seconds.
    float distance = (toolHome - heldTool->position()).length();
    heldTool->runAction(
        engine::spawn({engine::sequence({engine::moveTo(distance / kFlightSpeed, toolHome),
                                         engine::callFunc([this] { enableShadow(); })}),
                       engine::rotateTo(0.3, 0)}));
}

void Spa::enableShadow() {
    if (!toolBar_->isPageSwitching()) isTouchEnabled = true;
    if (hiddenShadowTag > 0) {
        // Uses settledPage because a page switch may be under way when the tool lands.
        engine::Node* page = toolBar_->page(settledPage);
        if (engine::Node* shadow = page ? page->childByTag(hiddenShadowTag) : nullptr)
            shadow->setVisible(true);
        hiddenShadowTag = 0;
    }
    // Clearing heldTool is what lets began pass the next touch to the gesture.
    heldTool = nullptr;
    heldRow = nullptr;
}

// Drops only the tool. With heldTool null, useTool falls back to the plain row and releaseTool
// sends nothing home.
void Spa::forgetHeldTool() {
    heldTool = nullptr;
}

// The invisible box that follows the remover and the tweezers; made whenever one of them
// works without it.
void Spa::ensureToolTip() {
    // Without the girl or the picture there is no tip, and treatWith then passes the part a null
    // one.
    if (toolTip || !girlBody) return;
    toolTip = Art::sprite("Spa/Facial/removerrect.png");
    if (!toolTip) return;
    toolTip->setName("tool tip");
    toolTip->setPosition(33, 17);
    toolTip->setOpacity(0);
    girlBody->addChild(toolTip);
}
