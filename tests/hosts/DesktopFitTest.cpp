// The desktop window's shape: fitted to the display, the game letterboxed inside it, and the
// cases where no window can be shown.
#include <gtest/gtest.h>

#include "engine/render/Letterbox.h"
#include "hosts/desktop/WindowFit.h"

namespace {

TEST(WindowFit, TheLargestPortraitWindowThatFitsTheUsableArea) {
    struct Case {
        host::PixelSize usable;
        host::PixelSize window;
    };
    const Case cases[] = {
        {{1366, 768}, {480, 720}},    // a small laptop: the height decides
        {{1920, 1080}, {688, 1032}},  // full HD
        {{800, 1280}, {784, 1176}},   // a portrait screen: the width decides
        {{300, 200}, {160, 240}},     // absurdly small: a floor, not nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usable.width << "x" << c.usable.height);
        host::PixelSize got = desktop::fitPortrait(c.usable);
        EXPECT_EQ(got, c.window);
        EXPECT_EQ(got.width * 3, got.height * 2);  // the 640 x 960 shape
    }
}

TEST(WindowFit, GameIsLetterboxedAndPointsMapThroughTheBox) {
    struct Case {
        engine::Size area;
        engine::Rect box;
    };
    const engine::Size game{480, 720};
    const Case cases[] = {
        {{480, 720}, {0, 0, 480, 720}},     // the size it was made at
        {{1000, 720}, {260, 0, 480, 720}},  // wider: bars left and right
        {{480, 1000}, {0, 140, 480, 720}},  // taller: bars above and below
        {{240, 360}, {0, 0, 240, 360}},     // smaller, same shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.width << "x" << c.area.height);
        EXPECT_EQ(engine::letterbox(game, c.area), c.box);
        // The box's corners are the game's corners, its middle the game's middle.
        auto at = [&](engine::Vec2 p) { return engine::throughLetterbox(p, game, c.area); };
        EXPECT_EQ(at(c.box.origin), (engine::Vec2{0, 0}));
        EXPECT_EQ(at({c.box.maxX(), c.box.maxY()}), (engine::Vec2{480, 720}));
        EXPECT_EQ(at(c.box.center()), (engine::Vec2{240, 360}));
    }
    // A point on a bar lies off the game, where no button is.
    EXPECT_LT(engine::throughLetterbox({10, 300}, game, {1000, 720}).x, 0);
}

TEST(WindowFit, FallbackVideoDriversMeanNoDisplay) {
    struct Case {
        const char* driver;
        const char* requested;  // SDL_VIDEODRIVER
        const char* display;
        const char* reason;  // empty: a window can be shown
    };
    const Case cases[] = {
        {"x11", nullptr, ":0", ""},
        {"wayland", nullptr, nullptr, ""},
        {"offscreen", nullptr, ":55", "cannot open the display \":55\""},
        {"dummy", nullptr, nullptr, "cannot open a display (DISPLAY is not set)"},
        {"offscreen", "offscreen", nullptr, ""},  // asked for by name: meant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        auto reason = desktop::noDisplayReason(c.driver, c.requested, c.display);
        EXPECT_EQ(reason.value_or(""), c.reason);
    }
}

}  // namespace
