#include "engine/render/PictureRows.h"

#include <cassert>

namespace engine {

PictureRows::PictureRows(int width, int height)
    : width_(width),
      height_(height),
      // Left uninitialised (as make_unique_for_overwrite would, which not every standard
      // library has): the decoder writes every byte before a row is published.
      pixels_(new uint8_t[size_t(width) * size_t(height) * 4]) {
    assert(width > 0 && height > 0 && "PictureRows: size must be positive");
}

void PictureRows::publish(int rows) {
    {
        std::lock_guard lock(mutex_);
        assert(rows >= ready_ && rows <= height_ &&
               "PictureRows::publish: rows only ever arrive, and no more than the picture has");
        ready_ = rows;
    }
    arrived_.notify_all();
}

void PictureRows::abandon() {
    {
        std::lock_guard lock(mutex_);
        ready_ = kAbandoned;
    }
    arrived_.notify_all();
}

int PictureRows::ready() const {
    std::lock_guard lock(mutex_);
    return ready_;
}

int PictureRows::waitForMoreThan(int rows) const {
    assert(rows < height_ && "PictureRows::waitForMoreThan: the picture has no more rows");
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [&] { return ready_ > rows || ready_ == kAbandoned; });
    return ready_;
}

}  // namespace engine
