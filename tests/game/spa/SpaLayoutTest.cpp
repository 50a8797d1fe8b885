// The spa's bar as a player sees it on screens of three shapes (2:3, 9:16, 3:4): the page
// dots clear of every page's tools, the hidden side bar wholly off the screen, and every
// fruit of the table in view without scrolling.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/ui/TableView.h"
#include "tests/game/spa/SpaSceneFixture.h"

namespace spa_test {
namespace {

// A node's box in world space (none of these nodes is turned).
engine::Rect worldBox(const engine::Node& node) {
    engine::Rect box = node.boundingBox();
    const engine::Node* parent = node.parent();
    if (!parent) return box;
    engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    engine::Vec2 b = parent->convertToWorldSpace({box.maxX(), box.maxY()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class SpaLayoutTest : public SpaSceneFixture, public testing::WithParamInterface<engine::Size> {
protected:
    SpaLayoutTest() : SpaSceneFixture(GetParam()) {}
};

TEST_P(SpaLayoutTest, DotsClearOfTheToolsTheSideBarOutOfSightAndEveryFruitInView) {
    Spa& s = openSpa();
    float w = ctx().director().windowSize().width;
    for (int page = 1; page <= Spa::kPageCount; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        goToSpaPage(page);
        for (const auto& toolNode : s.toolBar().currentPageNode()->children()) {
            for (const auto& dot : s.toolBar().pageDots())
                EXPECT_FALSE(worldBox(*dot).intersects(worldBox(*toolNode)))
                    << "a dot over tool " << toolNode->tag();
        }
    }

    engine::Node* side = s.toolBar().sideBarNode();
    ASSERT_FALSE(s.toolBar().isSideBarShown());
    for (const auto& child : side->children())
        EXPECT_GE(worldBox(*child).minX(), w) << "a part of the hidden side bar shows";

    goToSpaPage(kFruitPage);
    tapOn(tool(6));
    wait(0.6);
    engine::TableView* table = sideTable();
    // The table's view is its content box: the rows show inside it only.
    engine::Rect view = worldBox(*table);
    for (size_t i = 0; i < size_t(spa::FruitOnEyes::kFruitCount); ++i) {
        SCOPED_TRACE(testing::Message() << "fruit " << i + 1);
        engine::TableViewCell* cell = table->cellAtIndex(i);
        ASSERT_TRUE(cell && !cell->children().empty());
        engine::Rect fruit = worldBox(*cell->children().front());
        EXPECT_GE(fruit.minY(), view.minY() - 0.5f);
        EXPECT_LE(fruit.maxY(), view.maxY() + 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeShapes, SpaLayoutTest,
                         testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920},
                                         engine::Size{1536, 2048}));

}  // namespace
}  // namespace spa_test
