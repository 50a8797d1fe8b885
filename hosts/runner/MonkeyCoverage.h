#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace runner {

// What a scene's paged tools bar shows, in reference units (640 x 960, y up).
struct ToolsBarView {
    int page = 0;  // the page centred on the screen; 0 while the strip slides
    int pageCount = 0;
    engine::Rect box;  // the current page's box
};

// The scene's tools bar (the node named "ToolsBar", pages tagged 1 to N) as it is on screen;
// nothing when the scene has none or it is hidden.
std::optional<ToolsBarView> findToolsBar(engine::Node& scene, engine::Size window);

// Which screens and tools-bar pages a monkey play has seen, for its summary: the scenes from
// the event log's scene records, the final screen from the stored phase that the makeup scene
// writes, and the bar's pages and the photo preview from what is on screen after each action.
class MonkeyCoverage {
public:
    // One event-log line as the engine wrote it.
    void record(std::string_view line);
    // What a scene shows now (during a change of screen, the one that is leaving).
    void look(engine::Scene& scene, engine::Size window);

    // The scene layer the last scene record named ("Makeup", "Spa", ...).
    const std::string& layer() const { return layer_; }
    bool reached(const std::string& screen) const { return seen_.count(screen) > 0; }
    // Every page of that layer's bar seen (false when its bar was never seen).
    bool everyPage(const std::string& layer) const;
    // "visited: SplashScene, MainMenu, ..., Spa (pages 1-7 of 7)".
    std::string visited() const;
    // The screens and pages of the whole game that were not seen; empty when none.
    std::string missing() const;

private:
    void see(const std::string& screen);

    std::vector<std::string> order_;  // screens in the order first seen
    std::set<std::string> seen_;
    std::map<std::string, std::set<int>> pages_;  // by layer
    std::map<std::string, int> pageCounts_;
    std::string layer_;
};

}  // namespace runner
