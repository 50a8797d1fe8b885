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
// own: ads (banner, native ad, interstitials, the rewarded video's countdown) and the system
// message box. They are drawn after the scene in the same frame, so the game's own timing is
// never held up. A modal panel (a message, an interstitial, a video) takes the mouse while it
// is up: a click closes a message or an interstitial; an interstitial also closes by itself
// after two seconds, so an ad never holds up play; a video closes itself when its countdown
// ends and then reports that it was watched. The banner and the native ad are the hosts'
// shared stand-ins (hosts/common/AdStandIns.h) and never take the mouse. With ads off
// (--no-ads) no ad panel is drawn; messages and videos still are.
class Placards {
public:
    using Clock = std::chrono::steady_clock;

    void showMessage(const std::string& title, const std::string& text);
    void showInterstitial(const std::string& name, Clock::time_point now = Clock::now());
    void showVideo(double seconds, std::function<void()> watched);
    host::AdStandIns& ads() { return ads_; }
    void setAdsShown(bool shown) { adsShown_ = shown; }
    bool adsShown() const { return adsShown_; }

    static constexpr std::chrono::seconds kInterstitialSeconds{2};

    // Ends countdowns that are over (their callbacks run here, on the main thread).
    void update(Clock::time_point now);
    // A click at a view point; true when a modal panel took it.
    bool click();
    bool modalShown() const { return !modals_.empty(); }

    // Draws every panel into the current target of `size` pixels.
    void draw(engine::Renderer& renderer, engine::Size size, Clock::time_point now) const;

private:
    struct Modal {
        std::string title;
        std::string text;
        bool closable = true;
        Clock::time_point ends{};  // videos, and interstitials (which a click may end sooner)
        std::function<void()> watched;
        bool timed = false;  // closes by itself at `ends`
    };

    void drawModal(engine::Renderer& renderer, engine::Size size, const Modal& modal,
                   Clock::time_point now) const;

    std::vector<Modal> modals_;  // the last one is on top
    host::AdStandIns ads_;
    bool adsShown_ = true;
};

}  // namespace desktop
