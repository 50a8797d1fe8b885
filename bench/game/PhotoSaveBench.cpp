// The photo of the dressed girl on a 1080 x 1920 screen, as the final screen's camera takes it.
//
// - `save_over_encode`: the save's own work (read the pixels back, encode, write the file to
//   a memory-backed folder) over TurboJPEG encoding the same strips of the same pixels on as
//   many threads as the save encodes on. The encoder is the cost that cannot go away, so this
//   stays near 1.
// - `press_over_capture`: the press's time on the main thread over drawing the framed scene
//   into a texture and reading it back, the least a press can do: with the settings layer
//   hidden and the frame stretched and placed as the press does. Near 1 means the encode and
//   the write never hold up a frame.
// - `save_..._ms`: the fastest save's steps (SaveQueue::Timeline), times since its ask: when
//   its top strip's thread took it, the first strip's and the last strip's first rows came, every
//   row was in, the last strip was encoded; the longest strip's encode from its first rows; what
//   the file takes after the last strip (its write, the sync and rename); and around the save, the
//   call's time before the ask and after the file was in place (the completion's hand-over).
// - `..._page_faults`: the process's page faults (every thread's: the save's writer and
//   helpers, the rasteriser) during the fastest capture, save, bare encode, read-back, press
//   and delivery: fresh memory written for the first time, a few microseconds a 4 KB page
//   here. A photo's 8 MB on fresh pages is about 2,000.
// - `delivery_ms`: the frame after the press, which delivers the save. With threads it only
//   hands the finished file over; with none (the argument 0, a host without threads) it
//   encodes and writes the photo itself, and this is what that frame costs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "bench/common/HelperThreads.h"
#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/files/Plist.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/JpegStrips.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/SaveQueue.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/DressingItem.h"
#include "game/catalogue/MakeupItem.h"
#include "game/menu/PhotoCapture.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr engine::Size kScreen{1080, 1920};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The final screen reduced to what the photo shows: the girl with her looks and her dress.
class DressedGirl : public engine::Layer, public PhotoSubject {
public:
    DressedGirl() : engine::Layer(MultiRes::windowSize()) {}
    bool build(engine::Context& context) {
        auto makeup = engine::readPlist(context.files(), "MakeupItemsList.plist");
        auto dressing = engine::readPlist(context.files(), "DressingItemsList.plist");
        if (!makeup || !makeup->isVector() || !dressing || !dressing->isVector()) return false;
        auto dressingLayer = engine::Layer::create(MultiRes::windowSize());
        addChild(dressingLayer, 11);
        for (const engine::Value& e : makeup->asVector()) {
            auto item = MakeupItem::create(e);
            item->addDefaultItem(parentFor(item->getParentCode(), this), nullptr);
            items.push_back(item);
        }
        for (const engine::Value& e : dressing->asVector()) {
            auto item = DressingItem::create(e);
            item->addDefaultItem(parentFor(item->getParentCode(), dressingLayer.get()), nullptr,
                                 dressingLayer.get());
            item->applySubItem(3, false);
            dressed.push_back(item);
        }
        return true;
    }

    engine::Node* photoLayer() override { return this; }
    void hideForPhoto() override {}
    void restoreAfterPhoto(bool) override {}
    bool showsFinalScreen() const override { return false; }

private:
    engine::Node* parentFor(int code, engine::Node* otherwise) {
        for (const auto& item : items) {
            if (item->getItemCode() == code && item->getItemSprite()) return item->getItemSprite();
        }
        return otherwise;
    }

    std::vector<engine::Ref<MakeupItem>> items;
    std::vector<engine::Ref<DressingItem>> dressed;
};

// TurboJPEG on the strips a save cuts the picture into, one strip a thread, on threads kept
// asleep between pictures as the save's are.
class StripEncoder {
public:
    StripEncoder(int threads, int width, int height)
        : plan_(engine::planJpegStrips(width, height, threads)), helpers_(plan_.strips - 1) {
        for (int i = 0; i < plan_.strips; ++i) compressors_.push_back(tjInitCompress());
    }
    ~StripEncoder() {
        for (tjhandle c : compressors_) tjDestroy(c);
    }
    StripEncoder(const StripEncoder&) = delete;
    StripEncoder& operator=(const StripEncoder&) = delete;
    int strips() const { return plan_.strips; }

    // Seconds to encode every strip of `image` (quality 90, 2x2 chroma).
    double encode(const engine::Image& image) {
        std::vector<std::function<void()>> tasks;
        for (int i = 0; i < plan_.strips; ++i) {
            tasks.push_back([this, &image, i] {
                int top = i * plan_.stripRows;
                int rows = std::min(plan_.stripRows, image.height - top);
                const uint8_t* first = &image.pixels[size_t(top) * size_t(image.width) * 4];
                unsigned char* buffer = nullptr;
                unsigned long size = 0;
                tjCompress2(compressors_[size_t(i)], first, image.width, image.width * 4, rows,
                            TJPF_RGBX, &buffer, &size, TJSAMP_420, 90, 0);
                tjFree(buffer);
            });
        }
        auto start = Clock::now();
        helpers_.run(tasks);
        return secondsSince(start);
    }

private:
    engine::JpegStripPlan plan_;
    bench::HelperThreads helpers_;
    std::vector<tjhandle> compressors_;
};

// Where the save's time goes: the steps overlap, so they are read as times since the ask
// (saveToJpeg called), the file's own cost as what follows the last strip's encode, and what
// the call adds around the save as the time before the ask and after the file is in place.
struct SaveSteps {
    double beforeAsk = 0, wake = 0, firstRows = 0, lastStripStarts = 0, rowsIn = 0,
           longestStrip = 0, encoded = 0, file = 0, afterFile = 0;

    static SaveSteps of(const engine::SaveQueue::Timeline& t, Clock::time_point start,
                        Clock::time_point end) {
        auto ms = [](auto from, auto to) {
            return std::chrono::duration<double>(to - from).count() * 1e3;
        };
        SaveSteps s;
        s.beforeAsk = ms(start, t.asked);
        s.wake = ms(t.asked, t.taken);
        s.firstRows = std::numeric_limits<double>::infinity();
        auto lastEncoded = t.asked;
        for (const auto& strip : t.strips) {
            s.firstRows = std::min(s.firstRows, ms(t.asked, strip.firstRows));
            s.lastStripStarts = std::max(s.lastStripStarts, ms(t.asked, strip.firstRows));
            s.rowsIn = std::max(s.rowsIn, ms(t.asked, strip.lastRows));
            s.longestStrip = std::max(s.longestStrip, ms(strip.firstRows, strip.encoded));
            lastEncoded = std::max(lastEncoded, strip.encoded);
        }
        s.encoded = ms(t.asked, lastEncoded);
        s.file = ms(lastEncoded, t.written);
        s.afterFile = ms(t.written, end);
        return s;
    }
    void report(benchmark::State& state) const {
        state.counters["save_before_ask_ms"] = beforeAsk;
        state.counters["save_wake_ms"] = wake;
        state.counters["save_first_rows_ms"] = firstRows;
        state.counters["save_last_strip_starts_ms"] = lastStripStarts;
        state.counters["save_rows_in_ms"] = rowsIn;
        state.counters["save_longest_strip_ms"] = longestStrip;
        state.counters["save_encoded_ms"] = encoded;
        state.counters["save_file_ms"] = file;
        state.counters["save_after_file_ms"] = afterFile;
    }
};

// Page faults of the whole process so far: fresh memory costs one a page when first written,
// on whichever thread writes it.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The fastest of a step's repetitions, and the page faults it took.
struct Fastest {
    double seconds = std::numeric_limits<double>::infinity();
    long faults = 0;
    // Times `step`; true when it was the fastest so far.
    template <typename Step>
    bool time(Step&& step) {
        const long before = minorFaults();
        const auto start = Clock::now();
        step();
        const double took = secondsSince(start);
        if (took >= seconds) return false;
        seconds = took;
        faults = minorFaults() - before;
        return true;
    }
};

void BM_PhotoSave(benchmark::State& state) {
    ::setenv("LP_NUM_THREADS", "1", 0);  // see BM_MakeupStroke
    fs::path folder = fs::path("/dev/shm") / ("glam-photo-bench-" + std::to_string(::getpid()));
    if (!fs::is_directory("/dev/shm")) folder = fs::temp_directory_path() / folder.filename();
    engine::Context::Config config;
    config.assetRoot = GLAM_ASSET_DIR;
    config.writableDir = folder;
    config.workerThreads = int(state.range(0));
    fs::create_directories(folder);
    engine::Context context(config);
    context.log().setStderrLevel(engine::LogLevel::Error);
    auto surface = engine::createHeadlessSurface(kScreen);
    if (!surface) {
        state.SkipWithError("no headless GL surface");
        return;
    }
    engine::attachSurface(context, *surface);
    context.director().setWindowSize(kScreen);
    engine::Renderer& renderer = *context.renderer();
    renderer.setDeterministic(true);

    auto scene = engine::Scene::create();
    auto girl = engine::makeRef<DressedGirl>();
    scene->addChild(girl);
    if (!girl->build(context)) {
        state.SkipWithError("no built asset tree (build the assets target)");
        return;
    }
    auto settings = engine::Layer::create(MultiRes::windowSize());
    girl->addChild(settings, 20);
    StripEncoder strips(renderer.saves().encodeThreads(), int(kScreen.width), int(kScreen.height));
    PhotoControls controls;
    controls.settingsLayer = settings.get();
    auto capture = PhotoCapture::create(controls);
    capture->setSubject(girl.get());
    context.director().runWithScene(scene);
    context.director().step(1.0 / 60.0);

    // The fastest of each over the iterations: other work on the machine only adds time.
    Fastest captured, save, encode, readBack, press, delivery;
    SaveSteps fastestSave;  // of the fastest save
    for (auto _ : state) {
        // Everything the capture, the save and the bare encode make is gone before the press,
        // as in the game: a press made beside a live 8 MB texture and two 8 MB pictures finds
        // no freed memory to reuse and pays a page fault for every page of its own.
        {
            // The least a press can do: draw the framed scene into a texture and read it back,
            // with what the press hides hidden and the frame where the press puts it.
            renderer.finish();  // the last frame's drawing is not the capture's
            engine::Ref<engine::Sprite> frame;
            engine::Ref<engine::RenderTexture> picture;
            engine::Image pixels;
            captured.time([&] {
                settings->setVisible(false);
                frame = Art::sprite("Makeup/frame.png");
                MultiRes::doMultiResStretch(frame.get());
                frame->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
                girl->addChild(frame, 20);
                picture = Art::renderTexture(int(kScreen.width), int(kScreen.height));
                picture->begin();
                picture->drawNode(*scene);
                picture->end();
                pixels = picture->readPixels();
                frame->removeFromParent();
                settings->setVisible(true);
            });

            // The save alone, from its read-back to the file, against the bare encoder.
            renderer.finish();
            Clock::time_point start, end;
            if (save.time([&] {
                    start = Clock::now();
                    picture->saveToJpeg(context.files(), "bench.jpg", nullptr);
                    renderer.saves().complete(true);
                    end = Clock::now();
                }))
                fastestSave = SaveSteps::of(renderer.saves().lastTimeline(), start, end);
            encode.time([&] { strips.encode(pixels); });
            // The read-back alone, upright (the save itself keeps GL's row order).
            renderer.finish();
            engine::Image again;
            readBack.time([&] { again = picture->readPixels(); });
        }

        // The press as the player makes it; its save completes in the next frame.
        renderer.finish();
        press.time([&] { capture->cameraButtonClicked(); });
        delivery.time([&] {
            context.director().step(1.0 / 60.0);
            renderer.finish();
        });
    }
    state.counters["press_ms"] = press.seconds * 1e3;
    state.counters["capture_ms"] = captured.seconds * 1e3;
    state.counters["save_ms"] = save.seconds * 1e3;
    state.counters["encode_ms"] = encode.seconds * 1e3;
    state.counters["readback_ms"] = readBack.seconds * 1e3;
    state.counters["save_over_encode"] = save.seconds / encode.seconds;
    state.counters["press_over_capture"] = press.seconds / captured.seconds;
    state.counters["delivery_ms"] = delivery.seconds * 1e3;
    state.counters["strips"] = strips.strips();
    fastestSave.report(state);
    for (const auto& [name, step] : {std::pair{"capture", &captured},
                                     {"save", &save},
                                     {"encode", &encode},
                                     {"readback", &readBack},
                                     {"press", &press},
                                     {"delivery", &delivery}})
        state.counters[std::string(name) + "_page_faults"] = double(step->faults);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
// With the threads the machine allows, and with none.
BENCHMARK(BM_PhotoSave)
    ->ArgName("threads")
    ->Arg(engine::Context::kThreadsAsMachineAllows)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->UseRealTime();

}  // namespace
