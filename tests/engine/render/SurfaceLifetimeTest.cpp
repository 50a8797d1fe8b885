#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/ColorRect.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// Surfaces share the driver's display, which the last of them ends: one surface going must
// leave every other one drawing, and a surface made after all have gone must open it afresh.

// Draws one frame of a plain colour into `surface` through its own engine context.
Image drawColour(RenderSurface& surface, Color4B colour) {
    Context context;
    attachSurface(context, surface);
    Ref<Scene> scene = Scene::create();
    scene->addChild(ColorRect::create(colour, context.director().windowSize()));
    context.director().runWithScene(scene);
    context.director().step(1.0 / 60.0);
    return surface.readPixels();
}

TEST(SurfaceLifetimeTest, SurfacesOutliveEachOtherInAnyOrderAndTheDisplayReopens) {
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    auto first = createHeadlessSurface({8, 8});
    ASSERT_TRUE(first);
    {
        auto second = createHeadlessSurface({8, 8});
        ASSERT_TRUE(second);
        EXPECT_TRUE(near(pixelAt(drawColour(*second, blue), 4, 4), blue));
    }
    // The younger surface is gone; the older one still has its display.
    EXPECT_TRUE(near(pixelAt(drawColour(*first, red), 4, 4), red));

    auto third = createHeadlessSurface({8, 8});
    ASSERT_TRUE(third);
    first.reset();
    // The older surface is gone first this time.
    EXPECT_TRUE(near(pixelAt(drawColour(*third, green), 4, 4), green));
    third.reset();

    // None left: the display was ended, and a new surface opens it again.
    auto again = createHeadlessSurface({8, 8});
    ASSERT_TRUE(again);
    EXPECT_TRUE(near(pixelAt(drawColour(*again, blue), 4, 4), blue));
}

}  // namespace
}  // namespace engine::test
