// The spa drawn at three phone and tablet sizes, written under the build folder's
// "screenshots" for a person to look at, and read back where a fault would show: the girl in
// the bottom-right corner, the bar along the bottom, the foam where the finger passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fstream>
#include <iterator>

#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/Image.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/menu/PhotoCapture.h"
#include "game/menu/SettingsButton.h"
#include "tests/game/spa/SpaSceneFixture.h"

namespace spa_test {
namespace {

namespace fs = std::filesystem;

// Runs each test body once per window size, drawing into an off-screen surface whose pixels can be
// read back.
class SpaScreenshotTest : public SpaSceneFixture,
                          public ::testing::WithParamInterface<engine::Size> {
protected:
    SpaScreenshotTest() : SpaSceneFixture(GetParam()) {
        surface_ = engine::createHeadlessSurface(GetParam());
        // ASSERT macros can't be used in a constructor; the exception makes gtest fail the test
        // without running its body.
        if (!surface_) throw std::runtime_error("no headless GL surface");
        engine::attachSurface(ctx(), *surface_);
        ctx().renderer()->setDeterministic(true);
        ctx().director().setWindowSize(GetParam());
    }

    // Draws a frame before reading, so the picture shows the latest touches, and returns the
    // pixels for tests that compare them.
    engine::Image shot(const std::string& name) {
        frame();
        engine::Image image = surface_->readPixels();
        fs::path dir = GLAM_SCREENSHOT_DIR;
        fs::create_directories(dir);
        // The size goes into the file name, as in "spa-1080x1920-2-foam.png", so runs at different
        // sizes don't overwrite each other.
        std::string size =
            std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
        EXPECT_TRUE(engine::writePngFile(image, dir / ("spa-" + size + "-" + name + ".png")));
        return image;
    }

    std::unique_ptr<engine::RenderSurface> surface_;
};

// Asserts the page numbers and that the files get written; the look of the pictures is left to a
// person.
TEST_P(SpaScreenshotTest, ThePagesLookAsAPlayerExpects) {
    Spa& s = openSpa();
    wait(0.5);
    shot("1-page-1");
    pickAndDrag(1, {290, 600}, 6);
    // The finger is still down from pickAndDrag. It zigzags as x grows by 10: y is 570 at x 230,
    // 560 at 240, 570 at 250, and so on.
    for (float x = 230; x <= 350; x += 10) move(ref(x, 560 + (int(x) % 20)));
    shot("2-foam");
    letGo({350, 560});
    swipeBar(-200);
    wait(0.5);
    swipeBar(-200);
    wait(0.5);
    // tool() searches just the page on show, so a missed swipe has to stop the test here.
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
    // Thirteen moves down the face, from 560 to 500 in steps of 5, before the finger lifts.
    for (float y = 560; y >= 500; y -= 5) move(ref(281, y));
    up(ref(281, 500));
    wait(1.5);
    shot("4-strip");
}

// The spa as the camera's subject: a framed picture of the girl without the tools bar, the
// side bar, the settings layer or the banner; then everything is back.
TEST_P(SpaScreenshotTest, TheCameraTakesTheGirlWithoutTheBarsAndTheMenu) {
    Spa& s = openSpa();
    SettingsButton& menu = *s.getSettingsButton();
    PhotoControls controls;
    controls.settingsLayer = &menu;
    controls.cameraItem = menu.cameraItem();
    controls.settingsMenu = menu.settingsMenu();
    controls.settingsToggleMenu = menu.settingsToggleMenu();
    controls.nextMenu = menu.nextMenu();
    controls.finalMenu = menu.finalMenu();
    auto capture = PhotoCapture::create(controls);
    capture->setSubject(&s);
    // Taken before the camera button is pressed, as the reference that the photo is compared with;
    // clearing the records next ties the later event checks to the photo.
    engine::Image screen = shot("5-before-photo");
    clearRecords();
    capture->cameraButtonClicked();
    wait(0.5);

    std::ifstream in(ctx().config().writableDir / PhotoCapture::kPhotoFile, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto photo = engine::decodeJpeg(bytes);
    // The photo is dereferenced from here on, so a failed decode must end the test.
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->width, screen.width);
    fs::path dir = GLAM_SCREENSHOT_DIR;
    EXPECT_TRUE(
        engine::writePngFile(*photo, dir / ("spa-" + std::to_string(screen.width) + "-photo.png")));
    // A point in reference units, y up, in either picture (both are stored top row first).
    auto pixel = [](const engine::Image& image, float rx, float ry) {
        // Scales by the image's own size and flips y: at 1080x1920 the point (320, 900) becomes
        // column 540, row 120. Keep rx below 640 and ry above 0, since ry 0 gives a row just past
        // the last.
        int x = int(rx * float(image.width) / 640), y = int((960 - ry) * float(image.height) / 960);
        const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Compares the largest red, green or blue difference, leaving alpha out. The margin of 24
    // absorbs small JPEG losses: 200 against 190 counts as equal, 200 against 170 as different.
    auto differ = [&](float rx, float ry) {
        auto a = pixel(screen, rx, ry), b = pixel(*photo, rx, ry);
        int d = 0;
        for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
        return d > 24;
    };
    EXPECT_TRUE(differ(180, 60)) << "the foam tool is out of the picture";
    EXPECT_TRUE(differ(40, 793)) << "the settings button is out of the picture";
    // One differing point of the three is enough, so a spot where the banner resembles what lies
    // behind it doesn't fail the test.
    EXPECT_TRUE(differ(320, 900) || differ(150, 872) || differ(560, 872))
        << "the banner is out of the picture";
    // The face must match at the same point, so the photo has to keep the girl where the screen
    // shows her.
    EXPECT_FALSE(differ(300, 560)) << "the girl's face is in it";
    // Both points lie 4 units in from a side edge, at half height.
    EXPECT_TRUE(differ(4, 480) || differ(636, 480)) << "a frame around it";

    EXPECT_EQ(lastParams("logEvent")["Event Name"], "ScreenShot Button Clicked");
    EXPECT_FALSE(records("messagebox").empty());
    EXPECT_TRUE(s.toolBar().bottomBar()->isVisible());
    EXPECT_TRUE(s.toolBar().sideBarNode()->isVisible());
    EXPECT_TRUE(banner()->isVisible());
    EXPECT_EQ(s.childByTag(PhotoCapture::kPreviewTag), nullptr) << "no preview in the spa";
}

// Three different shapes, 2:3, 9:16 and 3:4; at 640x960 one reference unit is one pixel.
INSTANTIATE_TEST_SUITE_P(Sizes, SpaScreenshotTest,
                         ::testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920},
                                           engine::Size{1536, 2048}),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             // gtest accepts just letters, digits and underscores in these names,
                             // hence the sizes as whole numbers joined by "x".
                             return std::to_string(int(p.param.width)) + "x" +
                                    std::to_string(int(p.param.height));
                         });

}  // namespace
}  // namespace spa_test
