#include "engine/render/OpaqueRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RenderFixture.h"

namespace engine::test {
namespace {

class OpaqueRunsTest : public RenderFixture {};

// An opaque picture with translucent texels scattered at tile edges and corners, and a
// transparent border: only tiles whose every sample reads opaque texels may be reported.
Image speckled() {
    Image image = solidImage(128, 96, {200, 100, 50, 255});
    auto soften = [&](int x, int y) { image.pixels[(size_t(y) * 128 + size_t(x)) * 4 + 3] = 200; };
    for (int x : {7, 8, 31, 40}) soften(x, 20);
    for (int y : {15, 16, 33}) soften(24, y);
    for (int i = 0; i < 128; ++i) soften(i, 0), soften(i, 95);
    for (int i = 0; i < 96; ++i) soften(0, i), soften(127, i);
    return image;
}

// Whether every pixel centre of the target's tile (c, r) samples, bilinearly, only opaque
// texels of `image` drawn by `quad` (upright, texture coordinates along its axes).
bool samplesOnlyOpaque(const Image& image, const Vertex* quad, const TileMask& grid, int c, int r) {
    Rect tile = grid.tileTexels(c, r);
    for (float y = tile.minY() + 0.5f; y < tile.maxY(); ++y) {
        for (float x = tile.minX() + 0.5f; x < tile.maxX(); ++x) {
            float u =
                quad[0].u + (x - quad[0].x) / (quad[1].x - quad[0].x) * (quad[1].u - quad[0].u);
            float v =
                quad[0].v + (y - quad[0].y) / (quad[2].y - quad[0].y) * (quad[2].v - quad[0].v);
            float s = u * float(image.width) - 0.5f, t = v * float(image.height) - 0.5f;
            for (float dy : {0.0f, 1.0f}) {
                for (float dx : {0.0f, 1.0f}) {
                    int tx = std::clamp(int(std::floor(s)) + int(dx), 0, image.width - 1);
                    int ty = std::clamp(int(std::floor(t)) + int(dy), 0, image.height - 1);
                    if (image.pixels[(size_t(ty) * size_t(image.width) + size_t(tx)) * 4 + 3] !=
                        255)
                        return false;
                }
            }
        }
    }
    return true;
}

TEST_F(OpaqueRunsTest, ReportsOnlyTilesEverySampleOfWhichIsOpaque) {
    Image image = speckled();
    Ref<Texture> texture = Texture::create(device(), image);
    ASSERT_NE(texture->opaqueTiles(), nullptr);
    TileMask grid(320, 240, false, true);
    struct Case {
        std::string what;
        float x0, y0, x1, y1;  // the quad's box in the target
        bool mirrored;
    };
    const std::vector<Case> cases{
        {"drawn at its size, off the tiles", 13, 21, 141, 117, false},
        {"on whole tiles", 8, 16, 136, 112, false},
        {"stretched", 3.3f, 5.7f, 301.9f, 221.1f, false},
        {"shrunk", 10.2f, 12.6f, 100.9f, 79.3f, false},
        {"mirrored", 4.5f, 8.25f, 240.75f, 199.5f, true},
    };
    std::vector<TileRun> runs;
    for (const Case& k : cases) {
        float u0 = k.mirrored ? 1 : 0, u1 = k.mirrored ? 0 : 1;
        Vertex quad[4] = {{k.x0, k.y0, u0, 1, 255, 255, 255, 255},
                          {k.x1, k.y0, u1, 1, 255, 255, 255, 255},
                          {k.x0, k.y1, u0, 0, 255, 255, 255, 255},
                          {k.x1, k.y1, u1, 0, 255, 255, 255, 255}};
        opaqueRuns(texture.get(), BlendFunc::premultipliedOver(), quad, {0, 0, 320, 240}, grid,
                   runs);
        int reported = 0;
        for (const TileRun& run : runs) {
            for (int c = run.first; c < run.last; ++c, ++reported)
                EXPECT_TRUE(samplesOnlyOpaque(image, quad, grid, c, run.row))
                    << k.what << ": tile " << c << ", " << run.row;
        }
        EXPECT_GT(reported, 0) << k.what;
        // Not opaque enough: faded, or a blend that adds to what lies beneath.
        quad[0].a = quad[1].a = quad[2].a = quad[3].a = 254;
        opaqueRuns(texture.get(), BlendFunc::premultipliedOver(), quad, {0, 0, 320, 240}, grid,
                   runs);
        EXPECT_TRUE(runs.empty()) << k.what;
        quad[0].a = quad[1].a = quad[2].a = quad[3].a = 255;
        opaqueRuns(texture.get(), BlendFunc::additive(), quad, {0, 0, 320, 240}, grid, runs);
        EXPECT_TRUE(runs.empty()) << k.what;
    }
}

}  // namespace
}  // namespace engine::test
