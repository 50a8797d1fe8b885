// A dressing item's choice of sub-item: the replaceable item's new picture, and the stamped
// item's copies, put down and taken away.
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/catalogue/DressingItem.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/GameRandom.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"

using engine::Ref;
using engine::Sprite;

namespace {

constexpr int kVoiceOversOfAChoice = 14;
// Where stamped copies land, in reference units before fitting: x 100 to 399 and y 260 to 779,
// over the girl and clear of the bars, less the band of her eyes and nose (y 470 to 619), so
// that a new gem never hides them: the spot is below that band or above it.
constexpr uint32_t kStampLeft = 100, kStampWidth = 300;
constexpr uint32_t kStampBottom = 260, kStampHeight = 520;
constexpr uint32_t kFeaturesBottom = 470, kFeaturesHeight = 150;

float stampY(uint32_t random) {
    uint32_t y = random % (kStampHeight - kFeaturesHeight) + kStampBottom;
    return float(y < kFeaturesBottom ? y : y + kFeaturesHeight);
}
// A replaceable item's emitter draws over its picture, a copy's under it.
constexpr int kReplaceableEmitterZ = 0;
constexpr int kCopyEmitterZ = -1;

void addEmitterAtCentre(const std::string& file, Sprite& sprite, int z) {
    Ref<engine::ParticleSystem> emitter = Art::particles(file);
    if (!emitter) return;
    engine::Size size = sprite.contentSize();
    emitter->setPosition(size.width / 2, size.height / 2);
    sprite.addChild(emitter, z);
}

}  // namespace

void DressingItem::applySubItem(int subItemNumber, bool /*withEffects*/) {
    if (subItemNumber < 1 || subItemNumber > subItemsCount) {
        GameLog::warning("dressing", engine::str("item ", itemCode, " has no sub-item ",
                                                 subItemNumber, ": nothing changes"));
        return;
    }
    // No early exit for the selected number: choosing it again swaps and sounds again.
    selectedSubItemNum = subItemNumber;
    if (subItemNumber >= 2) playVoiceOver();
    if (isReplaceable) {
        applyReplaceable(subItemNumber);
    } else if (subItemNumber == 1) {
        Sfx::playsoundeffect("mfx/undo.mp3", false);
        takeOneCopyAway();
    } else {
        stampCopy(subItemNumber);
    }
}

// Every other choice speaks, so the voice does not tire.
void DressingItem::playVoiceOver() {
    if (voiceOverCount % 2 == 0) {
        uint32_t random = GameRandom::next();
        std::string file = engine::str("Voice overs/", random % kVoiceOversOfAChoice + 1, ".mp3");
        Sfx::playsoundeffect(file.c_str(), false);
    }
    ++voiceOverCount;
}

void DressingItem::applyReplaceable(int subItemNumber) {
    if (itemSprite) {
        if (Ref<engine::Texture> texture = Art::texture(lookPath(subItemNumber))) {
            itemSprite->setTexture(texture);
        }
    }
    if (subItemNumber == 1) {
        // Undoes the dressing layer's zoom and turn.
        if (itemSprite) {
            itemSprite->setScale(MultiRes::getMultiResAvg(1.0f));
            itemSprite->setRotation(0);
        }
        Sfx::playsoundeffect("mfx/undo.mp3", false);
        return;
    }
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    if (hasParticles && itemSprite) {
        addEmitterAtCentre(particlesName, *itemSprite, kReplaceableEmitterZ);
    }
}

// The newest copy of this item goes, the last one too; other items' copies and the holder's
// other children stay, and the undo sound has played either way. Copies share the item's
// z-order, so the newest is the last of them in drawing order.
void DressingItem::takeOneCopyAway() {
    if (!parentNode || itemCode < 1) return;
    const auto& children = parentNode->sortedChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->tag() != itemCode) continue;
        engine::Ref<engine::Node> newest = *it;
        newest->removeFromParent(true);
        return;
    }
}

void DressingItem::stampCopy(int subItemNumber) {
    // Both numbers are drawn whatever follows, so that a run's random sequence does not
    // depend on which pictures exist.
    uint32_t r1 = GameRandom::next();
    uint32_t r2 = GameRandom::next();
    Ref<Sprite> copy = parentNode ? Art::sprite(lookPath(subItemNumber)) : nullptr;
    if (copy) {
        multiResObject(copy.get());
        copy->setPosition(MultiRes::getMultiResX(float(r1 % kStampWidth + kStampLeft)),
                          MultiRes::getMultiResY(stampY(r2)));
        parentNode->addChild(copy, zOrder, itemCode);
        if (hasParticles) addEmitterAtCentre(particlesName, *copy, kCopyEmitterZ);
    }
    Sfx::playsoundeffect("mfx/gem.mp3", false);
}
