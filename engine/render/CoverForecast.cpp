#include "engine/render/CoverForecast.h"

#include <algorithm>

namespace engine {

void CoverForecast::startFrame(const void* scene, const TileMask& grid) {
    bool same = scene == scene_ && grid.columns() == columns_ && grid.rows() == rows_;
    if (!same) {
        expected_.assign(size_t(grid.columns()) * size_t(grid.rows()), 0);
        drawers_.clear();
    }
    scene_ = scene;
    columns_ = grid.columns(), rows_ = grid.rows();
    last_.assign(expected_.size(), 0);
    depth_.assign(expected_.size(), 0);
    notes_.clear();
    recording_ = true;
}

void CoverForecast::note(uint64_t drawer, const std::vector<TileRun>& runs) {
    // Past 65,535 notes a frame the later ones are not recorded: a forecast only saves.
    if (!recording_ || runs.empty() || notes_.size() >= 0xffff) return;
    notes_.push_back(drawer);
    auto id = uint16_t(notes_.size());
    for (const TileRun& run : runs) {
        if (run.row < 0 || run.row >= rows_) continue;
        size_t row = size_t(run.row) * size_t(columns_);
        int first = std::max(0, run.first), last = std::min(columns_, run.last);
        if (last <= first) continue;
        std::fill(last_.begin() + ptrdiff_t(row) + first, last_.begin() + ptrdiff_t(row) + last,
                  id);
        uint8_t* depth = depth_.data() + row;
        for (int c = first; c < last; ++c) depth[c] = depth[c] < 2 ? uint8_t(depth[c] + 1) : 2;
    }
}

void CoverForecast::endFrame() {
    if (!recording_) return;
    recording_ = false;
    drawers_.clear();
    // Each note's place in drawers_, 1-based (0: not worked out yet, 0xff: none).
    std::vector<uint8_t> slot(notes_.size() + 1, 0);
    for (size_t i = 0; i < expected_.size(); ++i) {
        expected_[i] = 0;
        if (depth_[i] < 2) continue;  // nothing opaque lay beneath
        uint8_t& s = slot[last_[i]];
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

}  // namespace engine
