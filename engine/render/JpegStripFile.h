#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/FileIo.h"
#include "engine/render/JpegStrips.h"

namespace engine {

// A picture's JPEG written to its file as its strips are encoded, top first, so that writing
// the file overlaps encoding the strips still in hand: the thread that finishes a strip writes
// it, and the strips below it already done, once every strip above is written; a strip done
// before those above it waits in memory. Each strip's bytes are freed once written. The file
// appears under its name, whole, only at finish() (an atomic write, as writeFileAtomically).
// Internal to the render module: the save queue's threads share one.
class JpegStripFile {
public:
    // Touches no file yet: see create().
    JpegStripFile(std::filesystem::path path, int width, int height, const JpegStripPlan& plan);

    // Creates the temporary file, before the top strip is encoded: the top strip's thread
    // does it while its first rows are read, so the ask does not wait for the disk. Once,
    // before the top strip is done.
    void create();
    // Strip `index`'s bytes from JpegRowEncoder; empty when its encode failed, which fails
    // the file. Any thread, each strip once.
    void stripDone(int index, std::vector<uint8_t> bytes);
    // Once every strip is done: puts the file in place. False, with the reason, if a strip
    // failed or was not what was planned, or the disk refused a step; then the temporary file
    // is gone and the target untouched.
    [[nodiscard]] bool finish(std::string* error);

private:
    void writeReadyStrips();  // under mutex_

    std::mutex mutex_;
    const std::filesystem::path path_;
    JpegStripJoin join_;                      // under mutex_
    std::optional<AtomicFileWriter> file_;    // under mutex_: from create()
    std::vector<std::vector<uint8_t>> done_;  // under mutex_: strips not yet written
    std::vector<bool> arrived_;               // under mutex_
    int next_ = 0;                            // under mutex_: the first strip not yet written
    bool failed_ = false;                     // under mutex_
    std::string error_;                       // under mutex_
};

}  // namespace engine
