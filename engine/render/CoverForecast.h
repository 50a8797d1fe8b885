#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/OpaqueRuns.h"
#include "engine/render/TileMask.h"
#include "engine/render/TileRowSpans.h"

namespace engine {

// Which opaque draw came last over each tile of the window in one frame, so that the next
// frame of the same scene can cover, from its start, the tiles where that draw hid something
// drawn before it (a bar over a character and the background): what lies beneath is then
// left out until the same drawer draws over them again (CoveredTiles). A forecast that turns
// out wrong costs only the cutting: tiles nobody draws over are drawn at the frame's end.
class CoverForecast {
public:
    // A drawer is known by the serial of its texture (0: flat colour).
    // Starts recording a frame of `scene` on a window whose tiles `grid` lays out. The
    // forecast for it is the last frame's, when that drew the same scene on the same window.
    void startFrame(const void* scene, const TileMask& grid);
    // Opaque pixels by `drawer` over the tiles of `runs`, in the order the frame draws them.
    void note(uint64_t drawer, const std::vector<TileRun>& runs);
    // The frame is drawn: what it recorded becomes the next frame's forecast.
    void endFrame();

    // For the frame being drawn: per tile (row by row) 0, or 1 + the index in drawers() of
    // the drawer expected to come last over something else there.
    const std::vector<uint8_t>& expected() const { return expected_; }
    const std::vector<uint64_t>& drawers() const { return drawers_; }

private:
    // Tiles of one frame by at most this many drawers are forecast (a byte a tile).
    static constexpr size_t kMaxDrawers = 250;
    // Zeroes last_ and depth_ where the frame being recorded wrote, and forgets where.
    void clearNotes();

    const void* scene_ = nullptr;
    bool recording_ = false;
    int columns_ = 0, rows_ = 0;
    // Per tile in the frame being recorded: the last opaque draw (an index in notes_, from
    // 1) and how many opaque draws (up to 2); zero outside noted_.
    std::vector<uint16_t> last_;
    std::vector<uint8_t> depth_;
    TileRowSpans noted_;             // where this frame's notes wrote
    std::vector<uint64_t> notes_;    // each note's drawer
    std::vector<uint8_t> slot_;      // endFrame's, kept to spare an allocation a frame
    std::vector<uint8_t> expected_;  // zero outside forecast_
    TileRowSpans forecast_;          // where expected_ holds the forecast
    std::vector<uint64_t> drawers_;
};

}  // namespace engine
