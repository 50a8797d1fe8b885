#pragma once

// Ad rules that are more than a single message.
class Ads {
public:
    // The ad of the makeup scene's final screen: requested every time. "FinalAd Count" is read
    // and written back and then set to 1; no decision depends on it, the writes only keep
    // the stored value what players' stores have always held.
    static void showFinalSceneAd();
};
