#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/Context.h"
#include "engine/render/RenderSurface.h"

namespace bench {

// What the game's scene benchmarks run on: the engine on the built asset tree, logging errors
// only, its sounds recorded rather than played, drawing to a headless surface.
struct HeadlessGame {
    std::unique_ptr<engine::Context> context;
    std::unique_ptr<engine::RenderSurface> surface;  // let go before the context
    // The threads that making the surface started: the driver's rasteriser pools.
    int driverThreads = 0;

    // A game drawing `size` pixels; `config` says all but the asset root, which is the built
    // tree. Null, with the benchmark skipped and told why, when there is no GL surface.
    static std::unique_ptr<HeadlessGame> make(benchmark::State& state, engine::Size size,
                                              engine::Context::Config config = {});
};

}  // namespace bench
