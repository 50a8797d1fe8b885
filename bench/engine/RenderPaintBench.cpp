// Painting and saving: one painting move as the stroke grows (must stay flat), and the photo
// save of a full portrait render texture.
#include <benchmark/benchmark.h>

#include "RenderBenchSupport.h"
#include "engine/base/Random.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SaveQueue.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// A move of a stroke that already holds N dots: add a dot of radius 30, clear the 512 x 512
// mask, draw the dots, then the 512 x 512 picture stencilled by them.
void BM_PaintMove(benchmark::State& state) {
    bench::HeadlessEngine eng({64, 64});
    if (!eng.ok()) return state.SkipWithError("no headless GL");
    Random random(11);
    auto canvas = RenderTexture::create(eng.renderer().device(), 512, 512);
    auto dots = DotNode::create();
    auto spot = [&] { return Vec2(float(random.range(0, 512)), float(random.range(0, 512))); };
    for (int64_t i = 0; i < state.range(0); ++i) dots->addDot(spot(), 30);
    auto picture = Sprite::createWithTexture(
        Texture::create(eng.renderer().device(), bench::roundArt(512, 1)));
    picture->setAnchorPoint({0, 0});
    picture->setBlendFunc(BlendFunc::stencil());
    auto move = [&] {
        dots->addDot(spot(), 30);
        canvas->beginWithClear({0, 0, 0, 0});
        canvas->drawNode(*dots);
        canvas->drawNode(*picture);
        canvas->end();
        eng.renderer().finish();
    };
    move();  // the stroke so far is drawn once, as it was while it was painted
    uint64_t calls = eng.renderer().drawCalls();
    double cpu = bench::processCpuSeconds();
    for (auto _ : state) move();
    state.counters["all_threads_cpu_ms"] =
        (bench::processCpuSeconds() - cpu) * 1e3 / double(state.iterations());
    state.counters["draw_calls"] =
        benchmark::Counter(double(eng.renderer().drawCalls() - calls) / double(state.iterations()));
}
// A fixed number of moves, so that the stroke holds N to N + 60 dots while it is measured;
// many short repetitions, so that the median shrugs off a busy machine.
BENCHMARK(BM_PaintMove)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(60)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Saving a full portrait screen: read-back, JPEG encode (quality 90) and write.
void BM_JpegSave(benchmark::State& state) {
    bench::HeadlessEngine eng({64, 64});
    if (!eng.ok()) return state.SkipWithError("no headless GL");
    auto photo = RenderTexture::create(eng.renderer().device(), 1080, 1920);
    auto art = Sprite::createWithTexture(
        Texture::create(eng.renderer().device(), bench::roundArt(1024, 2)));
    art->setPosition(540, 960);
    art->setScale(1.8f);
    photo->beginWithClear({0.9f, 0.8f, 0.7f, 1});
    photo->drawNode(*art);
    photo->end();
    bool ok = true;
    for (auto _ : state) {
        photo->saveToJpeg(eng.context->files(), "photo.jpg",
                          [&](bool success) { ok = ok && success; });
        eng.renderer().completeSaves();  // deterministic: joins the writer
    }
    if (!ok) state.SkipWithError("a save failed");
}
BENCHMARK(BM_JpegSave)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
