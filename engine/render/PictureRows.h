#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// A picture read back from GL one band at a time and encoded by the save's threads as the bands
// land, so that reading the rest hides behind encoding. The rows lie as GL stores them (the
// picture's bottom row first in memory) and are never flipped or copied: the encoder takes
// them from the top of the picture down.
//
// The picture can be split into lanes, one a strip's encoder (splitInto), which the reader
// fills in turn, a band of each at a time and a small first band each (readOrder): so every
// strip's encoder starts after a few small reads, not after the read-back of the strips above
// it. Within a lane the rows arrive top first.
//
// One thread (the reader) fills the rows and publishes which are in place; others (the writers:
// the save's threads, a strip each) wait for the rows they need. Shared through a
// shared_ptr, so the pixels live until all are done with them. Internal to the render module:
// RenderTexture::saveToJpeg is its user.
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

    // Before the first band is read: lanes of `laneRows` rows from the top (the last may be
    // shorter). Rows already published stay published.
    void splitInto(int laneRows);

    // Rows top..top+count-1, a band the reader reads in one go.
    struct Band {
        int top = 0, count = 0;
    };
    // The reader's order: lanes in turn, a band of each at a time, each lane's first band
    // kLeadRows rows (its encoder starts on that), the rest `bandRows`.
    static constexpr int kLeadRows = 16;
    std::vector<Band> readOrder(int bandRows) const;

    // The reader: rows top..top+count-1 are in place. Within a lane rows only ever arrive
    // top first, each once.
    void publish(int top, int count);
    // The reader: the top `rows` rows are in place.
    void publish(int rows) { publish(0, rows); }
    // The reader: no more rows will come; the writer gives the picture up.
    void abandon();
    // The writer: waits until the picture's row `y` (from the top) is in place; returns how
    // far from there the rows are in place (up to the end of y's lane), or kAbandoned.
    int waitForMoreThan(int y) const;
    // How many rows from the top are in place now, or kAbandoned (a writer on the reader's own
    // thread, which must not wait).
    int ready() const;

private:
    int width_, height_;
    // Not zeroed: every byte is read back before it is published, and zeroing 8 MB would
    // cost a good part of the read-back itself.
    std::unique_ptr<uint8_t[]> pixels_;
    // Written under mutex_ (a few dozen bands a picture). A writer polls the counts without it
    // for a while before it sleeps on the condition (see waitForMoreThan).
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    int laneRows_;
    std::vector<std::atomic<int>> laneReady_;  // rows in place from each lane's top
    std::atomic<bool> abandoned_ = false;

    int readyFromTop() const;              // under mutex_
    void markInPlace(int top, int count);  // under mutex_
};

}  // namespace engine
