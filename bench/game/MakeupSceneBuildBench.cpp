// The makeup scene built cold (an empty texture cache) up to its first frame drawn, against
// what that build cannot avoid: decoding the pictures it shows on as many workers as its
// preload uses, uploading them, and drawing its first frame's visible pixels. The same
// pictures (those in the cache after the build) are decoded and made textures in the same
// run, and the first frame's visible pixels drawn as plain blended quads
// (bench/game/FillCost.h); `build_over_baseline` is the build's time over the sum. With the
// threads the machine allows (its preload decodes ahead on them), and with none (the argument
// 0: a host without threads, where the build and the baseline decode every picture on the
// calling thread).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game/FillCost.h"
#include "bench/game/HeadlessGame.h"
#include "engine/core/Context.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePreloader.h"
#include "engine/scene/Director.h"
#include "game/makeup/Makeup.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct BuildTimes {
    double made = 0;   // the scene built, its layers drawn into
    double total = 0;  // and its first frame on the screen
};

// Builds the scene, draws its first frame and waits for the pixels.
BuildTimes buildOnce(engine::Context& context) {
    context.textures().removeAll();
    context.renderer()->finish();
    auto start = Clock::now();
    auto scene = Makeup::scene();
    context.renderer()->finish();
    BuildTimes times;
    times.made = seconds(start);
    context.director().runWithScene(scene);
    context.director().step(1.0 / 60);
    context.renderer()->finish();
    times.total = seconds(start);
    return times;
}

// Decodes every picture on `workers` threads and makes each a texture on this one as it is
// ready, as the cache's preload does, and nothing else.
double decodeOnce(engine::Context& context, const std::vector<std::string>& paths, int workers) {
    context.renderer()->finish();
    auto start = Clock::now();
    std::vector<engine::Ref<engine::Texture>> keep;
    engine::TexturePreloader preloader(context.files(), paths, workers);
    for (const std::string& path : paths) {
        if (auto decoded = preloader.take(path))
            keep.push_back(engine::Texture::create(context.renderer()->device(), decoded->image,
                                                   std::move(decoded->facts)));
    }
    context.renderer()->finish();
    return seconds(start);
}

void BM_MakeupSceneBuild(benchmark::State& state) {
    ::setenv("LP_NUM_THREADS", "1", 0);
    engine::Context::Config config;
    config.workerThreads = int(state.range(0));
    auto game = bench::HeadlessGame::make(state, {1080, 1920}, config);
    if (!game) return;
    engine::Context& context = *game->context;

    // The pictures the build shows: what the cache holds after one build; and the pixels its
    // first frame shows.
    buildOnce(context);
    int64_t firstFramePixels = bench::visiblePixels(context, *context.director().runningScene());
    std::vector<std::string> paths;
    for (const auto& path : context.textures().paths()) paths.push_back(path);
    if (paths.empty()) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }

    const int workers = config.workerThreads < 0 ? engine::TexturePreloader::defaultWorkers()
                                                 : config.workerThreads;
    double build = 0, made = 0, decode = 0;
    for (auto _ : state) {
        BuildTimes times = buildOnce(context);
        build += times.total;
        made += times.made;
        state.PauseTiming();
        decode += decodeOnce(context, paths, workers);
        state.ResumeTiming();
    }
    double frames = double(state.iterations());
    double fill = bench::fillBaselineSeconds(context, firstFramePixels, 5) * frames;
    state.counters["build_ms"] = build / frames * 1e3;
    state.counters["made_ms"] = made / frames * 1e3;
    state.counters["decodes_ms"] = decode / frames * 1e3;
    state.counters["first_fill_ms"] = fill / frames * 1e3;
    state.counters["build_over_baseline"] = decode + fill > 0 ? build / (decode + fill) : 0;
    state.counters["pictures"] = double(paths.size());
    state.counters["workers"] = workers;
}
BENCHMARK(BM_MakeupSceneBuild)
    ->ArgName("threads")
    ->Arg(engine::Context::kThreadsAsMachineAllows)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
