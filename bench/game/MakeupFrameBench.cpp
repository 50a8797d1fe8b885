// A frame of the makeup scene at 1080 x 1920 on its busiest page (foundation: tool, bottle,
// shadow and eraser), with the side bar in and its table full, the tool held over the girl
// with its emitter running and every painted item painted, against the fill cost of the
// pixels that frame shows (bench/game/FillCost.h), in the same run. `frame_over_fill` is the
// frame's best time over the baseline's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>

#include "bench/game/FillCost.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/makeup/Makeup.h"

namespace {

constexpr int kBusiestPage = 3;
constexpr int kFoundation = 110;

void paintAll(MakeupItem& item) {
    engine::RenderTexture* layer = item.getRTexture();
    float step = float(std::max(6, item.getMaskSize()));
    item.setUpApplierPrefs();
    for (float y = step / 2; y < float(layer->pixelHeight()); y += step) {
        for (float x = step / 2; x < float(layer->pixelWidth()); x += step)
            item.applyMask(layer->sprite().convertToWorldSpace({x, y}));
    }
    item.putBackApplier();
}

// The scene as a player leaves it mid-stroke on the busiest page.
Makeup* busiestFrame(engine::Context& context) {
    engine::Director& director = context.director();
    director.runWithScene(Makeup::scene());
    for (int i = 0; i < 90; ++i) director.step(1.0 / 60);  // past the intro
    auto* makeup = dynamic_cast<Makeup*>(director.runningScene()->children().front().get());
    if (!makeup) return nullptr;
    for (const auto& entry : makeup->getItems()) {
        auto* item = dynamic_cast<MakeupItem*>(entry.get());
        if (item && item->getMaskable() && item->getRTexture()) paintAll(*item);
    }
    makeup->showPage(kBusiestPage);
    makeup->showSubItems(kFoundation);
    for (int i = 0; i < 40; ++i) director.step(1.0 / 60);  // the side bar slides in
    auto* foundation = dynamic_cast<MakeupItem*>(makeup->getItemNode(kFoundation));
    if (!foundation || !foundation->getRTexture()) return nullptr;
    foundation->setUpApplierPrefs();
    engine::Vec2 face = foundation->getRTexture()->sprite().convertToWorldSpace(
        {float(foundation->getRTexture()->pixelWidth()) / 2,
         float(foundation->getRTexture()->pixelHeight()) / 2});
    foundation->applyMask(face);
    for (int i = 0; i < 30; ++i) director.step(1.0 / 60);  // the emitter fills up
    return makeup;
}

void BM_MakeupFrame(benchmark::State& state) {
    ::setenv("LP_NUM_THREADS", "1", 0);
    engine::Context::Config config;
    config.assetRoot = GLAM_ASSET_DIR;
    engine::Context context(config);
    context.log().setStderrLevel(engine::LogLevel::Error);
    context.setAudio(std::make_unique<engine::RecordingAudio>());
    auto surface = engine::createHeadlessSurface({1080, 1920});
    if (!surface) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    engine::attachSurface(context, *surface);
    Makeup* makeup = busiestFrame(context);
    if (!makeup) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }
    engine::Director& director = context.director();
    engine::Renderer& renderer = *context.renderer();
    int64_t pixels = bench::visiblePixels(context, *director.runningScene());

    double best = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        renderer.finish();
        auto start = std::chrono::steady_clock::now();
        director.step(1.0 / 60);
        renderer.finish();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    double fill = bench::fillBaselineSeconds(context, pixels, 10);
    state.counters["frame_ms"] = best * 1e3;
    state.counters["fill_ms"] = fill * 1e3;
    state.counters["frame_over_fill"] = fill > 0 ? best / fill : 0;
    state.counters["visible_screens"] = double(pixels) / (1080.0 * 1920.0);
}
BENCHMARK(BM_MakeupFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
