/*
 * Checks the geometry types and the seeded random generator with small hand-worked numbers. Float
 * results are compared within 1e-5, rectangles exactly.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace engine {
namespace {

TEST(GeometryTest, AffineComposesAndInverts) {
    // The rightmost factor acts first: (1, 1) is scaled to (2, 3), turned, then moved to (7, 22).
    Affine t = Affine::translation(10, 20) * Affine::rotation(degreesToRadians(90)) *
               Affine::scaling(2, 3);
    Vec2 p = t.apply({1, 1});
    EXPECT_NEAR(p.x, 10 - 3, 1e-5);  // (2, 3) turned a quarter counter-clockwise is (-3, 2)
    EXPECT_NEAR(p.y, 20 + 2, 1e-5);
    Vec2 back = t.inverse().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

TEST(GeometryTest, RectContainsItsEdges) {
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_TRUE(r.contains({10, 5}));
    EXPECT_FALSE(r.contains({10.01f, 5}));
    EXPECT_TRUE(r.intersects(Rect(10, 5, 1, 1)));
    // x spans -1 to 10 and y spans 0 to 12, hence width 11 and height 12.
    EXPECT_EQ(r.unionWith(Rect(-1, 2, 2, 10)), Rect(-1, 0, 11, 12));
}

TEST(GeometryTest, RandomRepeatsForASeed) {
    Random a(42), b(42), c(43);
    // One differing draw is enough, as two seeds may agree on single values.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.next();
        EXPECT_EQ(x, b.next());
        differs |= x != c.next();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        float s = a.signedUnit();
        EXPECT_GE(s, -1.0f);
        EXPECT_LE(s, 1.0f);
        int r = a.range(3, 5);
        EXPECT_GE(r, 3);
        EXPECT_LE(r, 5);
    }
}

}  // namespace
}  // namespace engine
