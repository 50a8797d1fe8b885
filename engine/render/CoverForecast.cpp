/*
 * Keeps, per window tile, the number of the last opaque draw and whether at least two opaque draws
 * touched it, then turns that into the next frame's forecast. A frame calls startFrame(), then
 * note() in drawing order, then endFrame(). The tile arrays stay zero outside their row extents,
 * so clearing and scanning touch just the tiles that were written.
 */
#include "engine/render/CoverForecast.h"

#include <algorithm>

namespace engine {

// The last forecast survives only if both the scene and the grid's size are unchanged. Tile
// indices depend on the column count, so another size needs every array laid out afresh.
void CoverForecast::startFrame(const void* scene, const TileMask& grid) {
    bool sameGrid = grid.columns() == columns_ && grid.rows() == rows_;
    if (recording_ && sameGrid) clearNotes();  // a frame that never ended
    if (!sameGrid) {
        size_t tiles = size_t(grid.columns()) * size_t(grid.rows());
        last_.assign(tiles, 0);
        depth_.assign(tiles, 0);
        noted_.reset(grid.rows());
        expected_.assign(tiles, 0);
        forecast_.reset(grid.rows());
        drawers_.clear();
    } else if (scene != scene_) {
        // Another scene on the same grid: expected_ is zero outside forecast_, so zeroing those
        // extents empties it.
        for (int r = 0; r < rows_; ++r) {
            uint8_t* row = expected_.data() + size_t(r) * size_t(columns_);
            std::fill(row + forecast_.first[size_t(r)], row + forecast_.last[size_t(r)], 0);
        }
        forecast_.reset(rows_);
        drawers_.clear();
    }
    scene_ = scene;
    columns_ = grid.columns(), rows_ = grid.rows();
    notes_.clear();
    recording_ = true;
}

void CoverForecast::note(uint64_t drawer, const std::vector<TileRun>& runs) {
    // Past 65,535 notes a frame the later ones are not recorded: a forecast only saves.
    if (!recording_ || runs.empty() || notes_.size() >= 0xffff) return;
    notes_.push_back(drawer);
    // Ids start at 1 because 0 in last_ means no draw; the limit above keeps the largest at
    // 65,535, which still fits 16 bits.
    auto id = uint16_t(notes_.size());
    for (const TileRun& run : runs) {
        if (run.row < 0 || run.row >= rows_) continue;
        size_t row = size_t(run.row) * size_t(columns_);
        int first = std::max(0, run.first), last = std::min(columns_, run.last);
        if (last <= first) continue;
        noted_.add(run.row, first, last);
        std::fill(last_.begin() + ptrdiff_t(row) + first, last_.begin() + ptrdiff_t(row) + last,
                  id);
        uint8_t* depth = depth_.data() + row;
        // The count stops at 2, as endFrame() asks only whether something lay beneath: five draws
        // also leave 2.
        for (int c = first; c < last; ++c) depth[c] = depth[c] < 2 ? uint8_t(depth[c] + 1) : 2;
    }
}

void CoverForecast::clearNotes() {
    for (int r = 0; r < rows_; ++r) {
        size_t row = size_t(r) * size_t(columns_);
        int first = noted_.first[size_t(r)], last = noted_.last[size_t(r)];
        std::fill(last_.begin() + ptrdiff_t(row) + first, last_.begin() + ptrdiff_t(row) + last, 0);
        std::fill(depth_.begin() + ptrdiff_t(row) + first, depth_.begin() + ptrdiff_t(row) + last,
                  0);
    }
    noted_.reset(rows_);
}

void CoverForecast::endFrame() {
    if (!recording_) return;
    recording_ = false;
    drawers_.clear();
    // Each note's place in drawers_, 1-based (0: not worked out yet, 0xff: none).
    slot_.assign(notes_.size() + 1, 0);
    for (int r = 0; r < rows_; ++r) {
        size_t row = size_t(r) * size_t(columns_);
        // The last forecast's tiles in this row are forgotten; this frame's are worked out
        // in the same order as a scan of every tile would meet them.
        std::fill(expected_.begin() + ptrdiff_t(row) + forecast_.first[size_t(r)],
                  expected_.begin() + ptrdiff_t(row) + forecast_.last[size_t(r)], 0);
        int first = noted_.first[size_t(r)], last = noted_.last[size_t(r)];
        forecast_.first[size_t(r)] = first, forecast_.last[size_t(r)] = last;
        for (size_t i = row + size_t(first); i < row + size_t(last); ++i) {
            if (depth_[i] < 2) continue;  // nothing opaque lay beneath
            // The slot is worked out once per note, and notes of one drawer share it: for drawers
            // 7, 9, 7, notes 1 and 3 both get 7's slot.
            uint8_t& s = slot_[last_[i]];
            if (s == 0) {
                uint64_t drawer = notes_[last_[i] - 1];
                auto known = std::find(drawers_.begin(), drawers_.end(), drawer);
                if (known != drawers_.end()) {
                    s = uint8_t(known - drawers_.begin() + 1);
                } else if (drawers_.size() < kMaxDrawers) {
                    drawers_.push_back(drawer);
                    s = uint8_t(drawers_.size());
                } else {
                    s = 0xff;
                }
            }
            if (s != 0xff) expected_[i] = s;
        }
    }
    // This must follow the loop, which reads last_, depth_ and noted_.
    clearNotes();
}

}  // namespace engine
