// The renderer's clip rectangle, read back from the window's frame and from render textures.
#include <gtest/gtest.h>

#include <algorithm>

#include "RenderFixture.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
constexpr Color4F kOpaqueBlack{0, 0, 0, 1};

// Clips are checked on a 64 x 48 window, so that a clip flipped upside down misses.
class ClipTest : public RenderFixture {
protected:
    ClipTest() : RenderFixture({64, 48}) {}

    // Flat colour over `r` (target pixels, y up).
    void fill(Rect r, Color4B c) {
        Vertex v[4] = {{r.minX(), r.minY(), 0, 0, c.r, c.g, c.b, c.a},
                       {r.maxX(), r.minY(), 0, 0, c.r, c.g, c.b, c.a},
                       {r.minX(), r.maxY(), 0, 0, c.r, c.g, c.b, c.a},
                       {r.maxX(), r.maxY(), 0, 0, c.r, c.g, c.b, c.a}};
        renderer().drawQuads(nullptr, BlendFunc::premultipliedOver(), v, 1);
    }
    void fillTarget(Color4B c) { fill({{0, 0}, renderer().targetSize()}, c); }

    static Rect within(Rect r, Rect bounds) {
        float x0 = std::max(r.minX(), bounds.minX()), y0 = std::max(r.minY(), bounds.minY());
        float x1 = std::min(r.maxX(), bounds.maxX()), y1 = std::min(r.maxY(), bounds.maxY());
        return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }

    // Which of `image`'s pixels (x, y up) are `inside`-coloured exactly where `box` holds them
    // and `outside`-coloured elsewhere; names the first pixel that is wrong.
    static ::testing::AssertionResult paintedExactly(const Image& image, Rect box, Color4B inside,
                                                     Color4B outside) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                bool in = x >= box.minX() && x < box.maxX() && y >= box.minY() && y < box.maxY();
                Color4B want = in ? inside : outside;
                if (!near(pixelAt(image, x, image.height - 1 - y), want)) {
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") from the bottom should be "
                           << (in ? "inside" : "outside") << " the clip";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ClipTest, NestedClipsIntersectAndPopBackOut) {
    struct Case {
        const char* what;
        Rect outer, inner, drawn;
    } cases[] = {
        // Near the bottom-left: a clip mirrored in y or x lands elsewhere.
        {"inner within outer", {0, 0, 64, 48}, {5, 3, 20, 9}, {5, 3, 20, 9}},
        {"overlapping", {2, 1, 30, 20}, {20, 10, 40, 30}, {20, 10, 12, 11}},
        {"edges round to the nearest pixel", {0, 0, 64, 48}, {4.6f, 2.4f, 10, 6.2f}, {5, 2, 10, 7}},
        {"beyond the target", {-10, -10, 30, 20}, {-5, 5, 100, 100}, {0, 5, 20, 5}},
        {"disjoint: nothing", {0, 0, 10, 10}, {20, 20, 10, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer().clear(kOpaqueBlack);
        renderer().pushClip(c.outer);
        renderer().pushClip(c.inner);
        fillTarget(kRed);
        renderer().popClip();
        EXPECT_TRUE(paintedExactly(renderer().readPixels(), c.drawn, kRed, kBlack));
        // Popped back to the outer clip, then to none.
        renderer().clear(kOpaqueBlack);
        fillTarget(kGreen);
        renderer().popClip();
        Rect whole{0, 0, 64, 48};
        Image outer = renderer().readPixels();
        fillTarget(kRed);
        EXPECT_TRUE(paintedExactly(outer, within(c.outer, whole), kGreen, kBlack));
        EXPECT_TRUE(paintedExactly(renderer().readPixels(), whole, kRed, kBlack));
    }
}

TEST_F(ClipTest, ARenderTextureIsClippedInItsOwnPixelsAndRestoresTheWindowsClip) {
    // 32 x 16, drawn with a clip near its top-left corner; the window holds a clip of its own
    // all the while, which must not cut the texture and must hold again once it is done.
    auto rt = RenderTexture::create(device(), 32, 16);
    renderer().clear(kOpaqueBlack);
    renderer().pushClip({40, 30, 10, 8});
    rt->begin();
    renderer().clear(kOpaqueBlack);  // the whole texture, not the window's clip of it
    renderer().pushClip({3, 10, 12, 5});
    fillTarget(kRed);
    renderer().popClip();
    EXPECT_TRUE(paintedExactly(renderer().readPixels(), {3, 10, 12, 5}, kRed, kBlack));
    rt->end();
    EXPECT_TRUE(paintedExactly(rt->readPixels(), {3, 10, 12, 5}, kRed, kBlack));

    EXPECT_EQ(renderer().clipRect(), Rect(40, 30, 10, 8));
    fillTarget(kGreen);
    EXPECT_TRUE(paintedExactly(renderer().readPixels(), {40, 30, 10, 8}, kGreen, kBlack));
    renderer().popClip();
    EXPECT_EQ(renderer().clipRect(), Rect(0, 0, 64, 48));
}

TEST_F(ClipTest, DrawingWhollyOutsideTheClipCostsNoDrawCall) {
    renderer().clear(kOpaqueBlack);
    renderer().pushClip({10, 10, 20, 10});
    renderer().flush();
    uint64_t before = renderer().drawCalls();
    fill({0, 0, 10, 48}, kRed);    // left of it, touching its edge
    fill({10, 20, 20, 28}, kRed);  // above it
    Disc outside{50, 15, 5, 255, 0, 0, 255};
    renderer().drawDiscs(BlendFunc::premultipliedOver(), &outside, 1);
    renderer().flush();
    EXPECT_EQ(renderer().drawCalls(), before);
    fill({0, 0, 11, 48}, kRed);  // one column in
    renderer().flush();
    EXPECT_EQ(renderer().drawCalls(), before + 1);
    renderer().popClip();
    EXPECT_TRUE(paintedExactly(renderer().readPixels(), {10, 10, 1, 10}, kRed, kBlack));
}

}  // namespace
}  // namespace engine::test
