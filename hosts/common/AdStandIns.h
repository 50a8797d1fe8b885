#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class Renderer;
}

namespace host {

// The ads a phone would show over the game, drawn by the hosts as plain panels so that a
// screen looks finished: the banner where the game's own banner picture sits (the top, at
// the height "Ad/banner.png" takes once fitted) and the native ad of the loading screen in
// the free band below the loading picture. Both hosts draw them from here; the game itself
// draws no ad. They never take a touch.
class AdStandIns {
public:
    // Follows the bridge messages that show and hide them; true when `method` was one.
    bool onMessage(const std::string& method);

    bool bannerShown() const { return banner_; }
    bool nativeAdShown() const { return nativeAd_; }

    // Draws what is shown into the current target of `size` pixels (y up).
    void draw(engine::Renderer& renderer, engine::Size size) const;

    // Where they go on a target of `size` pixels (y up).
    static engine::Rect bannerRect(engine::Size size);
    static engine::Rect nativeAdRect(engine::Size size);

private:
    bool banner_ = false;
    bool nativeAd_ = false;
};

// A flat rectangle of straight-alpha `color` (premultiplied here).
void fillRect(engine::Renderer& renderer, engine::Rect rect, engine::Color4B color);
// A line of pixel-font text centred on `centreX`, its top at `top`.
void centredLine(engine::Renderer& renderer, const std::string& text, float centreX, float top,
                 float scale, engine::Color4B color);
// A pixel-font scale that keeps text readable at any target size.
float textScale(engine::Size size);

}  // namespace host
