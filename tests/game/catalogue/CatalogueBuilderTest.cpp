// The one catalogue builder: records in file order, looks under their parents, tools on the
// pages the caller names, and what happens with catalogues that do not hold together.
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/files/Plist.h"
#include "game/catalogue/CatalogueBuilder.h"

namespace catalogue_test {
namespace {

// Adds three bar pages and the pictures its entries name, so a test only has to write a catalogue,
// read it and place the items.
class CatalogueBuilderTest : public CatalogueFixture {
protected:
    CatalogueBuilderTest() {
        writeSolid("Look/1.png", 20, 16, kRed);
        writeSolid("Tools/tool.png", 8, 8, kWhite);
        for (int i = 0; i < 3; ++i) pages_.push_back(engine::Node::create());
    }

    // Replaces the catalogue written before, so one test can try several in turn.
    void writeCatalogue(const engine::Value& root) {
        std::string text = engine::writePlist(root);
        writeFile(catalogue::kMakeupCatalogue, {text.begin(), text.end()});
    }

    // An entry that differs only in code, parent and page. Its prefix and its tool path lead to
    // the two pictures the constructor writes, so both must change together.
    static engine::Value plain(int code, int parent, int page) {
        return entry({{"Item Code", code},
                      {"Parent Code", parent},
                      {"Page Number", page},
                      {"Subitems Count", 1},
                      {"Subitems Name Prefix", "Look/"},
                      {"Applier Name", "Tools/tool.png"},
                      {"Applier Position", "{10,10}"}});
    }

    // Pages count from 1: page 3 gives pages_[2], while 0 or 15 gives null. The function keeps a
    // pointer to the fixture and must not outlive it.
    catalogue::PageLookup lookup() {
        return [this](int page) -> engine::Node* {
            return page >= 1 && page <= int(pages_.size()) ? pages_[size_t(page - 1)].get()
                                                           : nullptr;
        };
    }

    std::vector<engine::Ref<engine::Node>> pages_;
};

TEST_F(CatalogueBuilderTest, PlacesLooksUnderParentsAndToolsOnTheirPages) {
    // 101 is the root look and 104 hangs under it; 105 names a parent that is not listed, and 106
    // a page beyond the three.
    writeCatalogue(engine::Value::Vector{plain(101, 0, 1), plain(104, 101, 2), plain(105, 999, 3),
                                         plain(106, 101, 15)});
    quietLog();
    auto items = catalogue::readMakeupItems();
    ASSERT_EQ(items.size(), 4u);
    catalogue::addDefaultItems(items, *layer_, lookup());

    // Looked up only after placing, because its sprite is the parent expected for 104 and 106.
    MakeupItem* body = catalogue::findItem(items, 101);
    ASSERT_TRUE(body && body->getItemSprite());
    struct Case {
        int code;
        engine::Node* parent;
        engine::Node* page;
    };
    const Case cases[] = {
        {101, layer_.get(), pages_[0].get()},
        {104, body->getItemSprite(), pages_[1].get()},
        {105, layer_.get(), pages_[2].get()},   // parent names no entry: on the layer
        {106, body->getItemSprite(), nullptr},  // page outside the bar: no tool placed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        MakeupItem* item = catalogue::findItem(items, c.code);
        ASSERT_TRUE(item && item->getItemSprite());
        EXPECT_EQ(item->getItemSprite()->parent(), c.parent);
        // A null page in the table means that no tool may exist, though the look itself must still
        // be placed.
        if (c.page)
            EXPECT_TRUE(item->getApplier() && item->getApplier()->parent() == c.page);
        else
            EXPECT_EQ(item->getApplier(), nullptr);
    }
    EXPECT_EQ(catalogue::findItem(items, 777), nullptr);
}

TEST_F(CatalogueBuilderTest, UnreadableOrMisshapenCataloguesGiveWhatTheyCan) {
    quietLog();
    // The scratch folder is new for each test and the constructor writes only pictures, so no
    // catalogue exists yet.
    EXPECT_TRUE(catalogue::readMakeupItems().empty());  // no file at all

    writeFile(catalogue::kMakeupCatalogue, {'<', 'p', 'l'});
    EXPECT_TRUE(catalogue::readMakeupItems().empty());  // not XML

    writeCatalogue(plain(101, 0, 1));  // a dictionary, not a list
    EXPECT_TRUE(catalogue::readMakeupItems().empty());

    // One bad element must not cost the rest: the number 7 is skipped and 110 still comes through
    // as the only item.
    writeCatalogue(engine::Value::Vector{engine::Value(7), plain(110, 0, 1)});
    auto items = catalogue::readMakeupItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->getItemCode(), 110);
}

}  // namespace
}  // namespace catalogue_test
