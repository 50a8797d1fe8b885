/*
 * Plays the same small animated scene twice, each time in an engine context and a headless surface
 * of its own, and expects the two last frames to hold identical pixels. The scene mixes a
 * window-sized background, turning and tinted sprites that share one texture, a dot node that
 * grows while it plays, and a plain marker. Equal pixels alone would also be seen in two equally
 * blank frames, so the test then samples the first frame where each kind of element should be.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/AttachSurface.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/ColorRect.h"
#include "engine/render/DotNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// Builds a small screen of sprites and dots in a fresh engine, plays a few frames of it
// moving and returns the last frame.
Image playScene() {
    Context context;
    auto surface = createHeadlessSurface({96, 96});
    if (!surface) return {};
    attachSurface(context, *surface);
    context.renderer()->setDeterministic(true);

    Ref<Scene> scene = Scene::create();
    scene->addChild(ColorRect::create({40, 40, 60, 255}, context.director().windowSize()));
    Ref<Texture> texture = Texture::create(context.renderer()->device(), asymmetricImage(16, 16));
    for (int i = 0; i < 6; ++i) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(16.0f + 12 * i, 70);
        sprite->setRotation(17.0f * i);
        sprite->setScale(0.6f + 0.15f * i);
        // With i at most 5 the green falls to 105 and the opacity below to 155, so neither wraps
        // round in its uint8_t.
        sprite->setColor({255, uint8_t(255 - 30 * i), 200});
        sprite->setOpacity(uint8_t(255 - 20 * i));
        sprite->runAction(rotateBy(1.0, 90));
        scene->addChild(sprite);
    }
    auto dots = DotNode::create();
    for (int i = 0; i < 12; ++i) dots->addDot({10.0f + 6 * i, 20.0f + (i % 3) * 5}, 4.5f);
    dots->setPosition(0, 0);
    dots->setAnchorPoint({0, 0});
    scene->addChild(dots);
    auto marker = Sprite::createWithTexture(
        Texture::create(context.renderer()->device(), solidImage(6, 6, {0, 255, 0, 255})));
    marker->setPosition(80, 40);
    scene->addChild(marker);

    context.director().runWithScene(scene);
    for (int frame = 0; frame < 5; ++frame) {
        // Each dot is added before its step, so the last frame shows all five, at x 20, 28, 36, 44
        // and 52; the one at 36 is sampled by the test.
        dots->addDot({20.0f + 8 * frame, 40}, 3);
        context.director().step(1.0 / 60.0);
    }
    return surface->readPixels();
}

TEST(SceneDeterminismTest, ASceneOfSpritesAndDotsRendersTheSamePixelsEveryRun) {
    Image first = playScene();
    ASSERT_EQ(first.width, 96);
    Image second = playScene();
    EXPECT_EQ(first.pixels, second.pixels);

    // Each element where it was placed (rows from the top: 96 - y).
    EXPECT_TRUE(near(pixelAt(first, 80, 96 - 40), {0, 255, 0, 255}));      // the marker
    EXPECT_TRUE(near(pixelAt(first, 10, 96 - 20), {255, 255, 255, 255}));  // a dot
    EXPECT_TRUE(near(pixelAt(first, 36, 96 - 40), {255, 255, 255, 255}));  // a dot added later
    EXPECT_TRUE(near(pixelAt(first, 50, 96 - 5), {40, 40, 60, 255}));      // the background
    // The sprite is turned and tinted, so only a difference from the background is asked for.
    Color4B firstSprite = pixelAt(first, 16, 96 - 70);
    EXPECT_NE(firstSprite, (Color4B{40, 40, 60, 255}));
}

}  // namespace
}  // namespace engine::test
