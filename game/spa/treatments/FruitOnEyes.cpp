/*
 * Lays a chosen fruit on the girl's eyes, swaps it for another and lets it fall when its page is
 * left. One sprite, eyesFruit_, serves every choice by changing its texture, with picture 0
 * standing for no fruit. choose() reads the old number in fruit_ before storing the new one, and
 * also uses darkCircles_ as a state: while they are there, the fruit shows without a wait. The
 * page hooks drop the fruit, clear the circles and finally forget the number.
 */
#include "game/spa/treatments/FruitOnEyes.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/Sfx.h"
#include "game/spa/treatments/TreatmentArt.h"

namespace spa {
namespace {

const engine::Vec2 kFruitPlace{282, 575};
constexpr int kFruitZ = 11;
constexpr int kFallingFruitZ = 7;
constexpr float kLaidScale = 0.7f;

std::string fruitPicture(int fruit) {
    return engine::str("Spa/IceMask/oneyefruits/", fruit, ".png");
}

}  // namespace

std::unique_ptr<SpaTreatment> FruitOnEyes::make(const TreatmentSetup& setup) {
    return std::make_unique<FruitOnEyes>(setup.host, setup.page);
}

FruitOnEyes::FruitOnEyes(TreatmentHost& host, int page) : host_(host), page_(page) {
    engine::Sprite& girl = host_.girl();
    darkCircles_ = Art::sprite("Spa/SteamAndFacial/Dark Circles/1.png");
    if (darkCircles_) {
        darkCircles_->setName("dark circles");
        darkCircles_->setPosition(285, 550);
        girl.addChild(darkCircles_, 0);
    }
    eyesFruit_ = Art::sprite(fruitPicture(0));
    if (eyesFruit_) {
        eyesFruit_->setName("eyes fruit");
        eyesFruit_->setPosition(kFruitPlace);
        girl.addChild(eyesFruit_, kFruitZ);
    }
}

std::string FruitOnEyes::thumbnailOf(int fruit) const {
    return engine::str("Spa/IceMask/oneyefruits/thumbs/", fruit, ".png");
}

void FruitOnEyes::choose(int fruit) {
    if (fruit < 1 || fruit > kFruitCount) {
        GameLog::warning("spa", engine::str("no fruit ", fruit));
        return;
    }
    host_.closeEyes();
    // The sound runs on the layer, so stopping the fruit's own actions below does not cut it off.
    host_.layer().runAction(engine::sequence({engine::delay(0.6), engine::callFunc([] {
                                                  Sfx::playsoundeffect("mfx/fruits.mp3", false);
                                              })}));
    if (!eyesFruit_) {
        fruit_ = fruit;
        return;
    }
    // A drop still running would end in reset() and put picture 0 over the new fruit.
    eyesFruit_->stopAllActions();
    auto grow = engine::easeElasticOut(engine::scaleTo(0.5, 1.0f), 0.5f);
    // With the circles gone, a copy with the old picture falls in place of the real sprite, which
    // is needed for the new fruit. fruit_ must still hold the old number here.
    if (!darkCircles_) {
        if (auto old = Art::sprite(fruitPicture(fruit_))) {
            old->setPosition(eyesFruit_->position());
            host_.girl().addChild(old, kFallingFruitZ);
            old->runAction(engine::sequence(
                {engine::moveTo(0.75, {old->position().x, kFallY}), engine::removeSelf()}));
        }
        eyesFruit_->setVisible(false);
        showFruit(fruit);
        // The new fruit appears at 0.5 s, a quarter of a second before the old one ends its 0.75 s
        // fall.
        eyesFruit_->runAction(engine::sequence({engine::delay(0.5), engine::show(), grow}));
    } else {
        clearDarkCircles();
        showFruit(fruit);
        eyesFruit_->setVisible(true);
        eyesFruit_->runAction(grow);
    }
    fruit_ = fruit;
}

// The fruit's picture at its laid scale. Its number stays with the part: the sprite keeps
// no tag, so nothing can take it for a tool or an overlay.
void FruitOnEyes::showFruit(int fruit) {
    if (auto texture = Art::texture(fruitPicture(fruit))) eyesFruit_->setTexture(texture);
    // Set back on each choice, since the last growth left the sprite at 1.0 and a new one would
    // have nothing to grow from.
    eyesFruit_->setScale(kLaidScale);
}

void FruitOnEyes::clearDarkCircles() {
    if (!darkCircles_) return;
    darkCircles_->removeFromParent();
    darkCircles_ = nullptr;
}

void FruitOnEyes::reset() {
    if (!eyesFruit_) return;
    if (auto texture = Art::texture(fruitPicture(0))) eyesFruit_->setTexture(texture);
    eyesFruit_->setPosition(kFruitPlace);
}

void FruitOnEyes::drop() {
    // Shut for a moment only, then the blinking goes on: left for the next touch's end, the
    // girl would stare until a tool is lifted again.
    host_.closeEyesForAMoment();
    if (!eyesFruit_) return;
    eyesFruit_->stopAllActions();
    // The sprite itself falls here, not a copy, so reset() has to bring it back for the next
    // choice.
    eyesFruit_->runAction(
        engine::sequence({engine::moveTo(0.75, {eyesFruit_->position().x, kFallY}),
                          engine::callFunc([this] { reset(); })}));
}

void FruitOnEyes::turnStarting(int from) {
    if (page_ > 0 && from == page_) drop();
}

void FruitOnEyes::turnStarted(int to) {
    // Without the page_ > 0 test, a part whose tool lies on no page (0) would take page 1 for the
    // page after its own.
    if (page_ > 0 && to == page_ + 1) clearDarkCircles();
}

void FruitOnEyes::pageSettled() {
    // Cleared only once the slide has ended. The next choose() then lets picture 0 fall, not a
    // fruit that drop() has already taken away.
    fruit_ = 0;
}

}  // namespace spa
