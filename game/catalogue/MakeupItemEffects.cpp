// A plain item's choice: its new picture, the sounds, voice-overs and emitters that go with
// it, and the two features with rules of their own (the hair and the eyes).
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/catalogue/MakeupItem.h"
#include "game/services/Art.h"
#include "game/services/GameRandom.h"
#include "game/services/GameSettings.h"
#include "game/services/Sfx.h"

using engine::Ref;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr int kFirstVoiceOverCode = 102;
constexpr int kVoiceOversOfAChoice = 14;
constexpr int kHairCode = 117;
constexpr int kEyesCode = 104;
// Particle layouts by category.
constexpr int kEarringsCategory = 118;
constexpr int kTiaraCategory = 119;
constexpr int kNecklaceCategory = 120;
constexpr int kEmitterZ = 11;
constexpr int kNecklaceEmitterTag = 800;
constexpr float kEyesFadeSeconds = 0.5f;

// Emitter positions are in the picture pixels of the node they join (the girl's pixels for
// items on the girl), so they land on the same spot of her on every screen.
void addEmitter(const std::string& file, engine::Node* parent, Vec2 at, int tag = -1) {
    if (!parent) return;
    Ref<engine::ParticleSystem> emitter = Art::particles(file);
    if (!emitter) return;
    emitter->setPosition(at);
    parent->addChild(emitter, kEmitterZ, tag);
}

Vec2 centreOf(const engine::Node& node) {
    engine::Size size = node.contentSize();
    return {size.width / 2, size.height / 2};
}

}  // namespace

void MakeupItem::applyPlainSubItem(int subItemNumber, bool withEffects) {
    if (itemSprite) {
        if (Ref<engine::Texture> texture = Art::texture(lookPath(subItemNumber))) {
            itemSprite->setTexture(texture);
        }
    }
    // Drawn whether or not it is used, so that a run's random sequence does not depend on it.
    uint32_t random = GameRandom::next();
    if (withEffects) {
        playChoiceEffects(subItemNumber, random);
        addChoiceEmitters(subItemNumber);
    }
    if (itemCode == kHairCode) applyHairRule(subItemNumber);
    if (itemCode == kEyesCode) fadeOutPreviousEyes(selectedSubItemNum);
}

void MakeupItem::playChoiceEffects(int subItemNumber, uint32_t random) {
    if (subItemNumber == 1 && optional) {
        Sfx::playsoundeffect("mfx/undo.mp3", false);
        return;
    }
    if (itemCode < kFirstVoiceOverCode) return;
    // Every other qualifying choice speaks, so the voice does not tire.
    if (voiceOverCount % 2 == 0) {
        std::string file = engine::str("Voice overs/", random % kVoiceOversOfAChoice + 1, ".mp3");
        Sfx::playsoundeffect(file.c_str(), false);
    }
    ++voiceOverCount;
}

// The emitters of a choice have a finite duration and remove themselves when done.
void MakeupItem::addChoiceEmitters(int subItemNumber) {
    if (!hasParticles || !itemSprite || (subItemNumber == 1 && optional)) return;
    engine::Node* parent = itemSprite->parent();
    switch (categoryCode) {
        case kTiaraCategory:
            addEmitter(particlesName, parent, {330, 0});
            Sfx::playsoundeffect("mfx/magic.mp3", false);
            addEmitter(particlesName, parent, {320, 480});
            break;
        case kEarringsCategory:
            if (subItemNumber < 2) break;
            Sfx::playsoundeffect("mfx/earings.mp3", false);
            addEmitter(particlesName, itemSprite.get(), {170, 452});
            addEmitter(particlesName, itemSprite.get(), {408, 452});
            break;
        case kNecklaceCategory:
            addEmitter(particlesName, itemSprite.get(), centreOf(*itemSprite), kNecklaceEmitterTag);
            Sfx::playsoundeffect("mfx/earings.mp3", false);
            break;
        default:
            addEmitter(particlesName, parent, {320, 480});
            break;
    }
}

// Sub-item 1 of the hair is the chosen girl's own hair, not the catalogue's picture 1.
void MakeupItem::applyHairRule(int subItemNumber) {
    if (!itemSprite) return;
    if (subItemNumber == 1) {
        int girl = settings::read(settings::kCharacter);
        std::string file = engine::str("Makeup/Girls/Hair/", girl, ".png");
        if (Ref<engine::Texture> texture = Art::texture(file)) {
            itemSprite->setTexture(texture);
        }
    } else {
        itemSprite->setPosition(position);
    }
}

// The eyes change with a cross-fade: the previous pair fades out over the new one.
void MakeupItem::fadeOutPreviousEyes(int previousSubItemNumber) {
    if (!itemSprite) return;
    Ref<Sprite> previous = Art::sprite(lookPath(previousSubItemNumber));
    if (!previous) return;
    previous->setPosition(centreOf(*itemSprite));
    itemSprite->addChild(previous);
    previous->runAction(
        engine::sequence({engine::fadeOut(kEyesFadeSeconds), engine::removeSelf()}));
}
