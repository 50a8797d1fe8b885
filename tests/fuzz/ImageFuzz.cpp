/*
 * Hands one fuzz input to the PNG, JPEG or TIFF decoder and checks the answer. A refusal must give
 * a reason, and a picture must have positive sides and four bytes per pixel.
 */
#include <string>

#include "engine/render/Image.h"
#include "tests/fuzz/FuzzEntries.h"
#include "tests/fuzz/QuietEngine.h"

namespace fuzz {
namespace {

using Decoder = std::optional<engine::Image> (*)(std::span<const uint8_t>, std::string*);

void decode(Decoder decoder, Bytes input) {
    QuietEngine engine;
    std::string why;
    auto image = decoder(input, &why);
    if (!image) {
        if (why.empty()) failed("a refused picture gives no reason");
        return;
    }
    if (image->width <= 0 || image->height <= 0) failed("a decoded picture has no size");
    // Both sides are widened before multiplying, so the product is not formed in int; 2 x 3 needs
    // 24 bytes.
    if (image->pixels.size() != size_t(image->width) * size_t(image->height) * 4)
        failed("a decoded picture's pixels do not match its size");
}

}  // namespace

void pngEntry(Bytes input) {
    decode(engine::decodePng, input);
}
void jpegEntry(Bytes input) {
    decode(engine::decodeJpeg, input);
}
void tiffEntry(Bytes input) {
    decode(engine::decodeTiff, input);
}

}  // namespace fuzz
