// One painting stroke of a painted makeup item of the shipped catalogue, on a 1080 x 1920
// screen. A move must cost the same however long the stroke already is (it draws only what
// its own dot adds), so `late_over_early`, the last 100 moves' cost over the first 100's,
// stays near 1; `move_us` is the mean cost of one move, its pixels finished.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/Plist.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/MakeupItem.h"

namespace {

constexpr int kMoves = 2000;
constexpr int kCompared = 100;  // moves at each end of the stroke
constexpr int kGirlCode = 101;
constexpr int kFoundationCode = 110;  // the largest painted item, and the first one a player uses
constexpr float kFingerStep = 4;      // pixels between two moves: a finger sampled at 60 Hz
constexpr float kRowSpacing = 20;

engine::Ref<MakeupItem> entryWithCode(const engine::Value& list, int code) {
    for (const engine::Value& e : list.asVector()) {
        if (e.intAt("Item Code") == code) return MakeupItem::create(e);
    }
    return nullptr;
}

// Back and forth over the layer in rows, as a player rubs foundation in, as world points.
// The stroke keeps a dot's reach from the edges, so that every move touches as many pixels
// and the first and last moves compare like with like.
std::vector<engine::Vec2> stroke(const engine::RenderTexture& layer, float reach) {
    std::vector<engine::Vec2> points;
    float x0 = reach, x1 = float(layer.pixelWidth()) - reach;
    float y0 = reach, y1 = float(layer.pixelHeight()) - reach;
    float x = x0, y = y0, direction = 1;
    while (points.size() < size_t(kMoves)) {
        points.push_back(layer.sprite().convertToWorldSpace({x, y}));
        x += direction * kFingerStep;
        if (x < x0 || x > x1) {
            direction = -direction;
            x += direction * kFingerStep;
            y += kRowSpacing;
            if (y > y1) y = y0;
        }
    }
    return points;
}

void BM_MakeupStroke(benchmark::State& state) {
    // The software rasteriser hands every draw to a pool of threads; a move is a handful of
    // small draws, so on a shared machine a pool measures the scheduler more than the drawing.
    // One thread measures the drawing (override by setting the variable).
    ::setenv("LP_NUM_THREADS", "1", 0);
    engine::Context::Config config;
    config.assetRoot = GLAM_ASSET_DIR;
    engine::Context context(config);
    context.log().setStderrLevel(engine::LogLevel::Error);
    auto surface = engine::createHeadlessSurface({1080, 1920});
    if (!surface) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    engine::attachSurface(context, *surface);
    auto list = engine::readPlist(context.files(), "MakeupItemsList.plist");
    if (!list || !list->isVector()) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    auto page = engine::Node::create();
    scene->addChild(layer);
    scene->addChild(page);
    context.director().runWithScene(scene);
    engine::Renderer& renderer = *context.renderer();

    // Each move's fastest time over the repetitions: the machine's other work only ever adds
    // time, so the minimum is the move's own cost.
    std::vector<double> best(kMoves, std::numeric_limits<double>::infinity());
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh girl and foundation each time, placed as the makeup scene places them.
        layer->removeAllChildren();
        page->removeAllChildren();
        auto girl = entryWithCode(*list, kGirlCode);
        auto item = entryWithCode(*list, kFoundationCode);
        girl->addDefaultItem(layer.get(), page.get());
        item->addDefaultItem(girl->getItemSprite(), page.get());
        std::vector<engine::Vec2> points =
            stroke(*item->getRTexture(), float(item->getMaskSize()) + 2);
        item->setUpApplierPrefs();
        renderer.finish();
        state.ResumeTiming();

        for (int i = 0; i < kMoves; ++i) {
            auto start = std::chrono::steady_clock::now();
            item->applyMask(points[size_t(i)]);
            renderer.finish();  // the move is done when its pixels are
            double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            total += seconds;
            best[size_t(i)] = std::min(best[size_t(i)], seconds);
        }
        state.PauseTiming();
        item->putBackApplier();
        state.ResumeTiming();
    }
    double early = std::accumulate(best.begin(), best.begin() + kCompared, 0.0);
    double late = std::accumulate(best.end() - kCompared, best.end(), 0.0);
    state.counters["late_over_early"] = early > 0 ? late / early : 0;
    state.counters["move_us"] = total / double(state.iterations() * kMoves) * 1e6;
    state.SetItemsProcessed(int64_t(state.iterations()) * kMoves);
}
BENCHMARK(BM_MakeupStroke)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
