// The spa drawn at three phone and tablet sizes, written under the build folder's
// "screenshots" for a person to look at, and read back where a fault would show: the girl in
// the bottom-right corner, the bar along the bottom, the foam where the finger passed.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/game/spa/SpaSceneFixture.h"

namespace spa_test {
namespace {

namespace fs = std::filesystem;

class SpaScreenshotTest : public SpaSceneFixture,
                          public ::testing::WithParamInterface<engine::Size> {
protected:
    SpaScreenshotTest() : SpaSceneFixture(GetParam()) {
        surface_ = engine::createHeadlessSurface(GetParam());
        if (!surface_) throw std::runtime_error("no headless GL surface");
        engine::attachSurface(ctx(), *surface_);
        ctx().renderer()->setDeterministic(true);
        ctx().director().setWindowSize(GetParam());
    }

    engine::Image shot(const std::string& name) {
        frame();
        engine::Image image = surface_->readPixels();
        fs::path dir = GLAM_SCREENSHOT_DIR;
        fs::create_directories(dir);
        std::string size =
            std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
        EXPECT_TRUE(engine::writePngFile(image, dir / ("spa-" + size + "-" + name + ".png")));
        return image;
    }

    std::unique_ptr<engine::RenderSurface> surface_;
};

TEST_P(SpaScreenshotTest, ThePagesLookAsAPlayerExpects) {
    Spa& s = openSpa();
    wait(0.5);
    shot("1-page-1");
    pickAndDrag(1, {290, 600}, 6);
    for (float x = 230; x <= 350; x += 10) move(ref(x, 560 + (int(x) % 20)));
    shot("2-foam");
    letGo({350, 560});
    swipeBar(-200);
    wait(0.5);
    swipeBar(-200);
    wait(0.5);
    ASSERT_EQ(s.getCurrentPage(), 3);
    tapOn(tool(6));
    wait(0.8);
    s.addFruit(2);
    wait(1.0);
    shot("3-fruit");
    swipeBar(-200);
    wait(0.5);
    ASSERT_EQ(s.getCurrentPage(), 4);
    pickAndDrag(9, {281, 540}, 8);
    for (float y = 560; y >= 500; y -= 5) move(ref(281, y));
    up(ref(281, 500));
    wait(1.5);
    shot("4-strip");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpaScreenshotTest,
                         ::testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920},
                                           engine::Size{1536, 2048}),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" +
                                    std::to_string(int(p.param.height));
                         });

}  // namespace
}  // namespace spa_test
