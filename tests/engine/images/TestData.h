#pragma once

// Access to the shared conformance files (PngSuite, JPEG reference decodes) and small
// picture helpers for the codec tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::test {

// GLAM_TESTDATA_DIR from the environment if set, else the build's compiled-in path.
std::filesystem::path testDataDir();
std::vector<uint8_t> readBytes(const std::filesystem::path& path);

// Tests over the conformance files derive from this. When the folder is missing the test is
// skipped on a developer machine but fails under CI (CI=true), where a silently skipped
// decoder suite would hide a broken checkout.
class ConformanceTest : public ::testing::Test {
protected:
    void SetUp() override;
};

// A premultiplied picture with a different colour in every corner and gradients that run one
// way only, so that a flipped, mirrored or channel-swapped decode cannot pass for it.
Image asymmetricPicture(int width, int height, bool translucent);
// The opaque asymmetric picture with seeded noise of `noiseBits` bits (centred on zero) on its
// colour channels, so that every DCT block has detail: a change of an encoder's settings, a
// block put in the wrong place or a DC value predicted across a restart shows.
Image noisyPicture(int width, int height, uint32_t seed, int noiseBits);

// Mean and largest absolute difference per channel (R, G, B, A).
struct ImageDifference {
    double mean[4] = {};
    int max[4] = {};
};
ImageDifference compareImages(const Image& a, const Image& b);

// Every colour channel of a premultiplied pixel is at most its alpha.
bool isPremultiplied(const Image& image);

}  // namespace engine::test
