// Dressing items: the catalogue record, the default look on the girl or the dressing layer,
// and the choices of replaceable and stamped items.
#include <algorithm>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "game/catalogue/DressingItem.h"
#include "game/services/MultiRes.h"

namespace catalogue_test {
namespace {

using engine::Node;
using engine::ParticleSystem;
using engine::Ref;
using engine::Size;
using engine::Vec2;

// Doubles as the entry's Subitems Count, so 1 to 4 are the valid choices and kVariants + 1 is the
// first number past them.
constexpr int kVariants = 4;

// Picture n is (10 + n) x (8 + n) pixels, so its texture tells which variant is shown.
Size variantSize(int n) {
    // Width and height both differ between variants, so one texture cannot pass for another:
    // picture 3 is 13 x 11, with its centre at (6.5, 5.5).
    return {float(10 + n), float(8 + n)};
}

int emittersUnder(const Node& node) {
    return int(std::count_if(node.children().begin(), node.children().end(), [](const auto& c) {
        return dynamic_cast<ParticleSystem*>(c.get()) != nullptr;
    }));
}

bool isVoiceOver(const std::string& file) {
    return file.rfind("Voice overs/", 0) == 0;
}

// Adds the assets and the entry that the tests share, and splits the recorded effects in two:
// sounds() keeps the named effects in order, while voiceOvers() only counts, so the tests do not
// depend on which of the 14 voice files was picked. Effects pile up until clearEvents(), so a test
// that checks a single choice clears them first.
class DressingItemTest : public CatalogueFixture {
protected:
    DressingItemTest() {
        for (int n = 1; n <= kVariants; ++n) {
            Size s = variantSize(n);
            writeSolid("Dress/" + std::to_string(n) + ".png", int(s.width), int(s.height), kRed);
        }
        writeSolid("Tools/hanger.png", 8, 8, kWhite);
        // Emission of 0.2 s plus a particle life of 0.1 s: an emitter is finished after about 0.3
        // s of stepping, and stays for as long as no frames run.
        writeParticles("Particles/shine.plist", 0.2f);
        for (const char* s :
             {"mfx/itemapply.mp3", "mfx/undo.mp3", "mfx/gem.mp3", "mfx/itempick.mp3"}) {
            writeSound(s);
        }
        for (int n = 1; n <= 14; ++n) writeSound("Voice overs/" + std::to_string(n) + ".mp3");
    }

    // The replaceable flag picks between the two kinds under test. A replaceable item has one
    // picture whose texture changes; a stamped one (false) puts down another copy for each choice
    // above 1.
    engine::Value dressing(int code, bool replaceable) const {
        return entry({{"Item Code", code},
                      {"MultiResType", "Average"},
                      {"Position", "{300,200}"},
                      {"ZOrder", 3},
                      {"isReplaceable", replaceable},
                      {"Applier Name", "Tools/hanger.png"},
                      {"Applier Position", "{20,30}"},
                      {"Subitems Count", kVariants},
                      {"Subitems Name Prefix", "Dress/"},
                      {"Page Number", 12},
                      {"Has Paritcles", true},
                      {"Particles Name", "Particles/shine.plist"}});
    }
    Ref<DressingItem> make(const engine::Value& e, Node* parent = nullptr) {
        auto item = DressingItem::create(e);
        // The last argument is the dressing layer and stays layer_ even when the parent is some
        // other node; the child case below relies on the two being different.
        item->addDefaultItem(parent ? parent : layer_.get(), page_.get(), layer_.get());
        return item;
    }
    // Children of the layer carrying `tag`.
    std::vector<Node*> tagged(int tag) const {
        std::vector<Node*> found;
        for (const auto& c : layer_->children()) {
            if (c->tag() == tag) found.push_back(c.get());
        }
        return found;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> files;
        for (const std::string& f : played()) {
            if (!isVoiceOver(f)) files.push_back(f);
        }
        return files;
    }
    int voiceOvers() const {
        auto files = played();
        return int(std::count_if(files.begin(), files.end(), isVoiceOver));
    }
};

TEST_F(DressingItemTest, ReadsEveryKeyAndSetsTheFixedDefaults) {
    // Category Code, Optional and Maskable are given values that differ from the defaults expected
    // below, so a reader that honoured them would fail the test.
    auto item = DressingItem::create(with(dressing(303, true), {{"Name", "Handbag"},
                                                                {"isLocal", true},
                                                                {"Parent Code", 101},
                                                                {"Thumbnails Name Prefix", "T/"},
                                                                {"Number of Items Unlocked", 2},
                                                                {"Category Code", 7},
                                                                {"Optional", true},
                                                                {"Maskable", true}}));
    EXPECT_STREQ(item->getName(), "Handbag");
    EXPECT_EQ(item->getItemCode(), 303);
    EXPECT_EQ(item->getPosition(), Vec2(300, 200));
    EXPECT_EQ(item->getZOrder(), 3);
    EXPECT_TRUE(item->getIsLocal());
    EXPECT_TRUE(item->getIsReplaceable());
    EXPECT_EQ(item->getParentCode(), 101);
    EXPECT_EQ(item->getApplierPosition(), Vec2(20, 30));
    EXPECT_EQ(item->getSubItemsCount(), kVariants);
    EXPECT_STREQ(item->getThumbnailPrefix(), "T/");
    EXPECT_EQ(item->getPageNum(), 12);
    EXPECT_EQ(item->getNumOfItemsUnlocked(), 2);
    EXPECT_TRUE(item->getHasParticles());
    // Fixed whatever the entry says: keys a dressing entry does not have.
    EXPECT_EQ(item->getCategoryCode(), 0);
    EXPECT_FALSE(item->getOptional());
    EXPECT_FALSE(item->getMaskable());
    EXPECT_FALSE(item->getRemovable());
    EXPECT_FALSE(item->getIsRemover());
    EXPECT_FALSE(item->getIsUnlocked());
    EXPECT_EQ(item->getSelectedSubItemNum(), 0);
    EXPECT_EQ(item->getVoiceOverCount(), 0);
    // create() only reads the entry; the sprites and the parent are set later, by
    // addDefaultItem().
    EXPECT_FALSE(item->getItemSprite());
    EXPECT_FALSE(item->getParentNode());

    // An empty dictionary is a valid entry and gives an item with empty values, while the text,
    // number and array below give no item at all.
    auto empty = DressingItem::create(entry({}));
    EXPECT_STREQ(empty->getName(), "");
    EXPECT_EQ(empty->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(empty->getIsReplaceable());

    quietLog();
    for (const engine::Value& notAnEntry :
         {engine::Value("Dress"), engine::Value(3), engine::Value(engine::Value::Vector{})}) {
        EXPECT_FALSE(DressingItem::create(notAnEntry));
    }
}

// Where the default look goes, by kind and parent, on a phone-sized screen (fitting is not 1).
TEST_F(DressingItemTest, DefaultLookGoesWhereItsParentAndFittingSay) {
    setWindow({1080, 1920});
    const float avg = MultiRes::getMultiResAvg(1.0f);
    auto holder = Node::create();  // another item's picture, as the girl's body is
    // With this offset and scale, the holder's own point (300, 200) is (100 + 2 x 300, 50 + 2 x
    // 200) = (700, 450) on the layer, so a position left unconverted shows.
    holder->setPosition(100, 50);
    holder->setScale(2);
    layer_->addChild(holder);

    struct Case {
        const char* name;
        engine::Value entry;
        Node* parent;
        Node* expectedHolder;
        Vec2 expectedPosition;
        float expectedScale;
    };
    // Each row separates one rule. The first shows that isLocal overrides the entry's "Average"
    // fitting: the scale stays 1. The third empties the fitting type, so its point is converted
    // through the parent without fitting, yet its scale is still the average factor.
    std::vector<Case> cases = {
        {"local: unscaled, unfitted, on its parent",
         with(dressing(303, true), {{"isLocal", true}}),
         holder.get(),
         holder.get(),
         {300, 200},
         1},
        {"top level: fitted and placed on the layer",
         dressing(303, true),
         layer_.get(),
         layer_.get(),
         {MultiRes::getMultiResX(300), MultiRes::getMultiResY(200)},
         avg},
        {"child: at its parent's point, on the layer",
         with(dressing(301, true), {{"Parent Code", 101}, {"MultiResType", ""}}), holder.get(),
         layer_.get(), holder->convertToWorldSpace({300, 200}), avg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = make(c.entry, c.parent);
        engine::Sprite* sprite = item->getItemSprite();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->parent(), c.expectedHolder);
        EXPECT_EQ(sprite->tag(), item->getItemCode());
        EXPECT_EQ(sprite->zOrder(), 3);
        EXPECT_NEAR(sprite->position().x, c.expectedPosition.x, 0.01);
        EXPECT_NEAR(sprite->position().y, c.expectedPosition.y, 0.01);
        EXPECT_FLOAT_EQ(sprite->scale(), c.expectedScale);
        EXPECT_EQ(sprite->texture()->pixelSize(), variantSize(1));
        // The item remembers the parent it was given, even in the third case, where the picture
        // hangs on the layer instead.
        EXPECT_EQ(item->getParentNode(), c.parent);
        // Two cases share code 303, so each picture is taken off before the next is made.
        sprite->removeFromParent();
    }
}

TEST_F(DressingItemTest, EveryItemHasItsButtonAndAStampedOneNoPictureYet) {
    // A stamped item gets its pictures from applySubItem() alone, so after addDefaultItem()
    // nothing on the layer carries its code. The button goes on the page, with the item's code as
    // its tag.
    auto stamped = make(dressing(302, false));
    EXPECT_FALSE(stamped->getItemSprite());
    EXPECT_TRUE(tagged(302).empty());
    engine::Sprite* button = stamped->getApplier();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->parent(), page_.get());
    EXPECT_EQ(button->tag(), 302);
    EXPECT_EQ(button->zOrder(), 1);
    EXPECT_EQ(button->position(), Vec2(20, 30));
}

// The counts describe the layer after the one choice. A stamped item starts with two copies, so
// choice 1 leaves 1 and choice 3 leaves 3; a replaceable item has 1 throughout.
struct ChoiceCase {
    const char* name;
    bool replaceable;
    int subItem;
    std::vector<std::string> sounds;  // besides voice-overs
    int voiceOvers;
    int copiesAfter;  // pictures of the item on the layer
    int emitters;     // on the item's picture (replaceable) or on each copy (stamped)
};

// One choice, made after the player has zoomed and turned the picture and (for the stamped
// item) after two copies were put down and two other children added after them.
TEST_F(DressingItemTest, AChoiceShowsSoundsAndSpeaksAsItsKindSays) {
    setWindow({1080, 1920});
    const std::vector<ChoiceCase> cases = {
        {"replaceable, 1", true, 1, {"mfx/undo.mp3"}, 0, 1, 0},
        {"replaceable, 3", true, 3, {"mfx/itemapply.mp3"}, 1, 1, 1},
        {"stamped, 1: the newest copy goes", false, 1, {"mfx/undo.mp3"}, 0, 1, 1},
        {"stamped, 3: one more copy, the third choice speaks", false, 3, {"mfx/gem.mp3"}, 1, 3, 1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one layer and their codes repeat, so copies from the case before would
        // be counted again.
        layer_->removeAllChildren();
        auto item = make(dressing(c.replaceable ? 303 : 302, c.replaceable));
        // Leaves variants 2 and 4 on the layer and the voice-over count at 2, so a choice of 3 is
        // the third that counts and speaks.
        if (!c.replaceable) {
            item->applySubItem(2, true);  // speaks: the first choice of 2 or more
            item->applySubItem(4, true);  // silent: the second
            // Two later children (the bar, say).
            layer_->addChild(Node::create(), 3);
            layer_->addChild(Node::create(), 3);
        }
        if (engine::Sprite* sprite = item->getItemSprite()) {
            sprite->setScale(0.7f);
            sprite->setRotation(35);
        }
        clearEvents();
        item->applySubItem(c.subItem, true);

        EXPECT_EQ(item->getSelectedSubItemNum(), c.subItem);
        EXPECT_EQ(sounds(), c.sounds);
        EXPECT_EQ(voiceOvers(), c.voiceOvers);
        std::vector<Node*> copies = tagged(item->getItemCode());
        ASSERT_EQ(int(copies.size()), c.copiesAfter);
        if (c.replaceable) {
            engine::Sprite* sprite = item->getItemSprite();
            EXPECT_EQ(sprite->texture()->pixelSize(), variantSize(c.subItem));
            // Sub-item 1 resets the player's changes: scale returns to the fitted factor and
            // rotation to 0. Other choices swap the texture and keep 0.7 and 35.
            bool restored = c.subItem == 1;
            EXPECT_FLOAT_EQ(sprite->scale(), restored ? MultiRes::getMultiResAvg(1.0f) : 0.7f);
            EXPECT_FLOAT_EQ(sprite->rotation(), restored ? 0.0f : 35.0f);
            EXPECT_EQ(emittersUnder(*sprite), c.emitters);
        } else {
            // No frames have run, so the emitters of the older copies are still there too.
            for (Node* copy : copies) EXPECT_EQ(emittersUnder(*copy), c.emitters);
            if (c.subItem == 1) {
                // The older copy (variant 2) stays; the newest (variant 4) went.
                auto* left = dynamic_cast<engine::Sprite*>(copies[0]);
                EXPECT_EQ(left->texture()->pixelSize(), variantSize(2));
            }
        }
    }
}

TEST_F(DressingItemTest, StampedCopiesLandAtIndependentSpotsOverTheGirl) {
    auto item = make(dressing(302, false));
    for (int i = 0; i < 3; ++i) item->applySubItem(3, true);
    std::vector<Node*> copies = tagged(302);
    ASSERT_EQ(copies.size(), 3u);
    for (Node* copy : copies) {
        EXPECT_EQ(copy->zOrder(), 3);
        // At 640 x 960 the fitted spot is the reference spot.
        EXPECT_GE(copy->position().x, 100);
        EXPECT_LE(copy->position().x, 399);
        EXPECT_GE(copy->position().y, 260);
        EXPECT_LE(copy->position().y, 779);
        auto emitters = copy->children();
        ASSERT_EQ(emitters.size(), 1u);
        EXPECT_EQ(emitters[0]->zOrder(), -1);
        EXPECT_EQ(emitters[0]->position(), Vec2(6.5f, 5.5f));  // centre of picture 3
    }
    EXPECT_NE(copies[0]->position(), copies[1]->position());
    EXPECT_NE(copies[1]->position(), copies[2]->position());
    std::vector<std::string> files = played();
    EXPECT_EQ(std::count(files.begin(), files.end(), "mfx/gem.mp3"), 3);
}

// A new copy never lands on the eyes or the nose (the band y 470 to 619), but below or above.
TEST_F(DressingItemTest, StampedCopiesLandClearOfTheEyesAndNose) {
    auto item = make(dressing(302, false));
    // Sixty copies give both sides of the band ample chance to be hit. The bounds are half-open: y
    // 469.5 counts as below, 470 fails and 620 counts as above.
    for (int i = 0; i < 60; ++i) item->applySubItem(3, true);
    int below = 0, above = 0;
    for (Node* copy : tagged(302)) {
        float y = copy->position().y;
        EXPECT_TRUE(y < 470 || y >= 620) << y;
        below += y < 470;
        above += y >= 620;
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);
}

// Sub-item 1 takes the newest copy away, however many children came after it, down to the
// last; other items' copies and other children stay.
TEST_F(DressingItemTest, SubItemOneTakesTheNewestCopyAwayDownToTheLast) {
    auto item = make(dressing(302, false));
    auto other = make(dressing(304, false));
    // Each round adds a 302 copy, then a 304 copy, then a plain node with tag 9, all at the same
    // z-order. The newest 302 copy is thus never the last child, and a removal that took the last
    // child would hit the wrong node.
    for (int variant : {2, 3, 4}) {
        item->applySubItem(variant, true);
        other->applySubItem(2, true);  // another item's copy after it
        layer_->addChild(Node::create(), 3, 9);
    }
    // Picture sizes stand for variant numbers. The order is the layer's child order, oldest copy
    // first, as all copies share z-order 3.
    auto variantsLeft = [&] {
        std::vector<engine::Size> sizes;
        for (Node* copy : tagged(302))
            sizes.push_back(dynamic_cast<engine::Sprite*>(copy)->texture()->pixelSize());
        return sizes;
    };
    using Sizes = std::vector<engine::Size>;
    // The copies went down as variants 2, 3 and 4, so the removals take 4, then 3, then 2.
    item->applySubItem(1, true);
    EXPECT_EQ(variantsLeft(), (Sizes{variantSize(2), variantSize(3)}));
    item->applySubItem(1, true);
    EXPECT_EQ(variantsLeft(), (Sizes{variantSize(2)}));
    item->applySubItem(1, true);
    EXPECT_TRUE(variantsLeft().empty()) << "the last copy stays";
    clearEvents();
    item->applySubItem(1, true);  // none left: only the sound
    EXPECT_EQ(sounds(), std::vector<std::string>{"mfx/undo.mp3"});
    EXPECT_EQ(tagged(304).size(), 3u);
    EXPECT_EQ(tagged(9).size(), 3u);
}

TEST_F(DressingItemTest, VoiceOversSpeakAtEveryOtherChoiceOfTwoOrMore) {
    auto item = make(dressing(303, true));
    std::vector<int> spoken;
    // Traced: 2 counts as the 1st and speaks, 1 is skipped, 3 is the 2nd and silent, 4 is the 3rd
    // and speaks, 1 is skipped, 2 is the 4th and silent.
    for (int n : {2, 1, 3, 4, 1, 2}) {
        clearEvents();
        item->applySubItem(n, true);
        spoken.push_back(voiceOvers());
    }
    // Choices of 2 or more count: the 1st, 3rd ... of them speak; sub-item 1 never does.
    EXPECT_EQ(spoken, (std::vector<int>{1, 0, 0, 1, 0, 0}));
    // Silent choices of 2 or more are counted too; choices of 1 are not.
    EXPECT_EQ(item->getVoiceOverCount(), 4);
}

TEST_F(DressingItemTest, NumbersOutsideTheSubItemsChangeNothing) {
    quietLog();
    auto item = make(dressing(302, false));
    // A valid choice comes first, so that there is a selection and a copy that a rejected number
    // could disturb.
    item->applySubItem(2, true);
    clearEvents();
    for (int n : {0, -1, kVariants + 1}) {
        SCOPED_TRACE(n);
        item->applySubItem(n, true);
        EXPECT_EQ(item->getSelectedSubItemNum(), 2);
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(tagged(302).size(), 1u);
    }
}

// A missing picture skips only the steps that need it: the sounds still play.
TEST_F(DressingItemTest, MissingPicturesLeaveTheirSpritesOutAndTheRestGoesOn) {
    quietLog();
    auto replaceable = make(with(dressing(303, true), {{"Subitems Name Prefix", "Nothing/"},
                                                       {"Applier Name", "Tools/none.png"}}));
    EXPECT_FALSE(replaceable->getItemSprite());
    EXPECT_FALSE(replaceable->getApplier());
    replaceable->applySubItem(2, true);
    replaceable->applySubItem(1, true);
    auto stamped = make(with(dressing(302, false), {{"Subitems Name Prefix", "Nothing/"}}));
    stamped->applySubItem(3, true);
    stamped->applySubItem(1, true);
    // No events are cleared in this test, so this is the whole history in order; it also shows
    // that addDefaultItem() adds no sound of its own to the list.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"mfx/itemapply.mp3", "mfx/undo.mp3",
                                                  "mfx/gem.mp3", "mfx/undo.mp3"}));
    EXPECT_TRUE(tagged(302).empty());

    // No parent at all: the dressing layer takes the picture.
    auto orphan = DressingItem::create(dressing(303, true));
    // The null page matters apart from the null parent: it leaves out the button even though the
    // button's picture file exists.
    orphan->addDefaultItem(nullptr, nullptr, layer_.get());
    ASSERT_TRUE(orphan->getItemSprite());
    EXPECT_EQ(orphan->getItemSprite()->parent(), layer_.get());
    EXPECT_FALSE(orphan->getApplier());
}

TEST_F(DressingItemTest, ChoiceEmittersRemoveThemselvesWhenDone) {
    auto item = make(dressing(303, true));
    item->applySubItem(2, true);
    // Proves the emitter was there, so that the 0 after stepping means it was removed.
    ASSERT_EQ(emittersUnder(*item->getItemSprite()), 1);
    step(60);  // well past the 0.2 s emission and the particles' lives
    EXPECT_EQ(emittersUnder(*item->getItemSprite()), 0);
}

}  // namespace
}  // namespace catalogue_test
