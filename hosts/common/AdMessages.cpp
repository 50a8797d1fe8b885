/*
 * Sorts message names into two kinds of full-screen ad by exact, case-sensitive comparison; the
 * lists share no name, and a name in neither is no such ad.
 */
#include "hosts/common/AdMessages.h"

namespace host {

bool isRewardedVideo(const std::string& method) {
    return method == "showAppLovinVideoAd" || method == "showAdmobVideoAd" ||
           method == "showVideoAd" || method == "showUnityVideoAd" ||
           method == "showAdMobRewardedInterAd";
}

bool isInterstitial(const std::string& method) {
    return method == "showAdMobInterstitial" || method == "showAppLovinInterstitial" ||
           method == "showChartBoost" || method == "showAppOpenAd" ||
           method == "showFBInterstitial";
}

}  // namespace host
