// Fifty round trips makeup -> spa -> makeup by the next button, as a player makes them: each
// cross-fade stepped frame by frame and presented, a foam stroke on every spa visit. What is
// still held after the 50th trip over after the 1st says whether leaving a scene gives back
// what it took: resident memory, the texture cache's bytes and the live textures (render
// textures included) as the engine counts them; each ratio should be at most 1.05.
//
// Resident memory is read after malloc_trim: memory freed by the scenes that left but kept in
// the allocator's free lists moves the raw figure by 10 % from one trip to the next whatever
// the game holds (it is reported too, as rss_untrimmed), and a leak is memory in use. The
// heap in use (mallinfo2) is reported beside it. At 360 x 640: every cross-fade draws both
// scenes whole into screen-sized textures and the run is about 17,000 frames.
//
// llvmpipe runs one rasteriser thread here, as in the other game benchmarks (LP_NUM_THREADS
// overrides it). The headless surface does not wait for a frame to be drawn, and the driver
// queues frames in a pool of scenes that only grows; an idle scene keeps the memory and the
// texture references of the frame it last drew until the driver takes it again. With a pool
// of threads, how far the pool has grown by a given trip is a matter of timing: the same code
// measured 1.00 in some runs and 1.5 to 2.1 in others, all of it driver memory (the game's
// textures, nodes and cache bytes did not change). One thread keeps the queue full from the
// first trip, so the figure says what the game holds.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "bench/game/HeadlessGame.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/flow/Screens.h"
#include "game/makeup/Makeup.h"
#include "game/menu/SettingsButton.h"
#include "game/services/MultiRes.h"
#include "game/spa/Spa.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCycles = 50;
constexpr int kFoam = 1;
// Longer than any wait the run makes (a fade, the bar's first slide, a flight home).
constexpr int kPatienceFrames = 240;

struct Held {
    double rssBytes = 0;
    double rssUntrimmedBytes = 0;
    double heapInUseBytes = 0;
    double cacheBytes = 0;
    double liveTextures = 0;
    double liveNodes = 0;
};

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE));
}

class Cycles {
public:
    Cycles(engine::Context& context, engine::RenderSurface& surface)
        : context_(context), surface_(surface) {}

    void frame() {
        context_.director().step(kFrame);
        surface_.present();
    }

    // Frames until `done` holds; false if it never does.
    template <class Done>
    bool frameUntil(Done&& done) {
        for (int i = 0; i < kPatienceFrames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    template <class Layer>
    Layer* screen() const {
        engine::Scene* scene = context_.director().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->children().front().get());
    }

    // Presses the next button of the layer on screen and steps the fade to `Next`.
    template <class Next, class Layer>
    Next* pressNext(Layer& layer) {
        auto* settings = dynamic_cast<SettingsButton*>(layer.childByName("SettingsButton"));
        if (!settings || !settings->pressNextButton()) return nullptr;
        frameUntil([this] { return screen<Next>() != nullptr; });
        return screen<Next>();
    }

    // The foam picked from page 1 and drawn across the girl's face, then the flight home. It
    // is pressed until it comes up, as a player would: the spa takes touches once its first
    // slide has brought the page in.
    bool foamStroke(Spa& spa) {
        engine::Director& d = context_.director();
        engine::Vec2 at;
        bool picked = frameUntil([&] {
            engine::Node* page = spa.toolBar().currentPageNode();
            engine::Node* foam = page ? page->childByTag(kFoam) : nullptr;
            if (!foam) return false;
            at = foam->convertToWorldSpace({foam->contentSize().width / 2, 0});
            context_.input().queueTouchBegan(1, d.sceneToView(at));
            frame();
            if (spa.getHeldTool() == foam) return true;
            context_.input().queueTouchCancelled(1, d.sceneToView(at));
            return false;
        });
        if (!picked) return false;
        engine::Vec2 last = at;
        for (float x = 180; x <= 330; x += 6) {
            last = MultiRes::getMultiResStretch(x, 560);
            context_.input().queueTouchMoved(1, d.sceneToView(last));
            frame();
        }
        context_.input().queueTouchEnded(1, d.sceneToView(last));
        frame();
        // Home again: the spa lets go of the foam and takes touches in the same step.
        return frameUntil([&] { return !spa.getHeldTool(); });
    }

    // Makeup to the spa, a stroke there, and back to a new makeup scene, settled.
    bool roundTrip() {
        Makeup* makeup = screen<Makeup>();
        Spa* spa = makeup ? pressNext<Spa>(*makeup) : nullptr;
        if (!spa || !foamStroke(*spa)) return false;
        makeup = pressNext<Makeup>(*spa);
        if (!makeup) return false;
        for (int i = 0; i < 30; ++i) frame();  // past the fade's last frames
        return true;
    }

    Held held() const {
        Held h;
        h.rssUntrimmedBytes = residentBytes();
        ::malloc_trim(0);
        h.rssBytes = residentBytes();
        struct mallinfo2 heap = ::mallinfo2();
        h.heapInUseBytes = double(heap.uordblks + heap.hblkhd);
        h.cacheBytes = double(context_.textures().bytes());
        h.liveTextures = double(context_.liveTextures());
        h.liveNodes = double(context_.liveNodes());
        return h;
    }

private:
    engine::Context& context_;
    engine::RenderSurface& surface_;
};

void BM_SpaMakeupCycles(benchmark::State& state) {
    ::setenv("LP_NUM_THREADS", "1", 0);
    auto game = bench::HeadlessGame::make(state, {360, 640});
    if (!game) return;
    engine::Context& context = *game->context;
    Cycles cycles(context, *game->surface);
    context.director().runWithScene(screens::makeupScene());
    if (!cycles.frameUntil([&] { return cycles.screen<Makeup>() != nullptr; })) {
        state.SkipWithError("no makeup scene (build the assets target)");
        return;
    }
    Held first, last;
    for (auto _ : state) {
        for (int i = 1; i <= kCycles; ++i) {
            if (!cycles.roundTrip()) {
                state.SkipWithError("a round trip did not reach its scene");
                return;
            }
            if (i == 1) first = cycles.held();
        }
        last = cycles.held();
    }
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    state.counters["rss_1_mb"] = first.rssBytes / 1e6;
    state.counters["rss_50_mb"] = last.rssBytes / 1e6;
    state.counters["rss_50_over_1"] = ratio(last.rssBytes, first.rssBytes);
    state.counters["rss_untrimmed_50_over_1"] =
        ratio(last.rssUntrimmedBytes, first.rssUntrimmedBytes);
    state.counters["heap_in_use_50_over_1"] = ratio(last.heapInUseBytes, first.heapInUseBytes);
    state.counters["cache_1_mb"] = first.cacheBytes / 1e6;
    state.counters["cache_bytes_50_over_1"] = ratio(last.cacheBytes, first.cacheBytes);
    state.counters["live_textures_1"] = first.liveTextures;
    state.counters["live_textures_50"] = last.liveTextures;
    state.counters["live_textures_50_over_1"] = ratio(last.liveTextures, first.liveTextures);
    state.counters["live_nodes_1"] = first.liveNodes;
    state.counters["live_nodes_50"] = last.liveNodes;
}
BENCHMARK(BM_SpaMakeupCycles)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
