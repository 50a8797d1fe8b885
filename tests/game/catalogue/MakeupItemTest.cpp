// The record: what it reads from its catalogue entry and what its default look puts where.
#include <string>

#include "CatalogueFixture.h"
#include "engine/files/Plist.h"
#include "engine/render/TextureCache.h"
#include "game/catalogue/MakeupNode.h"

namespace catalogue_test {
namespace {

using engine::Vec2;

// Nearly all values differ from what a missing key would give (0, false or an empty string), so a
// key that is not read shows up. Keys are found by their exact text: getHasParticles is expected
// to be true from "Has Paritcles" as it is spelled here.
constexpr const char* kFullEntry = R"(<plist version="1.0"><dict>
  <key>Name</key><string>Lipstick</string>
  <key>Item Code</key><integer>114</integer>
  <key>Category Code</key><integer>4</integer>
  <key>Anchor Point</key><string>{0.5,0}</string>
  <key>MultiResType</key><string>Average</string>
  <key>Position</key><string>{290,455}</string>
  <key>ZOrder</key><integer>2</integer>
  <key>isLocal</key><true/>
  <key>Parent Code</key><integer>101</integer>
  <key>Patch Name</key><string>patch</string>
  <key>Applier Name</key><string>Tools/lipstick.png</string>
  <key>Applier Position</key><string>{300,70}</string>
  <key>Applier Holding Position Offset</key><string>{35.6,50.8}</string>
  <key>Applier Holding Rotation</key><real>145</real>
  <key>Is Applier Changable</key><true/>
  <key>HasBottle</key><true/>
  <key>Bottle Name</key><string>Tools/case.png</string>
  <key>Bottle Position</key><string>{320,60}</string>
  <key>Maskable</key><true/>
  <key>Removable</key><false/>
  <key>Optional</key><true/>
  <key>Mask Image Name</key><string>mask.png</string>
  <key>Mask Image Position Offset</key><string>{1,2}</string>
  <key>Mask Image Rotation</key><real>0</real>
  <key>Mask Shape</key><string>circle</string>
  <key>Maks Shape Array</key><array><string>{0,0}</string></array>
  <key>Mask Size</key><integer>7</integer>
  <key>Subitems Count</key><integer>12</integer>
  <key>Subitems Name Prefix</key><string>Makeup/Lipstick/</string>
  <key>Thumbnails Name Prefix</key><string>Makeup/Thumbs/Lipstick/</string>
  <key>Page Number</key><integer>5</integer>
  <key>HasShadow</key><true/>
  <key>Shadow Name</key><string>Tools/shadow.png</string>
  <key>Shadow Position</key><string>{300,50}</string>
  <key>Number of Items Unlocked</key><integer>3</integer>
  <key>Has Paritcles</key><true/>
  <key>Particles Name</key><string>Makeup/Particles/hearts.plist</string>
</dict></plist>)";

class MakeupItemTest : public CatalogueFixture {
protected:
    // The three looks differ in size, so a content size tells which one is shown. Only sub-item 3
    // gets a tool picture of its own, under the thumbnail prefix plus "Applier/"; the last test
    // needs sub-item 2 to have none.
    MakeupItemTest() {
        writeSolid("Plain/1.png", 20, 16, kRed);
        writeSolid("Plain/2.png", 22, 18, kGreen);
        writeSolid("Plain/3.png", 24, 20, kBlue);
        writeSolid("Tools/tool.png", 8, 8, kWhite);
        writeSolid("Tools/bottle.png", 6, 10, kWhite);
        writeSolid("Tools/shadow.png", 8, 4, kWhite);
        writeSolid("Thumbs/Plain/Applier/3.png", 14, 18, kWhite);
        writeSound("mfx/itemapply.mp3");
    }

    // The common starting entry: tests pass it through with() to add or replace single keys. It
    // has no bottle, no shadow and no isLocal, so those features are off unless a test turns them
    // on.
    engine::Value plain() const {
        return entry({{"Item Code", 108},
                      {"Category Code", 108},
                      {"Anchor Point", "{0.5,0}"},
                      {"Position", "{100,50}"},
                      {"ZOrder", 6},
                      {"Subitems Count", 3},
                      {"Subitems Name Prefix", "Plain/"},
                      {"Thumbnails Name Prefix", "Thumbs/Plain/"},
                      {"Applier Name", "Tools/tool.png"},
                      {"Applier Position", "{40,30}"}});
    }
};

TEST_F(MakeupItemTest, ReadsEveryKeyOfItsEntry) {
    std::string text = kFullEntry;
    // The parser is handed a pointer and a length, taken from the std::string so that the closing
    // null character is not counted.
    auto value = engine::parsePlist({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                    "entry.plist");
    // The value is dereferenced next, so a failed parse has to end the test here.
    ASSERT_TRUE(value);
    auto item = MakeupItem::create(*value);
    EXPECT_STREQ(item->getName(), "Lipstick");
    EXPECT_EQ(item->getItemCode(), 114);
    EXPECT_EQ(item->getCategoryCode(), 4);
    EXPECT_EQ(item->getParentCode(), 101);
    EXPECT_EQ(item->getPosition(), Vec2(290, 455));
    EXPECT_EQ(item->getZOrder(), 2);
    EXPECT_EQ(item->getApplierPosition(), Vec2(300, 70));
    EXPECT_TRUE(item->getHasBottle());
    EXPECT_TRUE(item->getMaskable());
    EXPECT_FALSE(item->getRemovable());
    EXPECT_TRUE(item->getOptional());
    EXPECT_EQ(item->getMaskSize(), 7);
    EXPECT_EQ(item->getSubItemsCount(), 12);
    EXPECT_STREQ(item->getThumbnailPrefix(), "Makeup/Thumbs/Lipstick/");
    EXPECT_EQ(item->getPageNum(), 5);
    EXPECT_EQ(item->getNumOfItemsUnlocked(), 3);
    EXPECT_TRUE(item->getHasParticles());
    // Set by construction, whatever the entry says.
    EXPECT_EQ(item->getSelectedSubItemNum(), 1);
    EXPECT_FALSE(item->getIsUnlocked());
    EXPECT_FALSE(item->getIsRemover());
    EXPECT_EQ(item->getVoiceOverCount(), 0);
    EXPECT_FALSE(item->getEraseMode());
    // create() only reads the record. Although the entry names a tool and a shadow, no sprite
    // exists until the default look is put in place.
    EXPECT_EQ(item->getItemSprite(), nullptr);
    EXPECT_EQ(item->getApplier(), nullptr);
    EXPECT_EQ(item->getShadow(), nullptr);
}

TEST_F(MakeupItemTest, MissingKeysReadAsEmptyValues) {
    // An empty map stands for an entry with every key missing. Strings must then read as "" and
    // not as null, which EXPECT_STREQ tells apart.
    auto item = MakeupItem::create(engine::Value(engine::Value::Map{}));
    EXPECT_STREQ(item->getName(), "");
    EXPECT_STREQ(item->getThumbnailPrefix(), "");
    EXPECT_EQ(item->getItemCode(), 0);
    EXPECT_EQ(item->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(item->getMaskable() || item->getRemovable() || item->getOptional());
    EXPECT_EQ(item->getMaskSize(), 0);
    EXPECT_EQ(item->getSelectedSubItemNum(), 1);
}

TEST_F(MakeupItemTest, PlainBaseRecordsApplySubItemChangesNothing) {
    auto node = engine::makeRef<MakeupNode>();
    // The selection is set to 2 and then 3 is applied: the setter works on the base record, but
    // its applySubItem neither moves the selection nor plays a sound.
    node->setSelectedSubItemNum(2);
    node->applySubItem(3, true);
    EXPECT_EQ(node->getSelectedSubItemNum(), 2);
    EXPECT_STREQ(node->getName(), "");
    EXPECT_TRUE(played().empty());
}

TEST_F(MakeupItemTest, PlainLookIsFittedAndPlacedUnlessLocal) {
    setWindow({1080, 1920});
    struct Case {
        const char* mode;
        bool local;
        float scale;
        Vec2 at;
    };
    // In this window the factors are 1.6875 across and 2 up, so {100,50} lands at {168.75,100}.
    // Max takes the larger factor as the scale and Min the smaller; a mode that is neither, such
    // as "stretch", leaves the scale at 1 but still moves the position. isLocal switches off both,
    // even with Max.
    for (Case c :
         {Case{"Max", false, 2.0f, {168.75f, 100}}, Case{"Min", false, 1.6875f, {168.75f, 100}},
          Case{"stretch", false, 1.0f, {168.75f, 100}}, Case{"Max", true, 1.0f, {100, 50}}}) {
        auto item = makeItem(with(plain(), {{"MultiResType", c.mode}, {"isLocal", c.local}}));
        engine::Sprite* sprite = item->getItemSprite();
        // The sprite is dereferenced below, so a missing one ends the whole test and not just this
        // case.
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->parent(), layer_.get());
        EXPECT_EQ(sprite->zOrder(), 6);
        EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(sprite->scaleY(), c.scale) << c.mode;
        EXPECT_FLOAT_EQ(sprite->position().x, c.at.x) << c.mode;
        EXPECT_FLOAT_EQ(sprite->position().y, c.at.y) << c.mode;
        // Takes this case's sprite out of layer_ before the next item puts its own there.
        sprite->removeFromParent();
    }
}

TEST_F(MakeupItemTest, BarSpritesAreTaggedAndLayeredOnThePage) {
    auto bare = makeItem(plain());
    ASSERT_EQ(page_->childCount(), 1u) << "no bottle and no shadow: only the tool";
    // The tool carries the tag 108 and the bottle below carries 208, which is 100 more, so
    // childByTag can tell them apart on the page.
    EXPECT_EQ(bare->getApplier()->tag(), 108);
    EXPECT_EQ(bare->getApplier()->zOrder(), 1);
    EXPECT_EQ(bare->getApplier()->position(), Vec2(40, 30));
    // Removes the first item's tool, so that the three children counted below all belong to the
    // second item: tool, bottle and shadow.
    page_->removeAllChildren();

    auto full = makeItem(with(plain(), {{"HasBottle", true},
                                        {"Bottle Name", "Tools/bottle.png"},
                                        {"Bottle Position", "{50,20}"},
                                        {"HasShadow", true},
                                        {"Shadow Name", "Tools/shadow.png"},
                                        {"Shadow Position", "{40,10}"}}));
    ASSERT_EQ(page_->childCount(), 3u);
    engine::Node* bottle = page_->childByTag(208);
    ASSERT_TRUE(bottle);
    // Bottle and shadow both lie at 0 and the tool at 1, so the tool is drawn over them.
    EXPECT_EQ(bottle->zOrder(), 0);
    EXPECT_EQ(bottle->position(), Vec2(50, 20));
    ASSERT_TRUE(full->getShadow());
    EXPECT_EQ(full->getShadow()->parent(), page_.get());
    EXPECT_EQ(full->getShadow()->zOrder(), 0);
    EXPECT_EQ(full->getShadow()->position(), Vec2(40, 10));
}

TEST_F(MakeupItemTest, MissingPicturesAndNodesLeaveTheirSpritesAbsent) {
    // The missing pictures are intended here, so the log is quietened before the item is made.
    quietLog();
    auto item = makeItem(with(plain(), {{"Subitems Name Prefix", "Nowhere/"},
                                        {"Applier Name", "Tools/none.png"},
                                        {"HasShadow", true},
                                        {"Shadow Name", "Tools/none.png"}}));
    EXPECT_EQ(item->getItemSprite(), nullptr);
    EXPECT_EQ(item->getApplier(), nullptr);
    EXPECT_EQ(item->getShadow(), nullptr);
    // Nothing of what follows has anything to act on, and none of it may fail.
    item->applySubItem(2, true);
    item->setUpApplierPrefs();
    item->applyMask({10, 10});
    item->eraseMakeup({10, 10}, 4);
    item->putBackApplier();
    // The selection moves to 2 although there was no picture to show: it does not depend on the
    // sprite.
    EXPECT_EQ(item->getSelectedSubItemNum(), 2);

    // Here the two nodes are absent as well as the picture. A paintable item takes the size of its
    // layers from its picture, so without one it has no paint layer and the painting calls must
    // get by without it.
    auto painted = makeItem(entry({{"Maskable", true}, {"Subitems Name Prefix", "Nowhere/"}}),
                            nullptr, nullptr);
    painted->applySubItem(2, true);
    painted->applyMask({10, 10});
    painted->eraseSelected();
    painted->resetRemovableItem(1);
    EXPECT_EQ(painted->getRTexture(), nullptr);
}

TEST_F(MakeupItemTest, ChoosingTheSelectedSubItemOnlyPlaysTheApplySound) {
    auto item = makeItem(with(plain(), {{"Is Applier Changable", true}}));
    // Holding a reference keeps the old texture alive, so a newly loaded one cannot take its
    // address and pass for it in the comparison below.
    engine::Ref<engine::Texture> look = item->getItemSprite()->texture();
    size_t cached = context().textures().size();
    item->applySubItem(1, true);
    EXPECT_EQ(played(), std::vector<std::string>{"mfx/itemapply.mp3"});
    EXPECT_EQ(item->getItemSprite()->texture(), look);
    // A real choice empties the texture cache, so an unchanged size shows that this call stopped
    // before that step.
    EXPECT_EQ(context().textures().size(), cached);
    EXPECT_EQ(item->getSelectedSubItemNum(), 1);
}

TEST_F(MakeupItemTest, AChoiceShowsItsPictureMovesTheToolPictureAndEmptiesTheCache) {
    auto item = makeItem(with(plain(), {{"Is Applier Changable", true}}));
    item->applySubItem(3, true);
    EXPECT_EQ(item->getSelectedSubItemNum(), 3);
    EXPECT_EQ(item->getItemSprite()->contentSize(), engine::Size(24, 20));
    EXPECT_EQ(item->getApplier()->contentSize(), engine::Size(14, 18));
    EXPECT_EQ(context().textures().size(), 0u);
    // Only the first sound is checked, as a choice made with effects may play others after the
    // apply sound.
    EXPECT_EQ(played().front(), "mfx/itemapply.mp3");

    // The tool keeps its picture when the sub-item has none of its own.
    quietLog();
    // There is no Applier/2.png, so the tool stays at the 14 x 18 picture of sub-item 3 and does
    // not fall back to the 8 x 8 tool.png. The item's own look changes all the same.
    item->applySubItem(2, true);
    EXPECT_EQ(item->getItemSprite()->contentSize(), engine::Size(22, 18));
    EXPECT_EQ(item->getApplier()->contentSize(), engine::Size(14, 18));
}

}  // namespace
}  // namespace catalogue_test
