// One painting stroke of a painted makeup item of the shipped catalogue, on a 1080 x 1920
// screen. A move must cost the same however long the stroke already is (it draws only what
// its own dot adds), so `late_over_early`, the last 100 moves' cost over the first 100's,
// stays near 1; `move_us` is the mean cost of one move, its pixels finished.
#include <benchmark/benchmark.h>

#include "StrokeBench.h"
#include "game/catalogue/MakeupItem.h"

namespace {

using stroke_bench::kMoves;

constexpr int kGirlCode = 101;
constexpr int kFoundationCode = 110;  // the largest painted item, and the first one a player uses

engine::Ref<MakeupItem> entryWithCode(const engine::Value& list, int code) {
    for (const engine::Value& e : list.asVector()) {
        if (e.intAt("Item Code") == code) return MakeupItem::create(e);
    }
    return nullptr;
}

void strokeOf(benchmark::State& state, float fingerStep) {
    auto rig = stroke_bench::Rig::make(state, "MakeupItemsList.plist");
    if (!rig) return;
    auto page = engine::Node::create();
    rig->scene->addChild(page);
    stroke_bench::MoveTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh girl and foundation each time, placed as the makeup scene places them.
        rig->layer->removeAllChildren();
        page->removeAllChildren();
        auto girl = entryWithCode(rig->catalogue, kGirlCode);
        auto item = entryWithCode(rig->catalogue, kFoundationCode);
        girl->addDefaultItem(rig->layer.get(), page.get());
        item->addDefaultItem(girl->getItemSprite(), page.get());
        std::vector<engine::Vec2> points =
            stroke_bench::rows(*item->getRTexture(), float(item->getMaskSize()) + 2, fingerStep);
        item->setUpApplierPrefs();
        stroke_bench::finishDrawing(*rig->context);
        state.ResumeTiming();

        for (int i = 0; i < kMoves; ++i) {
            times.time(i, *rig->context, [&] { item->applyMask(points[size_t(i)]); });
        }
        state.PauseTiming();
        item->putBackApplier();
        state.ResumeTiming();
    }
    times.report(state);
}
void BM_MakeupStroke(benchmark::State& state) {
    strokeOf(state, stroke_bench::kSlowFinger);
}
// A fast finger: each move paints the line from the last one, so it costs what that covers,
// and the cost still must not grow with the stroke.
void BM_MakeupStrokeFast(benchmark::State& state) {
    strokeOf(state, stroke_bench::kFastFinger);
}
BENCHMARK(BM_MakeupStroke)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MakeupStrokeFast)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
