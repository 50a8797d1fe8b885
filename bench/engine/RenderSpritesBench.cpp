// Sprite throughput at the busiest screen size (1080 x 1920): our renderer against SDL2's own
// SDL_Renderer on its OpenGL ES 2 backend, the same sprites in the same order, in one run, on
// one rasteriser thread and on the driver's default (the second argument). `main_cpu_ms` is
// the calling thread's CPU time a frame: walking, batching, building vertices and what the
// driver does on that thread (setting up triangles, binning them), the fixed cost of a frame
// that more rasteriser threads do not take away.
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "RenderBenchSupport.h"
#include "bench/common/RasteriserThreads.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kTextureSizes[8] = {48, 64, 96, 128, 160, 192, 224, 256};

struct Placement {
    int texture;
    float x, y, scale, degrees;
};

// Mixed sizes and turns; sprites of one texture come together, as on a screen built from
// lists of items.
std::vector<Placement> layout(int count) {
    Random random(3);
    std::vector<Placement> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({i * 8 / count, float(random.range(0, kWidth)),
                       float(random.range(0, kHeight)), 0.5f + float(random.unit()),
                       float(random.range(0, 359))});
    }
    return out;
}

// Both renderers draw one frame before the timed ones: the driver compiles its shader variants
// for the state a draw first meets, on the calling thread, and each run makes a new context, so
// that once-only cost would otherwise be spread over the few frames a run times.
// `first_frame_main_ms` keeps it in sight.
double firstFrameMainCpuMs(const std::function<void()>& frame) {
    double before = bench::threadCpuSeconds();
    frame();
    return (bench::threadCpuSeconds() - before) * 1e3;
}

// The counters both renderers report; `cpu` and `mainCpu` are the process's and the calling
// thread's CPU seconds at the start of the timed frames.
void reportCpu(benchmark::State& state, double cpu, double mainCpu, int driverThreads,
               double firstFrameMs) {
    double frames = double(state.iterations());
    state.counters["all_threads_cpu_ms"] = (bench::processCpuSeconds() - cpu) * 1e3 / frames;
    state.counters["main_cpu_ms"] = (bench::threadCpuSeconds() - mainCpu) * 1e3 / frames;
    state.counters["first_frame_main_ms"] = firstFrameMs;
    state.counters["driver_threads"] = driverThreads;
}

void BM_Sprites(benchmark::State& state) {
    bench::RasteriserThreads threads(int(state.range(1)));
    int threadsBefore = bench::runningThreads();
    bench::HeadlessEngine eng({float(kWidth), float(kHeight)});
    if (!eng.ok()) return state.SkipWithError("no headless GL");
    int driverThreads = bench::runningThreads() - threadsBefore;
    std::vector<Ref<Texture>> textures;
    for (int i = 0; i < 8; ++i)
        textures.push_back(
            Texture::create(eng.renderer().device(), bench::roundArt(kTextureSizes[i], i)));
    Ref<Scene> scene = Scene::create();
    for (const Placement& p : layout(int(state.range(0)))) {
        auto sprite = Sprite::createWithTexture(textures[size_t(p.texture)]);
        sprite->setPosition(p.x, p.y);
        sprite->setScale(p.scale);
        sprite->setRotation(p.degrees);
        scene->addChild(sprite);
    }
    auto frame = [&] {
        eng.renderer().drawScene(*scene);
        eng.renderer().finish();
    };
    double firstFrameMs = firstFrameMainCpuMs(frame);
    double cpu = bench::processCpuSeconds(), mainCpu = bench::threadCpuSeconds();
    for (auto _ : state) frame();
    reportCpu(state, cpu, mainCpu, driverThreads, firstFrameMs);
    state.counters["draw_calls"] = double(eng.renderer().lastFrameDrawCalls());
}
BENCHMARK(BM_Sprites)
    ->ArgNames({"sprites", "raster_threads"})
    ->ArgsProduct({{100, 300}, {1, bench::kDriverDefault}})
    ->Repetitions(15)
    ->MinTime(0.2)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The draw calls SDL's GL backend makes, counted by the EGL shim when it could be loaded.
double sdlDrawCalls() {
    void* counter = dlopen(GLAM_GL_DRAW_COUNTER, RTLD_NOW | RTLD_NOLOAD);
    if (!counter) return -1;
    auto read = reinterpret_cast<unsigned long (*)()>(dlsym(counter, "glamCountedDrawCalls"));
    double calls = read ? double(read()) : -1;
    dlclose(counter);
    return calls;
}

struct SdlRendererRig {
    SdlRendererRig() {
        // Headless: SDL's off-screen video driver, its GLES 2 renderer, and the counting shim
        // in place of libEGL.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_VIDEO_EGL_DRIVER", GLAM_GL_DRAW_COUNTER, 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Linear filtering, as our sprites sample: the same pixels for the same work.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window =
            SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return;
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return;
        context = SDL_GL_GetCurrentContext();
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                   kWidth, kHeight);
        for (int i = 0; i < 8; ++i) {
            Image art = bench::roundArt(kTextureSizes[i], i);
            // SDL blends straight alpha; undo the premultiplication so both draw the same.
            for (size_t p = 0; p < art.pixels.size(); p += 4) {
                uint8_t a = art.pixels[p + 3];
                for (int c = 0; c < 3 && a; ++c)
                    art.pixels[p + c] = uint8_t(std::min(255, art.pixels[p + c] * 255 / a));
            }
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                               SDL_TEXTUREACCESS_STATIC, art.width, art.height);
            SDL_UpdateTexture(t, nullptr, art.pixels.data(), art.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures.push_back(t);
        }
    }
    ~SdlRendererRig() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        if (target) SDL_DestroyTexture(target);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool ok() const { return target != nullptr; }
    // SDL only re-binds its context when it thinks another is current; ours may be.
    void makeCurrent() {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Texture* target = nullptr;
    std::vector<SDL_Texture*> textures;
};

void BM_SpritesSdlRenderer(benchmark::State& state) {
    bench::RasteriserThreads threads(int(state.range(1)));
    int threadsBefore = bench::runningThreads();
    SdlRendererRig sdl;
    if (!sdl.ok()) return state.SkipWithError(SDL_GetError());
    int driverThreads = bench::runningThreads() - threadsBefore;
    sdl.makeCurrent();
    std::vector<Placement> placements = layout(int(state.range(0)));
    auto frame = [&] {
        SDL_SetRenderTarget(sdl.renderer, sdl.target);
        SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(sdl.renderer);
        for (const Placement& p : placements) {
            float size = float(kTextureSizes[p.texture]) * p.scale;
            SDL_FRect dst{p.x - size / 2, float(kHeight) - p.y - size / 2, size, size};
            SDL_RenderCopyExF(sdl.renderer, sdl.textures[size_t(p.texture)], nullptr, &dst,
                              p.degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl.renderer);
        glFinish();
    };
    double firstFrameMs = firstFrameMainCpuMs(frame);
    double before = sdlDrawCalls();
    double cpu = bench::processCpuSeconds(), mainCpu = bench::threadCpuSeconds();
    for (auto _ : state) frame();
    reportCpu(state, cpu, mainCpu, driverThreads, firstFrameMs);
    double after = sdlDrawCalls();
    state.counters["draw_calls"] = before < 0 ? -1 : (after - before) / double(state.iterations());
}
BENCHMARK(BM_SpritesSdlRenderer)
    ->ArgNames({"sprites", "raster_threads"})
    ->ArgsProduct({{100, 300}, {1, bench::kDriverDefault}})
    ->Repetitions(15)
    ->MinTime(0.2)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
