/*
 * Puts the stray hairs on the girl's brows and takes them off one at a time. The constructor
 * places the sprites and keeps a reference to each. A move with a tip box goes from used() to
 * pluckUnder(), which drops the first hair reached from the list and leaves its sprite to play out
 * its actions.
 */
#include "game/spa/treatments/EyebrowHairs.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/services/Art.h"
#include "game/services/Sfx.h"

namespace spa {
namespace {

constexpr int kHairsPerBrow = 5;
constexpr int kHairZ = 7;
const engine::Vec2 kHairSpots[] = {{250, 600}, {232, 610}, {214, 614}, {194, 614}, {117, 609}};
// Where the tweezers' tip box stands from the finger (girl's raw units).
constexpr engine::Vec2 kTipFromFinger{-75, 65};

}  // namespace

std::unique_ptr<SpaTreatment> EyebrowHairs::make(const TreatmentSetup& setup) {
    return std::make_unique<EyebrowHairs>(setup.host, setup.girl);
}

EyebrowHairs::EyebrowHairs(TreatmentHost& host, int girl) : host_(host) {
    for (int brow = 0; brow < 2; ++brow) {
        for (int k = 1; k <= kHairsPerBrow; ++k) {
            auto hair = Art::sprite(engine::str("Spa/Plucker/Eyebrows/", girl, "/", k, ".png"));
            if (!hair) continue;
            engine::Vec2 at = kHairSpots[k - 1];
            if (brow == 1) {
                hair->setFlippedX(true);
                // The shift grows by 35 a hair because the flipped brow runs the other way: hair 1
                // goes from x 250 to 321, hair 4 from 194 to 370.
                at.x += 71 + 35 * float(k - 1);
            }
            hair->setName("eyebrow hair");
            hair->setPosition(at);
            host_.girl().addChild(hair, kHairZ);
            hairs_.push_back(hair);
        }
    }
}

AfterUse EyebrowHairs::used(const ToolUse& use) {
    if (use.tip) pluckUnder(*use.tip, use.touch);
    return AfterUse::Follows;
}

void EyebrowHairs::pluckUnder(engine::Sprite& tip, engine::Vec2 touch) {
    engine::Vec2 b = host_.girl().convertToNodeSpace(touch);
    // The tip is moved before its box is read, so the test uses this move's place.
    tip.setPosition(b + kTipFromFinger);
    engine::Rect box = tip.boundingBox();
    for (auto it = hairs_.begin(); it != hairs_.end(); ++it) {
        if (!(*it)->boundingBox().intersects(box)) continue;
        engine::Ref<engine::Sprite> hair = *it;
        // Erasing invalidates `it`, so the hair is copied out first and the loop ends with the
        // return below.
        hairs_.erase(it);
        hair->runAction(engine::repeatForever(engine::rotateBy(0.1, 10)));
        hair->runAction(engine::moveBy(1.3, {0, -200}));
        // The fade ends at 1.4 s, just after the 1.3 s drop.
        hair->runAction(engine::sequence({engine::delay(0.7), engine::fadeOut(0.7)}));
        Sfx::playsoundeffect("mfx/tweezers.mp3", false);
        return;
    }
}

}  // namespace spa
