// The sounds, voice-overs and emitters of a plain item's choice, and the hair and eyes rules.
#include <algorithm>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/files/SettingsStore.h"
#include "engine/particles/ParticleSystem.h"
#include "game/services/GameSettings.h"

namespace catalogue_test {
namespace {

using engine::ParticleSystem;
using engine::Vec2;

// Looks at direct children only and returns them in children() order, which the position checks
// below rely on. The pointers own nothing and hold only while the node keeps those children.
std::vector<ParticleSystem*> emittersUnder(const engine::Node& node) {
    std::vector<ParticleSystem*> found;
    for (const auto& child : node.children()) {
        if (auto* e = dynamic_cast<ParticleSystem*>(child.get())) found.push_back(e);
    }
    return found;
}

// With a start of 0, rfind can match only at the very beginning, so this is a prefix test. The
// prefix is 12 characters long, the same 12 that the voice-over test cuts off to read the number.
bool isVoiceOver(const std::string& file) {
    return file.rfind("Voice overs/", 0) == 0;
}

class ChoiceTest : public CatalogueFixture {
protected:
    ChoiceTest() {
        // The 20 x 16 size matters: its half, {10,8}, is where the category 120 emitter is
        // expected on the item sprite.
        for (int n = 1; n <= 6; ++n) writeSolid("Look/" + std::to_string(n) + ".png", 20, 16, kRed);
        writeSolid("Tools/tool.png", 8, 8, kWhite);
        writeParticles("Particles/burst.plist", 0.2f);
        for (const char* s :
             {"mfx/itemapply.mp3", "mfx/undo.mp3", "mfx/magic.mp3", "mfx/earings.mp3"}) {
            writeSound(s);
        }
        // The numbers 1 to 14 are the range that the voice-over test accepts.
        for (int n = 1; n <= 14; ++n) writeSound("Voice overs/" + std::to_string(n) + ".mp3");
        // Items sit on another item's picture, as the girl's features do.
        holder_ = engine::Node::create();
        holder_->setPosition(40, 30);
        layer_->addChild(holder_);
    }

    // The two codes are separate parameters because they steer different things: the item code
    // decides whether voice-overs sound, the category which emitters and extra sounds a choice
    // brings.
    engine::Value plain(int code, int category) const {
        return entry({{"Item Code", code},
                      {"Category Code", category},
                      {"Position", "{50,60}"},
                      {"isLocal", true},
                      {"Subitems Count", 6},
                      {"Subitems Name Prefix", "Look/"},
                      {"Applier Name", "Tools/tool.png"},
                      {"Has Paritcles", true},
                      {"Particles Name", "Particles/burst.plist"}});
    }
    // The item's sprite goes under holder_, so emitters added to the sprite's parent can be
    // counted there, apart from those on the sprite itself.
    engine::Ref<MakeupItem> make(const engine::Value& e) {
        return makeItem(e, holder_.get(), page_.get());
    }
    // Voice-overs are dropped because the tests fix only the range of their numbers, not which one
    // plays. The other files keep their playing order.
    std::vector<std::string> playedWithout(std::initializer_list<const char*> skipped) const {
        std::vector<std::string> files;
        for (const std::string& f : played()) {
            // A std::string is compared with each const char*, so the match is on the text and not
            // on addresses.
            bool skip =
                isVoiceOver(f) || std::find(skipped.begin(), skipped.end(), f) != skipped.end();
            if (!skip) files.push_back(f);
        }
        return files;
    }

    engine::Ref<engine::Node> holder_;
};

struct EmitterCase {
    int category;
    int subItem;
    std::vector<Vec2> onParent;       // emitters added to the item sprite's parent
    std::vector<Vec2> onSprite;       // emitters added to the item sprite
    std::vector<std::string> sounds;  // besides the apply sound and voice-overs
};

TEST_F(ChoiceTest, EachCategoryHasItsEmittersAndSounds) {
    // Positions are compared as ordered lists: for category 119 the emitter at {330,0} must come
    // before the one at {320,480}.
    const std::vector<EmitterCase> cases = {
        {119, 2, {{330, 0}, {320, 480}}, {}, {"mfx/magic.mp3"}},
        {118, 2, {}, {{170, 452}, {408, 452}}, {"mfx/earings.mp3"}},
        {120, 2, {}, {{10, 8}}, {"mfx/earings.mp3"}},
        {117, 2, {{320, 480}}, {}, {}},
        {5, 3, {{320, 480}}, {}, {}},
    };
    for (const EmitterCase& c : cases) {
        clearEvents();
        // Drops the sprite and emitters of the previous case, which would otherwise be counted
        // again in this one.
        holder_->removeAllChildren();
        auto item = make(plain(c.category == 117 ? 117 : 130, c.category));
        // The sub-item must not be 1: a new item already has 1 selected, and choosing the selected
        // one only plays the apply sound.
        item->applySubItem(c.subItem, true);
        auto position = [](ParticleSystem* e) { return e->position(); };
        auto onParent = emittersUnder(*holder_), onSprite = emittersUnder(*item->getItemSprite());
        std::vector<Vec2> parentAt, spriteAt;
        std::transform(onParent.begin(), onParent.end(), std::back_inserter(parentAt), position);
        std::transform(onSprite.begin(), onSprite.end(), std::back_inserter(spriteAt), position);
        EXPECT_EQ(parentAt, c.onParent) << "category " << c.category;
        EXPECT_EQ(spriteAt, c.onSprite) << "category " << c.category;
        for (auto* e : onParent) EXPECT_EQ(e->zOrder(), 11);
        for (auto* e : onSprite) EXPECT_EQ(e->zOrder(), 11);
        // at() throws on an empty list, whereas the expectations above only record a failure and
        // let the test run on.
        if (c.category == 120) {
            EXPECT_EQ(onSprite.at(0)->tag(), 800);
        }
        EXPECT_EQ(playedWithout({"mfx/itemapply.mp3"}), c.sounds) << "category " << c.category;
    }
}

TEST_F(ChoiceTest, TiaraAddsTwoEmittersOnEveryChoiceAndTheyRemoveThemselves) {
    auto item = make(plain(130, 119));
    // Each choice adds two emitters and no time passes between them, so both pairs are still
    // there: 2 + 2 = 4.
    item->applySubItem(2, true);
    item->applySubItem(3, true);
    EXPECT_EQ(emittersUnder(*holder_).size(), 4u);
    step(40);  // well past the file's 0.2 s and its particles' lives
    EXPECT_TRUE(emittersUnder(*holder_).empty());
}

TEST_F(ChoiceTest, EarringsBackToNoneShowNoEmittersAndPlayUndo) {
    auto item = make(with(plain(130, 118), {{"Optional", true}}));
    item->applySubItem(2, true);
    // Lets the emitters of choice 2 run out first, so that any found later could come only from
    // the return to 1.
    step(40);
    clearEvents();
    item->applySubItem(1, true);
    EXPECT_TRUE(emittersUnder(*item->getItemSprite()).empty());
    // The whole list is compared, so an earrings sound or a voice-over on the way back would fail
    // the test too.
    EXPECT_EQ(played(), (std::vector<std::string>{"mfx/itemapply.mp3", "mfx/undo.mp3"}));
}

TEST_F(ChoiceTest, OptionalItemBackToOnePlaysUndoWithoutVoiceOverOrParticles) {
    auto item = make(with(plain(130, 5), {{"Optional", true}}));
    item->applySubItem(2, true);
    EXPECT_EQ(item->getVoiceOverCount(), 1);
    step(40);
    clearEvents();
    item->applySubItem(1, true);
    EXPECT_EQ(played(), (std::vector<std::string>{"mfx/itemapply.mp3", "mfx/undo.mp3"}));
    // Still 1 after two choices: going back to none is not a qualifying choice and leaves the
    // count alone.
    EXPECT_EQ(item->getVoiceOverCount(), 1);
    EXPECT_TRUE(emittersUnder(*holder_).empty());
}

TEST_F(ChoiceTest, NonOptionalItemBackToOneIsAnOrdinaryChoice) {
    auto item = make(plain(130, 5));
    item->applySubItem(2, true);
    item->applySubItem(1, true);
    // The count goes up with each qualifying choice, not with each voice-over heard: the second
    // choice is silent under the every-other rule, yet the count is 2.
    EXPECT_EQ(item->getVoiceOverCount(), 2);
    EXPECT_EQ(emittersUnder(*holder_).size(), 2u);
    auto files = played();
    EXPECT_EQ(std::count(files.begin(), files.end(), "mfx/undo.mp3"), 0);
}

// Voice-overs sound on the 1st, 3rd, 5th ... qualifying choice, never below code 102.
TEST_F(ChoiceTest, VoiceOversOnEveryOtherChoiceFromCode102) {
    struct Case {
        int code;
        int voiceOvers;
    };
    // 102 and 101 sit on either side of the limit; 130 and 60 lie well away from it.
    for (Case c : {Case{102, 3}, Case{130, 3}, Case{101, 0}, Case{60, 0}}) {
        clearEvents();
        auto item = make(entry({{"Item Code", c.code}, {"Subitems Name Prefix", "Look/"}}));
        // Five choices, each different from the one selected before. The 1st, 3rd and 5th of them
        // sound, which gives the 3 expected from code 102 up.
        for (int n = 2; n <= 6; ++n) item->applySubItem(n, true);
        auto files = played();
        EXPECT_EQ(std::count_if(files.begin(), files.end(), isVoiceOver), c.voiceOvers) << c.code;
        for (const std::string& f : files) {
            if (!isVoiceOver(f)) continue;
            // "Voice overs/7.mp3" becomes "7.mp3", and stoi stops at the dot and gives 7.
            int n = std::stoi(f.substr(12));
            EXPECT_TRUE(n >= 1 && n <= 14) << f;
        }
    }
}

TEST_F(ChoiceTest, WithoutEffectsAChoiceIsSilentButForTheApplySound) {
    // With effects, this same category adds two emitters and the magic sound, so their absence
    // here is due to the flag alone.
    auto item = make(plain(130, 119));
    item->applySubItem(2, false);
    EXPECT_EQ(played(), std::vector<std::string>{"mfx/itemapply.mp3"});
    EXPECT_TRUE(emittersUnder(*holder_).empty());
    EXPECT_EQ(item->getVoiceOverCount(), 0);
}

class HairTest : public ChoiceTest {
protected:
    // Each picture has its own size, so the sprite's content size alone tells which file is shown.
    HairTest() {
        writeSolid("Hair/1.png", 10, 10, kRed);
        writeSolid("Hair/3.png", 12, 12, kRed);
        writeSolid("Makeup/Girls/Hair/1.png", 20, 22, kRed);
        writeSolid("Makeup/Girls/Hair/2.png", 24, 26, kRed);
    }
    engine::Value hair() const {
        return entry({{"Item Code", 117},
                      {"Category Code", 117},
                      {"Position", "{100,100}"},
                      {"MultiResType", "Average"},
                      {"Subitems Name Prefix", "Hair/"},
                      {"Applier Name", "Tools/tool.png"}});
    }
};

TEST_F(HairTest, SubItemOneIsTheChosenGirlsOwnHair) {
    struct Case {
        int girl;  // 0: never chosen, reads as girl 1
        engine::Size shown;
    };
    // The case of girl 0 has to run first: the next one writes the setting, and from then on it no
    // longer reads as never chosen.
    for (Case c : {Case{0, {20, 22}}, Case{2, {24, 26}}}) {
        if (c.girl) settings::write(settings::kCharacter, c.girl);
        auto item = make(hair());
        EXPECT_EQ(item->getItemSprite()->contentSize(), engine::Size(10, 10)) << "catalogue's own";
        // Choosing 1 at once would change nothing, as it is already selected. Going through 3
        // makes the second call a real choice, which then shows the girl's hair instead of
        // Hair/1.png.
        item->applySubItem(3, true);
        item->applySubItem(1, true);
        EXPECT_EQ(item->getItemSprite()->contentSize(), c.shown) << "girl " << c.girl;
    }
}

TEST_F(HairTest, OtherSubItemsSitAtThePositionUnscaled) {
    setWindow({1080, 1920});
    auto item = make(hair());
    // The default look has its position scaled to the window: 100 x 1.6875 = 168.75 across and 100
    // x 2 = 200 up. A later choice puts the sprite at the entry's plain {100,100}.
    EXPECT_EQ(item->getItemSprite()->position(), Vec2(168.75f, 200));
    item->applySubItem(3, false);
    EXPECT_EQ(item->getItemSprite()->position(), Vec2(100, 100));
}

TEST_F(ChoiceTest, EyesFadeThePreviousPairOutOverTheNewOne) {
    writeSolid("Eyes/1.png", 30, 10, kBlue);
    writeSolid("Eyes/2.png", 32, 12, kGreen);
    auto item = make(entry({{"Item Code", 104},
                            {"Category Code", 101},
                            {"Subitems Name Prefix", "Eyes/"},
                            {"Applier Name", "Tools/tool.png"}}));
    // Even a choice without effects fades.
    item->applySubItem(2, false);
    engine::Sprite* eyes = item->getItemSprite();
    // Stops the test here if there is no child, because the next line reads the first one.
    ASSERT_EQ(eyes->childCount(), 1u);
    auto* previous = dynamic_cast<engine::Sprite*>(eyes->children()[0].get());
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous->contentSize(), engine::Size(30, 10)) << "the pair chosen before";
    // {16,6} is the middle of the new 32 x 12 picture, so the old, smaller pair lies centred over
    // it.
    EXPECT_EQ(previous->position(), Vec2(16, 6));
    step(15);
    EXPECT_LT(previous->opacity(), 255);
    // The fade must be under way after 15 steps and finished after 35. From here on only eyes is
    // read, as previous points to a sprite that may be gone.
    step(20);
    EXPECT_EQ(eyes->childCount(), 0u) << "removed once faded";
}

}  // namespace
}  // namespace catalogue_test
