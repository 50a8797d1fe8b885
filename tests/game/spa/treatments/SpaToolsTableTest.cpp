// The tools table against the shipped bar catalogue: every tool the catalogue lays out has a
// row whose kind and part agree, and the catalogue's conventions for hints and shadows.
#include <gtest/gtest.h>

#include <set>

#include "engine/files/Plist.h"
#include "game/spa/SpaTools.h"
#include "game/spa/treatments/SpaTreatment.h"
#include "tests/game/spa/treatments/TreatmentFixture.h"

namespace spa_test {
namespace {

using spa::ToolKind;

// The catalogue is read through the fixture's context, and the fixture is also the host that a
// table part needs to be built.
class SpaToolsTableTest : public TreatmentFixture {};

TEST_F(SpaToolsTableTest, EveryCatalogueToolHasARowWhoseKindAndPartAgree) {
    auto list = engine::readPlist(ctx().files(), "SpaBarItems.plist");
    ASSERT_TRUE(list && list->isVector());
    std::set<int> tools;
    for (const engine::Value& group : list->asVector())
        for (const engine::Value& entry : group.asVector()) {
            int tag = entry.intAt("Tag");
            // Hint entries are skipped because they stand for another tool, 100 above its tag. The
            // set folds a tag that several groups list into one.
            if (!spa::isHint(tag)) tools.insert(tag);
        }
    // Together with the tag check in the loop this pairs tools and rows one to one: different tags
    // find different rows, so equal counts leave no row without a catalogue entry.
    EXPECT_EQ(tools.size(), spa::allTools().size());
    for (int tag : tools) {
        SCOPED_TRACE(tag);
        const spa::SpaTool& tool = spa::toolWithTag(tag);
        // An unknown tag is answered with an inert row rather than an error, so comparing the tags
        // is what shows a missing row.
        EXPECT_EQ(tool.tag, tag) << "a catalogue tool the table does not know";
        bool hasPart = tool.treatment != nullptr;
        EXPECT_EQ(hasPart, tool.kind == ToolKind::Treats || tool.kind == ToolKind::OpensTable);
        if (tool.kind == ToolKind::OpensTable) {
            auto part = tool.treatment(setupFor(tool.id));
            EXPECT_GT(part->choiceCount(), 0) << "a table with nothing to choose";
        }
        // The offset belongs to rubbing alone, so a row of another kind must leave it at zero.
        if (tool.kind != ToolKind::Rubs) {
            EXPECT_EQ(tool.rubOffset, (engine::Vec2{}));
        }
    }
}

TEST_F(SpaToolsTableTest, UnknownTagsAreInertToolsAndHintsAndShadowsFollowTheCatalogue) {
    for (int tag : {0, 57, 99}) {
        const spa::SpaTool& tool = spa::toolWithTag(tag);
        EXPECT_EQ(tool.id, spa::ToolId::Plain) << tag;
        EXPECT_EQ(tool.kind, ToolKind::Follows);
        EXPECT_EQ(tool.loopSound, nullptr);
        EXPECT_EQ(tool.treatment, nullptr);
    }
    struct Case {
        int tag;
        bool hint, pickable;
    };
    // The cases sit on the edges of the ranges: 100 is still a tool, 101 to 199 are hints, and
    // from 200 on nothing can be picked.
    for (Case c : {Case{1, false, true}, Case{100, false, true}, Case{101, true, true},
                   Case{199, true, true}, Case{200, false, false}, Case{213, false, false}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(spa::isHint(c.tag), c.hint);
        EXPECT_EQ(spa::isPickable(c.tag), c.pickable);
    }
    // A hint is its tool's tag plus 100, a shadow its tool's tag plus 200, so 205 falls in the
    // range that cannot be picked.
    EXPECT_EQ(spa::hintedTool(106), 6);
    EXPECT_EQ(spa::shadowTagOf(5), 205);
    EXPECT_EQ(spa::rubbedItemCode(spa::toolWithTag(11)), 111);
}

}  // namespace
}  // namespace spa_test
