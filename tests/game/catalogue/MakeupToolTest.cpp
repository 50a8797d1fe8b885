// The held tool: where it sits while held, its emitter and looping sound, the glide home and
// the voice-overs of a release.
#include <string>

#include "CatalogueFixture.h"
#include "engine/particles/ParticleSystem.h"

namespace catalogue_test {
namespace {

using engine::Vec2;

// Writes the images, particle file and sounds that the records below name, so a test meets a
// missing file only when it asks for one. painted() is the base record and the other builders
// change a few of its fields through with(), so an edit there reaches them too.
class ToolTest : public CatalogueFixture {
protected:
    ToolTest() {
        writeSolid("Paint/1.png", 40, 40, kRed);
        writeSolid("Rub/1.png", 40, 40, kRed);
        writeSolid("Tools/brush.png", 8, 8, kWhite);
        writeSolid("Tools/shadow.png", 8, 4, kWhite);
        writeParticles("Particles/trail.plist", -1);
        for (const char* sound : {"mfx/shimmer.mp3", "mfx/spray.mp3", "mfx/itemapply.mp3"}) {
            writeSound(sound);
        }
        for (int i = 1; i <= 6; ++i) writeSound("Voice overs/" + std::to_string(i) + ".mp3");
    }

    // The home {30,20}, the holding offset {10,20} and the rotation 150 are repeated as plain
    // numbers in the expectations, so they have to change together.
    engine::Value painted() const {
        return entry({{"Item Code", 111},
                      {"Category Code", 2},
                      {"Maskable", true},
                      {"Position", "{100,100}"},
                      {"Mask Size", 4},
                      {"Subitems Name Prefix", "Paint/"},
                      {"Applier Name", "Tools/brush.png"},
                      {"Applier Position", "{30,20}"},
                      {"Applier Holding Position Offset", "{10,20}"},
                      {"Applier Holding Rotation", 150.0}});
    }
    engine::Value rubOff() const {
        return with(painted(), {{"Item Code", 102},
                                {"Maskable", false},
                                {"Removable", true},
                                {"Subitems Name Prefix", "Rub/"}});
    }
    // Held with no offset, so the tool sits at the finger.
    engine::Value steady() const {
        return with(painted(), {{"Applier Holding Position Offset", "{0,0}"}});
    }
    engine::Value withParticles(engine::Value e, const char* file = "Particles/trail.plist") const {
        return with(std::move(e), {{"Has Paritcles", true}, {"Particles Name", file}});
    }

    // A hold of a steady() item that leaves the tool at `toolY` on its page (the page sits at
    // the origin).
    void holdAndRelease(MakeupItem& item, float toolY) {
        item.setUpApplierPrefs();
        item.applyMask({100, toolY});
        // A fatal assertion leaves only this helper: on a mismatch the tool is not put back, and
        // the calling test still goes on.
        ASSERT_EQ(item.getApplier()->position().y, toolY);
        item.putBackApplier();
    }

    int voiceOversPlayed() const {
        int n = 0;
        // rfind() limited to position 0 matches only at the start of the name, and the comparison
        // adds 1 or 0.
        for (const std::string& f : played()) n += f.rfind("Voice overs/", 0) == 0;
        return n;
    }
};

TEST_F(ToolTest, PaintedToolFollowsTheFingerWithTheHoldingOffsetFitted) {
    setWindow({1080, 1920});  // rx = 1.6875, ry = 2
    page_->setPosition(50, 20);
    auto item = makeItem(painted());
    item->setUpApplierPrefs();
    EXPECT_EQ(item->getApplier()->rotation(), 150.0f);
    item->applyMask({300, 400});
    Vec2 tool = item->getApplier()->position();
    // The tool's position is in its page's space, so the page's own offset comes off: 300 - 16.875
    // - 50 = 233.125 across and 400 + 40 - 20 = 420 up. The holding offset moves the tool left but
    // up, hence the two signs.
    EXPECT_FLOAT_EQ(tool.x, 300 - 10 * 1.6875f - 50);
    EXPECT_FLOAT_EQ(tool.y, 400 + 20 * 2.0f - 20);
}

TEST_F(ToolTest, RubOffToolFollowsTheFingerWithTheHoldingOffsetUnfitted) {
    setWindow({1080, 1920});
    page_->setPosition(50, 20);
    auto item = makeItem(rubOff());
    item->setUpApplierPrefs();
    // Size 0 goes with the item's own held tool; an eraser passes its own size, as the next test
    // does.
    item->eraseMakeup({300, 400}, 0);
    Vec2 tool = item->getApplier()->position();
    // Same finger and page as for the painted tool, but the offset stays 10 and 20, giving (240,
    // 400) instead of (233.125, 420).
    EXPECT_FLOAT_EQ(tool.x, 300 - 10 - 50);
    EXPECT_FLOAT_EQ(tool.y, 400 + 20 - 20);
}

TEST_F(ToolTest, AnEraserOverARubOffItemLeavesItsIdleToolAtHome) {
    auto item = makeItem(rubOff());
    item->eraseSelected();
    item->eraseMakeup({100, 100}, 12);
    EXPECT_EQ(item->getApplier()->position(), Vec2(30, 20));
    // The middle of the 40 by 40 picture is gone, so the tool stayed home during a real erase and
    // not because the call did nothing.
    EXPECT_EQ(layerPixel(item->getBaseTexture()->readPixels(), {20, 20}).a, 0);
}

TEST_F(ToolTest, ReleaseGlidesHomeUprightAtTheRecordsZOrderAndShowsTheShadowAtTheEnd) {
    auto item = makeItem(with(painted(), {{"HasShadow", true},
                                          {"Shadow Name", "Tools/shadow.png"},
                                          {"Shadow Position", "{30,10}"}}));
    ASSERT_TRUE(item->getShadow());
    page_->reorderChild(item->getApplier(), 12);  // as the scene does when the tool is picked
    item->setUpApplierPrefs();
    EXPECT_FALSE(item->getShadow()->isVisible());
    item->applyMask({200, 300});
    item->putBackApplier();
    // The tool was raised to 12 above, so 0 here comes from the release itself, before any step of
    // the glide.
    EXPECT_EQ(item->getApplier()->zOrder(), 0);
    step(10);
    EXPECT_FALSE(item->getShadow()->isVisible()) << "shown only once the tool is home";
    step(12);
    EXPECT_EQ(item->getApplier()->position(), Vec2(30, 20));
    EXPECT_EQ(item->getApplier()->rotation(), 0.0f);
    EXPECT_TRUE(item->getShadow()->isVisible());
}

// A release above the line speaks on every other such release; at or below it nothing is
// said and the count stands.
TEST_F(ToolTest, VoiceOverOnReleaseAboveTheLineOnly) {
    struct Case {
        float toolY;
        int voiceOvers;  // after five releases at that height
        int count;
    };
    // 381 and 380 stand on either side of the line. Above it releases 1, 3 and 5 speak, which
    // makes 3 of 5, while the count rises on each of the five.
    for (Case c : {Case{381, 3, 5}, Case{600, 3, 5}, Case{380, 0, 0}, Case{120, 0, 0}}) {
        clearEvents();
        auto item = makeItem(steady());
        for (int i = 0; i < 5; ++i) holdAndRelease(*item, c.toolY);
        EXPECT_EQ(voiceOversPlayed(), c.voiceOvers) << "y " << c.toolY;
        EXPECT_EQ(item->getVoiceOverCount(), c.count) << "y " << c.toolY;
        // The tool is a child of the page, which lasts through all the cases, so it is taken off
        // before the next item adds its own.
        item->getApplier()->removeFromParent();
    }
}

TEST_F(ToolTest, VoiceOversOfAReleaseAreOneOfSix) {
    auto item = makeItem(steady());
    for (int i = 0; i < 40; ++i) holdAndRelease(*item, 500);
    for (const std::string& f : played()) {
        if (f.rfind("Voice overs/", 0) != 0) continue;
        // The prefix is 12 characters long, so substr(12) of "Voice overs/4.mp3" is "4.mp3" and
        // stoi() reads 4. Building the name again from 4 shows that nothing else stands around the
        // number.
        int n = std::stoi(f.substr(12));
        EXPECT_TRUE(n >= 1 && n <= 6) << f;
        EXPECT_EQ(f, "Voice overs/" + std::to_string(n) + ".mp3");
    }
    EXPECT_EQ(voiceOversPlayed(), 20);
}

// The emitter trails the tool in the tool's parent, under it; the loop is shimmer for every
// tool but the spray; both end on release, the loop before any voice-over starts.
TEST_F(ToolTest, HeldToolTrailsAnEmitterWithALoopThatEndsBeforeTheVoiceOver) {
    struct Case {
        int code;
        const char* loop;
    };
    for (Case c : {Case{111, "mfx/shimmer.mp3"}, Case{127, "mfx/spray.mp3"}}) {
        clearEvents();
        auto item =
            makeItem(with(withParticles(painted()),
                          {{"Item Code", c.code}, {"Mask Image Position Offset", "{3,4}"}}));
        item->setUpApplierPrefs();
        engine::ParticleSystem* emitter = item->getApplierParticles();
        ASSERT_TRUE(emitter);
        EXPECT_EQ(emitter->parent(), page_.get());
        EXPECT_EQ(emitter->zOrder(), -1);
        auto loops = effects();
        ASSERT_EQ(loops.size(), 1u);
        EXPECT_EQ(loops[0]["file"], c.loop);
        EXPECT_EQ(loops[0]["loop"], true);
        unsigned id = loops[0]["id"];
        EXPECT_NE(id, 0u);

        item->applyMask({200, 500});
        Vec2 tool = item->getApplier()->position();
        EXPECT_EQ(emitter->position(), Vec2(tool.x - 3, tool.y + 4));

        clearEvents();
        // Releasing the tool drops the emitter, so this reference keeps it alive for the parent()
        // check below.
        engine::Ref<engine::ParticleSystem> held(emitter);
        item->putBackApplier();
        EXPECT_EQ(item->getApplierParticles(), nullptr);
        EXPECT_EQ(held->parent(), nullptr);
        auto after = effects();
        // The fresh item's first release above the line speaks, so exactly two records are due:
        // the stop of the loop by its id, then the voice-over.
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0]["action"], "stop");
        EXPECT_EQ(after[0]["id"], id);
        EXPECT_EQ(after[1]["action"], "play");
        EXPECT_EQ(after[1]["file"].get<std::string>().rfind("Voice overs/", 0), 0u);
        EXPECT_TRUE(context().audio().isEffectLive(after[1]["id"]));
        EXPECT_FALSE(context().audio().isEffectLive(id));
        item->getApplier()->removeFromParent();
    }
}

TEST_F(ToolTest, LoopEndsEvenWhenTheEmitterCouldNotBeMade) {
    quietLog();  // the missing file is expected
    auto item = makeItem(withParticles(painted(), "Particles/missing.plist"));
    item->setUpApplierPrefs();
    EXPECT_EQ(item->getApplierParticles(), nullptr);
    // The loop starts although there is no emitter, so the release cannot rely on the emitter to
    // know that there is a sound to stop.
    unsigned id = effects().at(0)["id"];
    ASSERT_TRUE(context().audio().isEffectLive(id));
    item->putBackApplier();
    EXPECT_FALSE(context().audio().isEffectLive(id));
}

TEST_F(ToolTest, ReleaseWithoutParticlesLeavesOtherSoundsPlaying) {
    auto item = makeItem(steady());
    item->applySubItem(1, true);  // plays the apply sound
    unsigned apply = effects().at(0)["id"];
    // 100 is below the line, so no voice-over mixes with the apply sound.
    holdAndRelease(*item, 100);
    EXPECT_TRUE(context().audio().isEffectLive(apply));
    // A stop record of any kind would show that the release ended a sound it had not started.
    for (const auto& r : effects()) EXPECT_EQ(r["action"], "play") << r.dump();
}

}  // namespace
}  // namespace catalogue_test
