// The spa's own treatments: pimples the steam reveals and the remover pops, the blackhead
// strip laid on the nose and peeled with a tap (the help hand shows where), eyebrow hairs
// plucked with the tweezers, fruit slices on the closed eyes, each tool's sounds and
// particles, and the fading of a page's overlays when the page is left.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Context.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/spa/Spa.h"

namespace {

constexpr int kPimpleCount = 3;
constexpr int kHairsPerBrow = 5;
constexpr int kHairZ = 7;
constexpr int kUsedStripTag = 200;
constexpr float kFallY = -1100;
constexpr int kHelpHandTag = 0x4A4D;

const engine::Vec2 kPimpleSpots[] = {{360, 504}, {332, 485}, {344, 444}, {277, 403},
                                     {204, 462}, {224, 503}, {181, 514}};
const engine::Vec2 kHairSpots[] = {{250, 600}, {232, 610}, {214, 614}, {194, 614}, {117, 609}};
const engine::Vec2 kFruitPlace{282, 575};

void warn(const std::string& text) {
    engine::Context::current().log().warning("spa", text);
}

// Frames cut from each picture by `rect`; pictures that cannot load are left out.
std::vector<engine::Ref<engine::SpriteFrame>> framesOf(const std::vector<std::string>& paths,
                                                       engine::Rect rect) {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    auto& textures = engine::Context::current().textures();
    for (const auto& path : paths)
        if (auto texture = textures.add(path))
            frames.push_back(engine::SpriteFrame::create(texture, rect));
    return frames;
}

// The animation, or nothing to wait for when none of its pictures loads.
engine::Ref<engine::Action> animationOr(std::vector<engine::Ref<engine::SpriteFrame>> frames,
                                        double secondsPerFrame) {
    if (frames.empty()) return engine::delay(0);
    return engine::animate(std::move(frames), secondsPerFrame);
}

// What a lifted tool sounds and shows.
struct ToolEffects {
    const char* loop = nullptr;
    const char* voiceOver = nullptr;
    double voiceOverDelay = 0;
    const char* particles = nullptr;
    int particlesZ = 0;
};

ToolEffects effectsOf(int tag) {
    switch (tag) {
        case 1:
            return {"mfx/maskapplying.mp3", "Voice overs/Spa/bubbles.mp3", 0, "Spa/bubbles.plist"};
        case 3:
        case 10:
            return {"mfx/maskapplying.mp3"};
        case 5:
            return {"mfx/maskapplying.mp3", "Voice overs/Spa/mask.mp3"};
        case 2:
        case 4:
            return {"mfx/shower.mp3", nullptr, 0, "Makeup/shower.plist"};
        case 7:
            return {"mfx/steam.mp3", nullptr, 0, "Makeup/steamer.plist", 4};
        case 9:
            return {nullptr, "Voice overs/Spa/blackhead.mp3"};
        case 11:
            return {"mfx/massager.mp3", "Voice overs/5.mp3", 0.6};
        case 13:
            return {"mfx/shimmer.mp3", "Voice overs/10.mp3", 0.9, "Makeup/freckle.plist"};
        default:
            return {};
    }
}

engine::Vec2 particlesOffsetOf(int tag) {
    switch (tag) {
        case 2:
        case 4:
            return {-40, 70};
        case 7:
            return {MultiRes::getMultiResX(0), MultiRes::getMultiResY(50)};
        case 13:
            return {0, 10};
        default:
            return {};
    }
}

}  // namespace

// --- pimples ---

void Spa::addPimples() {
    pimpleSpots.assign(std::begin(kPimpleSpots), std::end(kPimpleSpots));
    auto& random = engine::Context::current().random();
    for (int i = 0; i < kPimpleCount && !pimpleSpots.empty(); ++i) {
        size_t k = random.next() % pimpleSpots.size();
        if (auto pimple = engine::Sprite::create("Spa/SteamAndFacial/pimple.png")) {
            pimple->setOpacity(130);
            pimple->setScale(0.8f);
            pimple->setPosition(pimpleSpots[k]);
            girlBody->addChild(pimple, 0);
            pimples.push_back(pimple);
        }
        pimpleSpots.erase(pimpleSpots.begin() + long(k));
    }
}

void Spa::removePimpleAt(engine::Vec2 touch) {
    ensureToolTip();
    if (!toolTip || !girlBody) return;
    engine::Vec2 b = girlBody->convertToNodeSpace(touch);
    toolTip->setPosition(b.x - 85, b.y + 45);
    engine::Rect tip = toolTip->boundingBox();
    for (const auto& pimple : pimples) {
        engine::Vec2 at = pimple->position();
        if (engine::Rect(at.x, at.y - 5, 10, 10).intersects(tip)) {
            Sfx::playsoundeffect("mfx/pimplepop.mp3", false);
            popPimple(pimple.get());
            return;
        }
    }
}

void Spa::popPimple(engine::Sprite* pimple) {
    if (!pimple) return;
    engine::Ref<engine::Sprite> keep = pimple;
    engine::Size size = pimple->boundingBox().size;
    auto frames = framesOf({"Spa/SteamAndFacial/pimple1.png", "Spa/SteamAndFacial/pimple2.png"},
                           {0, 0, size.width, size.height});
    pimple->runAction(engine::sequence(
        {animationOr(std::move(frames), 0.3), engine::fadeOut(0.5), engine::removeSelf()}));
    std::erase(pimples, keep);
    if (pimples.empty()) Sfx::playsoundeffect("Voice overs/Spa/pimples.mp3", false);
}

// --- the blackhead strip ---

void Spa::tryStripAt(engine::Vec2 touch) {
    if (!girlBody || !blackheads) return;
    engine::Vec2 b = girlBody->convertToNodeSpace(touch);
    if (!engine::Rect(b.x - 20, b.y, 40, 10).intersects(blackheads->boundingBox())) return;
    // Without the strip's picture there would be nothing to tap, and the screen would stay
    // locked with the strip "on": the tool simply goes on.
    if (!stripOnFace) {
        warn("no strip picture to lay on the nose");
        return;
    }
    layStrip();
}

void Spa::layStrip() {
    heldTool->setPosition(0, -500);
    heldTool->setVisible(false);
    stripOnFace->setPosition(322, 523);
    stripOnFace->setVisible(true);
    isStripOn = true;
    blackheads->removeFromParent();
    blackheads = nullptr;
    heldTool = nullptr;
    touch_.isToolHeld = false;
    helpHand = engine::Sprite::create("Spa/helphand.png");
    if (!helpHand) return;
    MultiRes::doMultiResAverage(helpHand.get());
    helpHand->setPosition(helpHandPlace());
    helpHand->setVisible(false);
    addChild(helpHand, 10);
    // The wait runs on the hand: peeled or turned away before it ends, the hand is gone and
    // so is the wait.
    auto shown =
        engine::sequence({engine::delay(1.0), engine::callFunc([this] { playHelpHandAnim(); })});
    shown->setTag(kHelpHandTag);
    helpHand->runAction(shown);
}

// The fingertip just under the strip, pointing up at it: the hand's picture points up, its
// tip near the top, a little left of the middle.
engine::Vec2 Spa::helpHandPlace() const {
    constexpr engine::Vec2 kFingertip{-10, 60};  // from the picture's centre, its own pixels
    engine::Rect strip = stripOnFace->boundingBox();
    engine::Vec2 tip =
        convertToNodeSpace(girlBody->convertToWorldSpace({strip.midX(), strip.minY()}));
    float scale = helpHand->scale();
    return {tip.x - kFingertip.x * scale, tip.y - kFingertip.y * scale};
}

void Spa::playHelpHandAnim() {
    if (!helpHand) return;
    helpHand->setVisible(true);
    helpHand->runAction(engine::repeatForever(engine::blink(1.0, 1)));
}

void Spa::removeBlackHeadStip(engine::Node* strip) {
    heldTool = nullptr;
    isStripOn = false;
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
    if (helpHand) {
        helpHand->removeFromParent();
        helpHand = nullptr;
    }
}

// --- eyebrows ---

void Spa::addEyebrows() {
    for (int brow = 0; brow < 2; ++brow) {
        for (int k = 1; k <= kHairsPerBrow; ++k) {
            auto hair = engine::Sprite::create(
                engine::str("Spa/Plucker/Eyebrows/", character, "/", k, ".png"));
            if (!hair) continue;
            engine::Vec2 at = kHairSpots[k - 1];
            if (brow == 1) {
                hair->setFlippedX(true);
                at.x += 71 + 35 * float(k - 1);
            }
            hair->setPosition(at);
            girlBody->addChild(hair, kHairZ);
            eyebrowHairs.push_back(hair);
        }
    }
}

void Spa::pluckHairAt(engine::Vec2 touch) {
    ensureToolTip();
    if (!toolTip || !girlBody) return;
    engine::Vec2 b = girlBody->convertToNodeSpace(touch);
    toolTip->setPosition(b.x - 75, b.y + 65);
    engine::Rect tip = toolTip->boundingBox();
    for (auto it = eyebrowHairs.begin(); it != eyebrowHairs.end(); ++it) {
        if (!(*it)->boundingBox().intersects(tip)) continue;
        engine::Ref<engine::Sprite> hair = *it;
        eyebrowHairs.erase(it);
        hair->runAction(engine::repeatForever(engine::rotateBy(0.1, 10)));
        hair->runAction(engine::moveBy(1.3, {0, -200}));
        hair->runAction(engine::sequence({engine::delay(0.7), engine::fadeOut(0.7)}));
        Sfx::playsoundeffect("mfx/tweezers.mp3", false);
        return;
    }
}

// The invisible box that follows the remover and the tweezers; made whenever one of them
// works without it.
void Spa::ensureToolTip() {
    if (toolTip || !girlBody) return;
    toolTip = engine::Sprite::create("Spa/Facial/removerrect.png");
    if (!toolTip) return;
    toolTip->setPosition(33, 17);
    toolTip->setOpacity(0);
    girlBody->addChild(toolTip);
}

// --- fruit ---

void Spa::addFruit(int n) {
    if (n < 1 || n > kFruitCount) {
        warn(engine::str("no fruit ", n));
        return;
    }
    closeEyes();
    runAction(engine::sequence({engine::delay(0.6), engine::callFunc([] {
                                    Sfx::playsoundeffect("mfx/fruits.mp3", false);
                                })}));
    if (!eyesFruit) {
        fruitIndex = n;
        return;
    }
    eyesFruit->stopAllActions();
    auto grow = engine::easeElasticOut(engine::scaleTo(0.5, 1.0f), 0.5f);
    if (!darkCircles) {
        if (auto old = fruitSprite(fruitIndex)) {
            old->setPosition(eyesFruit->position());
            girlBody->addChild(old, 7);
            old->runAction(engine::sequence(
                {engine::moveTo(0.75, {old->position().x, kFallY}), engine::removeSelf()}));
        }
        eyesFruit->setVisible(false);
        setFruitPicture(n);
        eyesFruit->runAction(engine::sequence({engine::delay(0.5), engine::show(), grow}));
    } else {
        darkCircles->removeFromParent();
        darkCircles = nullptr;
        setFruitPicture(n);
        eyesFruit->setVisible(true);
        eyesFruit->runAction(grow);
    }
    fruitIndex = n;
}

engine::Ref<engine::Sprite> Spa::fruitSprite(int n) const {
    return engine::Sprite::create(engine::str("Spa/IceMask/oneyefruits/", n, ".png"));
}

void Spa::setFruitPicture(int n) {
    auto texture = engine::Context::current().textures().add(
        engine::str("Spa/IceMask/oneyefruits/", n, ".png"));
    if (texture) eyesFruit->setTexture(texture);
    eyesFruit->setTag(n);
    eyesFruit->setScale(0.7f);
}

void Spa::resetEyesFruit() {
    if (!eyesFruit) return;
    auto texture = engine::Context::current().textures().add("Spa/IceMask/oneyefruits/0.png");
    if (texture) eyesFruit->setTexture(texture);
    eyesFruit->setPosition(kFruitPlace);
}

// --- a lifted tool's sounds and particles ---

void Spa::addParticlesAndSound() {
    if (!heldTool) return;
    int tag = heldTool->tag();
    ToolEffects effects = effectsOf(tag);
    if (effects.loop) loopSoundId = Sfx::playsoundeffect(effects.loop, true);
    if (effects.voiceOver) {
        if (effects.voiceOverDelay > 0)
            voiceOverAfter(effects.voiceOverDelay, effects.voiceOver);
        else
            Sfx::playsoundeffect(effects.voiceOver, false);
    }
    engine::Node* page = toolBar_->currentPageNode();
    if (!effects.particles || !page) return;
    auto particles = engine::ParticleSystem::create(effects.particles);
    if (!particles) return;  // said why
    particlesOffset = particlesOffsetOf(tag);
    particles->setPosition(heldTool->position() + particlesOffset);
    page->addChild(particles, effects.particlesZ);
    toolParticles = particles;
}

void Spa::voiceOverAfter(double seconds, const char* file) {
    std::string path = file;
    runAction(engine::sequence({engine::delay(seconds), engine::callFunc([path] {
                                    Sfx::playsoundeffect(path.c_str(), false);
                                })}));
}

// --- fading a page's overlays ---

void Spa::removeCurrentMask() {
    // Every overlay of the page, wherever the catalogue lists it: stopping at the first
    // entry of a later page would leave an entry out of page order on screen for good.
    int page = getCurrentPage();
    for (const auto& item : spaItems) {
        if (item->getPageNum() != page) continue;
        if (item->getMaskable())
            item->removeMask();
        else if (item->getRemovable())
            item->removeRemovableMask();
    }
}
