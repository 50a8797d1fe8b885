// The pimples alone: where they stand, what the steam and the remover's tip do to them.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/Random.h"
#include "game/spa/treatments/Pimples.h"
#include "tests/game/spa/treatments/TreatmentFixture.h"

namespace spa_test {
namespace {

using spa::Pimples;
using spa::ToolId;

class PimplesTest : public TreatmentFixture {
protected:
    // A touch that puts the remover's tip box on the 10 x 10 square right of `pimple`.
    engine::Vec2 onto(const engine::Sprite& pimple) {
        return onGirl(pimple.position() + engine::Vec2{85 + 5, -45});
    }
};

TEST_F(PimplesTest, ThreeFaintPimplesStandOnThreeDifferentSpotsForEverySeed) {
    const std::set<std::pair<float, float>> spots = {{360, 504}, {332, 485}, {344, 444}, {277, 403},
                                                     {204, 462}, {224, 503}, {181, 514}};
    std::set<std::set<std::pair<float, float>>> layouts;
    for (uint32_t seed : {1u, 2u, 3u, 7u, 42u}) {
        ctx().random().seed(seed);
        Pimples pimples(*this);
        std::set<std::pair<float, float>> used;
        for (const auto& pimple : pimples.left()) {
            used.insert({pimple->position().x, pimple->position().y});
            EXPECT_EQ(pimple->opacity(), 130);
            EXPECT_EQ(pimple->parent(), girl_.get());
        }
        EXPECT_EQ(used.size(), 3u);
        for (const auto& spot : used) EXPECT_TRUE(spots.count(spot)) << spot.first;
        layouts.insert(used);
    }
    EXPECT_GT(layouts.size(), 1u) << "the spots are drawn at random";
}

TEST_F(PimplesTest, TheSteamBringsThemOutAndNoOtherToolDoes) {
    Pimples pimples(*this);
    pimples.lifted(row(ToolId::PimpleRemover));
    wait(1.05);
    for (const auto& pimple : pimples.left()) EXPECT_EQ(pimple->opacity(), 130);
    pimples.lifted(row(ToolId::Steamer));
    wait(0.5);
    for (const auto& pimple : pimples.left()) EXPECT_GT(pimple->opacity(), 130);
    wait(0.55);
    for (const auto& pimple : pimples.left()) EXPECT_EQ(pimple->opacity(), 255);
}

// The tip pops the first pimple it reaches, one a move; the last one says so; the steamer
// dragged over them pops nothing.
TEST_F(PimplesTest, TheRemoversTipPopsOneAMoveAndTheLastOneSpeaks) {
    Pimples pimples(*this);
    std::vector<engine::Ref<engine::Sprite>> all = pimples.left();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(use(pimples, ToolId::Steamer, onto(*all[0])), spa::AfterUse::Follows);
    EXPECT_EQ(pimples.left().size(), 3u);
    // Just left of the square: no pop.
    use(pimples, ToolId::PimpleRemover, onto(*all[0]) - engine::Vec2{40, 0});
    EXPECT_EQ(pimples.left().size(), 3u);

    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(use(pimples, ToolId::PimpleRemover, onto(*all[i])), spa::AfterUse::Follows);
        EXPECT_EQ(pimples.left().size(), all.size() - i - 1);
        EXPECT_EQ(effectCount("mfx/pimplepop.mp3"), i + 1);
        EXPECT_EQ(effectCount("Voice overs/Spa/pimples.mp3"), i + 1 == all.size() ? 1u : 0u);
    }
    // A popped pimple plays its frames, fades and leaves the girl.
    EXPECT_EQ(all[0]->parent(), girl_.get());
    wait(1.2);
    for (const auto& pimple : all) EXPECT_EQ(pimple->parent(), nullptr);
}

}  // namespace
}  // namespace spa_test
