#pragma once

// The game's front end to the app's other half: one static sender per bridge message, each
// named after the method it sends. Messages are fire-and-forget; analytics events go out as
// "logEvent" with the event's text under "Event Name".
//
// Several senders are used by no screen today (the ad networks and services the other half
// may still offer); they are kept complete so a screen can take one up without touching the
// bridge vocabulary.
class CommunicationHelper {
public:
    // --- used by the screens ---
    static void logEvent(const char* name);
    static void loadAdMobBanner();
    static void showBannerAd();
    static void hideBannerAd();
    static void showNativeAd();
    static void dismissNativeAd();
    static void showAppOpenAd();
    static void showAdMobInterstitial(int adNum);
    static void showAppLovinInterstitial();
    static void showChartBoost();
    static void rateApp();
    static void fbLike();
    static void showMoreApps();
    static void saveScreenShot();
    static void vibrateDevice();
    static void stopVibration();

    // --- offered, called by no screen ---
    static void showDialog();
    static void logFlurryEvent(const char* name);
    static void logGoogleAnalyticsEvent(const char* name);
    static void openURL(const char* url);
    static void loadNativeAd(bool value);
    static void showVideoAd();
    static void showUnityVideoAd();
    static void showAppLovinVideoAd();
    static void showAdMobRewardedInterAd();
    static void showCrossPromo();
    static void destroyAdMobBanner();
    static void hideNativeAd();
    static void loadFBBanner();
    static void destroyFBBanner();
    static void showFBInterstitial();
    static void showStartApp();
    static void showHeyzAp();
    static void showAdColonyAd();
    static void showLeadBolt();
    static void showLeadBoltVideoAd();
    static void showPlayHaven();
};
