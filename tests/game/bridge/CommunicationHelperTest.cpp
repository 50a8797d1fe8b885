/*
 * Calls the bridge senders and checks what reaches the event log, where a sent message appears as
 * a "bridge" record with a method and its parameters. The fixture clears and reads those records,
 * so a check sees only what was sent since the last clear. The final-scene ad is tested through
 * its "setting" records as well, because its counter is stored between calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/bridge/Ads.h"
#include "game/bridge/CommunicationHelper.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;
using Json = engine::EventLog::Record;
using CH = CommunicationHelper;

class CommunicationHelperTest : public GameFixture {};

// One row per sender: the call, the method name expected and the exact parameters. The method is
// not always the function's own name: showDialog must arrive as "SampleSelector".
TEST_F(CommunicationHelperTest, EverySenderSendsItsMethodWithItsParameters) {
    // An empty object, not a default Json, which would be null and compare unequal to {}.
    const Json none = Json::object();
    // The JSON library turns a list of pairs that start with a string into an object, so this is
    // {"to_be_called": "SampleSelector"}, as are the one-pair rows below.
    const Json sample = {{"to_be_called", "SampleSelector"}};
    struct Case {
        // Holds both plain functions without arguments and the lambdas that fix an argument for
        // the others.
        std::function<void()> send;
        const char* method;
        Json params;
    };
    const Case cases[] = {
        {[] { CH::logEvent("Play Button Clicked"); },
         "logEvent",
         {{"Event Name", "Play Button Clicked"}}},
        {CH::loadAdMobBanner, "loadAdMobBanner", none},
        {CH::showBannerAd, "showBannerAd", none},
        {CH::hideBannerAd, "hideBannerAd", none},
        {CH::showNativeAd, "showNativeAd", none},
        {CH::dismissNativeAd, "dismissNativeAd", none},
        {CH::showAppOpenAd, "showAppOpenAd", none},
        {[] { CH::showAdMobInterstitial(0); }, "showAdMobInterstitial", {{"Ad Num", 0}}},
        {CH::showAppLovinInterstitial, "showAppLovinInterstitial", none},
        {CH::showChartBoost, "showChartBoost", none},
        {CH::rateApp, "rateApp", none},
        {CH::fbLike, "fbLike", none},
        {CH::showMoreApps, "showMoreApps", none},
        {CH::saveScreenShot, "saveScreenShot", none},
        {CH::vibrateDevice, "vibrateDevice", none},
        {CH::stopVibration, "stopVibration", none},
        {CH::showDialog, "SampleSelector", sample},
        {[] { CH::logFlurryEvent("E"); }, "logFlurryEvent", {{"Event Name", "E"}}},
        {[] { CH::logGoogleAnalyticsEvent("E"); },
         "logGoogleAnalyticsEvent",
         {{"Event Name", "E"}}},
        {[] { CH::openURL("https://example.org/"); }, "openURL", {{"URL", "https://example.org/"}}},
        {[] { CH::loadNativeAd(true); }, "loadNativeAd", {{"value", true}}},
        {CH::showVideoAd, "showVideoAd", sample},
        {CH::showUnityVideoAd, "showUnityVideoAd", sample},
        {CH::showAppLovinVideoAd, "showAppLovinVideoAd", sample},
        {CH::showAdMobRewardedInterAd, "showAdMobRewardedInterAd", sample},
        {CH::showCrossPromo, "showCrossPromo", sample},
        {CH::destroyAdMobBanner, "destroyAdMobBanner", none},
        {CH::hideNativeAd, "hideNativeAd", none},
        {CH::loadFBBanner, "loadFBBanner", none},
        {CH::destroyFBBanner, "destroyFBBanner", none},
        {CH::showFBInterstitial, "showFBInterstitial", none},
        {CH::showStartApp, "showStartApp", none},
        {CH::showHeyzAp, "showHeyzAp", none},
        {CH::showAdColonyAd, "showAdColonyAd", none},
        {CH::showLeadBolt, "showLeadBolt", none},
        {CH::showLeadBoltVideoAd, "showLeadBoltVideoAd", none},
        {CH::showPlayHaven, "showPlayHaven", none},
    };
    for (const Case& c : cases) {
        // Without this the second row would find two records and fail the count of one.
        clearRecords();
        c.send();
        auto sent = records("bridge");
        // Must stop the test here, since the lines below index sent[0].
        ASSERT_EQ(sent.size(), 1u) << c.method;
        EXPECT_EQ(sent[0]["method"], c.method);
        EXPECT_EQ(sent[0]["params"], c.params) << c.method;
    }
}

// The table cannot show this: JSON numbers compare by value, so 0.0 would equal 0 there.
TEST_F(CommunicationHelperTest, TheAdNumberIsSentAsAnInteger) {
    CH::showAdMobInterstitial(0);
    EXPECT_TRUE(lastParams("showAdMobInterstitial")["Ad Num"].is_number_integer());
}

// Starting from 5, the call writes 5, sends showChartBoost and leaves 1 stored; 1 and -3 go the
// same way, so the count never decides whether the ad is asked for.
TEST_F(CommunicationHelperTest, FinalSceneAdIsAskedForEveryTimeAndLeavesTheCountAtOne) {
    Ads::showFinalSceneAd();  // never stored: reads as 1
    EXPECT_EQ(records("setting").at(0)["value"], 1);
    for (int before : {5, 1, -3}) {
        // Stored before the clear, so that nothing this step records is counted among the two
        // writes below.
        store("FinalAd Count", before);
        clearRecords();
        Ads::showFinalSceneAd();
        EXPECT_EQ(methods(), std::vector<std::string>{"showChartBoost"});
        auto writes = records("setting");
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(writes[0]["value"], before);  // the value read is written back first
        EXPECT_EQ(storedInt("FinalAd Count"), 1);
    }
}

}  // namespace
