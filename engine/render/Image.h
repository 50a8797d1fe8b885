#pragma once

// Decoding and encoding of still pictures, on the CPU. The renderer uploads the decoded
// pixels as they are; nothing here touches the GPU.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: rows top to bottom, RGBA 8 bits each, premultiplied alpha.
// (Pixels read back from GL may be kept bottom row first, as GL stores them, to spare a pass
// over them; the encoders are told so by RowOrder.)
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// Decoders refuse pictures larger than this (256 MB of RGBA) from their header alone, before
// allocating anything, so a hostile or broken file cannot exhaust memory.
inline constexpr int64_t kMaxImagePixels = int64_t{64} * 1024 * 1024;

// Each returns no image (and says why in `error`) for data it cannot decode whole. Decoders
// do not log the refusal themselves: the caller knows which file it was and logs that.
// Messages the libraries print on their own (warnings) go to the engine's log, never stderr.
// They keep no shared state, so a loader thread may call them.
//
// PNG: every colour type and bit depth; gamma is converted to sRGB 8-bit.
std::optional<Image> decodePng(std::span<const uint8_t> data, std::string* error = nullptr);
// JPEG: baseline and progressive; grey, YCbCr, RGB, CMYK and YCCK (Adobe's inverted ink
// values are undone). A file that ends before its last scan is refused, and so is a scan
// whose data stops at a marker before its last block; stray bytes between
// markers are tolerated; so are other damaged-data warnings (logged), as viewers do. A
// progressive file with more than 1000 scans is refused: real encoders write about ten.
// The Exif orientation tag is not applied.
std::optional<Image> decodeJpeg(std::span<const uint8_t> data, std::string* error = nullptr);
// TIFF: whatever libtiff's RGBA reader supports (first directory only); in a build without
// libtiff (GLAM_WITH_TIFF off), refused with that reason.
std::optional<Image> decodeTiff(std::span<const uint8_t> data, std::string* error = nullptr);
// Recognises PNG, JPEG or TIFF by its signature.
std::optional<Image> decodeImage(std::span<const uint8_t> data, std::string* error = nullptr);

// Encoders take premultiplied pixels and write straight alpha (PNG) or opaque colour (JPEG).
// JPEG has no alpha: the colour is written as if composited over black, which premultiplied
// pixels already are. Both return an empty vector if the encoder fails (an empty image).
std::vector<uint8_t> encodePng(const Image& image);
// Which row of an Image's pixels comes first.
enum class RowOrder { TopFirst, BottomFirst };
// quality 1..100; chroma is subsampled 2x2, as cameras do. The encoder reads bottom-first rows
// as they lie, so a GL read-back needs no flipping.
std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90,
                                RowOrder order = RowOrder::TopFirst);

}  // namespace engine
