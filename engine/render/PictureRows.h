#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

namespace engine {

// A picture read back from GL one band at a time and encoded by the save's threads as the bands
// land, so that reading the rest hides behind encoding the top. The rows lie as GL stores
// them (the picture's bottom row first in memory) and are never flipped or copied: the
// encoder takes them from the top of the picture down.
//
// One thread (the reader) fills the rows and publishes how many are in place, counted from
// the top of the picture; others (the save's writer and its helpers, a strip each) wait for
// the rows they need. Shared through a shared_ptr, so the pixels live until all are done with
// them. Internal to the render module: RenderTexture::saveToJpeg is its user.
class PictureRows {
public:
    static constexpr int kAbandoned = -1;

    PictureRows(int width, int height);
    PictureRows(const PictureRows&) = delete;
    PictureRows& operator=(const PictureRows&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    size_t stride() const { return size_t(width_) * 4; }

    // For the reader: where GL's row `glRow` (0 at the bottom) goes.
    uint8_t* storedRow(int glRow) { return pixels_.get() + stride() * size_t(glRow); }
    // For the writer: the picture's row `y`, counted from the top.
    const uint8_t* row(int y) const { return pixels_.get() + stride() * size_t(height_ - 1 - y); }

    // The reader: the top `rows` rows are in place. Never fewer than published before.
    void publish(int rows);
    // The reader: no more rows will come; the writer gives the picture up.
    void abandon();
    // The writer: waits until more than `rows` rows are in place; returns how many are, or
    // kAbandoned.
    int waitForMoreThan(int rows) const;
    // How many are in place now, or kAbandoned (a writer on the reader's own thread, which
    // must not wait).
    int ready() const;

private:
    int width_, height_;
    // Not zeroed: every byte is read back before it is published, and zeroing 8 MB would
    // cost a good part of the read-back itself.
    std::unique_ptr<uint8_t[]> pixels_;
    // A few dozen bands a picture: a mutex and a condition cost nothing here.
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    int ready_ = 0;  // under mutex_
};

}  // namespace engine
