#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// Per row of a tile grid, the columns [first, last) that something was set in (first == last:
// none), so that a frame's work over the grid is scanning and clearing what it touched, not
// every tile: a window of 1080 x 1920 has 32,400 tiles of 8 x 8.
struct TileRowSpans {
    std::vector<int> first, last;

    int rows() const { return int(first.size()); }
    // `rows` rows, each empty.
    void reset(int rows) {
        first.assign(size_t(rows), 0);
        last.assign(size_t(rows), 0);
    }
    // Columns [from, to) of `row` were set.
    void add(int row, int from, int to) {
        int& f = first[size_t(row)];
        int& l = last[size_t(row)];
        if (f == l) {
            f = from, l = to;
        } else {
            f = std::min(f, from), l = std::max(l, to);
        }
    }
};

}  // namespace engine
