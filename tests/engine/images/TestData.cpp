/*
 * Locates and reads the conformance files, and builds and measures RGBA pictures in memory for the
 * codec tests. The fixture checks the folder before a test body runs, so the body can build paths
 * from it. Both generated pictures depend on their arguments alone, the noisy one being the opaque
 * gradient with noise added. The helpers treat pixels as interleaved groups of four bytes with
 * alpha last.
 */
#include "TestData.h"
#include "tests/support/NeedInput.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace engine::test {

// The build points at the shared folder beside the checkout; a checkout elsewhere (a second
// worktree) names the folder in the environment instead.
std::filesystem::path testDataDir() {
    const char* override = std::getenv("GLAM_TESTDATA_DIR");
    // A variable that is set but empty counts as unset.
    return override && *override ? std::filesystem::path(override)
                                 : std::filesystem::path(GLAM_TESTDATA_DIR);
}

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ConformanceTest::SetUp() {
    GLAM_NEED_INPUT(std::filesystem::is_directory(testDataDir()),
                    "the conformance files at " << testDataDir());
}

Image asymmetricPicture(int width, int height, bool translucent) {
    Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Alpha falls from 255 at the left edge to 55 at the right; the max keeps a one-pixel
            // width from dividing by zero.
            int alpha = translucent ? 255 - (x * 200 / std::max(1, width - 1)) : 255;
            // Straight colour: red grows rightwards, green downwards, blue only in the
            // top-left quadrant; then premultiplied.
            int r = x * 255 / std::max(1, width - 1);
            int g = y * 255 / std::max(1, height - 1);
            int b = (x < width / 2 && y < height / 2) ? 220 : 30;
            // Adding 127 rounds to nearest, and a colour of 255 gives exactly alpha, so no channel
            // exceeds it.
            p[0] = static_cast<uint8_t>((r * alpha + 127) / 255);
            p[1] = static_cast<uint8_t>((g * alpha + 127) / 255);
            p[2] = static_cast<uint8_t>((b * alpha + 127) / 255);
            p[3] = static_cast<uint8_t>(alpha);
        }
    }
    return image;
}

Image noisyPicture(int width, int height, uint32_t seed, int noiseBits) {
    Image image = asymmetricPicture(width, height, false);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // Alpha stays 255, so any noisy colour is still valid premultiplied data.
        if (i % 4 == 3) continue;
        seed = seed * 1664525u + 1013904223u;
        // The top bits are used because the low bits of such a generator repeat quickly. With 4
        // noise bits the shift gives 0..15 and the noise is -8..7; noiseBits must be at least 1.
        int noise = int(seed >> (32 - noiseBits)) - (1 << (noiseBits - 1));
        image.pixels[i] = uint8_t(std::clamp(int(image.pixels[i]) + noise, 0, 255));
    }
    return image;
}

ImageDifference compareImages(const Image& a, const Image& b) {
    ImageDifference diff;
    // Only byte counts are compared, so callers check width and height themselves. A mismatch
    // reports 255 everywhere, which fails any smaller tolerance.
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) {
        for (int c = 0; c < 4; ++c) diff.mean[c] = diff.max[c] = 255;
        return diff;
    }
    double sum[4] = {};
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        int d = std::abs(a.pixels[i] - b.pixels[i]);
        sum[i % 4] += d;
        diff.max[i % 4] = std::max(diff.max[i % 4], d);
    }
    double pixels = static_cast<double>(a.pixels.size() / 4);
    for (int c = 0; c < 4; ++c) diff.mean[c] = sum[c] / pixels;
    return diff;
}

bool isPremultiplied(const Image& image) {
    // A pixel with alpha 0 must be all zero; an image without pixels passes.
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        uint8_t a = image.pixels[i + 3];
        if (image.pixels[i] > a || image.pixels[i + 1] > a || image.pixels[i + 2] > a) return false;
    }
    return true;
}

}  // namespace engine::test
