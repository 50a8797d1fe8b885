/*
 * Tracks how much of the game a play has reached, from two sources: record() reads event-log lines
 * and look() inspects the live scene tree. Both add screens through see(), which keeps first-seen
 * order without duplicates, while look() alone fills the page maps, by way of findToolsBar().
 * visited() and missing() turn that state into text, the latter measured against allScreens().
 * Screen names are the keys that join these parts, so their spelling must agree throughout.
 */
#include "hosts/runner/MonkeyCoverage.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "hosts/common/ReferenceSpace.h"

namespace runner {
namespace {

// Every screen of the game a play can reach, in the order a player meets them; the two
// gameplay scenes' bars count their pages too.
const std::vector<std::string>& allScreens() {
    static const std::vector<std::string> screens = {
        "SplashScene", "MainMenu",     "Loading",       "Selection",
        "Makeup",      "final screen", "photo preview", "Spa",
    };
    return screens;
}

// A node counts as shown only if it and all its ancestors are visible, so a hidden parent hides a
// child whose own flag is still set.
bool shown(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

// Depth-first, testing a node before its children; the first match wins even if it is hidden, so
// callers check shown() themselves.
engine::Node* findNamed(engine::Node& node, std::string_view name) {
    if (node.name() == name) return &node;
    for (const auto& child : node.children()) {
        if (engine::Node* found = findNamed(*child, name)) return found;
    }
    return nullptr;
}

// Scales each axis on its own: in a 540-wide window, x = 270 becomes 270 * 640 / 540 = 320.
engine::Vec2 toReference(engine::Vec2 world, engine::Size window) {
    return {world.x * host::kReferenceSize.width / window.width,
            world.y * host::kReferenceSize.height / window.height};
}

// "1-5, 7, 9-14".
std::string ranges(const std::set<int>& pages) {
    std::string text;
    for (auto it = pages.begin(); it != pages.end();) {
        // The inner loop moves the iterator past a whole run: {1, 2, 3, 7} gives "1-3", then "7".
        // It relies on the set being sorted.
        int first = *it, last = first;
        while (++it != pages.end() && *it == last + 1) last = *it;
        if (!text.empty()) text += ", ";
        text += first == last ? std::to_string(first) : engine::str(first, '-', last);
    }
    return text;
}

}  // namespace

std::optional<ToolsBarView> findToolsBar(engine::Node& scene, engine::Size window) {
    engine::Node* bar = findNamed(scene, "ToolsBar");
    if (!bar || !shown(*bar) || !bar->parent()) return std::nullopt;
    ToolsBarView view;
    float nearest = 1e9f;
    for (const auto& page : bar->children()) {
        if (page->tag() <= 0) continue;
        // The highest tag, not the number of children, is the page count.
        view.pageCount = std::max(view.pageCount, page->tag());
        engine::Rect box = page->boundingBox();
        // Converting both corners, rather than one corner and a size, carries any scale of the bar
        // into the box.
        engine::Vec2 low = toReference(bar->convertToWorldSpace(box.origin), window);
        engine::Vec2 high = toReference(
            bar->convertToWorldSpace(box.origin + engine::Vec2{box.size.width, box.size.height}),
            window);
        float offCentre = std::fabs((low.x + high.x) / 2 - 320);
        if (offCentre < nearest) {
            nearest = offCentre;
            view.box = {low, {high.x - low.x, high.y - low.y}};
            view.page = page->tag();
        }
    }
    if (view.pageCount == 0) return std::nullopt;
    // Only the number is cleared; the box still describes the nearest page.
    if (nearest > 2) view.page = 0;  // between two pages
    return view;
}

void MonkeyCoverage::see(const std::string& screen) {
    if (seen_.insert(screen).second) order_.push_back(screen);
}

void MonkeyCoverage::record(std::string_view line) {
    // A text search rules out other kinds before the costlier parse; it matches only when no space
    // follows the colon.
    bool scene = line.find("\"kind\":\"scene\"") != std::string_view::npos;
    bool setting = line.find("\"kind\":\"setting\"") != std::string_view::npos;
    if (!scene && !setting) return;
    auto r = nlohmann::json::parse(line, nullptr, false);
    if (r.is_discarded() || !r.is_object()) return;
    if (scene && r.value("layer", "") != "") {
        layer_ = r.value("layer", "");
        see(layer_);
    } else if (setting && r.value("key", "") == "Scene" && r.contains("value") &&
               r["value"] == "FinalScene") {
        see("final screen");
    }
}

void MonkeyCoverage::look(engine::Scene& scene, engine::Size window) {
    std::string layer;
    for (const auto& child : scene.children()) {
        for (const std::string& screen : allScreens()) {
            if (child->name() == screen) layer = screen;
        }
    }
    // The first scene is recorded while the game launches, before anyone listens.
    if (layer_.empty() && !layer.empty()) layer_ = layer, see(layer);
    if (engine::Node* preview = findNamed(scene, "PhotoPreview"); preview && shown(*preview))
        see("photo preview");
    auto bar = findToolsBar(scene, window);
    if (!bar || layer.empty()) return;
    // The count is stored before the page, and even while the strip slides, so pages_ never has a
    // layer that pageCounts_ lacks; visited() depends on this for its at().
    pageCounts_[layer] = bar->pageCount;
    if (bar->page > 0) pages_[layer].insert(bar->page);
}

bool MonkeyCoverage::everyPage(const std::string& layer) const {
    auto count = pageCounts_.find(layer);
    auto pages = pages_.find(layer);
    return count != pageCounts_.end() && pages != pages_.end() &&
           int(pages->second.size()) == count->second;
}

std::string MonkeyCoverage::visited() const {
    std::string text = "visited:";
    for (const std::string& screen : order_) {
        text += (text.back() == ':' ? " " : ", ") + screen;
        auto pages = pages_.find(screen);
        if (pages != pages_.end()) {
            text +=
                engine::str(" (pages ", ranges(pages->second), " of ", pageCounts_.at(screen), ")");
        }
    }
    return text;
}

std::string MonkeyCoverage::missing() const {
    std::string text;
    auto add = [&](const std::string& what) { text += (text.empty() ? "" : ", ") + what; };
    for (const std::string& screen : allScreens()) {
        if (!reached(screen)) {
            add(screen);
        } else if (auto count = pageCounts_.find(screen); count != pageCounts_.end()) {
            std::set<int> left;
            // The conditional yields a temporary copy whose life the reference extends; the empty
            // set serves a bar seen only between pages.
            const std::set<int>& seen = pages_.count(screen) ? pages_.at(screen) : std::set<int>{};
            for (int p = 1; p <= count->second; ++p) {
                if (!seen.count(p)) left.insert(p);
            }
            if (!left.empty()) add(engine::str(screen, " pages ", ranges(left)));
        }
    }
    return text;
}

}  // namespace runner
