/*
 * Sets up, feeds and sums up a painting stroke that is timed move by move. Rig::make builds a
 * headless engine with a running one-layer scene, and rows works out the finger's points before
 * any timing starts. The caller runs each move through MoveTimes::time, which reads the clock here
 * and waits on finishDrawing; report then turns the times into counters.
 */
#include "StrokeBench.h"

#include <chrono>
#include <cstdlib>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/files/Plist.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/services/MultiRes.h"

namespace stroke_bench {

namespace {

constexpr float kRowSpacing = 20;

}  // namespace

std::unique_ptr<Rig> Rig::make(benchmark::State& state, const char* catalogue) {
    // The software rasteriser hands every draw to a pool of threads; a move is a handful of
    // small draws, so on a shared machine a pool measures the scheduler more than the
    // drawing. One thread measures the drawing (override by setting the variable).
    ::setenv("LP_NUM_THREADS", "1", 0);
    auto rig = std::make_unique<Rig>();
    engine::Context::Config config;
    config.assetRoot = GLAM_ASSET_DIR;
    rig->context = std::make_unique<engine::Context>(config);
    rig->context->log().setStderrLevel(engine::LogLevel::Error);
    rig->surface = engine::createHeadlessSurface({1080, 1920});
    if (!rig->surface) {
        state.SkipWithError("no headless GL surface");
        return nullptr;
    }
    engine::attachSurface(*rig->context, *rig->surface);
    auto list = engine::readPlist(rig->context->files(), catalogue);
    if (!list || !list->isVector()) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return nullptr;
    }
    // Kept in the rig because a benchmark holds pointers to entries inside it for the whole run.
    rig->catalogue = *list;
    rig->scene = engine::Scene::create();
    rig->layer = engine::Layer::create(MultiRes::windowSize());
    rig->scene->addChild(rig->layer);
    rig->context->director().runWithScene(rig->scene);
    return rig;
}

// Nodes go first, then the context, and the surface last; the members' default order would destroy
// the surface before the context attached to it.
Rig::~Rig() {
    layer.reset();
    scene.reset();
    context.reset();
    surface.reset();
}

std::vector<engine::Vec2> rows(const engine::RenderTexture& layer, float reach, float step) {
    std::vector<engine::Vec2> points;
    float x0 = reach, x1 = float(layer.pixelWidth()) - reach;
    float y0 = reach, y1 = float(layer.pixelHeight()) - reach;
    float x = x0, y = y0, direction = 1;
    while (points.size() < size_t(kMoves)) {
        points.push_back(layer.sprite().convertToWorldSpace({x, y}));
        x += direction * step;
        // The second step undoes the one that crossed the edge, so the next row starts at the x
        // where this one ended: with x1 = 100 and step 4, 98 goes to 102 and back to 98.
        if (x < x0 || x > x1) {
            direction = -direction;
            x += direction * step;
            y += kRowSpacing;
            if (y > y1) y = y0;
        }
    }
    return points;
}

// Needs every move timed at least once, since an untimed entry still holds 1e30. The ratio uses
// each move's fastest time, the mean all iterations.
void MoveTimes::report(benchmark::State& state) const {
    double early = std::accumulate(best.begin(), best.begin() + kCompared, 0.0);
    double late = std::accumulate(best.end() - kCompared, best.end(), 0.0);
    state.counters["late_over_early"] = early > 0 ? late / early : 0;
    state.counters["move_us"] = total / double(state.iterations() * kMoves) * 1e6;
    state.SetItemsProcessed(int64_t(state.iterations()) * kMoves);
}

void finishDrawing(engine::Context& context) {
    context.renderer()->finish();
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double secondsSince(double start) {
    return now() - start;
}

}  // namespace stroke_bench
