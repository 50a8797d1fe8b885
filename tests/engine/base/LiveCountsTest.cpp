#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/base/LiveCounts.h"

namespace engine {
namespace {

// Leaves no counts installed for the tests that follow, whatever a test installed.
struct LiveCountsTest : ::testing::Test {
    ~LiveCountsTest() override { countNewObjectsIn(nullptr); }
};

TEST_F(LiveCountsTest, ATokenCountsWhereItWasMadeForAsLongAsItLives) {
    auto first = std::make_shared<LiveCounts>();
    auto second = std::make_shared<LiveCounts>();
    countNewObjectsIn(first);
    std::optional<LiveToken> node(std::in_place, &LiveCounts::nodes);
    LiveToken texture(&LiveCounts::textures);
    EXPECT_EQ(first->nodes.load(), 1);
    EXPECT_EQ(first->textures.load(), 1);

    // Installing other counts leaves what was made before where it was counted.
    countNewObjectsIn(second);
    LiveToken later(&LiveCounts::nodes);
    EXPECT_EQ(second->nodes.load(), 1);
    node.reset();
    EXPECT_EQ(first->nodes.load(), 0);
    EXPECT_EQ(second->nodes.load(), 1);

    // Nothing installed: nothing is counted, and the counts a token holds outlive their
    // install.
    countNewObjectsIn(nullptr);
    LiveToken uncounted(&LiveCounts::nodes);
    EXPECT_EQ(second->nodes.load(), 1);
    std::weak_ptr<LiveCounts> held = first;
    first.reset();
    EXPECT_FALSE(held.expired()) << "the texture's token still holds its counts";
    EXPECT_EQ(held.lock()->textures.load(), 1);
}

}  // namespace
}  // namespace engine
