// The eyebrow hairs alone: two brows of five, plucked one a move by the tweezers' tip.
#include <gtest/gtest.h>

#include "game/spa/treatments/EyebrowHairs.h"
#include "tests/game/spa/treatments/TreatmentFixture.h"

namespace spa_test {
namespace {

using spa::EyebrowHairs;
using spa::ToolId;

class EyebrowHairsTest : public TreatmentFixture {
protected:
    // A touch that puts the tweezers' tip box over `hair`.
    engine::Vec2 onto(const engine::Sprite& hair) {
        return onGirl(hair.position() + engine::Vec2{75, -65});
    }
};

TEST_F(EyebrowHairsTest, TenHairsTheSecondBrowFlippedAndSpreadRight) {
    EyebrowHairs hairs(*this, 1);
    const auto& left = hairs.left();
    ASSERT_EQ(left.size(), 10u);
    EXPECT_EQ(left[0]->position(), (engine::Vec2{250, 600}));
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(left[k]->isFlippedX());
        EXPECT_TRUE(left[k + 5]->isFlippedX());
        EXPECT_EQ(left[k + 5]->position(),
                  left[k]->position() + engine::Vec2(71 + 35 * float(k), 0));
        EXPECT_EQ(left[k]->zOrder(), 7);
    }
}

TEST_F(EyebrowHairsTest, TheTipPlucksTheFirstHairItReachesAndItDropsAndFades) {
    EyebrowHairs hairs(*this, 1);
    std::vector<engine::Ref<engine::Sprite>> all = hairs.left();
    // The far end of the first brow: no other hair near it.
    engine::Ref<engine::Sprite> last = all[4];
    engine::Vec2 at = last->position();
    EXPECT_EQ(use(hairs, ToolId::Tweezers, onto(*last)), spa::AfterUse::Follows);
    EXPECT_EQ(hairs.left().size(), 9u);
    EXPECT_EQ(effectCount("mfx/tweezers.mp3"), 1u);
    EXPECT_EQ(std::find(hairs.left().begin(), hairs.left().end(), last), hairs.left().end());
    wait(1.4);
    EXPECT_EQ(last->parent(), girl_.get()) << "a plucked hair stays, unseen";
    EXPECT_EQ(last->opacity(), 0);
    EXPECT_FLOAT_EQ(last->position().y, at.y - 200);

    // Far from every hair: nothing.
    use(hairs, ToolId::Tweezers, onGirl({600, 100}));
    EXPECT_EQ(hairs.left().size(), 9u);
    // Sweeping every spot, a few passes, plucks the rest, one sound each.
    for (int pass = 0; pass < 4; ++pass)
        for (const auto& hair : all) use(hairs, ToolId::Tweezers, onto(*hair));
    EXPECT_TRUE(hairs.left().empty());
    EXPECT_EQ(effectCount("mfx/tweezers.mp3"), 10u);
}

}  // namespace
}  // namespace spa_test
