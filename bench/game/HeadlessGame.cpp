/*
 * Assembles a benchmark's context and headless surface, attaching them last, so callers get a
 * joined pair or null.
 */
#include "bench/game/HeadlessGame.h"

#include "bench/common/RasteriserThreads.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"

namespace bench {

std::unique_ptr<HeadlessGame> HeadlessGame::make(benchmark::State& state, engine::Size size,
                                                 engine::Context::Config config) {
    auto game = std::make_unique<HeadlessGame>();
    config.assetRoot = GLAM_ASSET_DIR;
    game->context = std::make_unique<engine::Context>(config);
    game->context->log().setStderrLevel(engine::LogLevel::Error);
    game->context->setAudio(std::make_unique<engine::RecordingAudio>());
    // Counted after the context exists, so threads it already started stay out of the difference:
    // 5 before and 9 after gives 4.
    int threadsBefore = runningThreads();
    game->surface = engine::createHeadlessSurface(size);
    game->driverThreads = runningThreads() - threadsBefore;
    if (!game->surface) {
        // Marking the skip does not leave the benchmark function, so callers must return on null.
        state.SkipWithError("no headless GL surface");
        return nullptr;
    }
    engine::attachSurface(*game->context, *game->surface);
    return game;
}

}  // namespace bench
