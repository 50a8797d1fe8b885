#include "engine/base/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Window bits 15 (the largest window) plus 32: zlib detects gzip or zlib from the header.
constexpr int kAutoDetectWindow = 15 + 32;

struct Inflater {
    z_stream stream{};
    bool ready = false;
    Inflater() { ready = inflateInit2(&stream, kAutoDetectWindow) == Z_OK; }
    ~Inflater() {
        if (ready) inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

}  // namespace

std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data,
                                                      size_t maxOutput, bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    auto overLimit = [tooLarge] {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    };
    if (data.empty() || data.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    Inflater inflater;
    if (!inflater.ready) return std::nullopt;
    z_stream& stream = inflater.stream;
    // zlib never writes through next_in; its type predates const.
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());

    std::vector<uint8_t> out;
    // Guess four times the input (typical for textures), grow by doubling, and allow one
    // byte past the limit so that a stream of exactly maxOutput bytes is told from a bigger one.
    const size_t cap = maxOutput == std::numeric_limits<size_t>::max() ? maxOutput : maxOutput + 1;
    out.resize(std::min(cap, std::max<size_t>(data.size() * 4, 1024)));
    size_t produced = 0;
    for (;;) {
        size_t room = std::min<size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(room);
        int status = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (produced > maxOutput) return overLimit();
        if (status == Z_STREAM_END) break;
        // Z_BUF_ERROR with output room left means the input ran out: a truncated stream.
        if (status != Z_OK && !(status == Z_BUF_ERROR && stream.avail_out == 0)) {
            return std::nullopt;
        }
        if (stream.avail_out == 0) {
            if (out.size() >= cap) return overLimit();
            out.resize(std::min(cap, out.size() * 2));
        } else if (stream.avail_in == 0) {
            return std::nullopt;  // all input used, no end of stream: truncated
        }
    }
    out.resize(produced);
    return out;
}

}  // namespace engine
