// The makeup layer's touches as a player makes them: picking, lifting, painting, rubbing and
// erasing along the finger's path, second fingers, touches during slides, the back key.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/dialogs/DialogHelper.h"
#include "game/services/MultiRes.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

using Strings = std::vector<std::string>;
// The tint expected on a bar node while a finger holds it; the tests expect plain white again once
// it is released or lifted out of the bar.
constexpr engine::Color3B kGrey{166, 166, 166};

// Measures how much of a layer is painted by reading its pixels back and counting those whose
// alpha reaches minAlpha. The default of 1 counts every pixel that is not fully clear; a higher
// value leaves faint remains out of the count.
int covered(const engine::RenderTexture* layer, int minAlpha = 1) {
    engine::Image image = layer->readPixels();
    int n = 0;
    // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4; each
    // comparison adds 0 or 1.
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] >= minAlpha;
    return n;
}

// Alpha at a scene point of a layer.
int alphaAt(const engine::RenderTexture* layer, engine::Vec2 scenePoint) {
    engine::Vec2 p = layer->sprite().convertToNodeSpace(scenePoint);
    engine::Image image = layer->readPixels();
    int x = int(p.x), y = int(p.y);
    // A point off the layer gives -1, not 0, so a test that expects clear paint (0) fails when its
    // point misses the layer altogether.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return -1;
    // Rows are stored bottom-up, as GL stores them.
    return image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
}

class MakeupTouchTest : public MakeupFixture {
protected:
    // Counts exact matches of the file name among the effects played since the records were last
    // cleared, so callers clear first to narrow the count to one step.
    size_t played(const std::string& file) {
        Strings e = effectsPlayed();
        return size_t(std::count(e.begin(), e.end(), file));
    }
    // The middle of the girl's face.
    engine::Vec2 face() { return centreOf(item(110)->getRTexture()); }
};

// Follows one tool through a whole gesture: the press lifts and tints it, leaving the bar restores
// its look and sounds once, the drag paints, and the release sends it home.
TEST_F(MakeupTouchTest, APaintedToolIsLiftedTintedAndPaintsWhereTheFingerPasses) {
    Makeup& m = open();
    goToPage(3);
    engine::Node* tool = barNode(110);
    ASSERT_NE(tool, nullptr);
    // Taken before the press, since the press already moves the tool up by 20 and the end of the
    // test compares against the resting place.
    engine::Vec2 home = tool->position();
    clearRecords();
    down(centreOf(tool));
    // The press alone does not yet count as a held tool: until the finger leaves the bar the
    // gesture is still in the swiping state.
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Swiping);
    EXPECT_FLOAT_EQ(tool->position().y, home.y + 20);
    EXPECT_EQ(tool->color(), kGrey);
    EXPECT_EQ(tool->opacity(), 220);

    // Out of the bar, over the face: one pick sound, the tool's own look back, paint.
    engine::Vec2 from = face() + engine::Vec2{-MultiRes::getMultiResX(60), 0};
    engine::Vec2 to = face() + engine::Vec2{MultiRes::getMultiResX(60), 0};
    move(from);
    // The 120 reference units between the ends are covered in twelve moves of 10 each; at i = 12
    // the fraction is 1, so the last move lands on the end point.
    for (int i = 1; i <= 12; ++i) move(from + (to - from) * (float(i) / 12));
    EXPECT_EQ(played("mfx/itempick.mp3"), 1u);
    EXPECT_EQ(tool->color(), engine::Color3B::white());
    EXPECT_EQ(tool->opacity(), 255);
    const engine::RenderTexture* paint = item(110)->getRTexture();
    EXPECT_GT(alphaAt(paint, face()), 0);
    // 150 units above the stroke the layer must be clear. Since alphaAt gives -1 outside the
    // layer, the 0 also shows that the point lies on it.
    EXPECT_EQ(alphaAt(paint, face() + engine::Vec2{0, MultiRes::getMultiResY(150)}), 0);

    // Released: home again, without the pick sound.
    clearRecords();
    up(to);
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Idle);
    EXPECT_EQ(played("mfx/itempick.mp3"), 0u);
    // The gesture is idle at once, but the tool travels back over time, so its position is only
    // compared after the wait and within half a unit.
    wait(1.5);
    EXPECT_NEAR(tool->position().x, home.x, 0.5);
    EXPECT_NEAR(tool->position().y, home.y, 0.5);
}

// Dragging the tool over the whole layer must remove what the base texture showed. The scan goes
// row by row through the layer's own pixels, whatever its place on the screen.
TEST_F(MakeupTouchTest, RubbingTakesTheLookOffUnderTheFinger) {
    open();
    goToPage(2);
    MakeupItem* mud = item(103);
    // Alpha below 16 is left out both here and at the end, so a faint residue does not pass for a
    // look that is still on.
    int whole = covered(mud->getBaseTexture(), 16);
    ASSERT_GT(whole, 0);
    const engine::RenderTexture* layer = mud->getBaseTexture();
    // Neighbouring touches lie one mask size apart in both directions, which spreads the rubbing
    // over the layer without visiting every pixel.
    float step = float(mud->getMaskSize());
    down(centreOf(barNode(103)));
    for (float y = 0; y < float(layer->pixelHeight()); y += step) {
        // The grid is in the layer's space while fingers report scene points, so each point is
        // converted before it is sent.
        for (float x = 0; x < float(layer->pixelWidth()); x += step)
            move(layer->sprite().convertToWorldSpace({x, y}));
    }
    up(centreOf(layer));
    // Asks for less than half instead of nothing, because stamps placed a mask apart may leave
    // gaps between them.
    EXPECT_LT(covered(mud->getBaseTexture(), 16), whole / 2);
}

TEST_F(MakeupTouchTest, BottlesAndPlainToolsAreNotLiftedAndAPlainReleaseSounds) {
    open();
    // One touch on the bar: the page and tag to press, the item the side table must then list, and
    // whether a release on the spot plays the pick sound. Bottle 210 leads to item 110, and 202 to
    // 102.
    struct Case {
        int page, tag;
        int current;
        bool releaseSounds;
    };
    const Case cases[] = {{3, 210, 110, false},  // a painted item's bottle
                          {1, 101, 101, true},   // a plain tool
                          {2, 202, 102, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        goToPage(c.page);
        engine::Node* node = barNode(c.tag);
        ASSERT_NE(node, nullptr);
        engine::Vec2 home = node->position();
        // Cleared after the page turn, so the sound count below covers only this press and
        // release.
        clearRecords();
        down(centreOf(node));
        // An unchanged height is what tells these nodes from a painted tool, which rises by 20 on
        // the press; the tint is the same for both.
        EXPECT_FLOAT_EQ(node->position().y, home.y);
        EXPECT_EQ(node->color(), kGrey);
        EXPECT_TRUE(sideTableLists(c.current));
        up(centreOf(node));
        EXPECT_EQ(node->color(), engine::Color3B::white());
        EXPECT_EQ(played("mfx/itempick.mp3"), c.releaseSounds ? 1u : 0u);
        // The cases share one scene, so whatever the release started gets time to end before the
        // next page turn.
        wait(0.6);
    }
}

// Finger 1 picks the tool and paints; finger 2 then goes down, moves and lifts without adding
// paint, moving the applier or ending the gesture. Finger 1 must still be able to paint
// afterwards.
TEST_F(MakeupTouchTest, OnlyTheFingerThatPickedTheToolDrivesIt) {
    Makeup& m = open();
    goToPage(3);
    down(centreOf(barNode(110)), 1);
    move(face(), 1);
    // The paint and applier position left by finger 1 are the baseline; any effect of finger 2
    // would change one of them.
    int painted = covered(item(110)->getRTexture());
    engine::Vec2 at = item(110)->getApplier()->position();

    // A second finger is taken; its moves and its end do nothing.
    down(face() + engine::Vec2{0, MultiRes::getMultiResY(120)}, 2);
    move(face() + engine::Vec2{MultiRes::getMultiResX(80), MultiRes::getMultiResY(120)}, 2);
    EXPECT_EQ(covered(item(110)->getRTexture()), painted);
    EXPECT_EQ(item(110)->getApplier()->position(), at);
    up(face(), 2);
    // Had the second finger's lift ended the gesture, the tool would no longer count as moved here
    // and the next move of finger 1 would paint nothing.
    EXPECT_TRUE(m.gesture().hasToolMoved());

    move(face() + engine::Vec2{MultiRes::getMultiResX(40), 0}, 1);
    EXPECT_GT(covered(item(110)->getRTexture()), painted);
    up(face(), 1);
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Idle);
}

// Two fingers: the one that began a gesture (a swipe, a tool, the side table) owns it until
// it lifts; the other is taken and does nothing, whichever lifts first. A finger that began
// nothing owns nothing.
TEST_F(MakeupTouchTest, TheFingerThatBeganAGestureOwnsItUntilItLifts) {
    // A scripted sequence of finger steps and the state it must leave. Each step holds the
    // finger's number, 'd', 'm' or 'u' for down, move and up, and the scene point.
    struct Case {
        const char* what;
        std::vector<game_test::FingerStep> steps;
        int page;            // the page the bar rests on after
        bool cellTwoChosen;  // the side table's third cell chosen
        bool painted;
        int startPage = 3;
    };
    auto bar = [](float x) { return ref(x, 40); };
    // What the cases touch, found once on page 3 with the foundation's variants shown.
    auto setUp = [this] {
        // Opening the scene anew for every case keeps the page, paint and side table choice of one
        // case from leaking into the next.
        open();
        goToPage(3);
        tapOn(barNode(110));
        wait(0.6);
        clearRecords();
    };
    // This first run only measures the points to touch. The loop below opens the scene again and
    // relies on the nodes standing in the same places.
    setUp();
    engine::Vec2 tool = centreOf(barNode(110));
    // Cell indexes start at 0, so index 2 is the third cell; choosing it makes the item report
    // sub-item 3, the number checked at the end.
    engine::TableViewCell* cell = scene().toolBar().sideTable()->cellAtIndex(2);
    ASSERT_TRUE(cell && !cell->children().empty());
    engine::Vec2 cellTwo = centreOf(cell->children().front().get());
    engine::Vec2 cheek = face();
    goToPage(7);
    ASSERT_NE(barNode(10), nullptr);
    engine::Vec2 eraser = centreOf(barNode(10));
    // Opposite or late movements of finger 2 show who owns the gesture. In the first case finger 1
    // goes from 400 left to 250 while finger 2 goes right from 200 to 500; page 3 becoming 4 means
    // that only finger 1 counted.
    const std::vector<Case> cases = {
        {"two swipes: the first finger's turns the page",
         {{1, 'd', bar(400)},
          {1, 'm', bar(300)},
          {2, 'd', bar(200)},
          {2, 'm', bar(500)},
          {2, 'u', bar(500)},
          {1, 'm', bar(250)},
          {1, 'u', bar(250)}},
         4,
         false,
         false},
        {"the second swipe's finger lifts last: nothing of it counts",
         {{1, 'd', bar(400)},
          {2, 'd', bar(200)},
          {1, 'm', bar(300)},
          {1, 'u', bar(300)},
          {2, 'm', bar(500)},
          {2, 'u', bar(500)}},
         4,
         false,
         false},
        {"a tool held: a second finger's swipe turns nothing and paints nothing",
         {{1, 'd', tool},
          {1, 'm', cheek},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', cheek}},
         3,
         false,
         true},
        {"a swipe: a second finger's tap on the side table chooses nothing",
         {{1, 'd', bar(400)},
          {1, 'm', bar(380)},
          {2, 'd', cellTwo},
          {2, 'u', cellTwo},
          {1, 'u', bar(380)}},
         3,
         false,
         false},
        {"a finger on the side table: a second finger's swipe turns nothing",
         {{1, 'd', cellTwo},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', cellTwo}},
         3,
         true,
         false},
        {"a finger resting on the face owns nothing: a second finger swipes",
         {{1, 'd', cheek},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', cheek}},
         4,
         false,
         false},
        {"an eraser held: a second finger's swipe turns nothing",
         {{1, 'd', eraser},
          {1, 'm', cheek},
          {2, 'd', bar(400)},
          {2, 'm', bar(200)},
          {2, 'u', bar(200)},
          {1, 'u', cheek}},
         7,
         false,
         false,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUp();
        if (c.startPage != 3) goToPage(c.startPage);
        // Both baselines are read after setUp, because opening the side table may already have
        // chosen a variant.
        int chosenBefore = item(110)->getSelectedSubItemNum();
        int paintBefore = covered(item(110)->getRTexture());
        playFingers(c.steps);
        wait(0.6);
        EXPECT_EQ(scene().currentPage(), c.page);
        EXPECT_EQ(item(110)->getSelectedSubItemNum(), c.cellTwoChosen ? 3 : chosenBefore);
        // Compares two truths: paint must have grown in the cases marked as painted and must not
        // have grown in the others.
        EXPECT_EQ(covered(item(110)->getRTexture()) > paintBefore, c.painted);
        EXPECT_EQ(scene().gesture().state(), ui::Gesture::Idle);
        // Whichever finger lifted last, no gesture may stay open and the scene must accept a new
        // touch.
        EXPECT_TRUE(takesTouches());
    }
}

TEST_F(MakeupTouchTest, TouchesDuringASlideAreDeclinedAndOthersOnTheBarPickNothing) {
    Makeup& m = open();
    m.showNextPage();
    // The slide is still running here, so the press that follows must not start a gesture even
    // though a tool is about to arrive at that point.
    EXPECT_FALSE(takesTouches());
    down(ref(150, 66));  // where page 2's tool will be
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Idle);
    up(ref(150, 66));
    wait(0.4);

    // A shadow (tag below 101, not an eraser) is tinted while held and picks nothing.
    goToPage(3);
    engine::Node* shadow = item(110)->getShadow();
    ASSERT_NE(shadow, nullptr);
    ASSERT_LT(shadow->tag(), 101);
    const std::vector<std::string> listed = sideTablePictures();
    ASSERT_FALSE(listed.empty());
    engine::Node* tool = barNode(110);
    // Somewhere on the shadow that the tool does not cover.
    engine::Vec2 spot;
    bool found = false;
    engine::Rect box = shadow->boundingBox();
    // Tries points at steps of a twentieth of the shadow's box and stops at the first one that no
    // sibling's box contains; with none, the assertion below ends the test instead of pressing a
    // tool by mistake.
    for (float fx = 0.05f; fx < 1 && !found; fx += 0.05f) {
        for (float fy = 0.05f; fy < 1 && !found; fy += 0.05f) {
            // Bounding boxes are in the parent's space, so the point can be checked against the
            // siblings directly; only the chosen point is turned into a scene point for the
            // finger.
            engine::Vec2 local{box.origin.x + box.size.width * fx,
                               box.origin.y + box.size.height * fy};
            bool onOther = false;
            for (const auto& child : shadow->parent()->children())
                onOther |= child.get() != shadow && child->boundingBox().contains(local);
            if (!onOther) spot = shadow->parent()->convertToWorldSpace(local), found = true;
        }
    }
    ASSERT_TRUE(found) << "the shadow is covered by other tools";
    engine::Vec2 toolHome = tool->position();
    down(spot);
    // The tint shows that the press did reach the shadow, so the unchanged tool and side table
    // below cannot be explained by a missed touch.
    EXPECT_EQ(shadow->color(), kGrey);
    // Nothing picked: the tool stays where it stands and the side table keeps its item.
    EXPECT_EQ(tool->position(), toolHome);
    EXPECT_EQ(sideTablePictures(), listed);
    up(spot);
    EXPECT_EQ(shadow->color(), engine::Color3B::white());
}

TEST_F(MakeupTouchTest, TheBackKeyWhileAToolIsHeldOpensTheDialogAndTheToolStillGoesHome) {
    Makeup& m = open();
    goToPage(3);
    engine::Node* tool = barNode(110);
    engine::Vec2 home = tool->position();
    down(centreOf(tool));
    move(face());
    // The dialog opens in the middle of the gesture. The release must still reach the held tool,
    // or the gesture would stay open and the tool would hang over the face.
    pressBack();
    EXPECT_TRUE(dialogHelper()->isDialogOpen());
    up(face());
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Idle);
    wait(1.5);
    EXPECT_NEAR(tool->position().x, home.x, 0.5);
}

}  // namespace
}  // namespace makeup_test
