/*
 * Makes positioned artwork nodes in one order: load through Art, scale with the chosen MultiRes
 * mode, then place at a reference point. A load that yields nothing returns null at once, and
 * addIfPresent() accepts that null, so callers can pass results on unchecked.
 */
#include "game/ui/ScreenArt.h"

#include "engine/particles/ParticleSystem.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"

namespace screen_art {

void fit(engine::Node* node, Fit mode) {
    switch (mode) {
        case Fit::None:
            break;
        case Fit::Stretch:
            MultiRes::doMultiResStretch(node);
            break;
        case Fit::Stretch540:
            MultiRes::doMultiResStretch540(node);
            break;
        case Fit::Average:
            MultiRes::doMultiResAverage(node);
            break;
        case Fit::Max:
            MultiRes::doMultiResMax(node);
            break;
        case Fit::Min:
            MultiRes::doMultiResMin(node);
            break;
    }
}

engine::Ref<engine::Sprite> sprite(const std::string& path, Fit mode, float x, float y,
                                   engine::Vec2 anchor) {
    engine::Ref<engine::Sprite> s = Art::sprite(path);
    if (!s) return nullptr;
    fit(s.get(), mode);
    s->setAnchorPoint(anchor);
    // The position goes through the stretch conversion whatever the scaling mode, so pictures of
    // different modes share one set of reference coordinates.
    s->setPosition(MultiRes::getMultiResStretch(x, y));
    return s;
}

void addIfPresent(engine::Node* parent, engine::Ref<engine::Node> child, int z) {
    if (child) parent->addChild(std::move(child), z);
}

engine::Ref<engine::Sprite> banner() {
    auto s = sprite("Ad/banner.png", Fit::Min, 320, 960, {0.5f, 1.0f});
    // Runs after sprite() has applied Fit::Min, because it replaces the horizontal scale which
    // that step set.
    if (s) s->setScaleX(MultiRes::getMultiResX(1));
    return s;
}

engine::Ref<engine::Node> particles(const std::string& path, Fit mode, float x, float y) {
    engine::Ref<engine::ParticleSystem> p = Art::particles(path);
    if (!p) return nullptr;
    fit(p.get(), mode);
    p->setPosition(MultiRes::getMultiResStretch(x, y));
    return p;
}

}  // namespace screen_art
