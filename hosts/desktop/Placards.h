#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hosts/common/AdStandIns.h"

namespace engine {
class Renderer;
}

namespace desktop {

// Plain panels the desktop draws over the game where a phone would show something of its
// own: the system message box, ads (banner, native ad, interstitials, the rewarded video) and
// the pages the app's other half would open (the privacy policy, the store, more games).
// They are drawn after the scene in the same frame.
//
// The message box dims the game and sits in the middle, as the system's would; a click
// closes it. Everything else is a small panel in the top-right corner, below the banner and
// above the band where the game's dialogs stand, so it never covers one:
// - an interstitial ("Ad") closes by itself after two seconds or on a click anywhere;
// - a rewarded video ("Video — 3") counts down and then reports that it was watched;
// - a notice ("Privacy policy would open here") goes after a few seconds and takes no click.
// An interstitial or a video covers the whole app on a phone, which waits beneath it: while
// one is up the game is held (holdsGame()), so a dialog the game opens meanwhile (the rate
// dialog on the main menu) comes only after the ad. With ads off (--no-ads) no ad panel is
// drawn; messages, videos and notices still are.
class Placards {
public:
    using Clock = std::chrono::steady_clock;

    void showMessage(const std::string& title, const std::string& text);
    void showInterstitial(const std::string& name, Clock::time_point now = Clock::now());
    void showVideo(double seconds, std::function<void()> watched,
                   Clock::time_point now = Clock::now());
    void showNotice(const std::string& text, Clock::time_point now = Clock::now());
    host::AdStandIns& ads() { return ads_; }
    void setAdsShown(bool shown) { adsShown_ = shown; }
    bool adsShown() const { return adsShown_; }

    static constexpr std::chrono::seconds kInterstitialSeconds{2};
    static constexpr std::chrono::milliseconds kNoticeTime{2500};

    // Ends countdowns that are over (their callbacks run here, on the main thread).
    void update(Clock::time_point now);
    // A click at a view point; true when a panel took it (it then does not reach the game).
    bool click();
    bool modalShown() const;
    // An interstitial or a video is up: the game waits beneath it.
    bool holdsGame() const;

    // Draws every panel into the current target of `size` pixels.
    void draw(engine::Renderer& renderer, engine::Size size, Clock::time_point now) const;

    // Where the corner panel of `lines` lines of text goes on a target of `size` pixels (y up).
    static engine::Rect cornerRect(engine::Size size, int lines);

private:
    enum class Kind { Message, Interstitial, Video, Notice };
    struct Panel {
        Kind kind;
        std::string title;
        std::string text;
        Clock::time_point ends{};  // all but messages
        std::function<void()> watched;
    };

    void drawMessage(engine::Renderer& renderer, engine::Size size, const Panel& panel) const;
    void drawCorner(engine::Renderer& renderer, engine::Size size, const Panel& panel,
                    Clock::time_point now) const;

    std::vector<Panel> panels_;  // the last one is on top
    host::AdStandIns ads_;
    bool adsShown_ = true;
};

}  // namespace desktop
