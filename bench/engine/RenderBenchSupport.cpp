/*
 * Sets up and tears down an engine that draws without a screen, and supplies the CPU clocks and
 * generated art the benchmarks share. The constructor leaves surface null when no headless surface
 * can be made, so ok() has to be checked before renderer() is used. The clocks give running
 * totals, of which callers take differences.
 */
#include "RenderBenchSupport.h"

#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"

namespace bench {

HeadlessEngine::HeadlessEngine(engine::Size window) {
    // The process id keeps benchmark programs running at the same time out of each other's
    // directory.
    writableDir =
        std::filesystem::temp_directory_path() / ("render-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writableDir);
    engine::Context::Config config;
    config.writableDir = writableDir;
    context = std::make_unique<engine::Context>(config);
    context->log().setStderrLevel(engine::LogLevel::Error);
    surface = engine::createHeadlessSurface(window);
    if (!surface) return;
    engine::attachSurface(*context, *surface);
    renderer().setDeterministic(true);
}

HeadlessEngine::~HeadlessEngine() {
    // Members would otherwise go in reverse order of declaration, surface first. The context goes
    // before the surface it was attached to, and the directory after both.
    context.reset();
    surface.reset();
    std::error_code ignored;
    std::filesystem::remove_all(writableDir, ignored);
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

engine::Image roundArt(int size, int seed) {
    engine::Image image{size, size, std::vector<uint8_t>(size_t(size) * size * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double u = (x + 0.5) / size - 0.5, v = (y + 0.5) / size - 0.5;
            // The distance to the rim in pixels, divided by 3, so the edge fades over three
            // pixels: 1.5 pixels inside gives 0.5 and alpha 127.
            double edge = std::clamp((0.5 - std::sqrt(u * u + v * v)) * size / 3.0, 0.0, 1.0);
            int alpha = int(edge * 255);
            // Red wraps round at 256: seed 7 at the centre gives 370, which becomes 114.
            int r = (90 + 40 * seed + int(100 * u)) & 255, g = 120 + int(100 * v),
                b = 200 - 20 * seed;
            uint8_t* p = &image.pixels[(size_t(y) * size + x) * 4];
            p[0] = uint8_t(std::clamp(r, 0, 255) * alpha / 255);
            p[1] = uint8_t(std::clamp(g, 0, 255) * alpha / 255);
            p[2] = uint8_t(std::clamp(b, 0, 255) * alpha / 255);
            p[3] = uint8_t(alpha);
        }
    }
    return image;
}

}  // namespace bench
