// The tool while the player holds it: tilted, trailing an emitter with a looping sound, and
// gliding home when the finger lifts.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/catalogue/MakeupItem.h"
#include "game/services/Art.h"
#include "game/services/GameRandom.h"
#include "game/services/Sfx.h"

using engine::Vec2;

namespace {

constexpr int kSprayCode = 127;
constexpr int kEmitterZ = -1;
constexpr float kGlideSeconds = 0.3f;
constexpr float kGlideEaseRate = 1.0f;
// Released higher than this on its page (over the girl rather than the bar), the tool may
// speak.
constexpr float kVoiceOverHeight = 380.0f;
constexpr int kVoiceOversOfARelease = 6;

}  // namespace

void MakeupItem::moveApplierTo(Vec2 world) {
    if (!applier || !applier->parent()) return;
    applier->setPosition(applier->parent()->convertToNodeSpace(world));
}

void MakeupItem::moveEmitterWithApplier() {
    if (!applierParticles || !applier) return;
    Vec2 tool = applier->position();
    applierParticles->setPosition(tool.x - maskImagePositionOffset.x,
                                  tool.y + maskImagePositionOffset.y);
}

void MakeupItem::stopToolLoop() {
    if (!toolLoopStarted) return;
    toolLoopStarted = false;
    if (toolLoopId != 0) Sfx::stopSound(toolLoopId);
    toolLoopId = 0;
}

void MakeupItem::setUpApplierPrefs() {
    // Taken up again without having been put back: drop what the last hold left.
    if (applierParticles) applierParticles->removeFromParent();
    applierParticles = nullptr;
    stopToolLoop();

    applierHeld = true;
    // A new touch: its paint starts a line of its own, not one from the last touch's end.
    if (painter) painter->endStroke();
    if (applier) applier->setRotation(applierHoldingRotation);
    if (hasShadow && shadow) shadow->setVisible(false);
    if (!hasParticles) return;
    if (applier && applier->parent()) {
        applierParticles = Art::particles(particlesName);
        if (applierParticles) applier->parent()->addChild(applierParticles, kEmitterZ);
    }
    toolLoopId =
        Sfx::playsoundeffect(itemCode == kSprayCode ? "mfx/spray.mp3" : "mfx/shimmer.mp3", true);
    toolLoopStarted = true;
}

void MakeupItem::putBackApplier() {
    applierHeld = false;
    // The emitter and its loop end first, so that a voice-over below is heard whole.
    if (applierParticles) applierParticles->removeFromParent();
    applierParticles = nullptr;
    stopToolLoop();
    if (!applier) return;

    if (applier->position().y > kVoiceOverHeight) {
        if (voiceOverCount % 2 == 0) {
            uint32_t random = GameRandom::next();
            std::string file =
                engine::str("Voice overs/", random % kVoiceOversOfARelease + 1, ".mp3");
            Sfx::playsoundeffect(file.c_str(), false);
        }
        ++voiceOverCount;
    }
    auto glide = engine::easeOut(engine::moveTo(kGlideSeconds, applierPosition), kGlideEaseRate);
    // The action holds the item until the glide is over (or the tool is cleaned up).
    engine::Ref<MakeupItem> self(this);
    applier->runAction(engine::spawn(
        {engine::rotateTo(kGlideSeconds, 0),
         engine::sequence({glide, engine::callFunc([self] { self->enableShadow(); })})}));
    // The scene raised the tool when it was picked; it goes back to the record's own z-order.
    if (engine::Node* page = applier->parent()) page->reorderChild(applier.get(), Node::zOrder());
}

void MakeupItem::enableShadow() {
    if (hasShadow && shadow) shadow->setVisible(true);
}
