// One foam stroke in the spa, on the shipped catalogue and art at 1080 x 1920: the foam
// overlay made on the girl's body as the spa makes it, then 2,000 painting moves. A move must
// cost the same however long the stroke already is, so `late_over_early`, the last 100
// moves' cost over the first 100's, stays near 1; `move_us` is the mean cost of one move.
#include <benchmark/benchmark.h>

#include "StrokeBench.h"
#include "engine/render/Sprite.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"
#include "game/spa/SpaItem.h"

namespace {

using stroke_bench::kMoves;

constexpr int kFoamTag = 1;  // the page-1 painting tool's overlay

const engine::Value* foamEntry(const engine::Value& list) {
    for (const engine::Value& e : list.asVector()) {
        if (e.boolAt("Maskable") && e.intAt("Tag") == kFoamTag) return &e;
    }
    return nullptr;
}

// The girl as the spa places her: fitted by the average ratio, standing in the bottom-right
// corner.
engine::Ref<engine::Sprite> girlBody(engine::Node& layer) {
    engine::Ref<engine::Sprite> body = Art::sprite("Makeup/Girls/Body/1.png");
    if (!body) return nullptr;
    MultiRes::doMultiResAverage(body.get());
    body->setAnchorPoint({1, 0});
    body->setPosition(MultiRes::getMultiResX(640), MultiRes::getMultiResY(0));
    layer.addChild(body, 1);
    return body;
}

void strokeOf(benchmark::State& state, float fingerStep) {
    auto rig = stroke_bench::Rig::make(state, "SpaItems.plist");
    if (!rig) return;
    const engine::Value* foam = foamEntry(rig->catalogue);
    if (!foam) {
        state.SkipWithError("no foam overlay in SpaItems.plist");
        return;
    }
    stroke_bench::MoveTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        rig->layer->removeAllChildren();
        auto body = girlBody(*rig->layer);
        auto item = body ? SpaItem::createFromEntry(*foam, body.get()) : nullptr;
        if (!item) {
            state.SkipWithError("the foam overlay or the girl's picture cannot be loaded");
            return;
        }
        std::vector<engine::Vec2> points = stroke_bench::rows(
            *item->getPaintTexture(), float(item->getMaskSize()) + 2, fingerStep);
        stroke_bench::finishDrawing(*rig->context);
        state.ResumeTiming();

        for (int i = 0; i < kMoves; ++i) {
            times.time(i, *rig->context, [&] { item->applyMask(points[size_t(i)]); });
        }
    }
    times.report(state);
}
void BM_SpaStroke(benchmark::State& state) {
    strokeOf(state, stroke_bench::kSlowFinger);
}
// A fast finger: each move paints the line from the last one, so it costs what that covers,
// and the cost still must not grow with the stroke.
void BM_SpaStrokeFast(benchmark::State& state) {
    strokeOf(state, stroke_bench::kFastFinger);
}
BENCHMARK(BM_SpaStroke)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SpaStrokeFast)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
