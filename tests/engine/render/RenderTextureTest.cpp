#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/core/AttachSurface.h"
#include "engine/render/ColorRect.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RenderTextureTest : public RenderFixture {
protected:
    // A sprite of one colour covering `rect` of a render texture (rect in its pixels, y up).
    Ref<Sprite> patch(Color4B color, Rect rect, BlendFunc blend) {
        auto sprite = Sprite::createWithTexture(Texture::create(device(), solidImage(1, 1, color)));
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(rect.origin);
        sprite->setScale(rect.size.width, rect.size.height);
        sprite->setBlendFunc(blend);
        return sprite;
    }
};

TEST_F(RenderTextureTest, EachBlendPairComposesAsItsFactorsSay) {
    // The target's left half is given `leftDst`, its right half `rightDst`; a picture
    // `src` over the whole target is then drawn with the blend under test.
    struct Case {
        const char* what;
        BlendFunc blend;
        Color4B leftDst, rightDst, src, left, right;
    } cases[] = {
        {"premultiplied over",
         BlendFunc::premultipliedOver(),
         kBlue,
         kClear,
         {128, 0, 0, 128},
         {128, 0, 127, 255},
         {128, 0, 0, 128}},
        {"stencil: shows only where the target has alpha", BlendFunc::stencil(), kWhite, kClear,
         kGreen, kGreen, kClear},
        {"stencil: scaled by partial alpha",
         BlendFunc::stencil(),
         {128, 128, 128, 128},
         {0, 0, 0, 64},
         kGreen,
         {0, 128, 0, 128},
         {0, 64, 0, 64}},
        {"stencil: an opacity-0 picture clears", BlendFunc::stencil(), kWhite, kRed, kClear, kClear,
         kClear},
        {"erase: an opaque source removes",
         BlendFunc::erase(),
         kRed,
         {0, 0, 128, 128},
         kWhite,
         kClear,
         kClear},
        {"erase: half alpha removes half",
         BlendFunc::erase(),
         kRed,
         kWhite,
         {0, 0, 0, 128},
         {127, 0, 0, 127},
         {127, 127, 127, 127}},
    };
    auto rt = RenderTexture::create(device(), 32, 32);
    for (const Case& c : cases) {
        rt->beginWithClear({0, 0, 0, 0});
        rt->drawNode(*patch(c.leftDst, {0, 0, 16, 32}, BlendFunc{1, 0}));
        rt->drawNode(*patch(c.rightDst, {16, 0, 16, 32}, BlendFunc{1, 0}));
        rt->drawNode(*patch(c.src, {0, 0, 32, 32}, c.blend));
        rt->end();
        Image pixels = rt->readPixels();
        EXPECT_TRUE(near(pixelAt(pixels, 8, 16), c.left)) << c.what;
        EXPECT_TRUE(near(pixelAt(pixels, 24, 16), c.right)) << c.what;
    }
}

TEST_F(RenderTextureTest, ContentsReadBackUprightAndTheDisplaySpriteShowsThemUpright) {
    auto rt = RenderTexture::create(device(), 32, 32);
    auto picture = Sprite::createWithTexture(Texture::create(device(), asymmetricImage(32, 32)));
    picture->setPosition(16, 16);
    rt->beginWithClear({0, 0, 0, 0});
    rt->drawNode(*picture);
    rt->end();

    Image pixels = rt->readPixels();
    EXPECT_TRUE(near(pixelAt(pixels, 0, 0), kBlack));
    EXPECT_TRUE(near(pixelAt(pixels, 4, 4), kRed));
    EXPECT_TRUE(near(pixelAt(pixels, 28, 4), kGreen));
    EXPECT_TRUE(near(pixelAt(pixels, 4, 28), kBlue));
    EXPECT_TRUE(near(pixelAt(pixels, 28, 28), kWhite));

    // In a scene the render texture shows upright; a plain sprite of its texture shows it as
    // GL stores it, upside down.
    rt->setPosition(16, 48);  // top-left quadrant of the window
    auto plain = Sprite::createWithTexture(rt->texture());
    plain->setPosition(48, 16);  // bottom-right quadrant
    Ref<Scene> scene = Scene::create();
    scene->addChild(rt);
    scene->addChild(plain);
    context().director().runWithScene(scene);
    step();
    Image frame = surface_->readPixels();
    EXPECT_TRUE(near(pixelAt(frame, 4, 4), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 28, 28), kWhite));
    EXPECT_TRUE(near(pixelAt(frame, 32 + 4, 32 + 4), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 32 + 28, 32 + 28), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 32, 63), kBlack));  // the flipped corner pixel
}

TEST_F(RenderTextureTest, ACopiedBoxLandsOnTheSameTexelsAndNothingElseChanges) {
    auto from = RenderTarget::create(device(), 16, 16);
    auto to = RenderTarget::create(device(), 16, 16);
    ASSERT_TRUE(from && to);
    renderer().pushTarget(*to);
    renderer().clear(Color4F::fromBytes(kGreen));
    renderer().popTarget();
    // Red with a blue box, so that a box copied across its edges shows where it lands.
    renderer().pushTarget(*from);
    renderer().clear(Color4F::fromBytes(kRed));
    renderer().pushClip({4, 2, 6, 8});
    renderer().clear(Color4F::fromBytes(kBlue));
    renderer().popClip();
    renderer().popTarget();

    from->copyBoxInto(*to->texture(), 3, 1, 8, 10);

    Image got = to->readPixelsAsStored();  // bottom row first, as GL's y
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            bool copied = x >= 3 && x < 11 && y >= 1 && y < 11;
            bool blue = x >= 4 && x < 10 && y >= 2 && y < 10;
            Color4B expected = !copied ? kGreen : blue ? kBlue : kRed;
            ASSERT_TRUE(near(pixelAt(got, x, y), expected, 0)) << "at " << x << ", " << y;
        }
    }
}

// A render texture follows the tiles of what was drawn into it since it was cleared, so that
// its display sprite draws those only, and nothing at all while it is blank.
// A cache of drawings asks what changed in a texture since it last looked: the union of the
// changes after that version while they are kept, and "unknown" once one of them was dropped.
TEST(TextureChanges, AreTheUnionSinceAVersionUntilTheOldestIsDropped) {
    Ref<Texture> texture = Texture::createOn(nullptr, 64, 64, nullptr);
    const uint64_t start = texture->version();
    EXPECT_EQ(texture->changedSince(start), Rect());
    texture->noteDrawnInto({0, 0, 4, 4});
    const uint64_t afterFirst = texture->version();
    texture->noteDrawnInto({10, 10, 2, 2});
    texture->noteDrawnInto({10, 10, 2, 2});  // the same box again is one change
    EXPECT_EQ(texture->changedSince(start), Rect(0, 0, 12, 12));
    EXPECT_EQ(texture->changedSince(afterFirst), Rect(10, 10, 2, 2));

    // Fill the kept changes past their end, each a box of its own: the oldest go first.
    uint64_t keptFrom = texture->version();
    for (int i = 0; i < 40; ++i) {
        if (i == 20) keptFrom = texture->version();
        texture->noteDrawnInto({float(20 + i), 30, 1, 1});
    }
    EXPECT_EQ(texture->changedSince(start), std::nullopt);
    EXPECT_EQ(texture->changedSince(afterFirst), std::nullopt);
    EXPECT_EQ(texture->changedSince(keptFrom), Rect(40, 30, 20, 1));
    EXPECT_EQ(texture->changedSince(texture->version()), Rect());
}

TEST_F(RenderTextureTest, FollowsTheTilesOfItsContentsAndItsSpriteDrawsOnlyThose) {
    auto layer = RenderTexture::create(device(), 60, 50);
    layer->clear({0, 0, 0, 0});
    const Texture& texture = *layer->texture();
    ASSERT_TRUE(texture.tiles());
    EXPECT_TRUE(texture.tiles()->isEmpty());
    layer->begin();
    layer->drawNode(*patch(kRed, {10, 20, 6, 5}, BlendFunc::premultipliedOver()));
    layer->end();
    ASSERT_FALSE(texture.tiles()->isEmpty());
    // The patch's tiles and their neighbours across the edges it touches: a small part.
    EXPECT_LT(texture.tiles()->drawnArea(), 60.0 * 50.0 / 3);

    // Shown turned and enlarged, it looks as the same picture drawn whole does.
    Image contents = layer->readPixels();
    Ref<Texture> whole = Texture::createOn(renderer().device(), 60, 50, contents.pixels.data());
    auto frameOf = [&](Ref<Node> node) {
        Ref<Scene> scene = Scene::create();
        node->setPosition(32, 30);
        node->setRotation(17);
        node->setScale(1.6f);
        scene->addChild(node);
        context().director().runWithScene(scene);
        step();
        return surface_->readPixels();
    };
    Image drawnPart = frameOf(layer), drawnWhole = frameOf(Sprite::createWithTexture(whole));
    ASSERT_EQ(drawnPart.pixels.size(), drawnWhole.pixels.size());
    int worst = 0;
    for (size_t i = 0; i < drawnPart.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(drawnPart.pixels[i]) - int(drawnWhole.pixels[i])));
    EXPECT_LE(worst, 1);

    layer->removeFromParent();
    layer->clear({0, 0, 0, 0});
    EXPECT_TRUE(texture.tiles()->isEmpty());
    layer->clear({0, 0, 1, 0.5f});
    EXPECT_EQ(texture.tiles()->drawnArea(), 60.0 * 50.0) << "a coloured clear fills it whole";
}

TEST_F(RenderTextureTest, DisplaySpriteHasItsOwnOpacityBlendAndVisibility) {
    auto rt = RenderTexture::create(device(), 16, 16);
    rt->clear({1, 1, 1, 1});
    rt->setPosition(32, 32);
    Ref<Scene> scene = Scene::create();
    scene->addChild(rt);
    context().director().runWithScene(scene);

    rt->sprite().setOpacity(128);
    step();
    EXPECT_TRUE(near(pixelAt(surface_->readPixels(), 32, 32), {128, 128, 128, 255}));
    rt->sprite().setBlendFunc(BlendFunc::erase());
    rt->sprite().setOpacity(255);
    step();
    EXPECT_TRUE(near(pixelAt(surface_->readPixels(), 32, 32), kClear));
    rt->sprite().setVisible(false);
    step();
    EXPECT_TRUE(near(pixelAt(surface_->readPixels(), 32, 32), kBlack));
}

TEST_F(RenderTextureTest, CapturesTheRunningScene) {
    auto left = ColorRect::create(kRed, {32, 64});
    auto right = ColorRect::create(kGreen, {32, 64});
    right->setPosition(32, 0);
    Ref<Scene> scene = Scene::create();
    scene->addChild(left);
    scene->addChild(right);
    context().director().runWithScene(scene);
    step();

    auto shot = RenderTexture::create(device(), 64, 64);
    shot->begin();
    shot->drawNode(*context().director().runningScene());
    shot->end();
    Image pixels = shot->readPixels();
    EXPECT_TRUE(near(pixelAt(pixels, 10, 10), kRed));
    EXPECT_TRUE(near(pixelAt(pixels, 50, 50), kGreen));
    // The same as the window shows.
    EXPECT_EQ(pixels.pixels, surface_->readPixels().pixels);
}

TEST_F(RenderTextureTest, SavedJpegDecodesToThePictureAndCompletesOnTheNextFrame) {
    auto rt = RenderTexture::create(device(), 32, 32);
    auto picture = Sprite::createWithTexture(Texture::create(device(), asymmetricImage(32, 32)));
    picture->setPosition(16, 16);
    rt->beginWithClear({0, 0, 0, 1});
    rt->drawNode(*picture);
    rt->end();

    context().director().runWithScene(Scene::create());
    step();
    int calls = 0;
    bool succeeded = false;
    rt->saveToJpeg(context().files(), "photo.jpg", [&](bool ok) { ++calls, succeeded = ok; });
    EXPECT_EQ(calls, 0);  // never in the frame that asked
    uint64_t askedIn = context().director().frame();
    step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    auto files = context().events().recordsOfKind("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["path"], "photo.jpg");
    EXPECT_EQ(files[0]["frame"], askedIn + 1);

    auto decoded = decodeJpeg(readFile(writableDir() / "photo.jpg"));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 32);
    // JPEG is lossy: the middle of each quadrant, well away from the edges.
    EXPECT_TRUE(near(pixelAt(*decoded, 8, 8), kRed, 12));
    EXPECT_TRUE(near(pixelAt(*decoded, 24, 8), kGreen, 12));
    EXPECT_TRUE(near(pixelAt(*decoded, 8, 24), kBlue, 12));
    EXPECT_TRUE(near(pixelAt(*decoded, 24, 24), kWhite, 12));
    step();
    EXPECT_EQ(calls, 1);
}

// A picture taller than a read-back band is read in several and encoded as they come: the
// file decodes to exactly the pixels of the one-call encode of the picture read upright before
// the save, so no band or strip is misplaced or flipped, and what is drawn after the call does
// not reach it.
TEST_F(RenderTextureTest, ASavedPictureOfManyBandsIsTheUprightPictureEncoded) {
    auto rt = RenderTexture::create(device(), 40, 300);
    auto picture = Sprite::createWithTexture(Texture::create(device(), asymmetricImage(40, 300)));
    picture->setPosition(20, 150);
    rt->beginWithClear({0, 0, 0, 1});
    rt->drawNode(*picture);
    rt->end();
    Image upright = rt->readPixels();

    context().director().runWithScene(Scene::create());
    bool succeeded = false;
    rt->saveToJpeg(context().files(), "tall.jpg", [&](bool ok) { succeeded = ok; });
    rt->clear(Color4F::fromBytes(kGreen));  // drawn after the press: not in the photo
    step();
    ASSERT_TRUE(succeeded);
    // Encoded in strips on several threads: not the one-call encoder's bytes, but its pixels.
    auto decoded = decodeJpeg(readFile(writableDir() / "tall.jpg"));
    auto expected = decodeJpeg(encodeJpeg(upright, 90));
    ASSERT_TRUE(decoded && expected);
    EXPECT_TRUE(decoded->pixels == expected->pixels);
    EXPECT_TRUE(near(pixelAt(*decoded, 10, 20), kRed, 12));
    EXPECT_TRUE(near(pixelAt(*decoded, 30, 280), kWhite, 12));
}

// Quick saves of one file each leave a whole picture: they are written one after the other,
// each completes, in order, and the file holds the last.
TEST_F(RenderTextureTest, QuickSavesOfOneFileAreWrittenOneAfterTheOther) {
    context().director().runWithScene(Scene::create());
    const Color4B colours[] = {kRed, kGreen, kBlue, kWhite, kRed, kBlue};
    std::vector<int> completed;
    for (int i = 0; i < 6; ++i) {
        auto rt = RenderTexture::create(device(), 64, 64);
        rt->clear(Color4F::fromBytes(colours[i]));
        rt->saveToJpeg(context().files(), "photo.jpg", [&completed, i](bool ok) {
            if (ok) completed.push_back(i);
        });
    }  // each texture is gone at once: the saves own their pixels
    step();
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(context().events().recordsOfKind("file").size(), 6u);
    EXPECT_FALSE(std::filesystem::exists(writableDir() / "photo.jpg.tmp"));
    auto decoded = decodeJpeg(readFile(writableDir() / "photo.jpg"));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(near(pixelAt(*decoded, 32, 32), kBlue, 12));
}

TEST_F(RenderTextureTest, AFailedSaveStillCallsBackLaterAndRecordsNoFile) {
    auto rt = RenderTexture::create(device(), 8, 8);
    std::vector<bool> results;
    rt->saveToJpeg(context().files(), "../outside.jpg", [&](bool ok) { results.push_back(ok); });
    std::filesystem::create_directory(writableDir() / "taken.jpg");  // a folder holds the name
    rt->saveToJpeg(context().files(), "taken.jpg", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    step();
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(context().events().recordsOfKind("file").empty());
}

// A render texture is drawn into through the renderer drawing on its device, whichever that
// is by then: attaching the surface again replaces the renderer, and the old one going must
// not leave the texture without one.
TEST_F(RenderTextureTest, DrawsThroughTheRendererNowOnItsDevice) {
    auto rt = RenderTexture::create(device(), 8, 8);
    attachSurface(context(), *surface_);
    rt->beginWithClear({0, 0, 1, 1});
    rt->drawNode(*patch(kRed, {{0, 0}, {4, 8}}, BlendFunc::premultipliedOver()));
    rt->end();
    Image drawn = rt->readPixels();
    EXPECT_TRUE(near(pixelAt(drawn, 1, 4), kRed));
    EXPECT_TRUE(near(pixelAt(drawn, 6, 4), kBlue));
}

TEST_F(RenderTextureTest, WithoutADeviceItDrawsAndSavesNothingAndSaysSoAtOnce) {
    auto rt = RenderTexture::create(nullptr, 8, 8);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->pixelWidth(), 8);
    rt->beginWithClear({1, 0, 0, 1});
    rt->end();
    EXPECT_TRUE(rt->readPixels().pixels.empty());
    std::vector<bool> results;
    rt->saveToJpeg(context().files(), "none.jpg", [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false}));
    step();
    EXPECT_FALSE(std::filesystem::exists(writableDir() / "none.jpg"));
    EXPECT_TRUE(context().events().recordsOfKind("file").empty());
}

TEST_F(RenderTextureTest, WindowReadBackWritesAPngThatDecodesToTheFrame) {
    auto picture = Sprite::createWithTexture(Texture::create(device(), asymmetricImage(64, 64)));
    picture->setPosition(32, 32);
    Ref<Scene> scene = Scene::create();
    scene->addChild(picture);
    context().director().runWithScene(scene);
    step();
    Image frame = surface_->readPixels();
    EXPECT_TRUE(near(pixelAt(frame, 0, 0), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 60, 4), kGreen));
    ASSERT_TRUE(writePngFile(frame, writableDir() / "shot.png"));
    auto decoded = decodePng(readFile(writableDir() / "shot.png"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, frame.pixels);
}

}  // namespace
}  // namespace engine::test
