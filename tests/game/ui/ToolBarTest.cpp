// The paged tools bar alone: where a swipe leads from its length, the ends of the bar, the
// touch switch around a slide, and the page dots centred for any number of pages.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "tests/game/ui/ToolBarFixture.h"

namespace ui_test {
namespace {

class ToolBarTest : public ToolBarFixture {};

TEST_F(ToolBarTest, ASwipesLengthTurnsThePageOrSpringsTheStripBack) {
    struct Case {
        const char* what;
        int startPage;
        float from, to;  // x along the bar's middle
        int page;        // where the bar settles
    };
    const Case cases[] = {
        {"leftwards by the turn distance exactly: the next page", 2, 400, 340, 3},
        {"leftwards a point short of it: back to the page", 2, 400, 341, 2},
        {"leftwards far: one page only", 2, 600, 20, 3},
        {"rightwards by the turn distance: the previous page", 2, 300, 360, 1},
        {"rightwards a point short: back to the page", 2, 300, 359, 2},
        {"a fraction of a point short counts as short", 2, 400.9f, 340.5f, 2},
        {"rightwards on the first page: nothing before it", 1, 300, 500, 1},
        {"leftwards on the last page: nothing after it", 5, 500, 300, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ToolBarLayout five = layout(5);
        five.lastPageTakesNoTouches = false;
        build(five);
        bar().showPage(c.startPage);
        ASSERT_TRUE(down(c.from, kBarY));
        move((c.from + c.to) / 2, kBarY);
        move(c.to, kBarY);
        up(c.to, kBarY);
        wait(0.4);
        EXPECT_EQ(bar().currentPage(), c.page);
        EXPECT_FLOAT_EQ(stripX(), bar().stripXOf(c.page));
        EXPECT_EQ(gesture().state(), ui::Gesture::Idle);
    }
}

// The strip follows the finger between the ends and is held at them: the first page is not
// dragged rightwards, the last not leftwards.
TEST_F(ToolBarTest, TheStripFollowsTheFingerButNotBeyondEitherEnd) {
    build(layout(3));
    down(400, kBarY);
    move(350, kBarY);
    EXPECT_FLOAT_EQ(stripX(), -50);
    move(450, kBarY);
    EXPECT_FLOAT_EQ(stripX(), -50) << "first page, dragged rightwards of where it began";
    up(400, kBarY);
    wait(0.4);

    bar().showPage(3);
    down(300, kBarY);
    move(350, kBarY);
    EXPECT_FLOAT_EQ(stripX(), bar().stripXOf(3) + 50);
    move(250, kBarY);
    EXPECT_FLOAT_EQ(stripX(), bar().stripXOf(3) + 50) << "last page, dragged leftwards";
    up(300, kBarY);
}

TEST_F(ToolBarTest, TouchesAreOffWhileAPageSlidesAndStayOffOnTheLastPageWhenItSaysSo) {
    for (bool lastTakesNone : {true, false}) {
        SCOPED_TRACE(lastTakesNone ? "the last page takes no touches" : "it takes touches");
        ui::ToolBarLayout two = layout(2);
        two.lastPageTakesNoTouches = lastTakesNone;
        build(two);
        touchSwitch.clear();
        bar().showNextPage();
        EXPECT_TRUE(bar().isPageSwitching());
        // A tap of the scene's during the slide would turn again: the bar refuses it.
        bar().showNextPage();
        bar().showPrevPage();
        wait(0.4);
        EXPECT_EQ(bar().currentPage(), 2);
        EXPECT_FALSE(bar().isPageSwitching());
        std::vector<bool> expected{false};
        if (!lastTakesNone) expected.push_back(true);
        EXPECT_EQ(touchSwitch, expected);
        // The dots say which page is on.
        EXPECT_EQ(bar().pageDots()[1]->color(), engine::Color3B::white());
        EXPECT_NE(bar().pageDots()[0]->color(), engine::Color3B::white());
    }
}

// A strip move during a slide (a drag, a spring-back) cuts it short, and the slide still
// ends: touches come back and the dots follow, so nothing stays switched off.
TEST_F(ToolBarTest, ASlideCutShortStillEnds) {
    build(layout(3));
    bar().showNextPage();
    touchSwitch.clear();
    bar().dragTo(-100);
    EXPECT_FALSE(bar().isPageSwitching());
    EXPECT_EQ(touchSwitch, std::vector<bool>{true});
    EXPECT_EQ(bar().currentPage(), 2);
    EXPECT_EQ(bar().pageDots()[1]->color(), engine::Color3B::white());
    bar().setBackBottomBar();
    wait(0.4);
    EXPECT_FLOAT_EQ(stripX(), bar().stripXOf(2));
}

class ToolBarShapeTest : public ToolBarFixture, public testing::WithParamInterface<engine::Size> {
protected:
    ToolBarShapeTest() : ToolBarFixture(GetParam()) {}
};

// The row of dots is centred on the screen whatever the number of pages, and the bar's box
// and lift line scale with the screen.
TEST_P(ToolBarShapeTest, DotsCentredForAnyPageCount) {
    float w = ctx().director().windowSize().width;
    float h = ctx().director().windowSize().height;
    for (int pages : {1, 2, 7, 14}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        build(layout(pages));
        const auto& dots = bar().pageDots();
        ASSERT_EQ(dots.size(), size_t(pages));
        float first = dots.front()->position().x, last = dots.back()->position().x;
        EXPECT_NEAR((first + last) / 2, w / 2, 0.01f);
        if (pages > 1) {
            EXPECT_NEAR((last - first) / float(pages - 1), 35 * w / 640, 0.01f);
        }
        EXPECT_FLOAT_EQ(dots.front()->position().y, 10 * h / 960);
    }
    EXPECT_FLOAT_EQ(bar().liftLine(), 70 * h / 960);
    EXPECT_TRUE(bar().contains({w / 2, 70 * h / 960}));
    EXPECT_FALSE(bar().contains({w / 2, 300 * h / 960}));
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, ToolBarShapeTest,
                         testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920},
                                         engine::Size{768, 1024}));

}  // namespace
}  // namespace ui_test
