/*
 * Keeps two flags, one for each ad, and paints a labelled panel for each that is set. Messages
 * change the flags through onMessage and draw reads them later, so a message paints nothing by
 * itself. Boxes are worked out afresh from the target's size at each draw, with y pointing up, and
 * the panels are built from the same rectangle and text helpers that other code can call.
 */
#include "hosts/common/AdStandIns.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "hosts/common/PixelFont.h"
#include "hosts/common/ReferenceSpace.h"

namespace host {
namespace {

using engine::Color4B;

// The game's banner picture is 640 x 100 reference units, fitted with the smaller of the two
// screen scales and stretched across the width.
constexpr float kBannerHeight = 100;

float minScale(engine::Size size) {
    return std::min(size.width / kReferenceSize.width, size.height / kReferenceSize.height);
}

void panel(engine::Renderer& renderer, engine::Rect box, const char* label, engine::Size size) {
    fillRect(renderer, box, Color4B{250, 250, 250, 255});
    // With y up, minY is the bottom, so this two-pixel line runs along the lower edge. It must
    // follow the fill, which would cover it.
    fillRect(renderer, engine::Rect(box.minX(), box.minY(), box.size.width, 2),
             Color4B{200, 200, 200, 255});
    float scale = textScale(size);
    centredLine(renderer, label, box.midX(), box.midY() + scale * 4, scale,
                Color4B{60, 60, 60, 255});
}

}  // namespace

// Repeating a message changes nothing but still returns true, since the result tells whether the
// name was known, not whether a flag changed. An unknown name leaves both flags as they were.
bool AdStandIns::onMessage(const std::string& method) {
    if (method == "showBannerAd" || method == "loadAdMobBanner") {
        banner_ = true;
    } else if (method == "hideBannerAd" || method == "destroyAdMobBanner") {
        banner_ = false;
    } else if (method == "showNativeAd") {
        nativeAd_ = true;
    } else if (method == "dismissNativeAd" || method == "hideNativeAd") {
        nativeAd_ = false;
    } else {
        return false;
    }
    return true;
}

engine::Rect AdStandIns::bannerRect(engine::Size size) {
    // The height is rounded before it is subtracted, so the banner's top stays on the target's top
    // edge. At a scale of 0.75 on a target 960 high, it is 75 high and starts at 885.
    float height = std::round(kBannerHeight * minScale(size));
    return engine::Rect(0, size.height - height, size.width, height);
}

engine::Rect AdStandIns::nativeAdRect(engine::Size size) {
    // Reference units: 80 to 560 across, 200 to 500 up, below the loading picture.
    float sx = size.width / kReferenceSize.width, sy = size.height / kReferenceSize.height;
    // Unlike the banner, this box scales each axis on its own and so stretches with the target. At
    // 0.75 both ways it starts at (60, 150) and measures 360 by 225.
    return engine::Rect(std::round(80 * sx), std::round(200 * sy), std::round(480 * sx),
                        std::round(300 * sy));
}

void AdStandIns::draw(engine::Renderer& renderer, engine::Size size) const {
    if (nativeAd_) panel(renderer, nativeAdRect(size), "Native ad", size);
    // Drawn last, so the banner lies on top wherever the two boxes overlap.
    if (banner_) panel(renderer, bannerRect(size), "Banner ad", size);
}

void fillRect(engine::Renderer& renderer, engine::Rect r, Color4B c) {
    float a = c.a / 255.0f;
    // The blend mode below expects colours already multiplied by alpha. A value of 200 at alpha
    // 128 becomes 100, the fraction being dropped; at alpha 255 it is unchanged.
    auto pre = [a](uint8_t v) { return static_cast<uint8_t>(v * a); };
    engine::Vertex quad[4] = {
        {r.minX(), r.minY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
        {r.maxX(), r.minY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
        {r.minX(), r.maxY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
        {r.maxX(), r.maxY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
    };
    renderer.drawQuads(nullptr, engine::BlendFunc::premultipliedOver(), quad, 1);
}

float textScale(engine::Size size) {
    // Whole steps keep the font's pixels even: a width of 540 gives 3. Below 180 the floor would
    // be 0 and the text would vanish, hence the minimum of 1.
    return std::max(1.0f, std::floor(size.width / 180.0f));
}

void centredLine(engine::Renderer& renderer, const std::string& text, float centreX, float top,
                 float scale, Color4B color) {
    PixelFont::draw(renderer, text, {centreX - PixelFont::width(text, scale) / 2, top}, scale,
                    color);
}

}  // namespace host
