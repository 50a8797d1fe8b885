/*
 * Pins down when screens enter, finish, exit and are released as the director swaps them, plainly
 * or through a fade or cross-fade. A probe inside a screen's layer writes those moments, stamped
 * with the frame number, to a log the fixture owns, and tests compare it line by line. Other tests
 * look at input, animation and the veil while a change is under way. A replacement takes effect in
 * the next step, so a test calls replaceScene, runs frames of 1/60 s and then looks. The fixture
 * uses up frame 1, so a test's first step is frame 2.
 */
#include "engine/ui/TransitionScene.h"

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/EventLog.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/ui/TransitionCrossFade.h"
#include "engine/ui/TransitionFade.h"

namespace engine {
namespace {

// Writes "<name> <event> @<frame>" for each lifecycle event it hears.
class Probe : public Node {
public:
    Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // Written from the destructor, so the line appears when the last reference to the probe goes.
    // The context and the log must both still be alive then.
    ~Probe() override { note("released"); }
    void onEnter() override {
        Node::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        note("finished");
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }

private:
    void note(const char* what) {
        log_.push_back(name_ + " " + what + " @" +
                       std::to_string(Context::current().director().frame()));
    }
    std::string name_;
    std::vector<std::string>& log_;
};

class TransitionTest : public test::UiFixture {
protected:
    TransitionTest() {
        ctx.events().setKeepInMemory(true);
        Ref<Scene> first = screen("first");
        director().replaceScene(first);
        frame();  // frame 1: "first" runs
        // Whatever starting "first" logged is dropped, so a test sees just what its own changes
        // cause.
        log.clear();
        ctx.events().clear();
    }
    // The probes write to `log`, which goes before the context that ends the screens.
    ~TransitionTest() override { director().shutdown(); }

    // A screen as the game makes them: a scene whose one child is a named layer.
    Ref<Scene> screen(const std::string& name) {
        auto s = Scene::create();
        auto layer = Layer::create(Context::current().director().windowSize());
        // The scene event reports this name as "layer", and tests read it back to tell which
        // screen is running.
        layer->setName(name);
        layer->addChild(makeRef<Probe>(name, log));
        s->addChild(layer);
        return s;
    }

    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// Without a transition the old screen is gone before the new one enters, all in one step, and the
// scene event is still written.
TEST_F(TransitionTest, APlainReplacementFinishesAtOnce) {
    director().replaceScene(screen("second"));
    frame();  // frame 2
    EXPECT_EQ(log, (Lines{"first exit @2", "first released @2", "second enter @2",
                          "second finished @2"}));
    auto records = ctx.events().recordsOfKind("scene");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["layer"], "second");
    EXPECT_EQ(records[0]["transition"], "none");
    EXPECT_EQ(records[0]["duration"], 0.0);
}

TEST_F(TransitionTest, WhatOnlyAGoneScreenHeldIsLetGoOnceItIsReleased) {
    // The texture cache listens here; every way a screen leaves must tell it, after the
    // screen is released and before the next one enters.
    director().addSceneReleasedHook(
        [this] { log.push_back("let go @" + std::to_string(director().frame())); });

    director().replaceScene(screen("second"));
    frame();  // frame 2
    EXPECT_EQ(log, (Lines{"first exit @2", "first released @2", "let go @2", "second enter @2",
                          "second finished @2"}));

    log.clear();
    // 0.5 s is 30 steps, the first included: 3 + 30 - 1 = 32. The order turns round here, because
    // both screens live through the change and the old one leaves in its last frame.
    director().replaceScene(TransitionCrossFade::create(0.5, screen("third")));
    frames(30);  // frames 3 to 32
    EXPECT_EQ(log, (Lines{"third enter @3", "second exit @32", "second released @32", "let go @32",
                          "third finished @32"}));

    // Cut short by another transition: the screen going out is let go of at once.
    director().replaceScene(TransitionFade::create(1, screen("fourth")));
    // The fade to "fourth" would run from frame 33 to 92; ten frames stop at 42. "fourth" logs
    // nothing in frame 43, as it carries on as the outgoing screen of the next fade.
    frames(10);
    log.clear();
    director().replaceScene(TransitionFade::create(1, screen("fifth")));
    frame();  // frame 43
    EXPECT_EQ(log,
              (Lines{"third exit @43", "third released @43", "let go @43", "fifth enter @43"}));
}

TEST_F(TransitionTest, TimingOfEachKind) {
    struct Case {
        const char* kind;
        double seconds;
        int frames;  // frames of 1/60 s it lasts, the first one included
    };
    // The kind picks the class to create and is also the name expected in the scene event. A
    // duration of 0 still takes one frame, in which all four log lines fall.
    const Case cases[] = {{"fade", 1.0, 60}, {"crossfade", 0.5, 30}, {"fade", 0, 1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.seconds));
        // The cases chain: the screen one case brings in is sent out by the next, so this reads
        // "first", "screen1", "screen2".
        std::string from = director().runningScene()->children()[0]->name();
        std::string to = "screen" + std::to_string(++n);
        Ref<Scene> next = screen(to);
        Scene* incoming = next.get();
        Ref<Scene> t = std::string(c.kind) == "fade"
                           ? Ref<Scene>(TransitionFade::create(c.seconds, next))
                           : Ref<Scene>(TransitionCrossFade::create(c.seconds, next));
        // Leaves the new screen's life to the transition and the director; the raw pointer stays
        // for the comparison after the end.
        next.reset();
        director().replaceScene(t);
        log.clear();
        ctx.events().clear();
        // The first case starts in frame 2 and ends in 2 + 60 - 1 = 61; the second then runs from
        // 62 to 91.
        const uint64_t start = director().frame() + 1;
        const std::string atStart = " @" + std::to_string(start);
        const std::string atEnd = " @" + std::to_string(start + c.frames - 1);
        frames(c.frames - 1);
        // The zero-length case has no frame in between: nothing has run yet, so its log is still
        // empty.
        if (c.frames > 1) {
            // Under way: the new screen has entered, the old one still runs.
            EXPECT_EQ(log, (Lines{to + " enter" + atStart}));
            EXPECT_EQ(director().runningScene(), t.get());
        }
        frame();
        // The test still holds the transition, so the old screen's release shows that a finished
        // transition no longer keeps it.
        EXPECT_EQ(log, (Lines{to + " enter" + atStart, from + " exit" + atEnd,
                              from + " released" + atEnd, to + " finished" + atEnd}));
        EXPECT_EQ(director().runningScene(), incoming);
        EXPECT_FALSE(t->isRunning());
        auto records = ctx.events().recordsOfKind("scene");
        ASSERT_EQ(records.size(), 1u);  // reported once, when it began
        EXPECT_EQ(records[0]["frame"], start);
        EXPECT_EQ(records[0]["layer"], to);
        EXPECT_EQ(records[0]["transition"], c.kind);
        EXPECT_EQ(records[0]["duration"], c.seconds);
    }
}

TEST_F(TransitionTest, TheOutgoingScreenKeepsAnimatingUntilTheEnd) {
    Node* old = director().runningScene()->children()[0].get();
    old->runAction(moveBy(10, {60, 0}));  // 6 points a second
    director().replaceScene(TransitionCrossFade::create(0.5, screen("second")));
    frames(15);
    // 15 frames are 0.25 s, half the cross-fade, and 6 x 0.25 = 1.5 points.
    EXPECT_NEAR(old->position().x, 1.5, 1e-3);
}

TEST_F(TransitionTest, TouchesAreOffWhileItRuns) {
    std::vector<std::string> heard;
    auto listen = [&](Node* node, std::string name) {
        TouchHandlers h;
        h.began = [&heard, name](const Touch&) { return heard.push_back(name + " began"), true; };
        h.cancelled = [&heard, name](const Touch&) { heard.push_back(name + " cancelled"); };
        input().addTouchListener(node, h);
    };
    listen(director().runningScene()->children()[0].get(), "old");
    began({10, 10}, 1);  // held down as the change starts
    frame();
    Ref<Scene> next = screen("second");
    listen(next->children()[0].get(), "new");
    director().replaceScene(TransitionFade::create(0.5, next));
    frame();
    EXPECT_FALSE(input().touchesEnabled());
    EXPECT_EQ(heard, (Lines{"old began", "old cancelled"}));
    began({10, 10}, 2);  // during the change: dropped
    // One of the fade's 30 frames has run; these make 29, and the next is the last. A count still
    // at 2 shows that the second touch reached neither screen.
    frames(28);
    EXPECT_EQ(heard.size(), 2u);
    frame();  // the end
    EXPECT_TRUE(input().touchesEnabled());
    began({10, 10}, 3);
    frame();
    EXPECT_EQ(heard.back(), "new began");
}

TEST_F(TransitionTest, ScreensHearNoKeysWhileItRuns) {
    std::vector<std::string> heard;
    auto listen = [&](Node* node, std::string name) {
        KeyHandlers h;
        h.pressed = [&heard, name](KeyCode) { heard.push_back(name); };
        input().addKeyListener(h, node);
    };
    listen(director().runningScene()->children()[0].get(), "old");
    // Added without a node, this listener belongs to no screen, so the transition does not silence
    // it.
    listen(nullptr, "anywhere");
    Ref<Scene> next = screen("second");
    listen(next->children()[0].get(), "new");
    director().replaceScene(TransitionFade::create(0.5, next));
    frame();
    input().queueKey(KeyCode::Back, true);
    frame();
    EXPECT_EQ(heard, (Lines{"anywhere"}));
    // Two of the 30 frames have run, so 29 more go one past the end.
    frames(29);
    input().queueKey(KeyCode::Back, true);
    frame();
    EXPECT_EQ(heard, (Lines{"anywhere", "anywhere", "new"}));  // in the order added
}

TEST_F(TransitionTest, ReplacedHalfWay) {
    // By a plain replacement: both screens of the transition leave at once.
    director().replaceScene(TransitionFade::create(1, screen("second")));
    frames(10);
    log.clear();
    director().replaceScene(screen("third"));
    frame();
    // Both exits come before either release, unlike the cut by another transition below, where one
    // screen leaves.
    EXPECT_EQ(log, (Lines{"first exit @12", "second exit @12", "first released @12",
                          "second released @12", "third enter @12", "third finished @12"}));
    // The fade never reached its own end, yet touches must be back on, or "third" would stay deaf
    // to them.
    EXPECT_TRUE(input().touchesEnabled());

    // By another transition: the screen that was coming in becomes the one going out.
    director().replaceScene(TransitionFade::create(1, screen("fourth")));
    // Frames 13 to 22. The cross-fade then starts at 23 and ends at 23 + 30 - 1 = 52.
    frames(10);
    log.clear();
    director().replaceScene(TransitionCrossFade::create(0.5, screen("fifth")));
    frame();
    EXPECT_EQ(log, (Lines{"third exit @23", "third released @23", "fifth enter @23"}));
    frames(29);
    EXPECT_EQ(log.back(), "fifth finished @52");
    // The log closes with the old screen's exit and release, then the new one's finish, so the
    // exit is third from the end.
    EXPECT_EQ(log[log.size() - 3], "fourth exit @52");
    EXPECT_EQ(director().runningScene()->children()[0]->name(), "fifth");
    EXPECT_TRUE(input().touchesEnabled());
}

TEST_F(TransitionTest, FadeVeilsTheOldScreenThenUnveilsTheNew) {
    Scene* old = director().runningScene();
    Ref<Scene> next = screen("second");
    auto fade = TransitionFade::create(1, next);
    director().replaceScene(fade);
    struct Step {
        int frames;  // more frames run before looking
        int veil;
        Scene* under;
    };
    // The counts add up, so the looks fall at frames 15, 30 and 45 of 60. The veil rises to 255
    // over the first half and falls over the second: a quarter of the way is 127.5, within 1 of
    // 128. At the peak the scene beneath has already changed, hidden by the full veil.
    const Step steps[] = {{15, 128, old}, {15, 255, next.get()}, {15, 128, next.get()}};
    for (const Step& s : steps) {
        frames(s.frames);
        EXPECT_NEAR(fade->veilOpacity(), s.veil, 1);
        EXPECT_EQ(fade->sceneUnderVeil(), s.under);
    }
}

}  // namespace
}  // namespace engine
