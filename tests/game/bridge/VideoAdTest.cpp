// The rewarded-video exchange played on a stand-in gameplay screen built as the makeup scene
// builds its layers: the other half's replies are queued by hand, as a phone would send them.
#include "game/bridge/VideoAd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/bridge/Bridge.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/dialogs/DialogHelper.h"
#include "game/services/ScreenChange.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TestGameplay.h"

namespace {

using engine::Value;
using game_test::GameFixture;
using game_test::TestGameplay;
using Strings = std::vector<std::string>;

constexpr const char* kOffline = "Network not connected! Please connect to internet and try again!";

Value online(bool on) {
    Value v;
    v["Value"] = on;
    return v;
}

class VideoAdTest : public GameFixture {
protected:
    VideoAdTest() { start(); }

    void start() {
        run(TestGameplay::scene(TestGameplay::Layers::InGame));
        frame();
        gameplay = engine::Ref<TestGameplay>(screenAs<TestGameplay>());
    }

    VideoAd& videoAd() { return *gameplay->videoAd; }
    DialogHelper& dialogs() { return *gameplay->dialogs; }
    void reply(const char* name, Value value) {
        ctx().bridge().queueReply(name, std::move(value));
        frame();
    }
    bool awaits(const char* name) { return ctx().bridge().hasHandler("MakeupSelector", name); }
    size_t messageBoxes() const { return records("messagebox").size(); }
    // Taps the watch button of the newest watch-video dialog once it has slid in.
    void tapWatch() {
        wait(0.5);
        engine::Node* dialog = dialogs().childByTag(DialogHelper::kWatchVideoDialog);
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dynamic_cast<engine::Menu*>(dialog->children().back().get());
        ASSERT_NE(buttons, nullptr);
        tapOn(buttons->items().at(0));
    }
    // The most handlers of the group in place at once, replayed from the "handler" records.
    int mostHandlersAtOnce() const {
        Strings names;
        size_t most = 0;
        for (const auto& r : records("handler")) {
            if (r["group"] != "MakeupSelector") continue;
            if (r["action"] == "remove-group") names.clear();
            if (r["action"] == "add") {
                std::string name = r["name"].get<std::string>();
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(name);
            }
            most = std::max(most, names.size());
        }
        return static_cast<int>(most);
    }

    engine::Ref<TestGameplay> gameplay;
};

TEST_F(VideoAdTest, ANewScreenAsksForTheNetworkAtOnce) {
    EXPECT_TRUE(videoAd().isNetworkAvailable());
    EXPECT_FALSE(videoAd().isVideoAdAvailable());
    EXPECT_EQ(videoAd().videoRequestCount(), 0);
    EXPECT_EQ(dialogs().videoAd(), &videoAd());
    EXPECT_EQ(methods(), Strings{"getNetworkStatus"});
    EXPECT_EQ(lastParams("getNetworkStatus")["to_be_called"], "getNetworkStatus");
    EXPECT_TRUE(awaits("getNetworkStatus"));
    EXPECT_FALSE(dialogs().isDialogOpen());  // nothing until the other half answers

    // Linked to the screen's dialog layer: its offer is that layer's watch-video dialog.
    videoAd().showVideoAd();
    EXPECT_TRUE(dialogs().isDialogOpen());
    EXPECT_EQ(dialogs().currentDialogTag(), DialogHelper::kWatchVideoDialog);
}

TEST_F(VideoAdTest, TheNetworkReplyOpensTheDialogOrTellsThePlayer) {
    struct Case {
        const char* label;
        Value reply;
        bool online;
        bool dialog;
        bool messageBox;
    };
    Value wrongType;
    wrongType["Value"] = "true";
    const Case cases[] = {
        {"online", online(true), true, true, false},
        {"offline", online(false), false, false, true},
        {"no Value entry", Value(Value::Map{}), false, false, true},
        {"Value not a boolean", wrongType, false, false, true},
        // Kept: an answer that is no dictionary counts as offline, yet offers the video.
        {"not a dictionary", Value("online"), false, true, false},
        {"empty", Value(), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        start();
        clearRecords();
        reply("getNetworkStatus", c.reply);
        EXPECT_EQ(videoAd().isNetworkAvailable(), c.online);
        EXPECT_EQ(dialogs().isDialogOpen(), c.dialog);
        if (c.dialog) {
            EXPECT_EQ(dialogs().currentDialogTag(), DialogHelper::kWatchVideoDialog);
        }
        ASSERT_EQ(messageBoxes(), c.messageBox ? 1u : 0u);
        if (c.messageBox) {
            EXPECT_EQ(records("messagebox")[0]["text"], kOffline);
            EXPECT_EQ(records("messagebox")[0]["title"], "");
        }
    }
}

// A scene with nothing locked (the spa): the arrival's answer opens no dialog, as a video
// would unlock nothing; a later request from a locked variant still offers it.
TEST_F(VideoAdTest, ASceneWithNothingLockedIsOfferedNoVideoOnArrival) {
    auto quiet = VideoAd::create(false);
    gameplay->addChild(quiet);
    quiet->setVideoOffer([this] { dialogs().showWatchVideoDialog(); });
    reply("getNetworkStatus", online(true));
    EXPECT_TRUE(quiet->isNetworkAvailable());
    EXPECT_FALSE(dialogs().isDialogOpen());

    quiet->checkNetworkStatus();
    reply("getNetworkStatus", online(false));
    EXPECT_FALSE(dialogs().isDialogOpen());
    quiet->showVideoAd();  // offline: asked again, and this answer offers the video
    reply("getNetworkStatus", online(true));
    EXPECT_TRUE(dialogs().isDialogOpen());
}

TEST_F(VideoAdTest, ALockedVariantOffersTheVideoOnlineAndAsksAgainOffline) {
    reply("getNetworkStatus", online(false));
    clearRecords();
    videoAd().showVideoAd();  // offline: the network is asked again, no dialog
    EXPECT_EQ(methods(), Strings{"getNetworkStatus"});
    EXPECT_FALSE(dialogs().isDialogOpen());

    reply("getNetworkStatus", online(true));
    EXPECT_TRUE(dialogs().isDialogOpen());
    dialogs().noClicked();
    clearRecords();
    videoAd().showVideoAd();  // online now: the dialog at once, nothing sent
    EXPECT_TRUE(dialogs().isDialogOpen());
    EXPECT_TRUE(methods().empty());
}

TEST_F(VideoAdTest, VideoRequestsAlternateAndEachScreenStartsAgain) {
    const Strings expected = {"showAppLovinVideoAd", "showAdmobVideoAd", "showAppLovinVideoAd",
                              "showAdmobVideoAd"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        clearRecords();
        for (size_t i = 0; i < expected.size(); ++i) videoAd().watchVideo();
        Strings videos;
        for (const std::string& m : methods()) {
            if (m != "logEvent") videos.push_back(m);
        }
        EXPECT_EQ(videos, expected);
        EXPECT_EQ(analytics(), Strings(expected.size(), "Showing Unity Vdeo Ad"));
        for (const auto& r : records("bridge")) {
            if (r["method"] != "logEvent") {
                EXPECT_EQ(r["params"]["to_be_called"], "unlockItem");
            }
        }
        EXPECT_TRUE(awaits("unlockItem"));
        EXPECT_FALSE(awaits("getNetworkStatus"));
        start();  // a new gameplay screen
    }
}

TEST_F(VideoAdTest, AnyUnlockReplyUnlocksTheGameplayLayer) {
    Value watched;
    watched["Value"] = false;
    const Value replies[] = {Value(Value::Map{}), Value(), Value(7), watched};
    videoAd().watchVideo();
    int expected = 0;
    for (const Value& value : replies) {
        reply("unlockItem", value);
        EXPECT_EQ(gameplay->unlocks, ++expected);
    }
}

TEST_F(VideoAdTest, OnlyTheLatestRequestIsAnswered) {
    videoAd().watchVideo();
    videoAd().checkNetworkStatus();  // drops the pending video's handler
    reply("unlockItem", Value(Value::Map{}));
    EXPECT_EQ(gameplay->unlocks, 0);

    videoAd().watchVideo();
    videoAd().watchVideo();
    reply("getNetworkStatus", online(true));  // replaced by the video requests
    EXPECT_FALSE(dialogs().isDialogOpen());
    reply("unlockItem", Value(Value::Map{}));
    EXPECT_EQ(gameplay->unlocks, 1);

    videoAd().checkVideoAdAvailability();
    EXPECT_EQ(mostHandlersAtOnce(), 1);
    EXPECT_EQ(ctx().bridge().handlerCount(), 1u);
}

TEST_F(VideoAdTest, TheWatchButtonAsksForTheVideoAndItsReplyUnlocks) {
    reply("getNetworkStatus", online(true));  // the creation check offers the video
    clearRecords();
    tapWatch();
    EXPECT_FALSE(dialogs().isDialogOpen());
    EXPECT_EQ(analytics(), (Strings{"WatchAd Button Clicked", "Showing Unity Vdeo Ad"}));
    EXPECT_EQ(methods(), (Strings{"logEvent", "showAppLovinVideoAd", "logEvent"}));
    // The closed dialog takes no second tap: still one request.
    tapAt(335, 335);
    EXPECT_EQ(methods().size(), 3u);
    reply("unlockItem", Value(Value::Map{}));
    EXPECT_EQ(gameplay->unlocks, 1);
}

TEST_F(VideoAdTest, AvailabilityIsAskedInTheSameGroup) {
    struct Case {
        Value reply;
        bool available;
    };
    const Case cases[] = {{online(true), true}, {online(false), false}, {Value("yes"), false}};
    for (const Case& c : cases) {
        clearRecords();
        videoAd().checkVideoAdAvailability();
        EXPECT_EQ(methods(), Strings{"isVideoAdAvailable"});
        EXPECT_EQ(lastParams("isVideoAdAvailable")["to_be_called"], "videoAdAvailability");
        EXPECT_TRUE(awaits("videoAdAvailability"));
        reply("videoAdAvailability", c.reply);
        EXPECT_EQ(videoAd().isVideoAdAvailable(), c.available);
    }
    videoAd().watchVideo();  // the group is emptied before every request
    EXPECT_FALSE(awaits("videoAdAvailability"));
}

TEST_F(VideoAdTest, RepliesAfterTheScreenHasGoneFindNobody) {
    videoAd().watchVideo();
    ScreenChange::replace(TestGameplay::scene());  // a screen without a video layer
    frame();
    EXPECT_FALSE(awaits("unlockItem"));
    reply("unlockItem", Value(Value::Map{}));
    EXPECT_EQ(gameplay->unlocks, 0);

    // Taken out of the screen without being cleaned up, the layer still takes its handler.
    start();
    videoAd().watchVideo();
    gameplay->videoAd->removeFromParent(false);
    EXPECT_FALSE(awaits("unlockItem"));
}

TEST_F(VideoAdTest, TheOldScreenLeavingKeepsTheNewScreensRequest) {
    // A restart builds the new screen (which asks for the network) while the old one is
    // still on show; the old layer leaves at the end of the cross-fade.
    videoAd().watchVideo();
    ScreenChange::crossFade(1.0, TestGameplay::scene(TestGameplay::Layers::InGame));
    wait(1.2);
    auto* next = screenAs<TestGameplay>();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, gameplay.get());
    EXPECT_TRUE(awaits("getNetworkStatus"));
    reply("getNetworkStatus", online(true));
    EXPECT_TRUE(next->dialogs->isDialogOpen());
}

TEST_F(VideoAdTest, ALayerOnItsOwnAnswersWithoutDialogOrGameplay) {
    // Not under a gameplay layer and given no dialog layer: replies are heard and do nothing.
    auto scene = engine::Scene::create();
    auto alone = VideoAd::create();
    scene->addChild(alone);
    run(scene);
    frame();
    reply("getNetworkStatus", online(true));
    EXPECT_TRUE(alone->isNetworkAvailable());
    alone->showVideoAd();
    alone->watchVideo();
    reply("unlockItem", Value(Value::Map{}));
    EXPECT_EQ(gameplay->unlocks, 0);
    EXPECT_EQ(lastParams("showAppLovinVideoAd")["to_be_called"], "unlockItem");
}

}  // namespace
