// The makeup scene built cold (an empty texture cache) up to its first frame drawn, against
// what that build cannot avoid: decoding and uploading the pictures it shows. The same
// pictures (those in the cache after the build) are decoded and made textures in the same
// run; `build_over_decodes` is the build's time over theirs. With the threads the machine
// allows (its preload decodes ahead on them), and with none (the argument 0: a host without
// threads, where the build decodes every picture itself).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/game/HeadlessGame.h"
#include "engine/core/Context.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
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

// Decodes every picture and makes it a texture, as the cache does, and nothing else.
double decodeOnce(engine::Context& context, const std::vector<std::string>& paths) {
    context.renderer()->finish();
    auto start = Clock::now();
    std::vector<engine::Ref<engine::Texture>> keep;
    for (const std::string& path : paths) {
        std::string error;
        auto bytes = engine::readAssetBytes(path, &error);
        if (!bytes) continue;
        auto image = engine::decodeImage(*bytes, &error);
        if (image) keep.push_back(engine::Texture::create(*image));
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

    // The pictures the build shows: what the cache holds after one build.
    buildOnce(context);
    std::vector<std::string> paths;
    for (const auto& path : context.textures().paths()) paths.push_back(path);
    if (paths.empty()) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }

    double build = 0, made = 0, decode = 0;
    for (auto _ : state) {
        BuildTimes times = buildOnce(context);
        build += times.total;
        made += times.made;
        state.PauseTiming();
        decode += decodeOnce(context, paths);
        state.ResumeTiming();
    }
    state.counters["build_ms"] = build / double(state.iterations()) * 1e3;
    state.counters["made_ms"] = made / double(state.iterations()) * 1e3;
    state.counters["decodes_ms"] = decode / double(state.iterations()) * 1e3;
    state.counters["build_over_decodes"] = decode > 0 ? build / decode : 0;
    state.counters["pictures"] = double(paths.size());
}
BENCHMARK(BM_MakeupSceneBuild)
    ->ArgName("threads")
    ->Arg(engine::Context::kThreadsAsMachineAllows)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
