#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Context.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"

namespace bench {

// A headless engine as the runner makes it: a surfaceless GL window, deterministic saves.
struct HeadlessEngine {
    explicit HeadlessEngine(engine::Size window);
    ~HeadlessEngine();
    bool ok() const { return surface != nullptr; }
    engine::Renderer& renderer() { return *context->renderer(); }

    std::filesystem::path writableDir;
    std::unique_ptr<engine::Context> context;
    std::unique_ptr<engine::RenderSurface> surface;
};

// CPU seconds used by every thread of the process so far. GL here is a software rasteriser
// whose threads do the drawing, so this is the work a frame costs, which a busy machine
// disturbs far less than the wall-clock time.
double processCpuSeconds();
// CPU seconds used by the calling thread so far.
double threadCpuSeconds();

// Round, soft-edged, shaded art of `size` x `size`, premultiplied; `seed` varies the tint.
engine::Image roundArt(int size, int seed);

}  // namespace bench
