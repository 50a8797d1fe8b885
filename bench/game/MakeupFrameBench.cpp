// A frame of the makeup scene at 1080 x 1920 on its busiest page (foundation: tool, bottle,
// shadow and eraser), with the side bar in and its table full, the tool held over the girl
// with its emitter running and every painted item painted, against the fill cost of the
// pixels that frame shows and of one whole screen (bench/game/FillCost.h), in the same run.
// `frame_over_fill` and `frame_over_screen` are the frame's best time over those baselines'.
// The argument is the number of rasteriser threads: one, and the driver's default.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/common/RasteriserThreads.h"
#include "bench/game/FillCost.h"
#include "bench/game/HeadlessGame.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "game/makeup/Makeup.h"

namespace {

constexpr int kBusiestPage = 3;
constexpr int kFoundation = 110;

void paintAll(MakeupItem& item) {
    engine::RenderTexture* layer = item.getRTexture();
    float step = float(std::max(6, item.getMaskSize()));
    item.setUpApplierPrefs();
    for (float y = step / 2; y < float(layer->pixelHeight()); y += step) {
        for (float x = step / 2; x < float(layer->pixelWidth()); x += step)
            item.applyMask(layer->sprite().convertToWorldSpace({x, y}));
    }
    item.putBackApplier();
}

// The scene as a player leaves it mid-stroke on the busiest page.
Makeup* busiestFrame(engine::Context& context) {
    engine::Director& director = context.director();
    director.runWithScene(Makeup::scene());
    for (int i = 0; i < 90; ++i) director.step(1.0 / 60);  // past the intro
    auto* makeup = dynamic_cast<Makeup*>(director.runningScene()->children().front().get());
    if (!makeup) return nullptr;
    // A painted item's tool stands on its bar page, tagged with the item's code. They are
    // found first: painting puts the tool's particles on its page.
    std::vector<MakeupItem*> painted;
    ui::PagedToolBar& bar = makeup->toolBar();
    for (int page = 1; page <= bar.pageCount(); ++page) {
        for (const auto& tool : bar.page(page)->children()) {
            auto* item = dynamic_cast<MakeupItem*>(makeup->getItemNode(tool->tag()));
            if (item && item->getApplier() == tool.get() && item->getMaskable() &&
                item->getRTexture())
                painted.push_back(item);
        }
    }
    for (MakeupItem* item : painted) paintAll(*item);
    makeup->showPage(kBusiestPage);
    makeup->showSubItems(kFoundation);
    for (int i = 0; i < 40; ++i) director.step(1.0 / 60);  // the side bar slides in
    auto* foundation = dynamic_cast<MakeupItem*>(makeup->getItemNode(kFoundation));
    if (!foundation || !foundation->getRTexture()) return nullptr;
    foundation->setUpApplierPrefs();
    engine::Vec2 face = foundation->getRTexture()->sprite().convertToWorldSpace(
        {float(foundation->getRTexture()->pixelWidth()) / 2,
         float(foundation->getRTexture()->pixelHeight()) / 2});
    foundation->applyMask(face);
    for (int i = 0; i < 30; ++i) director.step(1.0 / 60);  // the emitter fills up
    return makeup;
}

void BM_MakeupFrame(benchmark::State& state) {
    bench::RasteriserThreads threads(int(state.range(0)));
    auto game = bench::HeadlessGame::make(state, {1080, 1920});
    if (!game) return;
    engine::Context& context = *game->context;
    if (!busiestFrame(context)) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }
    bench::measureRunningScene(state, context, game->driverThreads);
}
BENCHMARK(BM_MakeupFrame)
    ->ArgName("raster_threads")
    ->Arg(1)
    ->Arg(bench::kDriverDefault)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
