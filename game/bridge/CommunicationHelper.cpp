/*
 * Turns each static call into one AppBridge message, a method string plus a dictionary of
 * parameters. All senders go through send(), and the dictionary is empty unless the message
 * carries an event name, a reply name or a value of its own. No state is kept between calls and no
 * result comes back to the caller. The method strings and dictionary keys are what crosses the
 * bridge, so changing one changes the message even though the C++ still compiles.
 */
#include "game/bridge/CommunicationHelper.h"

#include "engine/base/Value.h"
#include "game/services/AppBridge.h"

namespace {

using engine::Value;

// Every message gets a fresh dictionary; nothing is queued or remembered here.
void send(const char* method, Value::Map params = {}) {
    AppBridge::send(method, Value(std::move(params)));
}

Value::Map eventNamed(const char* name) {
    return {{"Event Name", Value(name)}};
}

// The reply name the other half answers to for the generic requests.
Value::Map sampleSelectorReply() {
    // Only names the reply; no handler is registered here. A caller that wants the answer has to
    // arrange for it through AppBridge::awaitReply() before sending, as VideoAd does for its own
    // requests.
    return {{"to_be_called", Value("SampleSelector")}};
}

}  // namespace

void CommunicationHelper::logEvent(const char* name) {
    send("logEvent", eventNamed(name));
}
void CommunicationHelper::loadAdMobBanner() {
    send("loadAdMobBanner");
}
void CommunicationHelper::showBannerAd() {
    send("showBannerAd");
}
void CommunicationHelper::hideBannerAd() {
    send("hideBannerAd");
}
void CommunicationHelper::showNativeAd() {
    send("showNativeAd");
}
void CommunicationHelper::dismissNativeAd() {
    send("dismissNativeAd");
}
void CommunicationHelper::showAppOpenAd() {
    send("showAppOpenAd");
}
// The number is passed on as given, with no range check on this side.
void CommunicationHelper::showAdMobInterstitial(int adNum) {
    send("showAdMobInterstitial", {{"Ad Num", Value(adNum)}});
}
void CommunicationHelper::showAppLovinInterstitial() {
    send("showAppLovinInterstitial");
}
void CommunicationHelper::showChartBoost() {
    send("showChartBoost");
}
void CommunicationHelper::rateApp() {
    send("rateApp");
}
void CommunicationHelper::fbLike() {
    send("fbLike");
}
void CommunicationHelper::showMoreApps() {
    send("showMoreApps");
}
void CommunicationHelper::saveScreenShot() {
    send("saveScreenShot");
}
void CommunicationHelper::vibrateDevice() {
    send("vibrateDevice");
}
void CommunicationHelper::stopVibration() {
    send("stopVibration");
}

// The one sender whose method string differs from its own name: "SampleSelector" is both the
// method sent and the reply name asked for.
void CommunicationHelper::showDialog() {
    send("SampleSelector", sampleSelectorReply());
}
void CommunicationHelper::logFlurryEvent(const char* name) {
    send("logFlurryEvent", eventNamed(name));
}
void CommunicationHelper::logGoogleAnalyticsEvent(const char* name) {
    send("logGoogleAnalyticsEvent", eventNamed(name));
}
void CommunicationHelper::openURL(const char* url) {
    send("openURL", {{"URL", Value(url)}});
}
// The key is lower-case "value", whereas the replies VideoAd reads use "Value".
void CommunicationHelper::loadNativeAd(bool value) {
    send("loadNativeAd", {{"value", Value(value)}});
}
void CommunicationHelper::showVideoAd() {
    send("showVideoAd", sampleSelectorReply());
}
void CommunicationHelper::showUnityVideoAd() {
    send("showUnityVideoAd", sampleSelectorReply());
}
// VideoAd::watchVideo() sends this same method itself with "unlockItem" as the reply name, so a
// change here does not affect how items are unlocked.
void CommunicationHelper::showAppLovinVideoAd() {
    send("showAppLovinVideoAd", sampleSelectorReply());
}
void CommunicationHelper::showAdMobRewardedInterAd() {
    send("showAdMobRewardedInterAd", sampleSelectorReply());
}
void CommunicationHelper::showCrossPromo() {
    send("showCrossPromo", sampleSelectorReply());
}
void CommunicationHelper::destroyAdMobBanner() {
    send("destroyAdMobBanner");
}
// A separate message from dismissNativeAd(), with its own method string.
void CommunicationHelper::hideNativeAd() {
    send("hideNativeAd");
}
void CommunicationHelper::loadFBBanner() {
    send("loadFBBanner");
}
void CommunicationHelper::destroyFBBanner() {
    send("destroyFBBanner");
}
void CommunicationHelper::showFBInterstitial() {
    send("showFBInterstitial");
}
void CommunicationHelper::showStartApp() {
    send("showStartApp");
}
void CommunicationHelper::showHeyzAp() {
    send("showHeyzAp");
}
void CommunicationHelper::showAdColonyAd() {
    send("showAdColonyAd");
}
void CommunicationHelper::showLeadBolt() {
    send("showLeadBolt");
}
// Unlike showVideoAd(), this carries no "to_be_called" entry, so it names no reply.
void CommunicationHelper::showLeadBoltVideoAd() {
    send("showLeadBoltVideoAd");
}
void CommunicationHelper::showPlayHaven() {
    send("showPlayHaven");
}
