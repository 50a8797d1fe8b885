/*
 * Builds the test pictures and their encoded forms in memory. A generated image can be turned
 * over, written as a minimal TIFF, then compressed and turned into base64 text. zlib failures
 * abort the process, since these helpers have no way to report an error.
 */
#include "PictureFixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace engine::test {

Image gradientPicture(int width, int height) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.pixels[static_cast<size_t>((y * width + x) * 4)];
            // Multiplying before dividing keeps the integer steps: at width 6 red runs 40, 80, 120
            // up to 240. The max avoids a division by zero for a side of 1.
            p[0] = static_cast<uint8_t>(40 + 200 * x / std::max(1, width - 1));
            p[1] = static_cast<uint8_t>(40 + 200 * y / std::max(1, height - 1));
            p[2] = (x < width / 2 && y < height / 2) ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

Image upsideDown(const Image& image) {
    Image out = image;
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        std::copy_n(image.pixels.begin() + static_cast<ptrdiff_t>(y * row), row,
                    out.pixels.begin() + static_cast<ptrdiff_t>((image.height - 1 - y) * row));
    }
    return out;
}

namespace {

// Low byte first, to match the "II" byte order mark in the TIFF header; 256 becomes 00 01.
void put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> tiffFile(const Image& image) {
    const uint32_t w = static_cast<uint32_t>(image.width), h = static_cast<uint32_t>(image.height);
    const uint32_t pixelBytes = w * h * 3;
    const uint16_t entries = 10;
    // Layout: header (8), directory (2 + 12 a tag + 4), bits per sample (6), then pixels.
    const uint32_t directoryAt = 8;
    // With 10 entries this is 8 + 2 + 120 + 4 = 134, and the pixels start at 140. These offsets
    // must agree with the order of the writes below.
    const uint32_t bitsAt = directoryAt + 2 + entries * 12 + 4;
    const uint32_t pixelsAt = bitsAt + 6;
    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    put32(out, directoryAt);
    put16(out, entries);
    auto tag = [&](unsigned id, unsigned type, uint32_t count, uint32_t value) {
        put16(out, id);
        put16(out, type);
        put32(out, count);
        // The value field has four bytes. A single short fills the first two and zeros pad it;
        // three shorts do not fit, so tag 258 holds an offset instead.
        if (type == 3 && count == 1) {
            put16(out, value);
            put16(out, 0);
        } else {
            put32(out, value);
        }
    };
    const unsigned kShort = 3, kLong = 4;
    // TIFF wants tags in ascending order, and their number must equal the count in `entries`.
    tag(256, kLong, 1, w);           // width
    tag(257, kLong, 1, h);           // height
    tag(258, kShort, 3, bitsAt);     // 8 bits for each of three samples
    tag(259, kShort, 1, 1);          // no compression
    tag(262, kShort, 1, 2);          // RGB
    tag(273, kLong, 1, pixelsAt);    // the one strip
    tag(277, kShort, 1, 3);          // samples per pixel
    tag(278, kLong, 1, h);           // rows per strip
    tag(279, kLong, 1, pixelBytes);  // strip bytes
    tag(284, kShort, 1, 1);          // interleaved
    put32(out, 0);                   // no further directory
    for (int i = 0; i < 3; ++i) put16(out, 8);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        out.insert(out.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
    }
    return out;
}

std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, Packing packing) {
    // Zeroed allocator fields make zlib use its default allocation.
    z_stream z{};
    // 15 bits of window; +16 asks zlib for a gzip wrapper instead of its own.
    const int windowBits = packing == Packing::Gzip ? 15 + 16 : 15;
    if (deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    // Room for the worst case lets a single deflate call with Z_FINISH complete the stream; the
    // vector is then cut to the bytes written.
    std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32);
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes make 24 bits, read as four 6-bit indexes. A short last group is filled with zero
    // bits and "=": "lo" gives indexes 27, 6 and 60, so "bG8=".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t{bytes[i]} << 16;
        if (i + 1 < bytes.size()) n |= uint32_t{bytes[i + 1]} << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

}  // namespace engine::test
