/*
 * Keeps the panels over the game in one list, oldest first, and decides when each goes, which one
 * takes a click and how they look. The show functions append to the list, update() removes panels
 * whose time is up, and click() closes the newest one that takes the mouse. A video's callback
 * travels with its panel and runs from update() after the countdown. draw() only reads the list,
 * so a panel past its end stays visible until the next update().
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

constexpr Color4B kPanel{255, 255, 255, 255};
constexpr Color4B kTitle{120, 30, 90, 255};
constexpr Color4B kText{40, 40, 40, 255};

// Rounds up, so a 3 second countdown starts at 3, still shows 1 with 0.2 seconds left and reaches
// 0 only when time is up. A panel past its end shows 0, not a negative number.
int secondsLeft(std::chrono::steady_clock::time_point ends,
                std::chrono::steady_clock::time_point now) {
    double left = std::max(0.0, std::chrono::duration<double>(ends - now).count());
    return static_cast<int>(std::ceil(left));
}

// The corner panel's width: a little over a third of the target, room for 14 letters.
float cornerWidth(engine::Size size) {
    float scale = textScale(size);
    return std::max(std::round(size.width * 0.4f), (14 * PixelFont::kAdvance + 4) * scale);
}

// Takes off the same side padding that cornerWidth() adds to its minimum, and rounds down so that
// no letter sticks out.
int cornerColumns(engine::Size size) {
    float scale = textScale(size);
    return static_cast<int>((cornerWidth(size) - 4 * scale) / (PixelFont::kAdvance * scale));
}

}  // namespace

void Placards::showMessage(const std::string& title, const std::string& text) {
    // The end time is left empty because update() skips messages; only a click removes one.
    panels_.push_back({Kind::Message, title, text + " (click to close)", {}, {}});
}

void Placards::showInterstitial(const std::string& name, Clock::time_point now) {
    if (!adsShown_) return;
    (void)name;  // which network's ad is the other half's business, not the player's
    panels_.push_back({Kind::Interstitial, "Ad", "", now + kInterstitialSeconds, {}});
}

void Placards::showVideo(double seconds, std::function<void()> watched, Clock::time_point now) {
    // The clock counts whole ticks, so fractional seconds need an explicit cast.
    auto ends =
        now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // adsShown_ is not checked here. The game waits for the callback, so a caller that shows no
    // video must run it itself, as DesktopJavaSide::send() does.
    panels_.push_back({Kind::Video, "Video", "the game waits for it", ends, std::move(watched)});
}

void Placards::showNotice(const std::string& text, Clock::time_point now) {
    panels_.push_back({Kind::Notice, "", text, now + kNoticeTime, {}});
}

void Placards::update(Clock::time_point now) {
    // Callbacks are collected and run once the list is settled: one that shows a new panel would
    // otherwise change panels_ while erase_if() is walking over it.
    std::vector<std::function<void()>> done;
    std::erase_if(panels_, [&](Panel& p) {
        if (p.kind == Kind::Message || now < p.ends) return false;
        // Moved out now, because the callback would be destroyed along with the panel.
        if (p.kind == Kind::Video) done.push_back(std::move(p.watched));
        return true;
    });
    for (auto& callback : done) {
        // Calling an empty std::function throws, so a video shown without a callback just ends.
        if (callback) callback();
    }
}

bool Placards::click() {
    // The top panel that takes the mouse: a message or an interstitial closes, a video keeps
    // it; notices let it through.
    for (auto p = panels_.rbegin(); p != panels_.rend(); ++p) {
        if (p->kind == Kind::Notice) continue;
        // A reverse iterator's base() lies one element further on, so std::next(p).base() is the
        // panel p refers to. Erasing invalidates p, hence the return straight after.
        if (p->kind != Kind::Video) panels_.erase(std::next(p).base());
        return true;
    }
    return false;
}

bool Placards::modalShown() const {
    return std::any_of(panels_.begin(), panels_.end(),
                       [](const Panel& p) { return p.kind != Kind::Notice; });
}

// Unlike modalShown(), this leaves messages out: with a message box open the back key still
// reaches the game, and so the demo's second press can end it.
bool Placards::holdsGame() const {
    return std::any_of(panels_.begin(), panels_.end(), [](const Panel& p) {
        return p.kind == Kind::Interstitial || p.kind == Kind::Video;
    });
}

// With y pointing up, the panel hangs from a fixed top edge just below the banner's place and
// grows downwards with its lines. The one extra line of height becomes half a line of space above
// the text and half below.
engine::Rect Placards::cornerRect(engine::Size size, int lines) {
    float scale = textScale(size);
    float margin = 2 * scale;
    float width = cornerWidth(size);
    float height = (static_cast<float>(lines) + 1) * PixelFont::kLineAdvance * scale;
    float top = host::AdStandIns::bannerRect(size).minY() - margin;
    return engine::Rect(size.width - width - margin, top - height, width, height);
}

// Later panels are painted over earlier ones, which matches click() searching from the back of the
// list.
void Placards::draw(engine::Renderer& renderer, engine::Size size, Clock::time_point now) const {
    if (adsShown_) ads_.draw(renderer, size);
    for (const Panel& p : panels_) {
        if (p.kind == Kind::Message) {
            drawMessage(renderer, size, p);
        } else {
            drawCorner(renderer, size, p, now);
        }
    }
}

void Placards::drawMessage(engine::Renderer& renderer, engine::Size size, const Panel& m) const {
    float scale = textScale(size);
    fillRect(renderer, engine::Rect(0, 0, size.width, size.height), Color4B{0, 0, 0, 140});
    float margin = size.width * 0.08f;
    float panelWidth = size.width - 2 * margin;
    int columns = static_cast<int>((panelWidth - 4 * scale) / (PixelFont::kAdvance * scale));
    std::vector<std::string> lines = PixelFont::wrap(m.text, columns);
    float line = PixelFont::kLineAdvance * scale;
    // Two lines of text give 5 line heights: 1 above the title, 1.5 from the title to the text, 2
    // for the text and 0.5 below it.
    float panelHeight = line * (static_cast<float>(lines.size()) + 3);
    engine::Rect panel(margin, (size.height - panelHeight) / 2, panelWidth, panelHeight);
    fillRect(renderer, panel, Color4B{255, 255, 255, 245});
    float top = panel.maxY() - line;
    centredLine(renderer, m.title, panel.midX(), top, scale, kTitle);
    top -= line * 1.5f;
    for (const std::string& l : lines) {
        centredLine(renderer, l, panel.midX(), top, scale, kText);
        top -= line;
    }
}

void Placards::drawCorner(engine::Renderer& renderer, engine::Size size, const Panel& p,
                          Clock::time_point now) const {
    // Worked on as copies, since the countdown wording changes from frame to frame while the
    // stored panel stays as it is.
    std::string title = p.title;
    std::string text = p.text;
    int left = secondsLeft(p.ends, now);
    if (p.kind == Kind::Video) title = engine::str("Video \xE2\x80\x94 ", left);
    if (p.kind == Kind::Interstitial) text = engine::str("closes in ", left, " s or on a click");
    std::vector<std::string> lines = PixelFont::wrap(text, cornerColumns(size));
    if (!title.empty()) lines.insert(lines.begin(), title);
    float scale = textScale(size);
    float line = PixelFont::kLineAdvance * scale;
    engine::Rect panel = cornerRect(size, static_cast<int>(lines.size()));
    fillRect(renderer, panel, kPanel);
    // A strip along the lower edge sets the white panel off from the picture behind it.
    fillRect(renderer, engine::Rect(panel.minX(), panel.minY(), panel.size.width, scale),
             Color4B{200, 160, 190, 255});
    float top = panel.maxY() - line / 2;
    // A notice has no title, so its first line is ordinary text; the colour therefore depends on
    // the title as well as on the index.
    for (size_t i = 0; i < lines.size(); ++i) {
        centredLine(renderer, lines[i], panel.midX(), top, scale,
                    i == 0 && !title.empty() ? kTitle : kText);
        top -= line;
    }
}

}  // namespace desktop
