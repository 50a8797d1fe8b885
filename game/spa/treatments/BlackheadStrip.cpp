#include "game/spa/treatments/BlackheadStrip.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/spa/treatments/TreatmentArt.h"

namespace spa {
namespace {

// A peeled strip's tag: above every pickable tag, so no touch picks it again.
constexpr int kUsedStripTag = 200;
constexpr int kHelpHandTag = 0x4A4D;
constexpr int kHelpHandZ = 10;
constexpr engine::Vec2 kStripPlace{322, 523};
// The laid tool is put out of sight for the rest of the scene.
constexpr engine::Vec2 kSpentToolPlace{0, -500};

void warn(const std::string& text) {
    GameLog::warning("spa", text);
}

}  // namespace

std::unique_ptr<SpaTreatment> BlackheadStrip::make(const TreatmentSetup& setup) {
    return std::make_unique<BlackheadStrip>(setup.host, setup.tool, setup.page);
}

BlackheadStrip::BlackheadStrip(TreatmentHost& host, const SpaTool& tool, int page)
    : host_(host), tool_(tool), page_(page) {
    engine::Sprite& girl = host_.girl();
    blackheads_ = Art::sprite("Spa/SteamAndFacial/blakheads/blackheads.png");
    if (blackheads_) {
        blackheads_->setName("blackheads");
        blackheads_->setPosition(281, 525);
        girl.addChild(blackheads_, 0);
    }
    stripOnFace_ = Art::sprite("Spa/Facial/stripdown.png");
    if (stripOnFace_) {
        stripOnFace_->setName("strip on face");
        stripOnFace_->setVisible(false);
        girl.addChild(stripOnFace_, 4);
    }
}

// The strip is tried on every move that drags it: a 40 x 10 box from the finger down the
// middle reaching the blackheads lays it.
AfterUse BlackheadStrip::used(const ToolUse& use) {
    if (isOn_ || !blackheads_) return AfterUse::Follows;
    engine::Vec2 b = host_.girl().convertToNodeSpace(use.touch);
    if (!engine::Rect(b.x - 20, b.y, 40, 10).intersects(blackheads_->boundingBox()))
        return AfterUse::Follows;
    // Without the strip's picture there would be nothing to tap, and the screen would stay
    // held with the strip "on": the tool simply goes on.
    if (!stripOnFace_) {
        warn("no strip picture to lay on the nose");
        return AfterUse::Follows;
    }
    lay(use.node);
    return AfterUse::Spent;
}

void BlackheadStrip::lay(engine::Node& tool) {
    tool.setPosition(kSpentToolPlace);
    tool.setVisible(false);
    stripOnFace_->setPosition(kStripPlace);
    stripOnFace_->setVisible(true);
    isOn_ = true;
    blackheads_->removeFromParent();
    blackheads_ = nullptr;
    addHelpHand();
}

void BlackheadStrip::addHelpHand() {
    helpHand_ = Art::sprite("Spa/helphand.png");
    if (!helpHand_) return;
    helpHand_->setName("help hand");
    MultiRes::doMultiResAverage(helpHand_.get());
    helpHand_->setPosition(helpHandPlace());
    helpHand_->setVisible(false);
    host_.layer().addChild(helpHand_, kHelpHandZ);
    // The wait runs on the hand: peeled or turned away before it ends, the hand is gone and
    // so is the wait.
    auto shown =
        engine::sequence({engine::delay(1.0), engine::callFunc([this] { showHelpHand(); })});
    shown->setTag(kHelpHandTag);
    helpHand_->runAction(shown);
}

// The fingertip just under the strip, pointing up at it: the hand's picture points up, its
// tip near the top, a little left of the middle.
engine::Vec2 BlackheadStrip::helpHandPlace() const {
    constexpr engine::Vec2 kFingertip{-10, 60};  // from the picture's centre, its own pixels
    engine::Rect strip = stripOnFace_->boundingBox();
    engine::Vec2 tip = host_.layer().convertToNodeSpace(
        host_.girl().convertToWorldSpace({strip.midX(), strip.minY()}));
    float scale = helpHand_->scale();
    return {tip.x - kFingertip.x * scale, tip.y - kFingertip.y * scale};
}

void BlackheadStrip::showHelpHand() {
    if (!helpHand_) return;
    helpHand_->setVisible(true);
    helpHand_->runAction(engine::repeatForever(engine::blink(1.0, 1)));
}

bool BlackheadStrip::tapped(engine::Vec2 p) {
    if (!stripOnFace_ || !stripOnFace_->isVisible()) return false;
    if (!stripOnFace_->boundingBox().contains(host_.girl().convertToNodeSpace(p))) return false;
    peel(stripOnFace_.get());
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    voiceOverAfter(host_.layer(), 0.3, "Voice overs/10.mp3");
    return true;
}

void BlackheadStrip::peel(engine::Node* strip) {
    host_.forgetHeldTool();
    isOn_ = false;
    if (strip) {
        strip->setTag(kUsedStripTag);
        auto frames = framesOf(
            {"Spa/SteamAndFacial/blakheads/bh0.png", "Spa/SteamAndFacial/blakheads/bh1.png",
             "Spa/SteamAndFacial/blakheads/bh2.png"},
            {0, 0, 48, 72});
        bool animates = dynamic_cast<engine::Sprite*>(strip) != nullptr;
        strip->stopAllActions();
        strip->runAction(engine::sequence({animates ? animationOr(std::move(frames), 0.3)
                                                    : engine::Ref<engine::Action>(engine::delay(0)),
                                           engine::moveTo(0.75, {strip->position().x, kFallY}),
                                           engine::hide()}));
    }
    if (helpHand_) {
        helpHand_->removeFromParent();
        helpHand_ = nullptr;
    }
}

// A turn with the strip on peels it: here the tool that laid it (only retiring that tool),
// and the strip on the face when the slide ends.
void BlackheadStrip::turnStarting(int /*from*/) {
    if (!isOn_) return;
    if (engine::Node* tool = host_.toolOnPage(tool_))
        peel(tool);
    else
        warn("the strip is on but this page has no strip tool; it peels when the turn ends");
}

void BlackheadStrip::turnStarted(int to) {
    if (page_ > 0 && to == page_ + 1 && blackheads_) blackheads_->setOpacity(0);
}

void BlackheadStrip::pageSettled() {
    if (stripOnFace_ && stripOnFace_->isVisible()) peel(stripOnFace_.get());
}

}  // namespace spa
