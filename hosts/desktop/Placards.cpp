/*
 * Keeps the modal panels in a vector used as a stack: the show calls push, click looks at the top
 * one only, and update removes expired ones at any depth. Drawing goes from the bottom up, ads
 * first, and changes no state.
 */
#include "hosts/desktop/Placards.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "hosts/common/PixelFont.h"

namespace desktop {
namespace {

using engine::Color4B;
using host::centredLine;
using host::fillRect;
using host::PixelFont;
using host::textScale;

}  // namespace

// Left untimed, so update keeps it and only a click removes it.
void Placards::showMessage(const std::string& title, const std::string& text) {
    modals_.push_back({title, text + " (click to close)", true, {}, {}, false});
}

void Placards::showInterstitial(const std::string& name, Clock::time_point now) {
    if (!adsShown_) return;
    modals_.push_back({"Interstitial ad", name, true, now + kInterstitialSeconds, {}, true});
}

void Placards::showVideo(double seconds, std::function<void()> watched) {
    // The cast turns fractional seconds into the clock's own ticks.
    auto ends = Clock::now() +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    modals_.push_back({"Rewarded video", "", false, ends, std::move(watched), false});
}

void Placards::update(Clock::time_point now) {
    // Callbacks wait here until the erase is over, because one that shows another placard would
    // change modals_ in the middle of it.
    std::vector<std::function<void()>> done;
    std::erase_if(modals_, [&](Modal& m) {
        if (m.timed && now >= m.ends) return true;
        // Past this test only a video whose countdown has ended is left.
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
    // A video on top stays up but still takes the click.
    if (modals_.back().closable) modals_.pop_back();
    return true;
}

void Placards::draw(engine::Renderer& renderer, engine::Size size, Clock::time_point now) const {
    if (adsShown_) ads_.draw(renderer, size);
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
    // Never negative, and rounded up when shown: 1.2 seconds left reads as 2. Messages have no end
    // time and don't use it.
    double left = std::max(0.0, std::chrono::duration<double>(m.ends - now).count());
    if (!m.closable) {
        text = engine::str("Watching... ", static_cast<int>(std::ceil(left)));
    } else if (m.timed) {
        text = engine::str(m.text, " - closes in ", static_cast<int>(std::ceil(left)),
                           " s or on a click");
    }
    std::vector<std::string> lines = PixelFont::wrap(text, columns);
    float line = PixelFont::kLineAdvance * scale;
    // The three extra lines hold the title and the spacing: two lines of text make a panel five
    // lines high.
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
