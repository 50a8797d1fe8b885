/*
 * Gives each rendering test an engine context attached to a headless surface, with a temporary
 * folder of its own, plus helpers that build and sample pictures. The constructor makes the
 * folder, the context and the surface, then attaches them before it touches the renderer. The
 * picture helpers share one layout: four bytes a pixel, rows packed without padding.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/scene/Director.h"
#include "tests/support/ColorNear.h"

namespace engine::test {

RenderFixture::RenderFixture(Size window, int workerThreads) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two runs of the suite side by side (two builds' test runs on one
    // machine) out of each other's folders.
    std::string leaf =
        "render-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name();
    std::replace(leaf.begin(), leaf.end(), '/', '-');  // parameterised tests' names hold '/'
    writableDir_ = std::filesystem::temp_directory_path() / leaf;
    // A process id can come round again, so a folder left under the same name is emptied first.
    std::filesystem::remove_all(writableDir_);
    std::filesystem::create_directories(writableDir_);
    Context::Config config;
    config.assetRoot = writableDir_;
    config.writableDir = writableDir_;
    config.workerThreads = workerThreads;
    context_ = std::make_unique<Context>(config);
    context_->log().setStderrLevel(LogLevel::Error);
    // Tests read these records back with recordsOfKind().
    context_->events().setKeepInMemory(true);
    surface_ = createHeadlessSurface(window);
    if (!surface_) throw std::runtime_error("no headless GL surface");
    attachSurface(*context_, *surface_);
    renderer().setDeterministic(true);
}

RenderFixture::~RenderFixture() {
    // Members would otherwise go in reverse order, surface first; the context must go while its
    // attached surface still exists.
    context_.reset();
    surface_.reset();
    // The overload taking an error code doesn't throw, which would end the process from a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(writableDir_, ignored);
}

void RenderFixture::step() {
    context_->director().step(1.0 / 60.0);
}

Image solidImage(int width, int height, Color4B c) {
    Image image{width, height, {}};
    image.pixels.reserve(size_t(width) * size_t(height) * 4);
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    }
    return image;
}

Image asymmetricImage(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Halves round down: at width 5, columns 0 and 1 are left, 2 to 4 right.
            bool left = x < width / 2, top = y < height / 2;
            Color4B c = top ? (left ? Color4B{255, 0, 0, 255} : Color4B{0, 255, 0, 255})
                            : (left ? Color4B{0, 0, 255, 255} : Color4B{255, 255, 255, 255});
            if (x == 0 && y == 0) c = {0, 0, 0, 255};
            uint8_t* p = &image.pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return image;
}

Color4B pixelAt(const Image& image, int x, int yFromTop) {
    // Nothing checks the range, so the pixel must lie inside the image. At width 64, (4, 2) starts
    // at byte (2 * 64 + 4) * 4 = 528.
    const uint8_t* p = &image.pixels[(size_t(yFromTop) * size_t(image.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(Color4B a, Color4B e, int tolerance) {
    return glamtest::colorNear(a, e, tolerance);
}

}  // namespace engine::test
