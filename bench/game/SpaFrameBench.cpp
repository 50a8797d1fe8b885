// A frame of the spa at 1080 x 1920 on the shipped art, on each of pages 1 to 6, with the
// page's first tool held over the girl and the page's overlays half done (page 3: the side
// bar out and a fruit on the eyes). `frame_over_fill` is the frame's best time over drawing its
// visible pixels as plain blended quads in the same run (bench/game/FillCost.h),
// `frame_over_screen` over one whole screen's. The second argument is the number of
// rasteriser threads: one, and the driver's default.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/common/RasteriserThreads.h"
#include "bench/game/FillCost.h"
#include "bench/game/HeadlessGame.h"
#include "engine/files/FileSystem.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "game/services/MultiRes.h"
#include "game/spa/Spa.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
// The tool each page's frame is measured with.
constexpr int kToolOfPage[] = {0, 1, 5, 6, 7, 3, 11};
// Where the shipped bar catalogue puts the fruit basket.
constexpr int kFruitPage = 3;

void steps(engine::Context& context, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) context.director().step(kFrame);
}

void BM_SpaFrame(benchmark::State& state) {
    int page = int(state.range(0));
    bench::RasteriserThreads threads(int(state.range(1)));
    engine::Context::Config config;
    config.writableDir = fs::temp_directory_path() / "glam-bench-spa";
    fs::create_directories(config.writableDir);
    auto game = bench::HeadlessGame::make(state, {1080, 1920}, config);
    if (!game) return;
    engine::Context& context = *game->context;
    if (!context.files().exists("SpaItems.plist")) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }
    context.director().runWithScene(Spa::scene());
    steps(context, 1.4);
    auto* spa = dynamic_cast<Spa*>(context.director().runningScene()->children().front().get());
    if (!spa) {
        state.SkipWithError("no spa");
        return;
    }
    spa->showPage(page);
    spa->enableTouch();
    steps(context, 0.1);
    engine::Director& d = context.director();
    engine::Node* tool = spa->toolBar().currentPageNode()->childByTag(kToolOfPage[page]);
    if (page == kFruitPage) {
        spa->showSubItemsBar();
        spa->addFruit(2);
    } else if (tool) {
        // Held over the girl, half her face worked across.
        engine::Vec2 at = tool->convertToWorldSpace({tool->contentSize().width / 2, 0});
        context.input().queueTouchBegan(1, d.sceneToView(at));
        steps(context, kFrame);
        for (float x = 180; x <= 330; x += 6) {
            context.input().queueTouchMoved(1, d.sceneToView(MultiRes::getMultiResStretch(x, 560)));
            steps(context, kFrame);
        }
    }
    steps(context, 1.2);
    bench::measureRunningScene(state, context, game->driverThreads);
}
BENCHMARK(BM_SpaFrame)
    ->ArgNames({"page", "raster_threads"})
    ->ArgsProduct({benchmark::CreateDenseRange(1, 6, 1), {1, bench::kDriverDefault}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
