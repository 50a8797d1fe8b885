#pragma once

#include <string>

// The game's messages that ask the app's other half for a full-screen ad, by kind; every
// host's stand-in answers them alike.
namespace host {

// A rewarded video: the stand-in counts down, then answers the video's handler.
bool isRewardedVideo(const std::string& method);
// An interstitial: the stand-in shows a placard that closes by itself.
bool isInterstitial(const std::string& method);

}  // namespace host
