#include "engine/render/PictureRows.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/base/SpinWait.h"

namespace engine {
namespace {

// Longer than the reader takes for a round of bands (one of each lane, about 50 µs here).
constexpr std::chrono::microseconds kPollBeforeSleeping{200};

}  // namespace

PictureRows::PictureRows(int width, int height)
    : width_(width),
      height_(height),
      // Left uninitialised (as make_unique_for_overwrite would, which not every standard
      // library has): the decoder writes every byte before a row is published.
      pixels_(new uint8_t[size_t(width) * size_t(height) * 4]),
      laneRows_(height),
      laneReady_(1) {
    assert(width > 0 && height > 0 && "PictureRows: size must be positive");
}

void PictureRows::splitInto(int laneRows) {
    assert(laneRows > 0 && "PictureRows::splitInto: lanes must hold rows");
    std::lock_guard lock(mutex_);
    const int inPlace = readyFromTop();
    laneRows_ = std::min(laneRows, height_);
    laneReady_ = std::vector<std::atomic<int>>(size_t((height_ + laneRows_ - 1) / laneRows_));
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
        std::atomic<int>& ready = laneReady_[size_t(lane)];
        assert(y <= laneTop + ready && "PictureRows::publish: a lane's rows arrive top first");
        // Release: a writer that sees the count sees the rows' bytes.
        ready.store(std::max(ready.load(), end - laneTop), std::memory_order_release);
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
    return abandoned_.load() ? kAbandoned : readyFromTop();
}

int PictureRows::waitForMoreThan(int y) const {
    assert(y >= 0 && y < height_ && "PictureRows::waitForMoreThan: the picture has no such row");
    const int lane = y / laneRows_, laneTop = lane * laneRows_;
    const std::atomic<int>& ready = laneReady_[size_t(lane)];
    auto inPlace = [&] { return laneTop + ready.load(std::memory_order_acquire); };
    auto arrived = [&] { return inPlace() > y || abandoned_.load(std::memory_order_acquire); };
    // While the reader runs, the next band is a few microseconds away: waking a sleeping
    // core would cost ten times that, so the writer polls first.
    if (!spinUntil(arrived, kPollBeforeSleeping)) {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, arrived);
    }
    return abandoned_.load() ? kAbandoned : inPlace();
}

}  // namespace engine
