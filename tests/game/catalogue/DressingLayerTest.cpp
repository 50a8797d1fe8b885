// The dressing layer as the player meets it: fingers on the dressing pages, the utility bar
// and its buttons, on a small stand-in for the makeup scene.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/catalogue/DressingHost.h"
#include "game/catalogue/DressingItem.h"
#include "game/catalogue/DressingLayer.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"

namespace catalogue_test {
namespace {

using engine::Node;
using engine::Ref;
using engine::Vec2;

// What the dressing layer reads of the makeup scene: the page shown, the bar's top, whether
// the scene's own gesture is under way, and the records.
class TestDressingHost : public engine::Layer, public DressingHost {
public:
    TestDressingHost() : engine::Layer(MultiRes::windowSize()) {}
    int getCurrentPage() const override { return page; }
    MakeupNode* getItemNode(int code) const override {
        auto it = records.find(code);
        return it == records.end() ? nullptr : it->second.get();
    }
    float toolsBarTop() const override { return barTop; }
    bool hasGestureInProgress() const override { return gesture; }

    int page = 12;
    float barTop = 140;  // the makeup scene's at 640 x 960
    bool gesture = false;
    std::map<int, Ref<MakeupNode>> records;
};

class DressingLayerTest : public CatalogueFixture {
protected:
    DressingLayerTest() {
        // The size matters to the tests: half of 350 x 70 is (175, 35), where the button menu is
        // expected.
        writeSolid("Makeup/UtilityBtns/bar.png", 350, 70, kWhite);
        for (const char* b : {"zoomin", "zoomout", "rotateleft", "rotateright"}) {
            writeSolid(std::string("Makeup/UtilityBtns/") + b + ".png", 60, 60, kBlue);
            writeSolid(std::string("Makeup/UtilityBtns/") + b + "s.png", 60, 60, kBlue);
        }
        writeSolid("Pic.png", 100, 100, kRed);
        writeSound("mfx/itempick.mp3");
        host_ = engine::makeRef<TestDressingHost>();
        layer_->addChild(host_);
        dressing_ = DressingLayer::create();
        // The layer goes under the host because it takes touches only with a DressingHost above
        // it.
        host_->addChild(dressing_, 11);
        addRecord(303, 12);
        addRecord(302, 13);
        // 301 shares page 12 with 303, so when it is refused the page cannot be the reason.
        addRecord(301, 12);
        step();
    }

    void addRecord(int code, int page) {
        host_->records[code] = DressingItem::create(
            entry({{"Item Code", code}, {"Page Number", page}, {"Subitems Count", 3}}));
    }
    // A dressing sprite of 100 x 100 centred at `at`.
    Node* addSprite(int tag, Vec2 at) {
        auto sprite = Art::sprite("Pic.png");
        sprite->setPosition(at);
        dressing_->addChild(sprite, 2, tag);
        return sprite.get();
    }

    // Fingers, in scene points (y up).
    void down(Vec2 p, int finger = 0) {
        // Touches are only queued here; the step() after them delivers them, so their effect can
        // be checked as soon as the helper returns.
        context().input().queueTouchBegan(finger, view(p));
        step();
    }
    void move(Vec2 p, int finger = 0) {
        context().input().queueTouchMoved(finger, view(p));
        step();
    }
    void up(Vec2 p, int finger = 0) {
        context().input().queueTouchEnded(finger, view(p));
        step();
    }
    void tap(Vec2 p) { down(p), up(p); }
    // The input queue takes view points while tests think in scene points, so each touch is
    // converted first.
    Vec2 view(Vec2 p) { return context().director().sceneToView(p); }

    bool barShown() const { return dressing_->getUtilityBar()->isVisible(); }
    // Counts pick sounds since the last clearEvents(), or since the start of the test.
    int picks() const {
        auto files = played();
        return int(std::count(files.begin(), files.end(), "mfx/itempick.mp3"));
    }

    Ref<TestDressingHost> host_;
    Ref<DressingLayer> dressing_;
};

TEST_F(DressingLayerTest, TheBarStartsHiddenWithFourButtons) {
    engine::Sprite* bar = dressing_->getUtilityBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->parent(), dressing_.get());
    EXPECT_EQ(bar->tag(), DressingLayer::kUtilityBarTag);
    EXPECT_EQ(bar->zOrder(), 9);
    EXPECT_EQ(bar->position(), Vec2(280, 280));
    EXPECT_FALSE(bar->isVisible());
    ASSERT_EQ(bar->childCount(), 1u);
    // The buttons share one menu, the bar's only child; the child count is asserted first so that
    // children()[0] exists.
    auto* menu = dynamic_cast<engine::Menu*>(bar->children()[0].get());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->items().size(), 4u);
    EXPECT_EQ(menu->position(), Vec2(175, 35));
}

// `page` is the page shown when the finger lands, and `tag` the code on the sprite under it.
struct PickCase {
    const char* name;
    int page;
    int tag;
    bool picked;
};

// What a finger on a sprite picks, by the page shown and the sprite's code. The bar was shown
// by an earlier pick: a touch that picks nothing on a dressing page hides it; off the dressing
// pages the layer takes no touch and leaves it as it is.
TEST_F(DressingLayerTest, AFingerPicksOnlyDraggableSpritesOfTheCurrentPage) {
    const std::vector<PickCase> cases = {
        {"page 12, its own item", 12, 303, true},
        {"page 13, its own item", 13, 302, true},
        {"page 12, an item of page 13", 12, 302, false},
        {"the dress, 301, never", 12, 301, false},
        {"a code no record has", 12, 999, false},
        {"page 11", 11, 303, false},
        {"page 14", 14, 303, false},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* sprite = addSprite(c.tag, {320, 500});
        // A pick is impossible on pages 11 and 14, so for those cases the bar is first brought up
        // on page 12.
        host_->page = c.page == 13 ? 13 : 12;
        // This sprite has a code that can be picked on the page and stands well away from the one
        // under test, so the two touches cannot hit the same sprite.
        Node* shower = addSprite(host_->page == 13 ? 302 : 303, {100, 800});
        tap({100, 800});  // shows the bar
        ASSERT_TRUE(barShown());
        host_->page = c.page;
        // Forgets the pick sound of the tap that showed the bar.
        clearEvents();
        down({330, 510});
        EXPECT_EQ(dressing_->getDraggedNode() == sprite, c.picked);
        EXPECT_EQ(picks(), c.picked ? 1 : 0);
        bool offPage = c.page != 12 && c.page != 13;
        EXPECT_EQ(barShown(), c.picked || offPage);
        // The finger landed 10 right of and 10 above the centre, and a picked sprite keeps that
        // distance: (400, 600) puts it at (390, 590).
        move({400, 600});
        EXPECT_EQ(sprite->position() == Vec2(390, 590), c.picked);
        up({400, 600});
        EXPECT_FALSE(dressing_->getDraggedNode());
        sprite->removeFromParent();
        shower->removeFromParent();
        // Hidden again so that the next case proves its own tap shows the bar.
        dressing_->getUtilityBar()->setVisible(false);
    }
}

TEST_F(DressingLayerTest, ARecordTheSceneDoesNotKnowIsOffThePage) {
    // The code is present with a null record, unlike the case of code 999, which has no entry at
    // all.
    host_->records[303] = nullptr;
    addSprite(303, {320, 500});
    down({320, 500});
    EXPECT_FALSE(dressing_->getSelectedNode());
    EXPECT_EQ(picks(), 0);
}

TEST_F(DressingLayerTest, OfTwoOverlappingSpritesTheLaterIsPickedAndBothSound) {
    addSprite(303, {300, 500});
    Node* later = addSprite(303, {340, 500});
    // The sprites span 250 to 350 and 290 to 390 across, so x = 320 lies in both. Each sprite hit
    // plays the pick sound, but only the last one stays selected.
    down({320, 500});
    EXPECT_EQ(dressing_->getSelectedNode(), later);
    EXPECT_EQ(picks(), 2);
}

// The floor is 200 pixels, or the tools bar's top where that stands higher (larger screens:
// 269 at 1080 x 1920, 298 at 1536 x 2048).
TEST_F(DressingLayerTest, SpritesStopAtTheFloorAndTheBarFollowsBelowTheFinger) {
    for (float barTop : {140.0f, 269.0f, 298.0f}) {
        SCOPED_TRACE(barTop);
        host_->barTop = barTop;
        Node* sprite = addSprite(303, {320, 500});
        down({330, 520});  // 10 right of and 20 above its centre
        move({430, 100});
        EXPECT_EQ(sprite->position(), Vec2(420, std::max(200.0f, barTop)));
        up({430, 100});
        sprite->removeFromParent();
    }
    host_->barTop = 140;
    Node* sprite = addSprite(303, {320, 500});
    down({330, 520});
    move({130, 700});
    EXPECT_EQ(sprite->position(), Vec2(120, 680));
    up({130, 700});

    engine::Sprite* bar = dressing_->getUtilityBar();
    ASSERT_TRUE(barShown());
    down(bar->position());
    EXPECT_EQ(dressing_->getDraggedNode(), bar);
    EXPECT_EQ(dressing_->getSelectedNode(), sprite);  // the buttons still act on it
    move({300, 20});
    EXPECT_EQ(bar->position(), Vec2(300, 20 + DressingLayer::kBarBelowFinger));  // no floor
    up({300, 20});
}

// The finger that picked a sprite owns the drag; a second one toggles the bar and does
// nothing else: it picks nothing, moves nothing and lets nothing go.
TEST_F(DressingLayerTest, ASecondFingerWhileDraggingOnlyTogglesTheBar) {
    Node* sprite = addSprite(303, {320, 500});
    Node* other = addSprite(303, {150, 800});
    down({320, 500}, 0);
    ASSERT_TRUE(barShown());
    down({150, 800}, 1);  // on another sprite
    EXPECT_FALSE(barShown());
    EXPECT_EQ(dressing_->getSelectedNode(), sprite);
    move({200, 700}, 1);
    EXPECT_EQ(sprite->position(), Vec2(320, 500));
    EXPECT_EQ(other->position(), Vec2(150, 800));
    up({200, 700}, 1);
    EXPECT_EQ(dressing_->getDraggedNode(), sprite);  // the first finger still drags
    move({330, 520}, 0);
    EXPECT_EQ(sprite->position(), Vec2(330, 520));
    down({600, 900}, 2);
    EXPECT_TRUE(barShown());
    up({330, 520}, 0);
    EXPECT_FALSE(dressing_->getDraggedNode());
}

// A touch that picks a sprite (or grabs the bar), and a second finger meanwhile, are the
// layer's alone: the scene's side table under the sprite must not take them as a tap.
// Touches that pick nothing go on; so do all while the scene's own gesture is under way.
TEST_F(DressingLayerTest, WhatTheLayerTakesGoesNoFurther) {
    std::vector<int> below;
    engine::TouchHandlers under;
    under.began = [&below](const engine::Touch& t) {
        below.push_back(t.id);
        return true;
    };
    context().input().addTouchListener(host_.get(), under);  // the host draws under the layer
    addSprite(303, {320, 500});
    down({320, 500}, 0);
    down({600, 900}, 1);
    up({600, 900}, 1);
    up({320, 500}, 0);
    EXPECT_TRUE(below.empty());
    tap({600, 900});  // picks nothing
    EXPECT_EQ(below, std::vector<int>{0});

    host_->gesture = true;  // a finger swipes the bar: the sprite is not picked
    below.clear();
    down({320, 500}, 3);
    EXPECT_FALSE(dressing_->getDraggedNode());
    EXPECT_EQ(below, std::vector<int>{3});
}

// The bar stands beside the sprite it edits, never over it: below it, or above it when below
// would reach the tools bar; it follows the sprite while that is dragged.
TEST_F(DressingLayerTest, TheBarStandsBesideThePickedSprite) {
    engine::Sprite* bar = dressing_->getUtilityBar();
    const struct {
        const char* what;
        Vec2 at;
        bool below;
    } cases[] = {
        {"high up", {320, 600}, true},
        {"near the tools bar", {320, 230}, false},
        {"at the left edge", {40, 500}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* sprite = addSprite(303, c.at);
        tap(c.at);
        ASSERT_TRUE(barShown());
        engine::Rect item = sprite->boundingBox(), box = bar->boundingBox();
        EXPECT_FALSE(item.intersects(box));
        EXPECT_EQ(box.maxY() < item.minY(), c.below);
        EXPECT_GE(box.minY(), host_->barTop);
        EXPECT_GE(box.minX(), 0);
        EXPECT_LE(box.maxX(), 640);
        sprite->removeFromParent();
    }
    Node* sprite = addSprite(303, {320, 600});
    down({320, 600});
    move({420, 700});
    EXPECT_FALSE(sprite->boundingBox().intersects(bar->boundingBox()));
    EXPECT_NEAR(bar->position().x, 420, 0.01);
    up({420, 700});
}

TEST_F(DressingLayerTest, ZoomStopsPastEitherLimitAndTurningHasNone) {
    setWindow({1080, 1920});  // so that the limits are not round numbers
    const float largest = MultiRes::getMultiResAvg(1.0f), smallest = MultiRes::getMultiResAvg(0.5f);
    Node* sprite = addSprite(303, {320, 500});
    // The buttons act on the selected sprite, so it has to be picked first.
    down({320, 500});
    up({320, 500});

    // A click changes the scale by 0.1. From 0.05 short of the limit, the first click lands 0.05
    // past it, and the second finds the limit passed and does nothing.
    sprite->setScale(largest - 0.05f);
    dressing_->zoomInClicked();
    EXPECT_FLOAT_EQ(sprite->scale(), largest + 0.05f);  // tested before the step
    dressing_->zoomInClicked();
    EXPECT_FLOAT_EQ(sprite->scale(), largest + 0.05f);

    sprite->setScale(smallest + 0.05f);
    dressing_->zoomOutClicked();
    EXPECT_FLOAT_EQ(sprite->scale(), smallest - 0.05f);
    dressing_->zoomOutClicked();
    EXPECT_FLOAT_EQ(sprite->scale(), smallest - 0.05f);

    // Turns are 5 degrees and are not wrapped at 360: 100 x 5 = 500, then 500 - 200 x 5 = -500.
    for (int i = 0; i < 100; ++i) dressing_->rotateRightClicked();
    EXPECT_FLOAT_EQ(sprite->rotation(), 500);
    for (int i = 0; i < 200; ++i) dressing_->rotateLeftClicked();
    EXPECT_FLOAT_EQ(sprite->rotation(), -500);
    dressing_->flipButtonClicked();
    // Flipping negates the horizontal scale and keeps its size.
    EXPECT_FLOAT_EQ(sprite->scaleX(), -(smallest - 0.05f));
}

// The bar's buttons, tapped where they stand: zoom in, zoom out, left, right.
TEST_F(DressingLayerTest, TheBarButtonsWorkOnTheLastPickedSprite) {
    Node* sprite = addSprite(303, {320, 600});
    sprite->setScale(0.6f);
    tap({320, 600});
    ASSERT_TRUE(barShown());
    // The bar is 350 across; its four 60-wide buttons, 5 apart, are centred on it.
    engine::Vec2 bar = dressing_->getUtilityBar()->position();
    const float y = bar.y, first = bar.x - 97.5f;
    tap({first, y});
    EXPECT_FLOAT_EQ(sprite->scale(), 0.7f);
    tap({first + 65, y});
    EXPECT_FLOAT_EQ(sprite->scale(), 0.6f);
    tap({first + 130, y});
    EXPECT_FLOAT_EQ(sprite->rotation(), -5);
    tap({first + 195, y});
    tap({first + 195, y});
    EXPECT_FLOAT_EQ(sprite->rotation(), 5);
    EXPECT_TRUE(barShown());
}

TEST_F(DressingLayerTest, ButtonsDoNothingBeforeAPick) {
    // The sprite is on the layer but never touched, so there is no selection for the buttons to
    // act on.
    Node* sprite = addSprite(303, {320, 500});
    dressing_->zoomInClicked();
    dressing_->rotateLeftClicked();
    dressing_->flipButtonClicked();
    EXPECT_FLOAT_EQ(sprite->scale(), 1);
    EXPECT_FLOAT_EQ(sprite->rotation(), 0);
}

// A stamped copy taken away (sub-item 1) while it is picked, or while it is dragged.
TEST_F(DressingLayerTest, ACopyThatLeavesIsForgottenAndTheBarHidden) {
    for (bool dragging : {false, true}) {
        SCOPED_TRACE(dragging ? "dragged" : "picked");
        // This reference keeps the copy alive after it leaves the layer, so its rotation and
        // position can still be read.
        Ref<Node> copy(addSprite(303, {320, 500}));
        down({320, 500});
        if (!dragging) up({320, 500});
        ASSERT_TRUE(barShown());
        copy->removeFromParent();
        // Clicked before any frame has passed: the layer must already ignore a sprite that is no
        // longer on it.
        dressing_->rotateRightClicked();
        EXPECT_FLOAT_EQ(copy->rotation(), 0);
        // After one frame the selection and the drag are forgotten and the bar is hidden.
        step();
        EXPECT_FALSE(dressing_->getSelectedNode());
        EXPECT_FALSE(dressing_->getDraggedNode());
        EXPECT_FALSE(barShown());
        if (dragging) {
            // The finger is still down, but its move must not carry the departed copy along.
            move({100, 300});
            EXPECT_EQ(copy->position(), Vec2(320, 500));
            up({100, 300});
        }
    }
}

TEST_F(DressingLayerTest, WithoutTheSceneAboveItTheLayerTakesNoTouch) {
    Ref<DressingLayer> loose = DressingLayer::create();
    layer_->addChild(loose);
    auto sprite = Art::sprite("Pic.png");
    sprite->setPosition(320, 500);
    loose->addChild(sprite, 2, 303);
    EXPECT_FALSE(loose->onTouchBegan(engine::Touch{0, {320, 500}, {320, 500}, {320, 500}}));
    EXPECT_FALSE(loose->getSelectedNode());
}

}  // namespace
}  // namespace catalogue_test
