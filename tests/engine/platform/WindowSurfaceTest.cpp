#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/sdl/WindowSurface.h"
#include "engine/render/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

// The desktop path, run headless through SDL's off-screen video driver (EGL underneath).
TEST(WindowSurfaceTest, DrawsTheRunningSceneIntoAnSdlWindowAndReadsItBack) {
    // SDL unloads the GL driver it opened once its window is gone, and what the driver still
    // holds would then be reported as leaked under no module name the sanitizer's
    // suppressions can match. A surfaceless context, as every other test program makes, keeps
    // the driver loaded meanwhile.
    auto keepsDriverLoaded = createHeadlessSurface({1, 1});
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window =
        SDL_CreateWindow("test", 0, 0, 48, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    {
        Context context;
        context.log().setStderrLevel(LogLevel::Error);
        auto surface = createWindowSurface(window);
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->pixelSize(), Size(48, 32));
        attachSurface(context, *surface);
        EXPECT_EQ(context.director().windowSize(), Size(48, 32));

        Ref<Scene> scene = Scene::create();
        auto left = ColorRect::create({255, 0, 0, 255}, {24, 32});
        auto top = ColorRect::create({0, 0, 255, 255}, {48, 8});
        top->setPosition(0, 24);
        scene->addChild(left);
        scene->addChild(top);
        context.director().runWithScene(scene);
        context.director().step(1.0 / 60.0);
        surface->present();

        Image frame = surface->readPixels();
        ASSERT_EQ(frame.width, 48);
        EXPECT_TRUE(near(pixelAt(frame, 2, 2), {0, 0, 255, 255}));  // the top band
        EXPECT_TRUE(near(pixelAt(frame, 2, 20), {255, 0, 0, 255}));
        EXPECT_TRUE(near(pixelAt(frame, 40, 20), {0, 0, 0, 255}));
        EXPECT_EQ(context.renderer()->lastFrameDrawCalls(), 1u);  // one flat batch
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::test
