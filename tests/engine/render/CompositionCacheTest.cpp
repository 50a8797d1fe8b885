#include "engine/render/CompositionCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ClipNode.h"
#include "RenderFixture.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

constexpr int kWidth = 96, kHeight = 128;

// A soft, translucent disc: what composing into a transparent cache must blend exactly.
Image softDisc(int size, Color4B colour) {
    Image image{size, size, std::vector<uint8_t>(size_t(size) * size_t(size) * 4, 0)};
    float r = float(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            float cover = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / r, 0.0f, 1.0f);
            uint8_t* p = &image.pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
            auto scaled = [cover](uint8_t c) { return uint8_t(float(c) * cover + 0.5f); };
            p[0] = scaled(colour.r), p[1] = scaled(colour.g), p[2] = scaled(colour.b);
            p[3] = scaled(colour.a);
        }
    }
    return image;
}

// Hands its children another transform than its own: the state a walk reaches them in is
// not the one their ancestors alone give.
class ShiftNode : public Node {
public:
    void visit(Renderer& renderer, const VisitState& parent) override {
        VisitState moved = parent;
        moved.transform = Affine::translation(30, -20) * parent.transform;
        Node::visit(renderer, moved);
    }
};

// Does something while the tree is walked (as a node drawing into a layer does).
class DuringWalk : public Node {
public:
    explicit DuringWalk(std::function<void()> work) : work_(std::move(work)) {}
    void visit(Renderer& renderer, const VisitState& parent) override {
        work_();
        Node::visit(renderer, parent);
    }

private:
    std::function<void()> work_;
};

// One copy of the test's tree: an opaque background, and the subtree that is composed in
// one copy and walked as usual in the other.
struct Tree {
    Ref<Scene> scene = Scene::create();
    Ref<Node> girl = Node::create();
    Ref<Sprite> body, cheek, badge, frames;
    Ref<RenderTexture> layer;
    Ref<DotNode> dots = DotNode::create();

    Tree(const std::shared_ptr<GlDevice>& device, const Ref<Texture>& background,
         const Ref<Texture>& disc, const Ref<Texture>& strip) {
        auto bg = Sprite::createWithTexture(background);
        bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(bg, 0);
        scene->addChild(girl, 1);
        body = Sprite::createWithTexture(disc);
        body->setPosition(40, 60);
        body->setScale(1.5f);
        girl->addChild(body, 0);
        // A painted layer: strokes are drawn into it while it is shown.
        layer = RenderTexture::create(device, 64, 64);
        layer->setPosition(48, 70);
        girl->addChild(layer, 1);
        cheek = Sprite::createWithTexture(disc);
        cheek->setPosition(30, 80);
        cheek->setScale(0.5f);
        cheek->setColor({255, 128, 64});
        cheek->setOpacity(200);
        body->addChild(cheek, 2);
        badge = Sprite::createWithTexture(disc);
        badge->setPosition(70, 30);
        badge->setScale(0.4f);
        girl->addChild(badge, 3);
        // A frame animation: a strip of pictures shown one at a time.
        frames = Sprite::createWithTexture(strip, {{0, 0}, {16, 16}});
        frames->setPosition(20, 20);
        girl->addChild(frames, 4);
        dots->setPosition(0, 0);
        girl->addChild(dots, 5);
    }

    void paint(Vec2 at, Color4F colour = {0.8f, 0.1f, 0.5f, 1}) {
        auto brush = DotNode::create();
        brush->addDot(at, 6, colour);
        layer->begin();
        layer->drawNode(*brush);
        layer->end();
    }
};

class CompositionCacheTest : public RenderFixture {
protected:
    CompositionCacheTest() : RenderFixture({kWidth, kHeight}) {
        background_ = Texture::create(device(), solidImage(kWidth, kHeight, {40, 90, 160, 255}));
        disc_ = Texture::create(device(), softDisc(48, {230, 180, 150, 230}));
        Image strip = solidImage(64, 16, {0, 0, 0, 0});
        for (int frame = 0; frame < 4; ++frame) {
            Image cell = softDisc(16, {uint8_t(60 * frame), 200, uint8_t(255 - 60 * frame), 255});
            for (int y = 0; y < 16; ++y)
                std::copy_n(&cell.pixels[size_t(y) * 16 * 4], 16 * 4,
                            &strip.pixels[(size_t(y) * 64 + size_t(frame) * 16) * 4]);
        }
        strip_ = Texture::create(device(), strip);
        composed_.emplace(device(), background_, disc_, strip_);
        plain_.emplace(device(), background_, disc_, strip_);
        setComposed(*composed_->girl, true);
    }

    // Both copies changed alike.
    void change(const std::function<void(Tree&)>& edit) {
        edit(*composed_);
        edit(*plain_);
    }

    Image draw(Tree& tree) {
        renderer().drawScene(*tree.scene);
        return renderer().readPixels();
    }

    // The largest channel difference between the composed copy's frame and the plain one's.
    int frameDifference() {
        Image composed = draw(*composed_);
        Image plain = draw(*plain_);
        int worst = 0;
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(composed.pixels[i]) - int(plain.pixels[i])));
        return worst;
    }

    const CompositionCache::Counts& counts() const {
        return compositionOf(*composed_->girl)->counts();
    }

    Ref<Texture> background_, disc_, strip_;
    std::optional<Tree> composed_, plain_;
};

// Rounding in the cache, where translucent layers meet, may move a channel by a level.
constexpr int kTolerance = 1;

TEST_F(CompositionCacheTest, EveryKindOfChangeGivesThePlainWalksPixels) {
    struct Step {
        std::string what;
        std::function<void(Tree&)> edit;
    };
    const std::vector<Step> steps{
        {"first frames", [](Tree&) {}},
        {"nothing changed", [](Tree&) {}},
        {"a stroke painted into the layer",
         [](Tree& t) {
             t.paint({20, 30});
         }},
        {"a second stroke",
         [](Tree& t) {
             t.paint({40, 44});
         }},
        {"a stroke over the first (the layer's tiles stay)",
         [](Tree& t) {
             t.paint({21, 30}, {0.1f, 0.2f, 0.9f, 1});
         }},
        {"dots added to a dot node",
         [](Tree& t) {
             t.dots->addDot({60, 100}, 5);
         }},
        {"a look picked (another texture rect)",
         [](Tree& t) {
             t.frames->setTextureRect({{16, 0}, {16, 16}});
         }},
        {"a frame animation's next frame",
         [](Tree& t) {
             t.frames->setTextureRect({{32, 0}, {16, 16}});
         }},
        {"a drag", [](Tree& t) { t.badge->setPosition(60, 50); }},
        {"a drag off the edge", [](Tree& t) { t.badge->setPosition(90, 120); }},
        {"hidden", [](Tree& t) { t.cheek->setVisible(false); }},
        {"shown", [](Tree& t) { t.cheek->setVisible(true); }},
        {"retinted",
         [](Tree& t) {
             t.cheek->setColor({90, 255, 90});
         }},
        {"fading", [](Tree& t) { t.badge->setOpacity(128); }},
        {"faded out", [](Tree& t) { t.badge->setOpacity(0); }},
        {"faded in", [](Tree& t) { t.badge->setOpacity(255); }},
        {"reordered", [](Tree& t) { t.body->reorderChild(t.cheek.get(), -1); }},
        {"turned and scaled", [](Tree& t) { t.body->setRotation(12), t.body->setScale(1.2f); }},
        {"added",
         [](Tree& t) {
             auto extra = Sprite::createWithTexture(t.body->texture());
             extra->setPosition(60, 90);
             extra->setScale(0.3f);
             extra->setName("extra");
             t.girl->addChild(extra, 2);
         }},
        {"removed", [](Tree& t) { t.girl->removeChild(t.girl->childByName("extra")); }},
        {"the whole subtree faded",
         [](Tree& t) {
             t.girl->setCascadesOpacity(true);
             t.girl->setOpacity(150);
         }},
        {"the whole subtree moved", [](Tree& t) { t.girl->setPosition(-6, 4); }},
        {"the layer cleared",
         [](Tree& t) {
             t.layer->clear({0, 0, 0, 0});
         }},
    };
    for (const Step& step : steps) {
        change(step.edit);
        EXPECT_LE(frameDifference(), kTolerance) << step.what;
    }
    EXPECT_GT(counts().cachedFrames, steps.size() - 2) << "the cache served the frames";
    EXPECT_EQ(counts().liveFrames, 0u);
}

// The cache's opaque tiles are known before the scene is walked, so the background is not
// filled under them; whatever happens between that and the cache's own draw, the frame is
// the plain walk's.
TEST_F(CompositionCacheTest, WhatLiesUnderTheCachesOpaqueTilesIsNotFilled) {
    Ref<Texture> block = Texture::create(device(), solidImage(64, 72, {200, 60, 90, 255}));
    change([&](Tree& t) {
        auto solid = Sprite::createWithTexture(block);
        // 16..80 x -6..66: the renderer covers whole blocks of 4 x 4 tiles, here two.
        solid->setPosition(48, 30);
        solid->setName("solid");
        t.girl->addChild(solid, 6);
    });
    // Background pixels spared a frame: none, some, or at least those under the block.
    constexpr uint64_t kNone = 0, kSome = 1, kUnderBlock = 2 * 32 * 32;
    struct Step {
        std::string what;
        std::function<void(Tree&)> edit;
        uint64_t least, most;
    };
    constexpr uint64_t kAny = ~uint64_t(0);
    const std::vector<Step> steps{
        {"first frames", [](Tree&) {}, kNone, kNone},
        {"the cache made", [](Tree&) {}, kNone, kNone},
        {"nothing changed", [](Tree&) {}, kUnderBlock, kAny},
        {"the block moved", [](Tree& t) { t.girl->childByName("solid")->setPosition(52, 34); },
         kUnderBlock, kUnderBlock},
        {"a translucent stroke",
         [](Tree& t) {
             t.paint({20, 10}, {0.8f, 0.1f, 0.5f, 0.6f});
         },
         kUnderBlock, kAny},
        {"the block faded", [](Tree& t) { t.girl->childByName("solid")->setOpacity(200); }, kNone,
         kNone},
        {"the block opaque again", [](Tree& t) { t.girl->childByName("solid")->setOpacity(255); },
         kUnderBlock, kAny},
        {"her layer filled opaque",
         [](Tree& t) {
             t.layer->clear({0.3f, 0.5f, 0.2f, 1});
         },
         kUnderBlock + 32 * 32, kAny},  // the layer adds the block above
        // The layer's tiles were covered when the walk began: what was left out is drawn.
        {"a node beneath clears her layer during the walk",
         [](Tree& t) {
             Tree* tree = &t;
             auto wiper = makeRef<DuringWalk>([tree] { tree->layer->clear({0, 0, 0, 0}); });
             wiper->setName("wiper");
             t.scene->addChild(wiper, 0);
         },
         kNone, kNone},
        {"the wiper gone", [](Tree& t) { t.scene->removeChild(t.scene->childByName("wiper")); },
         kUnderBlock, kUnderBlock},
        // Drawn over the block's corner: the tiles it reaches are drawn beneath it first.
        {"a small turned picture beneath her, left there",
         [](Tree& t) {
             auto turned = Sprite::createWithTexture(t.body->texture());
             turned->setPosition(36, 34);
             turned->setScale(0.3f);
             turned->setRotation(30);
             t.scene->addChild(turned, 0);
         },
         kSome, kUnderBlock - 64},
        {"her parent hands her another place",
         [](Tree& t) {
             Ref<Node> girl = t.girl;
             t.scene->removeChild(girl.get(), false);
             auto shift = makeRef<ShiftNode>();
             shift->addChild(girl);
             t.scene->addChild(shift, 1);
         },
         kNone, kNone},
        {"the block hidden", [](Tree& t) { t.girl->childByName("solid")->setVisible(false); },
         kNone, kNone},
    };
    for (const Step& step : steps) {
        change(step.edit);
        uint64_t before = renderer().sparedPixels();
        EXPECT_LE(frameDifference(), kTolerance) << step.what;
        uint64_t spared = renderer().sparedPixels() - before;
        EXPECT_GE(spared, step.least) << step.what;
        EXPECT_LE(spared, step.most) << step.what;
    }
}

TEST_F(CompositionCacheTest, RedrawsOnlyTheTilesThatChanged) {
    frameDifference();
    frameDifference();  // the cache is made on the second frame in the same target
    uint64_t whole = counts().redrawnPixels;
    EXPECT_EQ(whole, uint64_t(kWidth) * kHeight) << "the first cached frame draws it all";

    frameDifference();
    EXPECT_EQ(counts().redrawnPixels, whole) << "an unchanged frame redraws nothing";

    change([](Tree& t) { t.paint({10, 10}); });  // a dot of radius 6 in the layer
    EXPECT_LE(frameDifference(), kTolerance);
    uint64_t stroke = counts().redrawnPixels - whole;
    EXPECT_GT(stroke, 0u);
    EXPECT_LE(stroke, 32u * 32u) << "a small stroke redraws the tiles around it";

    change([](Tree& t) { t.badge->setPosition(72, 34); });  // a 19-pixel badge, 2 across
    EXPECT_LE(frameDifference(), kTolerance);
    uint64_t drag = counts().redrawnPixels - whole - stroke;
    EXPECT_GT(drag, 0u);
    EXPECT_LE(drag, 40u * 32u) << "a small drag redraws its old and new place";

    // Two changes with unchanged layers drawn between them (the painted layer, now filled
    // whole, and the badge): those are not drawn again.
    change([](Tree& t) { t.layer->clear({0.2f, 0.6f, 0.3f, 0.5f}); });
    EXPECT_LE(frameDifference(), kTolerance);
    uint64_t before = counts().redrawnPixels;
    change([](Tree& t) {
        t.cheek->setColor({120, 200, 255});
        t.frames->setTextureRect({{48, 0}, {16, 16}});
    });
    EXPECT_LE(frameDifference(), kTolerance);
    uint64_t two = counts().redrawnPixels - before;
    EXPECT_GT(two, 0u);
    EXPECT_LE(two, 48u * 48u + 32u * 32u) << "the cheek and the animation, not the layer";
}

TEST_F(CompositionCacheTest, FromABlendThatReadsTheTargetOnTheSubtreeIsDrawnStraightOntoIt) {
    // The badge and what comes after it (the animation, the dots) are drawn over the cache.
    change([](Tree& t) { t.badge->setBlendFunc(BlendFunc::additive()); });
    for (int frame = 0; frame < 3; ++frame) EXPECT_LE(frameDifference(), kTolerance);
    EXPECT_EQ(counts().cachedFrames, 2u);  // the first frame was walked as usual
    EXPECT_EQ(counts().liveFrames, 2u);
    change([](Tree& t) { t.badge->setPosition(50, 40), t.paint({30, 40}); });
    EXPECT_LE(frameDifference(), kTolerance) << "the live part moved, the cached part painted";
    // Inside a clip the whole clip is drawn live, so that pushes and pops stay paired.
    auto clipped = [](Tree& t) {
        auto table = makeRef<ClipNode>(Rect{10, 80, 50, 40});
        t.girl->addChild(table, 4);
        auto sparkle = Sprite::createWithTexture(t.body->texture());
        sparkle->setBlendFunc(BlendFunc::additive());
        sparkle->setScale(0.2f);
        sparkle->setPosition(30, 100);
        table->addChild(sparkle);
    };
    change(clipped);
    EXPECT_LE(frameDifference(), kTolerance);
    change([](Tree& t) { t.badge->setBlendFunc(BlendFunc::premultipliedOver()); });
    change([](Tree& t) { t.girl->removeChild(t.girl->children().back().get()); });
    uint64_t live = counts().liveFrames;
    for (int frame = 0; frame < 2; ++frame) EXPECT_LE(frameDifference(), kTolerance);
    EXPECT_EQ(counts().liveFrames, live) << "wholly from the cache once everything composes";
}

TEST_F(CompositionCacheTest, ADrawIntoAnotherTargetIsWalkedAsUsual) {
    frameDifference();
    frameDifference();
    uint64_t cached = counts().cachedFrames;
    // A photo of the screen: once, into a texture of another size.
    auto photo = RenderTexture::create(device(), 48, 64);
    photo->beginWithClear({0, 0, 0, 1});
    photo->drawNode(*composed_->scene);
    photo->end();
    EXPECT_EQ(counts().cachedFrames, cached);
    auto plainPhoto = RenderTexture::create(device(), 48, 64);
    plainPhoto->beginWithClear({0, 0, 0, 1});
    plainPhoto->drawNode(*plain_->scene);
    plainPhoto->end();
    Image a = photo->readPixels(), b = plainPhoto->readPixels();
    EXPECT_EQ(a.pixels, b.pixels);
    uint64_t redrawn = counts().redrawnPixels;
    EXPECT_LE(frameDifference(), kTolerance);
    EXPECT_EQ(counts().redrawnPixels, redrawn) << "the window's cache is still good";
}

}  // namespace
}  // namespace engine::test
