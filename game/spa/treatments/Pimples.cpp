/*
 * Scatters pimples over the girl's face and serves two tools on them: lifting the steamer makes
 * them plain, and the remover's moves pop them. The constructor fills pimples_, and reveal() and
 * popUnder() work on whatever is still in it. pop() takes a pimple off the list at once, while its
 * sprite stays on the girl until its own actions remove it.
 */
#include "game/spa/treatments/Pimples.h"

#include "engine/actions/Actions.h"
#include "game/services/Art.h"
#include "game/services/GameRandom.h"
#include "game/services/Sfx.h"
#include "game/spa/treatments/TreatmentArt.h"

namespace spa {
namespace {

constexpr int kPimpleCount = 3;
constexpr uint8_t kFaintOpacity = 130;
const engine::Vec2 kPimpleSpots[] = {{360, 504}, {332, 485}, {344, 444}, {277, 403},
                                     {204, 462}, {224, 503}, {181, 514}};
// Where the remover's tip box stands from the finger (girl's raw units).
constexpr engine::Vec2 kTipFromFinger{-85, 45};

}  // namespace

std::unique_ptr<SpaTreatment> Pimples::make(const TreatmentSetup& setup) {
    return std::make_unique<Pimples>(setup.host);
}

Pimples::Pimples(TreatmentHost& host) : host_(host) {
    std::vector<engine::Vec2> spots(std::begin(kPimpleSpots), std::end(kPimpleSpots));
    for (int i = 0; i < kPimpleCount && !spots.empty(); ++i) {
        size_t k = GameRandom::next() % spots.size();
        if (auto pimple = Art::sprite("Spa/SteamAndFacial/pimple.png")) {
            pimple->setName("pimple");
            pimple->setOpacity(kFaintOpacity);
            pimple->setScale(0.8f);
            pimple->setPosition(spots[k]);
            host_.girl().addChild(pimple, 0);
            pimples_.push_back(pimple);
        }
        // A used spot leaves the draw, so no two pimples share one: if the first draw gives k = 2,
        // {344, 444} goes and the next draw is over the six left.
        spots.erase(spots.begin() + long(k));
    }
}

void Pimples::lifted(const SpaTool& tool) {
    if (tool.id == ToolId::Steamer) reveal();
}

AfterUse Pimples::used(const ToolUse& use) {
    // The steamer's moves also come here, hence the test of the tool's id.
    if (use.tool.id == ToolId::PimpleRemover && use.tip) popUnder(*use.tip, use.touch);
    return AfterUse::Follows;
}

void Pimples::reveal() {
    // From the faint 130 to full in one second. Popped pimples are off the list and keep their own
    // fade.
    for (const auto& pimple : pimples_) pimple->runAction(engine::fadeTo(1.0, 255));
}

// A pimple is hit when the tip's box reaches the 10 x 10 square right of its centre; only
// the first in list order pops in one move.
void Pimples::popUnder(engine::Sprite& tip, engine::Vec2 touch) {
    engine::Vec2 b = host_.girl().convertToNodeSpace(touch);
    tip.setPosition(b + kTipFromFinger);
    engine::Rect box = tip.boundingBox();
    for (const auto& pimple : pimples_) {
        engine::Vec2 at = pimple->position();
        // For the pimple at {360, 504} the square runs from x 360 to 370 and y 499 to 509.
        if (engine::Rect(at.x, at.y - 5, 10, 10).intersects(box)) {
            Sfx::playsoundeffect("mfx/pimplepop.mp3", false);
            pop(pimple.get());
            // pop() has changed the list being walked, so the loop must not go on.
            return;
        }
    }
}

void Pimples::pop(engine::Sprite* pimple) {
    if (!pimple) return;
    // Holds the sprite while its entry goes, and gives std::erase the value to look for.
    engine::Ref<engine::Sprite> keep = pimple;
    engine::Size size = pimple->boundingBox().size;
    auto frames = framesOf({"Spa/SteamAndFacial/pimple1.png", "Spa/SteamAndFacial/pimple2.png"},
                           {0, 0, size.width, size.height});
    pimple->runAction(engine::sequence(
        {animationOr(std::move(frames), 0.3), engine::fadeOut(0.5), engine::removeSelf()}));
    // Off the list before the animation has played, so the next move cannot pop it twice, and the
    // voice-over comes with the last pop, not after its fade.
    std::erase(pimples_, keep);
    if (pimples_.empty()) Sfx::playsoundeffect("Voice overs/Spa/pimples.mp3", false);
}

}  // namespace spa
