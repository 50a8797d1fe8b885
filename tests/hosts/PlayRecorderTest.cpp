// What the desktop's recorder writes: every input at its frame, as a script the runner's
// parser reads back to the same commands; the network check's answers are left to the
// runner, which gives them itself.
#include "hosts/common/PlayRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/Lifecycle.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hosts/runner/Script.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/StillApplication.h"

namespace {

using Kind = runner::Command::Kind;

using glamtest::StillApplication;

// Answers the network check at once, as both hosts' Java sides do.
class NetworkAnswer : public engine::BridgeTransport {
public:
    explicit NetworkAnswer(engine::Bridge& bridge) : bridge_(bridge) {}
    // The answer is queued on the bridge rather than handed back from this call; other methods get
    // no reply.
    void send(const std::string& method, const engine::Value&) override {
        if (method == "getNetworkStatus") bridge_.queueReply("networkStatus", engine::Value(true));
    }

private:
    engine::Bridge& bridge_;
};

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The inputs are queued on a live context, then the written script is parsed and compared command
// by command, so the recorder and the runner's parser are held to the same format.
TEST(PlayRecorder, WritesEveryInputAtItsFrameAsAScriptTheRunnerReads) {
    glamtest::ScratchDir scratch;
    const auto file = scratch / "play.run";
    {
        engine::Context ctx;
        ctx.director().setWindowSize({320, 480});
        StillApplication app;
        engine::FixedClock clock;
        engine::Lifecycle life(app, ctx, clock);
        host::PlayRecorder recorder(ctx, file, {.seed = 9, .offline = true});
        // The transport is in place before launch, so bridge calls made while launching already
        // pass through the recorder's wrapper.
        ctx.bridge().setTransport(
            recorder.wrapTransport(std::make_unique<NetworkAnswer>(ctx.bridge())));
        ASSERT_TRUE(life.launch());
        recorder.followLifecycle(life);
        for (int i = 0; i < 3; ++i) life.runFrame();
        // The 320x480 window is half the 640x960 reference size and its y runs down from the top:
        // x = 160 * 2 = 320, y = (480 - 120) * 2 = 720.
        ctx.input().queueTouchBegan(0, {160, 120});  // reference (320, 720)
        life.runFrame();
        // No frame runs between these two events, so Move and Up must follow each other in the
        // script without a Frames command between them.
        ctx.input().queueTouchMoved(0, {80, 240});
        ctx.input().queueTouchEnded(1, {0, 480});
        life.runFrame();
        life.runFrame();
        ctx.input().queueKey(engine::KeyCode::Back, true);
        ctx.input().queueKey(engine::KeyCode::Back, false);
        ctx.bridge().send("getNetworkStatus", engine::Value());  // answered: not written
        // Unlike the network answer, this reply is queued by the test itself, and it is the one
        // Reply the script must hold.
        ctx.bridge().queueReply("unlockItem", engine::Value(engine::Value::Map{}));
        life.enterBackground();
        life.runFrame();  // no frame passes in the background
        life.enterForeground();
        for (int i = 0; i < 4; ++i) life.runFrame();
    }
    // The recorder was destroyed at the end of the block above, so the file is read only after its
    // destructor has run.
    std::string text = readText(file);
    auto parsed = runner::parseScript(text);
    ASSERT_TRUE(parsed.script) << parsed.error.line << ": " << parsed.error.message << "\n" << text;
    const runner::Script& script = *parsed.script;
    EXPECT_EQ(script.size, (host::PixelSize{320, 480}));
    EXPECT_EQ(script.seed, 9u);

    std::vector<Kind> kinds;
    uint64_t frames = 0;
    for (const auto& c : script.commands) {
        kinds.push_back(c.kind);
        frames += c.frames;
    }
    // The frames run in a row are merged into one command: 3 before the touch, 1 after Down, 2
    // after Up and 4 after Foreground, which makes the 10 checked below.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Offline, Kind::Frames, Kind::Down, Kind::Frames, Kind::Move,
                                 Kind::Up, Kind::Frames, Kind::KeyPress, Kind::KeyPress,
                                 Kind::Reply, Kind::Background, Kind::Foreground, Kind::Frames}))
        << text;
    EXPECT_EQ(frames, 10u) << "every frame run, none in the background";
    const auto& c = script.commands;
    EXPECT_EQ(c[1].frames, 3u);
    EXPECT_EQ(c[2].point, (engine::Vec2{320, 720}));
    EXPECT_EQ(c[4].point, (engine::Vec2{160, 480}));
    // Finger 1 was never put down; its lift is still written, with its own number, as it was
    // queued. Its window point (0, 480) is the bottom left corner, reference (0, 0).
    EXPECT_EQ(c[5].finger, 1);
    EXPECT_EQ(c[5].point, (engine::Vec2{0, 0}));
    EXPECT_TRUE(c[7].on);
    EXPECT_FALSE(c[8].on);
    EXPECT_EQ(c[9].name, "unlockItem");
}

}  // namespace
