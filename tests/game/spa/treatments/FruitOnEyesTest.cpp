// The fruit on the eyes alone: the side table's five choices, the first fruit clearing the
// dark circles, later ones replacing it, and what page turns do to both.
#include <gtest/gtest.h>

#include "game/spa/treatments/FruitOnEyes.h"
#include "tests/game/spa/treatments/TreatmentFixture.h"

namespace spa_test {
namespace {

using spa::FruitOnEyes;

constexpr int kFruitPage = 3;

class FruitOnEyesTest : public TreatmentFixture {
protected:
    FruitOnEyes fruit_{*this, kFruitPage};
};

TEST_F(FruitOnEyesTest, FiveChoicesAndNumbersOutsideThemAreRefused) {
    EXPECT_EQ(fruit_.choiceCount(), 5);
    EXPECT_EQ(fruit_.thumbnailOf(2), "Spa/IceMask/oneyefruits/thumbs/2.png");
    quietLog();
    for (int fruit : {0, 6, -1}) {
        fruit_.choose(fruit);
        EXPECT_EQ(fruit_.fruit(), 0);
        EXPECT_NE(fruit_.darkCircles(), nullptr);
        EXPECT_EQ(eyesClosed, 0);
    }
    EXPECT_TRUE(showsPicture(fruit_.eyesFruit(), "Spa/IceMask/oneyefruits/0.png"));
}

TEST_F(FruitOnEyesTest, TheFirstFruitClearsTheDarkCirclesAndALaterOneWaitsForTheOldToFall) {
    fruit_.choose(1);
    EXPECT_EQ(eyesClosed, 1);
    EXPECT_TRUE(fruit_.isChosen(1));
    EXPECT_EQ(fruit_.darkCircles(), nullptr);
    EXPECT_TRUE(named("dark circles").empty());
    EXPECT_TRUE(fruit_.eyesFruit()->isVisible()) << "at once";
    EXPECT_TRUE(showsPicture(fruit_.eyesFruit(), "Spa/IceMask/oneyefruits/1.png"));
    EXPECT_NE(fruit_.eyesFruit()->tag(), 1) << "the fruit's number is not a tag";
    wait(0.65);
    EXPECT_EQ(effectCount("mfx/fruits.mp3"), 1u);
    EXPECT_FLOAT_EQ(fruit_.eyesFruit()->scale(), 1.0f);

    size_t before = girl_->childCount();
    fruit_.choose(4);
    EXPECT_FALSE(fruit_.eyesFruit()->isVisible());
    EXPECT_EQ(girl_->childCount(), before + 1) << "the old fruit falls";
    wait(0.55);
    EXPECT_TRUE(fruit_.eyesFruit()->isVisible());
    EXPECT_TRUE(showsPicture(fruit_.eyesFruit(), "Spa/IceMask/oneyefruits/4.png"));
    wait(0.3);
    EXPECT_EQ(girl_->childCount(), before) << "and is gone";
    EXPECT_TRUE(fruit_.isChosen(4));
    EXPECT_FALSE(fruit_.isChosen(1));
}

// Leaving the fruit's page drops the fruit and the empty picture comes back; arriving at the
// page after clears the dark circles; a settled page lets the same fruit be chosen again.
TEST_F(FruitOnEyesTest, PageTurnsDropTheFruitClearTheCirclesAndForgetTheChoice) {
    fruit_.turnStarting(kFruitPage + 1);
    fruit_.turnStarted(kFruitPage);
    EXPECT_EQ(eyesClosedForAMoment, 0);
    EXPECT_NE(fruit_.darkCircles(), nullptr);

    fruit_.turnStarting(kFruitPage);
    EXPECT_EQ(eyesClosedForAMoment, 1);
    fruit_.turnStarted(kFruitPage + 1);
    EXPECT_EQ(fruit_.darkCircles(), nullptr) << "even with no fruit chosen";
    wait(0.8);
    EXPECT_TRUE(showsPicture(fruit_.eyesFruit(), "Spa/IceMask/oneyefruits/0.png"));
    EXPECT_EQ(fruit_.eyesFruit()->position(), (engine::Vec2{282, 575}));

    fruit_.choose(2);
    EXPECT_TRUE(fruit_.isChosen(2));
    fruit_.pageSettled();
    EXPECT_FALSE(fruit_.isChosen(2));
    EXPECT_EQ(fruit_.fruit(), 0);
}

TEST_F(FruitOnEyesTest, APartWhoseToolLiesOnNoPageHasNoPageEffects) {
    FruitOnEyes nowhere(*this, 0);
    for (int page = 0; page <= 7; ++page) {
        nowhere.turnStarting(page);
        nowhere.turnStarted(page);
    }
    EXPECT_EQ(eyesClosedForAMoment, 0);
    EXPECT_NE(nowhere.darkCircles(), nullptr);
}

}  // namespace
}  // namespace spa_test
