#include "engine/render/PictureRows.h"

#include <algorithm>
#include <cassert>

namespace engine {

PictureRows::PictureRows(int width, int height)
    : width_(width),
      height_(height),
      // Left uninitialised (as make_unique_for_overwrite would, which not every standard
      // library has): the decoder writes every byte before a row is published.
      pixels_(new uint8_t[size_t(width) * size_t(height) * 4]),
      laneRows_(height),
      laneReady_(1, 0) {
    assert(width > 0 && height > 0 && "PictureRows: size must be positive");
}

void PictureRows::splitInto(int laneRows) {
    assert(laneRows > 0 && "PictureRows::splitInto: lanes must hold rows");
    std::lock_guard lock(mutex_);
    const int inPlace = readyFromTop();
    laneRows_ = std::min(laneRows, height_);
    laneReady_.assign(size_t((height_ + laneRows_ - 1) / laneRows_), 0);
    markInPlace(0, inPlace);
}

std::vector<PictureRows::Band> PictureRows::readOrder(int bandRows) const {
    assert(bandRows > 0 && "PictureRows::readOrder: bands must hold rows");
    std::vector<Band> order;
    const int lanes = int(laneReady_.size());
    std::vector<int> next(size_t(lanes), 0);  // rows of each lane ordered so far
    for (bool more = true; more;) {
        more = false;
        for (int lane = 0; lane < lanes; ++lane) {
            const int top = lane * laneRows_, rows = std::min(laneRows_, height_ - top);
            int& done = next[size_t(lane)];
            if (done == rows) continue;
            const int count = std::min(done == 0 ? kLeadRows : bandRows, rows - done);
            order.push_back({top + done, count});
            done += count;
            more = more || done < rows;
        }
    }
    return order;
}

void PictureRows::publish(int top, int count) {
    {
        std::lock_guard lock(mutex_);
        markInPlace(top, count);
    }
    arrived_.notify_all();
}

void PictureRows::markInPlace(int top, int count) {
    assert(top >= 0 && count >= 0 && top + count <= height_ &&
           "PictureRows::publish: only rows the picture has");
    for (int y = top; y < top + count;) {
        const int lane = y / laneRows_, laneTop = lane * laneRows_;
        const int end = std::min({top + count, laneTop + laneRows_, height_});
        int& ready = laneReady_[size_t(lane)];
        assert(y <= laneTop + ready && "PictureRows::publish: a lane's rows arrive top first");
        ready = std::max(ready, end - laneTop);
        y = end;
    }
}

void PictureRows::abandon() {
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    arrived_.notify_all();
}

int PictureRows::readyFromTop() const {
    int rows = 0;
    for (size_t lane = 0; lane < laneReady_.size(); ++lane) {
        rows += laneReady_[lane];
        if (laneReady_[lane] < laneRows_) break;
    }
    return std::min(rows, height_);
}

int PictureRows::ready() const {
    std::lock_guard lock(mutex_);
    return abandoned_ ? kAbandoned : readyFromTop();
}

int PictureRows::waitForMoreThan(int y) const {
    assert(y >= 0 && y < height_ && "PictureRows::waitForMoreThan: the picture has no such row");
    const int lane = y / laneRows_, laneTop = lane * laneRows_;
    std::unique_lock lock(mutex_);
    auto inPlace = [&] { return laneTop + laneReady_[size_t(lane)]; };
    arrived_.wait(lock, [&] { return inPlace() > y || abandoned_; });
    return abandoned_ ? kAbandoned : inPlace();
}

}  // namespace engine
