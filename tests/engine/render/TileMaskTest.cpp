// Tile masks: pictures and render textures draw only the tiles that can show, and the
// pixels are those of drawing the whole texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileMask.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

constexpr int kTile = TileMask::kTile;

// Transparent but for a few opaque and soft squares, some across tile edges.
Image sparseImage(int width, int height) {
    Image image = solidImage(width, height, {0, 0, 0, 0});
    auto paint = [&](int x0, int y0, int size, Color4B c) {
        for (int y = y0; y < std::min(height, y0 + size); ++y) {
            for (int x = x0; x < std::min(width, x0 + size); ++x) {
                uint8_t* p = &image.pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
    };
    paint(kTile + 2, kTile + 2, kTile - 4, {200, 0, 0, 255});  // inside tile (1, 1)
    paint(3 * kTile - 2, 1, 5, {0, 120, 0, 128});              // across a tile edge
    paint(width - 12, height - 12, 12, {30, 30, 200, 255});    // up to the picture's corner
    return image;
}

int maxDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

TEST(TileMaskTest, MarksTilesWithVisibleTexelsAndTheNeighboursTheyReach) {
    Image image = sparseImage(107, 82);
    TileMask mask = TileMask::ofImage(image);
    EXPECT_EQ(mask.columns(), (107 + kTile - 1) / kTile);
    EXPECT_EQ(mask.rows(), (82 + kTile - 1) / kTile);
    // The square inside tile (1, 1) reaches none of its edges: that tile alone is drawn.
    EXPECT_EQ(mask.flags(1, 1), TileMask::kVisible);
    EXPECT_FALSE(mask.isVisible(0, 1) || mask.isVisible(2, 1) || mask.isVisible(1, 2));
    // The second square crosses from tile column 2 into column 3.
    EXPECT_TRUE(mask.isVisible(2, 0) && mask.isVisible(3, 0));
    EXPECT_TRUE(mask.flags(2, 0) & TileMask::kAtRight);
    EXPECT_TRUE(mask.flags(3, 0) & TileMask::kAtLeft);
    // Every visible texel lies in a drawn rectangle; rectangles do not overlap.
    std::vector<Rect> rects = mask.drawnRects({0, 0, 107, 82});
    for (int y = 0; y < 82; ++y) {
        for (int x = 0; x < 107; ++x) {
            if (pixelAt(image, x, y).a == 0) continue;
            int holders = 0;
            for (const Rect& r : rects) holders += r.contains({x + 0.5f, y + 0.5f});
            ASSERT_EQ(holders, 1) << x << "," << y;
        }
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            float w = std::min(rects[i].maxX(), rects[j].maxX()) -
                      std::max(rects[i].minX(), rects[j].minX());
            float h = std::min(rects[i].maxY(), rects[j].maxY()) -
                      std::max(rects[i].minY(), rects[j].minY());
            EXPECT_FALSE(w > 0 && h > 0) << i << " and " << j << " overlap";
        }
    }
    EXPECT_LT(mask.drawnArea(), 0.3 * 107 * 82);
    EXPECT_TRUE(TileMask::ofImage(solidImage(20, 20, {0, 0, 0, 0})).isEmpty());
    // Aligned to the last row, the partial row of tiles is the first one.
    TileMask flipped(40, 2 * kTile + kTile / 2, false, true);
    EXPECT_EQ(flipped.rows(), 3);
    const float t = kTile;
    EXPECT_EQ(flipped.wholeTilesAround({3, 1, 2, 2}), Rect(0, 0, t, t / 2));
    EXPECT_EQ(flipped.wholeTilesAround({3, t / 2 + 1, 2, 2}), Rect(0, t / 2, t, t));
}

// drawnRects keeps its last answer; every way of changing the mask must give the answer a
// mask that was never asked would.
TEST(TileMaskTest, DrawnRectsFollowEveryChangeAfterTheyWereAsked) {
    const Rect whole{0, 0, 107, 82};
    const Rect part{10, 5, 60, 40};
    struct Change {
        const char* name;
        void (*apply)(TileMask&);
    };
    const Change changes[] = {
        {"setFlags", [](TileMask& m) { m.setFlags(5, 4, TileMask::kAll); }},
        {"cleared setFlags", [](TileMask& m) { m.setFlags(1, 1, 0); }},
        {"addBox",
         [](TileMask& m) {
             m.addBox({40, 20, 20, 10});
         }},
        {"setAll true", [](TileMask& m) { m.setAll(true); }},
        {"setAll false", [](TileMask& m) { m.setAll(false); }},
    };
    for (const Change& change : changes) {
        for (Rect within : {whole, part}) {
            TileMask asked = TileMask::ofImage(sparseImage(107, 82));
            TileMask fresh = asked;
            std::vector<Rect> before = asked.drawnRects(within);
            change.apply(asked);
            change.apply(fresh);
            EXPECT_EQ(asked.drawnRects(within), fresh.drawnRects(within)) << change.name;
            EXPECT_NE(asked.drawnRects(within), before) << change.name << ": no change seen";
        }
    }
    // Asked for another box, the mask answers for that box.
    TileMask mask = TileMask::ofImage(sparseImage(107, 82));
    std::vector<Rect> all = mask.drawnRects(whole);
    EXPECT_NE(mask.drawnRects(part), all);
    EXPECT_EQ(mask.drawnRects(whole), all);
}

class TileDrawTest : public RenderFixture {
protected:
    TileDrawTest() : RenderFixture({160, 160}) {}

    Image frameWith(Ref<Node> content) {
        Ref<Scene> scene = Scene::create();
        scene->addChild(content);
        context().director().runWithScene(scene);
        step();
        return surface_->readPixels();
    }
};

// Pictures with wide transparent parts draw only their tiles; the pixels do not change.
TEST_F(TileDrawTest, PicturesDrawTheSamePixelsFromTheirTilesAlone) {
    Image art = sparseImage(107, 82);
    Ref<Texture> tiled = Texture::create(device(), art);
    ASSERT_TRUE(tiled->tiles());
    Ref<Texture> whole = Texture::createOn(renderer().device(), 107, 82, art.pixels.data());
    ASSERT_FALSE(whole->tiles());
    struct Case {
        float scaleX, scaleY;
        bool flipX, flipY;
        Filter filter;
        uint8_t opacity;
        Rect rect;
    } cases[] = {
        {1, 1, false, false, Filter::Linear, 255, {0, 0, 107, 82}},
        {1.37f, 1.81f, false, true, Filter::Linear, 255, {0, 0, 107, 82}},
        {0.73f, 1.2f, true, false, Filter::Linear, 170, {0, 0, 107, 82}},
        {1.5f, 1.5f, true, true, Filter::Nearest, 255, {0, 0, 107, 82}},
        {1.6f, 1.3f, false, false, Filter::Linear, 255, {9, 5, 90, 70}},
    };
    for (const Case& c : cases) {
        auto frame = [&](const Ref<Texture>& texture) {
            auto sprite = Sprite::createWithTexture(texture, c.rect);
            sprite->setPosition(79.3f, 77.6f);
            sprite->setScale(c.scaleX, c.scaleY);
            sprite->setFlippedX(c.flipX);
            sprite->setFlippedY(c.flipY);
            sprite->setFiltering(c.filter);
            sprite->setOpacity(c.opacity);
            return frameWith(sprite);
        };
        Image a = frame(tiled), b = frame(whole);
        EXPECT_LE(maxDifference(a, b), 1) << "scale " << c.scaleX << " x " << c.scaleY;
    }
    // A picture with nothing visible draws nothing at all.
    auto blank =
        Sprite::createWithTexture(Texture::create(device(), solidImage(120, 120, {0, 0, 0, 0})));
    blank->setPosition(80, 80);
    frameWith(blank);
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 0u);
}

// An opaque picture drawn "over" at full opacity is drawn with blending off; what shows is
// the same, and a translucent draw of it still blends.
TEST_F(TileDrawTest, OpaquePicturesReplaceWhatTheyCoverAsBlendingWould) {
    Image art = asymmetricImage(40, 30);
    Ref<Texture> measured = Texture::create(device(), art);
    ASSERT_TRUE(measured->isOpaque());
    Ref<Texture> unmeasured = Texture::createOn(renderer().device(), 40, 30, art.pixels.data());
    ASSERT_FALSE(unmeasured->isOpaque());
    auto under = Texture::create(device(), solidImage(1, 1, {90, 40, 10, 160}));
    for (uint8_t opacity : {uint8_t(255), uint8_t(140)}) {
        auto frame = [&](const Ref<Texture>& texture) {
            auto root = Node::create();
            auto back = Sprite::createWithTexture(under);
            back->setAnchorPoint({0, 0});
            back->setScale(160);
            root->addChild(back);
            auto sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(70.5f, 81.25f);
            sprite->setScale(1.7f);
            sprite->setOpacity(opacity);
            root->addChild(sprite);
            return frameWith(root);
        };
        EXPECT_EQ(frame(measured).pixels, frame(unmeasured).pixels) << int(opacity);
    }
}

// A render texture's tiles follow what is drawn into it: its display sprite shows the same
// pixels as a copy of its contents drawn whole, and an emptied layer costs nothing.
TEST_F(TileDrawTest, RenderTexturesShowWhatWasDrawnIntoThemFromTheirTilesAlone) {
    auto layer = RenderTexture::create(device(), 100, 90);
    ASSERT_TRUE(layer->texture()->tiles());
    auto shown = [&]() { return layer->texture()->tiles()->drawnArea() / (100.0 * 90.0); };
    EXPECT_EQ(shown(), 0);  // cleared when made

    auto picture = Sprite::createWithTexture(Texture::create(device(), sparseImage(100, 90)));
    picture->setAnchorPoint({0, 0});
    auto dots = DotNode::create();
    dots->setCaching(false);
    // Over the first square (rows 20 to 26 from the picture's top are y 64 to 70 here) and
    // the corner one; the middle of the layer, where the picture is clear, too.
    dots->addDot({23, 67}, 9, {1, 1, 1, 1});
    dots->addDot({97, 14}, 10, {1, 1, 1, 1});
    dots->addDot({60, 45}, 14, {1, 1, 1, 1});
    auto eraser = DotNode::create();
    eraser->setCaching(false);
    eraser->setBlendFunc(BlendFunc::erase());
    eraser->addDot({98, 12}, 4, {1, 1, 1, 1});
    struct Step {
        const char* what;
        std::function<void()> draw;
    } steps[] = {
        {"dots", [&] { layer->drawNode(*dots); }},
        {"stencilled picture",
         [&] {
             picture->setBlendFunc(BlendFunc::stencil());
             layer->drawNode(*picture);
             // Only the squares' tiles under the dots are left.
             EXPECT_LT(shown(), 0.2);
         }},
        {"erased", [&] { layer->drawNode(*eraser); }},
        {"picture over",
         [&] {
             picture->setBlendFunc(BlendFunc::premultipliedOver());
             picture->setScale(0.6f);
             layer->drawNode(*picture);
             picture->setScale(1);
         }},
    };
    for (const Step& s : steps) {
        layer->begin();
        s.draw();
        layer->end();
        Image contents = layer->readPixels();
        EXPECT_TRUE(std::any_of(contents.pixels.begin(), contents.pixels.end(), [](uint8_t v) {
            return v != 0;
        })) << s.what;
        Ref<Texture> copy = Texture::createOn(renderer().device(), 100, 90, contents.pixels.data());
        for (float scale : {1.0f, 1.43f}) {
            layer->setPosition(80.4f, 79.2f);
            layer->setScale(scale);
            Image tiled = frameWith(layer);
            layer->removeFromParent();
            // The copy keeps the rows top first, as a picture: it shows upright.
            auto plain = Sprite::createWithTexture(copy);
            plain->setPosition(80.4f, 79.2f);
            plain->setScale(scale);
            EXPECT_LE(maxDifference(tiled, frameWith(plain)), 1) << s.what << " at " << scale;
        }
    }
    EXPECT_GT(shown(), 0);
    layer->clear({0, 0, 0, 0});
    EXPECT_EQ(shown(), 0);
    layer->setPosition(80, 80);
    frameWith(layer);
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 0u);
}

}  // namespace
}  // namespace engine::test
