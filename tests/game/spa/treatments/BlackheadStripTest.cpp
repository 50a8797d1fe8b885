// The blackhead strip alone: laid on the nose by its tool, holding the screen until a tap or
// a page turn peels it, the help hand, and the blackheads hidden past its page.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/spa/treatments/BlackheadStrip.h"
#include "tests/game/spa/treatments/TreatmentFixture.h"

namespace spa_test {
namespace {

namespace fs = std::filesystem;
using spa::BlackheadStrip;
using spa::ToolId;

constexpr int kStripPage = 4;

class BlackheadStripTest : public TreatmentFixture {
protected:
    std::unique_ptr<BlackheadStrip> make() {
        return std::make_unique<BlackheadStrip>(*this, row(ToolId::BlackheadStrip), kStripPage);
    }
    // Drags the strip tool onto the nose.
    spa::AfterUse lay(BlackheadStrip& strip) {
        return use(strip, ToolId::BlackheadStrip, onGirl({281, 525}));
    }
};

TEST_F(BlackheadStripTest, LaidOnTheNoseItUsesUpItsToolAndHoldsTheScreen) {
    auto strip = make();
    ASSERT_NE(strip->blackheads(), nullptr);
    ASSERT_NE(strip->stripOnFace(), nullptr);
    EXPECT_FALSE(strip->stripOnFace()->isVisible());
    EXPECT_EQ(strip->stripOnFace()->zOrder(), 4);
    // Above the nose: the tool only follows.
    EXPECT_EQ(use(*strip, ToolId::BlackheadStrip, onGirl({281, 700})), spa::AfterUse::Follows);
    EXPECT_FALSE(strip->holdsTheScreen());

    EXPECT_EQ(lay(*strip), spa::AfterUse::Spent);
    EXPECT_TRUE(strip->isOn());
    EXPECT_TRUE(strip->holdsTheScreen());
    EXPECT_TRUE(strip->stripOnFace()->isVisible());
    EXPECT_EQ(strip->stripOnFace()->position(), (engine::Vec2{322, 523}));
    EXPECT_EQ(strip->blackheads(), nullptr);
    EXPECT_TRUE(named("blackheads").empty()) << "taken off the girl";
    EXPECT_FALSE(tool_->isVisible());
    EXPECT_EQ(tool_->position(), (engine::Vec2{0, -500}));
    // Once on, further moves lay nothing more.
    EXPECT_EQ(lay(*strip), spa::AfterUse::Follows);
}

// The hand shows a second after the strip is laid and blinks; a tap anywhere but the strip
// is not the strip's; a tap on it peels it, with its sounds, and the hand goes.
TEST_F(BlackheadStripTest, TheHandPointsAtTheStripAndATapOnItPeelsIt) {
    auto strip = make();
    lay(*strip);
    engine::Sprite* hand = strip->helpHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->parent(), layer_.get());
    EXPECT_FALSE(hand->isVisible());
    wait(1.05);
    EXPECT_GT(hand->runningActionCount(), 0u) << "blinking";
    engine::Rect box = strip->stripOnFace()->boundingBox();
    engine::Vec2 foot = onGirl({box.midX(), box.minY()});
    EXPECT_NEAR(hand->boundingBox().maxY(), foot.y, hand->boundingBox().size.height * 0.1f);

    EXPECT_FALSE(strip->tapped(onGirl({100, 100})));
    EXPECT_TRUE(strip->isOn());
    clearRecords();
    EXPECT_TRUE(strip->tapped(onGirl({322, 523})));
    EXPECT_FALSE(strip->isOn());
    EXPECT_EQ(toolsForgotten, 1);
    EXPECT_EQ(strip->helpHand(), nullptr);
    EXPECT_EQ(strip->stripOnFace()->tag(), 200) << "never picked again";
    EXPECT_EQ(effectCount("mfx/itemapply.mp3"), 1u);
    wait(0.35);
    EXPECT_EQ(effectCount("Voice overs/10.mp3"), 1u);
    wait(2.0);
    EXPECT_FALSE(strip->stripOnFace()->isVisible()) << "fallen away";
    EXPECT_FALSE(strip->tapped(onGirl({322, 523})));
}

// A turn with the strip on peels the tool that laid it, or says there is none; the end of
// the slide peels the strip on the face. Only the page after the strip's hides blackheads.
TEST_F(BlackheadStripTest, PageTurnsPeelTheStripAndHideBlackheadsPastItsPage) {
    auto strip = make();
    for (int to : {kStripPage - 1, kStripPage, kStripPage + 2}) {
        strip->turnStarted(to);
        EXPECT_EQ(strip->blackheads()->opacity(), 255) << to;
    }
    strip->turnStarted(kStripPage + 1);
    EXPECT_EQ(strip->blackheads()->opacity(), 0);
    strip->turnStarted(kStripPage);
    EXPECT_EQ(strip->blackheads()->opacity(), 0) << "they do not come back";

    strip->turnStarting(kStripPage);  // off: nothing to peel
    EXPECT_EQ(toolsForgotten, 0);
    auto fresh = make();
    lay(*fresh);
    quietLog();
    fresh->turnStarting(kStripPage);
    EXPECT_TRUE(fresh->isOn()) << "no strip tool on the page: peeled when the slide ends";
    toolOnPage_ = tool_.get();
    fresh->turnStarting(kStripPage);
    EXPECT_FALSE(fresh->isOn());
    EXPECT_EQ(tool_->tag(), 200);
    EXPECT_TRUE(fresh->stripOnFace()->isVisible());
    fresh->pageSettled();
    EXPECT_EQ(fresh->stripOnFace()->tag(), 200);
    wait(2.0);
    EXPECT_FALSE(fresh->stripOnFace()->isVisible());
}

TEST_F(BlackheadStripTest, WithoutTheStripPictureNothingIsLaidAndTheToolGoesOn) {
    fs::path picture = ctx().config().assetRoot / "Spa/Facial/stripdown.png";
    fs::path aside = picture.string() + ".aside";
    fs::rename(picture, aside);
    quietLog();
    auto strip = make();
    EXPECT_EQ(lay(*strip), spa::AfterUse::Follows);
    EXPECT_FALSE(strip->isOn());
    EXPECT_NE(strip->blackheads(), nullptr);
    EXPECT_TRUE(tool_->isVisible());
    fs::rename(aside, picture);
}

}  // namespace
}  // namespace spa_test
