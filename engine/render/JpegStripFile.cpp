/*
 * Puts strips that arrive in any order into one file in picture order. stripDone() parks the bytes
 * under their index, and writeReadyStrips() appends the unbroken run of arrived strips that starts
 * at next_. One mutex is held throughout, so appends never overlap. The first failure recorded
 * sticks, and finish() reports it.
 */
#include "engine/render/JpegStripFile.h"

#include <cassert>
#include <span>

namespace engine {

JpegStripFile::JpegStripFile(std::filesystem::path path, int width, int height,
                             const JpegStripPlan& plan)
    : path_(std::move(path)),
      join_(width, height, plan),
      done_(size_t(plan.strips)),
      arrived_(size_t(plan.strips), false) {}

void JpegStripFile::create() {
    std::lock_guard lock(mutex_);
    assert(!file_ && next_ == 0 && "JpegStripFile::create: once, before the top strip is written");
    file_.emplace(path_);
}

void JpegStripFile::stripDone(int index, std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    assert(index >= 0 && index < int(arrived_.size()) && !arrived_[size_t(index)] &&
           "JpegStripFile::stripDone: each planned strip once");
    // A failed strip still counts as arrived below, so the strips after it are not held back.
    if (bytes.empty() && !failed_) {
        failed_ = true;
        error_ = "the picture cannot be encoded";
    }
    arrived_[size_t(index)] = true;
    done_[size_t(index)] = std::move(bytes);
    writeReadyStrips();
}

void JpegStripFile::writeReadyStrips() {
    // If strips 1 and 2 arrive before 0, next_ stays 0 and nothing is written; once 0 arrives, the
    // loop handles all three and leaves next_ at 3.
    for (; next_ < int(arrived_.size()) && arrived_[size_t(next_)]; ++next_) {
        // Taken into a local so that the bytes are freed at the end of each pass, after a failure
        // too. The spans in `part` point into it, so it must outlive the appends.
        std::vector<uint8_t> strip = std::move(done_[size_t(next_)]);
        if (failed_) continue;
        const std::vector<std::span<const uint8_t>> part = join_.partOf(next_, strip);
        if (part.empty()) {
            failed_ = true;
            error_ = "a strip of the picture is not what was planned";
        }
        if (!failed_ && !file_) {
            failed_ = true;
            error_ = "the file was never created";
        }
        for (std::span<const uint8_t> piece : part) {
            if (!failed_ && !file_->append(piece)) {
                failed_ = true;
                error_ = file_->error();
            }
        }
    }
}

bool JpegStripFile::finish(std::string* error) {
    std::lock_guard lock(mutex_);
    assert(next_ == int(arrived_.size()) && "JpegStripFile::finish: a strip is still to come");
    if (!file_ && !failed_) {
        failed_ = true;
        error_ = "the file was never created";
    }
    if (!failed_ && next_ == int(arrived_.size()) && file_->append(join_.end()) && file_->commit())
        return true;
    if (error) *error = failed_ ? error_ : file_->error();
    if (file_) file_->discard();
    return false;
}

}  // namespace engine
