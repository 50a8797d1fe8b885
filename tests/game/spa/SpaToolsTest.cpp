// The spa's tools as a player uses them: lifting a tool above the bar (its picture, looping
// sound, voice-over, particles, vibration), dragging it over the girl (paint where the
// finger passed, overlays rubbed off), and the flight home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/RenderTexture.h"
#include "game/services/MultiRes.h"
#include "tests/game/spa/SpaSceneFixture.h"

namespace spa_test {
namespace {

// Matches whole strings, so an effect counts as played just when its full path was recorded, not
// when part of a path fits.
bool contains(const std::vector<std::string>& list, const std::string& wanted) {
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

// The alpha of a layer, summed over its pixels.
long covered(const engine::RenderTexture* layer) {
    // An overlay may have no paint texture yet; counting it as 0 makes the first paint show up as
    // a rise.
    if (!layer) return 0;
    engine::Image image = layer->readPixels();
    long n = 0;
    // Pixels are four bytes with alpha last, so the sum starts at byte 3 and steps by 4: two
    // opaque pixels give bytes 3 and 7, 510 in all.
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i];
    return n;
}

struct ToolCase {
    int tag;
    int page;
    const char* loop;       // null: none
    const char* voiceOver;  // null: none
    // Seconds after the lift. With 0 the voice-over must already be recorded when the lifting move
    // returns; above 0 it must be absent first and present after the wait.
    double voiceOverDelay;
    bool particles;
};

// Tag 6, the fruit basket, has no row: it opens the side bar when tapped and is never held, so the
// checks for lifting would not fit it.
const ToolCase kTools[] = {
    {1, 1, "mfx/maskapplying.mp3", "Voice overs/Spa/bubbles.mp3", 0, true},
    {2, 1, "mfx/shower.mp3", nullptr, 0, true},
    {3, 5, "mfx/maskapplying.mp3", nullptr, 0, false},
    {4, 2, "mfx/shower.mp3", nullptr, 0, true},
    {5, 2, "mfx/maskapplying.mp3", "Voice overs/Spa/mask.mp3", 0, false},
    {7, 4, "mfx/steam.mp3", nullptr, 0, true},
    {8, 4, nullptr, nullptr, 0, false},
    {9, 4, nullptr, "Voice overs/Spa/blackhead.mp3", 0, false},
    {10, 5, "mfx/maskapplying.mp3", nullptr, 0, false},
    {11, 6, "mfx/massager.mp3", "Voice overs/5.mp3", 0.6, false},
    {12, 5, nullptr, nullptr, 0, false},
    {13, 6, "mfx/shimmer.mp3", "Voice overs/10.mp3", 0.9, true},
};

class SpaToolsTest : public SpaSceneFixture {};

// Lifting, using and letting go of every tool, away from the nose (no strip is laid).
TEST_F(SpaToolsTest, EveryToolLiftsWithItsEffectsAndFliesHome) {
    for (const ToolCase& c : kTools) {
        SCOPED_TRACE("tool " + std::to_string(c.tag));
        Spa& s = openSpa();
        goToSpaPage(c.page);
        engine::Node* t = tool(c.tag);
        ASSERT_NE(t, nullptr);
        engine::Vec2 home = t->position();
        engine::Node* shadow = s.toolBar().currentPageNode()->childByTag(c.tag + 200);
        clearRecords();

        down(centreOf(t));
        EXPECT_EQ(s.getHeldTool(), t);
        EXPECT_EQ(t->opacity(), 220) << "grey while held in the bar";
        if (shadow) {
            EXPECT_FALSE(shadow->isVisible());
        }
        EXPECT_TRUE(effectsPlayed().empty()) << "nothing sounds before the lift";

        move(ref(320, 820));
        EXPECT_EQ(t->opacity(), 255);
        EXPECT_TRUE(onGirl("closed eyes")->isVisible());
        std::vector<std::string> played = effectsPlayed();
        EXPECT_TRUE(contains(played, "mfx/itempick.mp3"));
        std::vector<unsigned> loops = loopsStarted();
        if (c.loop) {
            EXPECT_TRUE(contains(played, c.loop));
            ASSERT_EQ(loops.size(), 1u);
            EXPECT_TRUE(audio().effect(loops.front()).has_value());
        } else {
            EXPECT_TRUE(loops.empty());
        }
        if (c.voiceOver && c.voiceOverDelay > 0) {
            EXPECT_FALSE(contains(played, c.voiceOver));
            wait(c.voiceOverDelay);
            EXPECT_TRUE(contains(effectsPlayed(), c.voiceOver));
        } else if (c.voiceOver) {
            EXPECT_TRUE(contains(played, c.voiceOver));
        }
        EXPECT_EQ(toolParticles() != nullptr, c.particles);
        EXPECT_EQ(contains(methods(), "vibrateDevice"), c.tag == 11);
        if (c.tag == 2 || c.tag == 4) {
            EXPECT_TRUE(showsPicture(t, "Spa/shower2.png"));
        }
        if (c.tag == 11) {
            EXPECT_FLOAT_EQ(t->rotation(), 70);
        }

        unsigned loop = loops.empty() ? 0 : loops.front();
        float distance = (home - t->position()).length();
        up(ref(320, 820));
        if (loop) {
            EXPECT_FALSE(audio().effect(loop).has_value());
        }
        EXPECT_EQ(toolParticles(), nullptr);
        EXPECT_FALSE(onGirl("closed eyes")->isVisible());
        EXPECT_FALSE(takesTouches()) << "touches wait for the tool";
        if (c.tag == 2 || c.tag == 4) {
            EXPECT_TRUE(showsPicture(t, "Spa/shower.png"));
        }
        if (c.tag == 11) {
            EXPECT_TRUE(contains(methods(), "stopVibration"));
        }
        // distance / 1500 s home, then touches are on again and the shadow is back.
        wait(distance / 1500 - 0.05);
        EXPECT_FALSE(takesTouches());
        wait(0.1);
        EXPECT_TRUE(takesTouches());
        EXPECT_EQ(t->position(), home);
        EXPECT_FLOAT_EQ(t->rotation(), 0);
        EXPECT_EQ(s.getHeldTool(), nullptr);
        if (shadow) {
            EXPECT_TRUE(shadow->isVisible());
        }
    }
}

TEST_F(SpaToolsTest, AToolReleasedInTheBarMakesNoSoundAndFliesHome) {
    openSpa();
    engine::Node* t = tool(1);
    clearRecords();
    down(centreOf(t));
    move(centreOf(t) + engine::Vec2{0, 2});
    EXPECT_EQ(t->opacity(), 220);
    up(centreOf(t));
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(toolParticles(), nullptr);
    wait(0.5);
    EXPECT_TRUE(takesTouches());
}

// Painting tools paint their own overlay and nothing else; rubbing tools rub every overlay
// with their code + 100, at their offset from the finger.
TEST_F(SpaToolsTest, DraggingPaintsOrRubsTheToolsOverlays) {
    struct Case {
        int tag, page;
        std::vector<int> worked;  // overlay tags whose layers change
        float dx, dy;             // where the work lands, from the finger (reference units)
    };
    const Case cases[] = {
        {1, 1, {1}, 0, 0},     {5, 2, {5}, 0, 0},     {3, 5, {3}, 0, 0},      {10, 5, {10}, 0, 0},
        {2, 1, {21}, -70, 25}, {4, 2, {22}, -70, 25}, {11, 6, {23}, -50, 55}, {13, 6, {24}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tag));
        openSpa();
        goToSpaPage(c.page);
        std::vector<long> before;
        for (const auto& item : overlays())
            before.push_back(
                covered(item->getMaskable() ? item->getPaintTexture() : item->getBaseTexture()));
        SpaItem* target = overlay(c.worked.front());
        ASSERT_NE(target, nullptr);
        engine::Vec2 centre = girl()->convertToWorldSpace(target->getTexturePosition());
        engine::Vec2 finger =
            centre - engine::Vec2{MultiRes::getMultiResX(c.dx), MultiRes::getMultiResY(c.dy)};
        down(centreOf(tool(c.tag)));
        move(ref(320, 820));
        // A cross through the overlay's middle: some pictures are clear there.
        for (int i = -10; i <= 10; ++i) move(finger + engine::Vec2{float(i) * 12, 0});
        for (int i = -10; i <= 10; ++i) move(finger + engine::Vec2{0, float(i) * 20});
        size_t i = 0;
        for (const auto& item : overlays()) {
            int now =
                covered(item->getMaskable() ? item->getPaintTexture() : item->getBaseTexture());
            bool worked =
                std::find(c.worked.begin(), c.worked.end(), item->tag()) != c.worked.end();
            if (worked && item->getMaskable()) {
                EXPECT_GT(now, before[i]) << item->getName() << " painted";
            } else if (worked) {
                EXPECT_LT(now, before[i]) << item->getName() << " rubbed";
            } else if (item->getPageNum() != c.page || item->getItemCode() != c.tag + 100) {
                EXPECT_EQ(now, before[i]) << item->getName() << " untouched";
            }
            ++i;
        }
        up(finger);
        wait(1.0);
    }
}

// The world point of the well covered pixel nearest the middle of a layer (some pictures
// are clear in the middle).
engine::Vec2 opaquePointNearMiddle(const engine::RenderTexture& layer) {
    engine::Image image = layer.readPixels();
    float best = 1e9f;
    // If no pixel reaches alpha 60, the middle itself is returned, and the caller's check for
    // alpha above 0 has to catch a clear one.
    engine::Vec2 found{float(image.width) / 2, float(image.height) / 2};
    for (int row = 0; row < image.height; ++row) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[(size_t(row) * size_t(image.width) + size_t(x)) * 4 + 3] < 60)
                continue;
            // Image rows run from the top, node points from the bottom, so the row is flipped; the
            // half aims at the pixel's centre. In a layer 100 high, row 0 becomes y 99.5.
            engine::Vec2 p{float(x) + 0.5f, float(image.height - 1 - row) + 0.5f};
            float d = (p - engine::Vec2{float(image.width) / 2, float(image.height) / 2}).length();
            if (d < best) best = d, found = p;
        }
    }
    return layer.sprite().convertToWorldSpace(found);
}

// A rubbing tool's brush lands at its offset from the finger, not under it.
TEST_F(SpaToolsTest, RubbingToolsRubAtTheirOffsetFromTheFinger) {
    struct Case {
        int tag, page, overlayTag;
        // Here a positive x means left, the opposite sign to the table of the test before.
        float dx, dy;  // the brush from the finger, reference units (x left, y up)
    };
    const Case cases[] = {{2, 1, 21, 70, 25}, {11, 6, 23, 50, 55}, {13, 6, 24, 0, 0}};
    // The alpha at a world point of a layer; -1 outside it.
    auto alphaAt = [](const engine::RenderTexture& layer, engine::Vec2 world) {
        engine::Image image = layer.readPixels();
        engine::Vec2 p = layer.sprite().convertToNodeSpace(world);
        // Undoes the flip of opaquePointNearMiddle: y 99.5 in a layer 100 high gives row 0 again.
        int x = int(p.x), row = image.height - 1 - int(p.y);
        if (x < 0 || row < 0 || x >= image.width || row >= image.height) return -1;
        return int(image.pixels[(size_t(row) * size_t(image.width) + size_t(x)) * 4 + 3]);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tag));
        openSpa();
        goToSpaPage(c.page);
        SpaItem* target = overlay(c.overlayTag);
        ASSERT_NE(target, nullptr);
        const engine::RenderTexture& layer = *target->getBaseTexture();
        engine::Vec2 brush = opaquePointNearMiddle(layer);
        // With 70 and 25 the finger goes 70 units right of the brush point and 25 below it.
        engine::Vec2 finger =
            brush + engine::Vec2{MultiRes::getMultiResX(c.dx), -MultiRes::getMultiResY(c.dy)};
        // Each call reads the pixels anew, so the same layer reference serves for the values
        // before and after the rub.
        int brushBefore = alphaAt(layer, brush), fingerBefore = alphaAt(layer, finger);
        ASSERT_GT(brushBefore, 0);
        down(centreOf(tool(c.tag)));
        move(ref(320, 820));
        move(finger);
        EXPECT_LT(alphaAt(layer, brush), brushBefore) << "rubbed where the brush is";
        // Skipped for tool 13, whose brush is under the finger, and where the finger is off the
        // layer (-1) or over a clear pixel (0), as neither could show a wrong rub.
        if (c.dx != 0 && fingerBefore > 0) {
            EXPECT_EQ(alphaAt(layer, finger), fingerBefore) << "not under the finger";
        }
        up(finger);
        wait(1.0);
    }
}

TEST_F(SpaToolsTest, TouchingAHintMakesItsToolHopWithoutPickingIt) {
    Spa& s = openSpa();
    engine::Node* foam = tool(1);
    engine::Vec2 home = foam->position();
    // A hint's tag is its tool's tag + 100, so tapping 101 moves tool 1.
    tapOn(tool(101));
    EXPECT_EQ(s.getHeldTool(), nullptr);
    EXPECT_GT(foam->runningActionCount(), 0u);
    wait(0.1);
    EXPECT_GT(foam->position().y, home.y) << "in the air";
    // By now 0.4 s have passed since the tap, and the hop must have ended exactly where it began.
    wait(0.3);
    EXPECT_EQ(foam->position(), home);
}

// Two fingers: the one that began a gesture (a swipe, a tool, the fruit table) owns it until
// it lifts; the other is taken and does nothing, whichever lifts first. A finger that began
// nothing owns nothing.
TEST_F(SpaToolsTest, TheFingerThatBeganAGestureOwnsItUntilItLifts) {
    struct Case {
        const char* what;
        int page;  // where it starts; on the fruit page the table is open
        std::vector<game_test::FingerStep> steps;
        int rests;      // the page the bar rests on after
        size_t fruits;  // fruit chosen from the table ("mfx/itemapply.mp3")
    };
    // A point of the bar near reference x `x` where no tool stands (resolved on the page the
    // case plays on): a swipe there holds no tool.
    auto bar = [](float x) { return engine::Vec2{x, -1}; };
    auto resolve = [this](engine::Vec2 at) {
        if (at.y >= 0) return at;
        engine::Node* page = spa().toolBar().currentPageNode();
        for (float dx = 0; dx < 300; dx += 4) {
            for (float x : {at.x + dx, at.x - dx}) {
                engine::Vec2 p = ref(x, 20);
                engine::Vec2 local = page->convertToNodeSpace(p);
                bool onTool = false;
                for (const auto& child : page->children())
                    onTool |= child->boundingBox().contains(local);
                if (!onTool) return p;
            }
        }
        ADD_FAILURE() << "no free spot on the bar near " << at.x;
        return ref(at.x, 20);
    };
    auto setUp = [this](int page) {
        openSpa();
        goToSpaPage(page);
        if (page == kFruitPage) {
            tapOn(tool(6));
            wait(0.6);
        }
        clearRecords();
    };
    setUp(kFruitPage);
    engine::TableViewCell* cell = sideTable()->cellAtIndex(1);
    ASSERT_TRUE(cell && !cell->children().empty());
    engine::Vec2 fruit = centreOf(cell->children().front().get());
    setUp(1);
    engine::Vec2 foam = centreOf(tool(1));
    engine::Vec2 face = ref(420, 600);
    const std::vector<Case> cases = {
        {"two swipes: the first finger's turns the page",
         1,
         {{1, 'd', bar(400)},
          {1, 'm', bar(300)},
          {2, 'd', bar(200)},
          {2, 'm', bar(500)},
          {2, 'u', bar(500)},
          {1, 'm', bar(250)},
          {1, 'u', bar(250)}},
         2,
         0},
        {"the second swipe's finger lifts last: nothing of it counts",
         2,
         {{1, 'd', bar(400)},
          {2, 'd', bar(200)},
          {1, 'm', bar(300)},
          {1, 'u', bar(300)},
          {2, 'm', bar(500)},
          {2, 'u', bar(500)}},
         3,
         0},
        {"a tool held: a second finger's swipe turns nothing",
         1,
         {{1, 'd', foam},
          {1, 'm', ref(320, 820)},
          {1, 'm', face},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', face}},
         1,
         0},
        {"a finger resting on the face owns nothing: a second finger swipes",
         1,
         {{1, 'd', face},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', face}},
         2,
         0},
        {"a swipe: a second finger's tap on the fruit table chooses nothing",
         kFruitPage,
         {{1, 'd', bar(400)},
          {1, 'm', bar(380)},
          {2, 'd', fruit},
          {2, 'u', fruit},
          {1, 'u', bar(380)}},
         kFruitPage,
         0},
        {"a finger on the fruit table: a second finger's swipe turns nothing",
         kFruitPage,
         {{1, 'd', fruit},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', fruit}},
         kFruitPage,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUp(c.page);
        playFingers(c.steps, resolve);
        wait(1.0);
        EXPECT_EQ(spa().getCurrentPage(), c.rests);
        std::vector<std::string> played = effectsPlayed();
        EXPECT_EQ(size_t(std::count(played.begin(), played.end(), "mfx/itemapply.mp3")), c.fruits);
        EXPECT_EQ(spa().getHeldTool(), nullptr);
        EXPECT_EQ(spa().gesture().state(), ui::Gesture::Idle);
        EXPECT_TRUE(takesTouches());
    }
}

TEST_F(SpaToolsTest, TheFruitBasketOpensAndClosesTheSideBar) {
    Spa& s = openSpa();
    goToSpaPage(3);
    tapOn(tool(6));
    // The shown state flips with the tap itself, so it is checked without a wait, both here and on
    // closing.
    EXPECT_TRUE(s.toolBar().isSideBarShown());
    EXPECT_EQ(s.getHeldTool(), nullptr);
    // Gives the side bar time to finish opening before the second tap.
    wait(0.6);
    tapOn(tool(6));
    EXPECT_FALSE(s.toolBar().isSideBarShown());
}

}  // namespace
}  // namespace spa_test
