#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Context.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"

// What the painting-stroke benchmarks share: a headless 1080 x 1920 game on the built asset
// tree, a stroke over a layer, and the timing of every move of it.
namespace stroke_bench {

constexpr int kMoves = 2000;
constexpr int kCompared = 100;  // moves at each end of the stroke

// The engine, a 1080 x 1920 surface and a running scene with one layer. Null, with the
// benchmark skipped and told why, when there is no GL surface or no catalogue `catalogue`.
struct Rig {
    std::unique_ptr<engine::Context> context;
    std::unique_ptr<engine::RenderSurface> surface;
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Layer> layer;
    engine::Value catalogue;

    static std::unique_ptr<Rig> make(benchmark::State& state, const char* catalogue);
    ~Rig();
};

// A finger sampled at 60 Hz moving slowly, and fast (about 40 reference units a frame at
// 1080 x 1920): layer pixels between two moves.
constexpr float kSlowFinger = 4;
constexpr float kFastFinger = 67;

// Back and forth over the layer in rows, as a player rubs a cream in, as world points, `step`
// layer pixels apart. The stroke keeps `reach` from the edges, so that every move touches as
// many pixels and the first and last moves compare like with like.
std::vector<engine::Vec2> rows(const engine::RenderTexture& layer, float reach,
                               float step = kSlowFinger);

// Each move's fastest time over the iterations (the machine's other work only ever adds
// time, so the minimum is the move's own cost) and the total.
struct MoveTimes {
    std::vector<double> best = std::vector<double>(kMoves, 1e30);
    double total = 0;

    // Times move `i`: `move` runs, then the renderer finishes (a move is done when its
    // pixels are).
    template <class Move>
    void time(int i, engine::Context& context, Move&& move);
    // `late_over_early`: the last kCompared moves' cost over the first kCompared's;
    // `move_us`: the mean cost of one move.
    void report(benchmark::State& state) const;
};

void finishDrawing(engine::Context& context);
double secondsSince(double start);
double now();

template <class Move>
void MoveTimes::time(int i, engine::Context& context, Move&& move) {
    double start = now();
    move();
    finishDrawing(context);
    double seconds = secondsSince(start);
    total += seconds;
    if (seconds < best[size_t(i)]) best[size_t(i)] = seconds;
}

}  // namespace stroke_bench
