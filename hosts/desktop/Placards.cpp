#include "hosts/desktop/Placards.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "hosts/desktop/PixelFont.h"

namespace desktop {
namespace {

using engine::Color4B;

void fillRect(engine::Renderer& renderer, engine::Rect r, Color4B c) {
    float a = c.a / 255.0f;
    auto pre = [a](uint8_t v) { return static_cast<uint8_t>(v * a); };
    engine::Vertex quad[4] = {
        {r.minX(), r.minY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
        {r.maxX(), r.minY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
        {r.minX(), r.maxY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
        {r.maxX(), r.maxY(), 0, 0, pre(c.r), pre(c.g), pre(c.b), c.a},
    };
    renderer.drawQuads(nullptr, engine::BlendFunc::premultipliedOver(), quad, 1);
}

// A font scale that keeps text readable at any window size.
float textScale(engine::Size size) {
    return std::max(1.0f, std::floor(size.width / 180.0f));
}

void centredLine(engine::Renderer& renderer, const std::string& text, float centreX, float top,
                 float scale, Color4B color) {
    PixelFont::draw(renderer, text, {centreX - PixelFont::width(text, scale) / 2, top}, scale,
                    color);
}

}  // namespace

void Placards::showMessage(const std::string& title, const std::string& text) {
    modals_.push_back({title, text + " (click to close)", true, {}, {}});
}

void Placards::showInterstitial(const std::string& name) {
    modals_.push_back({"Interstitial ad", name + " - click to close", true, {}, {}});
}

void Placards::showVideo(double seconds, std::function<void()> watched) {
    auto ends = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    modals_.push_back({"Rewarded video", "", false, ends, std::move(watched)});
}

void Placards::update(Clock::time_point now) {
    std::vector<std::function<void()>> done;
    std::erase_if(modals_, [&](Modal& m) {
        if (m.closable || now < m.ends) return false;
        done.push_back(std::move(m.watched));
        return true;
    });
    for (auto& callback : done) {
        if (callback) callback();
    }
}

bool Placards::click() {
    if (modals_.empty()) return false;
    if (modals_.back().closable) modals_.pop_back();
    return true;
}

void Placards::draw(engine::Renderer& renderer, engine::Size size, Clock::time_point now) const {
    float scale = textScale(size);
    if (nativeAd_) {
        engine::Rect box(size.width * 0.1f, size.height * 0.3f, size.width * 0.8f,
                         size.height * 0.2f);
        fillRect(renderer, box, Color4B{250, 250, 250, 235});
        centredLine(renderer, "Native ad", box.midX(), box.midY() + scale * 4, scale,
                    Color4B{60, 60, 60, 255});
    }
    if (banner_) {
        float height = PixelFont::kLineAdvance * scale * 2.5f;
        fillRect(renderer, engine::Rect(0, 0, size.width, height), Color4B{250, 250, 250, 235});
        centredLine(renderer, "Banner ad", size.width / 2, height / 2 + scale * 4, scale,
                    Color4B{60, 60, 60, 255});
    }
    for (const Modal& m : modals_) drawModal(renderer, size, m, now);
}

void Placards::drawModal(engine::Renderer& renderer, engine::Size size, const Modal& m,
                         Clock::time_point now) const {
    float scale = textScale(size);
    fillRect(renderer, engine::Rect(0, 0, size.width, size.height), Color4B{0, 0, 0, 140});
    float margin = size.width * 0.08f;
    float panelWidth = size.width - 2 * margin;
    int columns = static_cast<int>((panelWidth - 4 * scale) / (PixelFont::kAdvance * scale));
    std::string text = m.text;
    if (!m.closable) {
        double left = std::chrono::duration<double>(m.ends - now).count();
        text = engine::str("Watching... ", std::max(0, static_cast<int>(std::ceil(left))));
    }
    std::vector<std::string> lines = PixelFont::wrap(text, columns);
    float line = PixelFont::kLineAdvance * scale;
    float panelHeight = line * (static_cast<float>(lines.size()) + 3);
    engine::Rect panel(margin, (size.height - panelHeight) / 2, panelWidth, panelHeight);
    fillRect(renderer, panel, Color4B{255, 255, 255, 245});
    float top = panel.maxY() - line;
    centredLine(renderer, m.title, panel.midX(), top, scale, Color4B{120, 30, 90, 255});
    top -= line * 1.5f;
    for (const std::string& l : lines) {
        centredLine(renderer, l, panel.midX(), top, scale, Color4B{40, 40, 40, 255});
        top -= line;
    }
}

}  // namespace desktop
