#include "hosts/desktop/Placards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Renderer.h"
#include "hosts/common/PixelFont.h"

namespace {

using desktop::Placards;

// Draws the placards alone over a green frame and reads the pixels back.
class PlacardsTest : public ::testing::Test {
protected:
    // The surface can be null, so tests that draw assert it first; those that only check state run
    // without one.
    PlacardsTest() : surface_(engine::createHeadlessSurface({180, 320})) {
        if (surface_) engine::attachSurface(context_, *surface_);
    }

    // Needs a surface, because the renderer is dereferenced unchecked. The frame is finished
    // before the pixels are read back.
    engine::Image draw(Placards::Clock::time_point now = Placards::Clock::now()) {
        engine::Renderer& r = *context_.renderer();
        r.clear({0, 1, 0, 1});
        placards_.draw(r, surface_->pixelSize(), now);
        r.finishFrame();
        return surface_->readPixels();
    }

    static engine::Color4B at(const engine::Image& image, int x, int yFromTop) {
        const uint8_t* p = &image.pixels[(size_t(yFromTop) * size_t(image.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    engine::Context context_;
    std::unique_ptr<engine::RenderSurface> surface_;
    Placards placards_;
};

TEST_F(PlacardsTest, MessageBoxDimsTheGameAndShowsItsTextUntilClicked) {
    ASSERT_TRUE(surface_);
    EXPECT_EQ(at(draw(), 90, 160), (engine::Color4B{0, 255, 0, 255}));  // nothing shown yet

    placards_.showMessage("Title", "Hello there");
    EXPECT_TRUE(placards_.modalShown());
    engine::Image shown = draw();
    engine::Color4B corner = at(shown, 2, 2);
    EXPECT_LT(corner.g, 160);  // the game is dimmed
    EXPECT_GT(corner.g, 60);
    // The panel is light, with dark text on it somewhere along its middle rows.
    EXPECT_GT(at(shown, 20, 160).r, 200);
    int dark = 0;
    for (int y = 120; y < 200; ++y) {
        // The comparison adds 1 for each dark pixel and 0 for the others.
        for (int x = 16; x < 164; ++x) dark += at(shown, x, y).r < 100;
    }
    EXPECT_GT(dark, 20);

    EXPECT_TRUE(placards_.click());  // the click closes it and does not reach the game
    EXPECT_FALSE(placards_.modalShown());
    EXPECT_FALSE(placards_.click());
    EXPECT_EQ(at(draw(), 2, 2), (engine::Color4B{0, 255, 0, 255}));
}

TEST_F(PlacardsTest, VideoCannotBeClosedAndReportsWhenWatched) {
    int watched = 0;
    placards_.showVideo(3.0, [&] { ++watched; });
    // This is taken just after the video began, so the times below run slightly late against it.
    // Checking at 2 s and 4 s leaves about a second on either side of the 3 s length.
    auto start = Placards::Clock::now();
    EXPECT_TRUE(placards_.click());  // taken, but the video stays
    placards_.update(start + std::chrono::seconds(2));
    EXPECT_TRUE(placards_.modalShown());
    EXPECT_EQ(watched, 0);
    placards_.update(start + std::chrono::seconds(4));
    EXPECT_FALSE(placards_.modalShown());
    EXPECT_EQ(watched, 1);
}

TEST_F(PlacardsTest, InterstitialClosesByItselfAfterTwoSecondsOrOnAClick) {
    auto start = Placards::Clock::now();
    placards_.showInterstitial("showAppOpenAd", start);
    placards_.update(start + std::chrono::milliseconds(1900));
    EXPECT_TRUE(placards_.modalShown());
    // Exactly the full time already counts as over.
    placards_.update(start + Placards::kInterstitialSeconds);
    EXPECT_FALSE(placards_.modalShown());

    placards_.showInterstitial("showAdMobInterstitial", start);
    EXPECT_TRUE(placards_.click());
    EXPECT_FALSE(placards_.modalShown());
}

TEST_F(PlacardsTest, BannerSitsAtTheTopWhereTheGamesBannerIsAndNoAdsHidesEveryAd) {
    ASSERT_TRUE(surface_);
    placards_.ads().onMessage("showBannerAd");
    engine::Image shown = draw();
    // 180 x 320: the game's 640 x 100 banner fitted is 28 pixels high, at the top.
    EXPECT_GT(at(shown, 90, 3).r, 200);
    EXPECT_GT(at(shown, 90, 26).r, 150);
    EXPECT_EQ(at(shown, 90, 40), (engine::Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(shown, 90, 316), (engine::Color4B{0, 255, 0, 255}));  // the shelf stays clear

    placards_.setAdsShown(false);
    // With ads off an interstitial is not even opened, and the banner asked for earlier vanishes
    // without a further message.
    placards_.showInterstitial("showAppOpenAd");
    EXPECT_FALSE(placards_.modalShown());
    EXPECT_EQ(at(draw(), 90, 3), (engine::Color4B{0, 255, 0, 255}));
}

// An ad or a video covers the whole app on a phone, which waits beneath it: the desktop holds
// the game while one is up. A notice (a page the phone would open) does not, and lets clicks
// through to the game.
TEST(Placards, AdsHoldTheGameAndTakeClicksNoticesDoNeither) {
    using Clock = Placards::Clock;
    const auto start = Clock::now();
    struct Case {
        const char* what;
        std::function<void(Placards&)> show;
        bool holds, takesClick, closedByClick;
    };
    const Case cases[] = {
        {"interstitial", [&](Placards& p) { p.showInterstitial("showAdMobInterstitial", start); },
         true, true, true},
        {"video",
         [&](Placards& p) {
             p.showVideo(
                 3.0, [] {}, start);
         },
         true, true, false},
        {"notice", [&](Placards& p) { p.showNotice("Privacy policy would open here", start); },
         false, false, false},
        {"message", [](Placards& p) { p.showMessage("Title", "text"); }, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placards placards;
        c.show(placards);
        EXPECT_EQ(placards.holdsGame(), c.holds);
        EXPECT_EQ(placards.click(), c.takesClick);
        EXPECT_EQ(placards.modalShown(), c.takesClick && !c.closedByClick);
        placards.update(start + std::chrono::seconds(4));  // every countdown is over
        EXPECT_FALSE(placards.holdsGame());
    }
}

// The ad, video and notice panels sit in the top-right corner below the banner, clear of the
// band where the game's dialogs stand (520 x 420 reference units, centred, fitted with the
// smaller screen scale), and do not dim the game: at every shape of screen.
TEST(Placards, CornerPanelsLeaveTheDialogsBandAndTheGameAlone) {
    const engine::Size sizes[] = {{180, 320}, {640, 960}, {1080, 1920}, {1536, 2048}};
    for (engine::Size size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        engine::Context context;
        auto surface = engine::createHeadlessSurface(size);
        ASSERT_TRUE(surface);
        engine::attachSurface(context, *surface);
        float scale = std::min(size.width / 640, size.height / 960);
        int dialogTop = static_cast<int>(size.height / 2 - 210 * scale);  // from the top
        int dialogBottom = static_cast<int>(size.height / 2 + 210 * scale);
        const auto start = Placards::Clock::now();
        for (int kind = 0; kind < 3; ++kind) {
            Placards placards;
            placards.ads().onMessage("showBannerAd");
            if (kind == 0) placards.showInterstitial("showAppOpenAd", start);
            if (kind == 1)
                placards.showVideo(
                    3.0, [] {}, start);
            if (kind == 2) placards.showNotice("More games would open here", start);
            engine::Renderer& r = *context.renderer();
            r.clear({0, 1, 0, 1});
            placards.draw(r, size, start);
            r.finishFrame();
            engine::Image image = surface->readPixels();
            auto at = [&](int x, int y) {
                const uint8_t* p = &image.pixels[(size_t(y) * size_t(image.width) + x) * 4];
                return engine::Color4B{p[0], p[1], p[2], p[3]};
            };
            const engine::Color4B green{0, 255, 0, 255};
            int covered = 0;
            for (int y = dialogTop; y < dialogBottom; y += 3) {
                for (int x = 0; x < image.width; x += 3) covered += !(at(x, y) == green);
            }
            EXPECT_EQ(covered, 0) << "panel " << kind << " covers the dialogs' band";
            EXPECT_EQ(at(2, image.height - 3), green) << "the game is dimmed";
            engine::Rect box = Placards::cornerRect(size, 2);
            int panelX = static_cast<int>(box.minX() + 1),
                panelY = static_cast<int>(size.height - box.maxY() + 1);
            EXPECT_GT(at(panelX, panelY).r, 150) << "no panel in the corner";
            EXPECT_LT(box.size.width, size.width / 2 + 1);
        }
    }
}

TEST(PixelFont, WrapsAtSpacesAndCutsLongWords) {
    using host::PixelFont;
    // "press back" is exactly 10 characters, so the limit is inclusive, and the space at the break
    // is dropped.
    EXPECT_EQ(PixelFont::wrap("press back once more", 10),
              (std::vector<std::string>{"press back", "once more"}));
    // A word longer than the line is cut every 5 characters; its rest, "kl", still shares a line
    // with the next word.
    EXPECT_EQ(PixelFont::wrap("abcdefghijkl xy", 5),
              (std::vector<std::string>{"abcde", "fghij", "kl xy"}));
    EXPECT_TRUE(PixelFont::wrap("", 5).empty());
}

}  // namespace
