#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine::test {

// A headless engine drawing into a small window, deterministic like the headless runner.
class RenderFixture : public ::testing::Test {
protected:
    // `workerThreads` as the context's configuration has it (0: no threads).
    explicit RenderFixture(Size window = {64, 64},
                           int workerThreads = Context::kThreadsAsMachineAllows);
    ~RenderFixture() override;

    Renderer& renderer() { return *context_->renderer(); }
    // Where textures and render textures of the test are made.
    std::shared_ptr<GlDevice> device() { return renderer().device(); }
    Context& context() { return *context_; }
    const std::filesystem::path& writableDir() const { return writableDir_; }

    // Runs one frame of the director (saves complete, the running scene is drawn).
    void step();

    std::filesystem::path writableDir_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<RenderSurface> surface_;
};

// A picture of `width` x `height` filled with one colour (premultiplied bytes).
Image solidImage(int width, int height, Color4B color);
// A picture no flip or turn maps onto itself: red top-left quadrant, green top-right, blue
// bottom-left, white bottom-right, and a black pixel in the top-left corner.
Image asymmetricImage(int width, int height);

Color4B pixelAt(const Image& image, int x, int yFromTop);
// Whether every channel is within `tolerance` of `expected`.
::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 1);

}  // namespace engine::test
