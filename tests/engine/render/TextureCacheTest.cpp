/*
 * Checks the texture cache and what depends on it: loading once per path, entries leaving with
 * replaced scenes, refusal of bad files, preloading on worker threads, frame animations, and
 * pictures read from the writable folder. Tests write small encoded pictures to disk, ask the
 * cache for them by name, and then compare texture identity, the list of entries, or pixels. An
 * entry and a texture are separate things: removing an entry only drops the cache's own reference,
 * so a sprite or a local Ref keeps its texture alive. Tests of refusals first call listen(), which
 * gathers the error lines they go on to examine.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RenderFixture.h"
#include "engine/actions/Actions.h"
#include "engine/render/FrameAnimation.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TransitionFade.h"
#include "tests/support/ThreadCount.h"

namespace engine::test {
namespace {

class TextureCacheTest : public RenderFixture {
protected:
    // The worker count goes through to the engine context, so a derived fixture can run the same
    // tests without threads.
    explicit TextureCacheTest(int workerThreads = Context::kThreadsAsMachineAllows)
        : RenderFixture({64, 64}, workerThreads) {}
    // An empty vector still creates a file, so empty.png stands for a file of no length and not
    // for a missing one.
    void writeAsset(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(writableDir() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<std::string> errors_;
    // Only errors logged after this call are gathered, so it belongs after any setup whose
    // messages do not matter and before the loads under test.
    void listen() {
        context().log().addSink([this](LogLevel level, std::string_view, std::string_view text) {
            if (level == LogLevel::Error) errors_.emplace_back(text);
        });
    }
};

TEST_F(TextureCacheTest, LoadsOnceAndDroppedTexturesLiveOnInTheirSprites) {
    writeAsset("face.png", encodePng(asymmetricImage(8, 4)));
    TextureCache& cache = context().textures();
    Ref<Texture> first = cache.add("face.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->pixelSize(), Size(8, 4));
    // Compares the references and not the contents: the second request must return the very same
    // texture object.
    EXPECT_EQ(cache.add("face.png"), first);
    EXPECT_EQ(cache.find("face.png"), first);

    auto sprite = Sprite::create(context().textures(), "face.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture(), first);
    EXPECT_EQ(sprite->contentSize(), Size(8, 4));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));

    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_FALSE(cache.find("face.png"));
    EXPECT_EQ(sprite->texture(), first);  // still shown, still alive
    // The cache let go of its reference in removeAll() and this drops the test's own, so the one
    // left is the sprite's.
    first.reset();
    EXPECT_EQ(sprite->texture()->referenceCount(), 1);
    Ref<Texture> again = cache.add("face.png");
    // The old texture still lives in the sprite, but the cache no longer knows it, so the same
    // path gives a second object.
    EXPECT_NE(again, sprite->texture());  // loaded afresh
    cache.remove("face.png");
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AReplacedScenesPicturesLeaveTheCacheWithIt) {
    for (const char* name : {"old.png", "both.png", "new.png"})
        writeAsset(name, encodePng(asymmetricImage(4, 4)));
    // The sprites hold the textures and the scene holds the sprites, so a picture stays in use for
    // as long as its scene does.
    auto screen = [this](std::initializer_list<const char*> pictures) {
        auto scene = Scene::create();
        for (const char* picture : pictures)
            scene->addChild(Sprite::create(context().textures(), picture));
        return scene;
    };
    TextureCache& cache = context().textures();
    Director& director = context().director();
    // The scene is handed over without a local Ref to it, which would keep its pictures in use
    // after the replacement.
    director.runWithScene(screen({"old.png", "both.png"}));
    director.step(1.0 / 60);
    director.replaceScene(screen({"both.png", "new.png"}));
    director.step(1.0 / 60);
    // old.png went with the first scene. both.png stays because the second scene was built, and
    // took its reference, before the first was replaced.
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"both.png", "new.png"}));
    // This Ref stands for a user outside the scenes: it is what keeps new.png in the cache after
    // its scene has gone.
    Ref<Texture> kept = cache.find("new.png");
    director.replaceScene(TransitionFade::create(0.5, screen({"old.png"})));
    director.step(1.0 / 60);
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"both.png", "new.png", "old.png"}))
        << "both scenes show during the fade";
    // 40 steps are about 0.67 s, enough for the 0.5 s fade to end and the old scene to be
    // released.
    for (int frame = 0; frame < 40; ++frame) director.step(1.0 / 60);
    EXPECT_EQ(cache.paths(), (std::vector<std::string>{"new.png", "old.png"}))
        << "the faded-out scene's pictures go with it; new.png is still held here";
}

TEST_F(TextureCacheTest, MissingCorruptAndTruncatedPicturesAreRefusedAndLogged) {
    std::vector<uint8_t> png = encodePng(asymmetricImage(16, 16));
    std::vector<uint8_t> jpeg = encodeJpeg(asymmetricImage(16, 16));
    // Half the PNG and two thirds of the JPEG still start with a valid header, so the refusal must
    // come from the incomplete picture data.
    writeAsset("truncated.png", {png.begin(), png.begin() + long(png.size() / 2)});
    writeAsset("truncated.jpg", {jpeg.begin(), jpeg.begin() + long(jpeg.size() * 2 / 3)});
    std::vector<uint8_t> corrupt = png;
    // A PNG's signature and header chunk take the first 33 bytes and its end chunk the last 12.
    // Starting at 40 and stopping 20 short leaves both whole and damages only what lies between.
    for (size_t i = 40; i < corrupt.size() - 20; i += 7) corrupt[i] ^= 0x5a;
    writeAsset("corrupt.png", corrupt);
    writeAsset("garbage.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    writeAsset("empty.png", {});
    listen();
    for (const char* name : {"missing.png", "truncated.png", "truncated.jpg", "corrupt.png",
                             "garbage.png", "empty.png", "../escape.png"}) {
        EXPECT_FALSE(context().textures().add(name)) << name;
        // Asking again through Sprite::create() shows that the earlier refusal is not remembered
        // as a usable entry.
        EXPECT_FALSE(Sprite::create(context().textures(), name)) << name;
        bool named = false;
        for (const auto& line : errors_) named = named || line.find(name) != std::string::npos;
        EXPECT_TRUE(named) << name << " was refused without a word";
    }
    EXPECT_EQ(context().textures().size(), 0u);
}

// What a texture shows, read back through a render texture of its size.
Image shown(const std::shared_ptr<GlDevice>& device, Ref<Texture> texture) {
    auto target = RenderTexture::create(device, texture->width(), texture->height());
    auto sprite = Sprite::createWithTexture(texture);
    // With its corner at the origin the sprite fills the target exactly, one texel to one pixel,
    // so callers can compare the result with the source image for equality.
    sprite->setAnchorPoint({0, 0});
    target->begin();
    target->drawNode(*sprite);
    target->end();
    return target->readPixels();
}

// The preload with its worker threads, and with none (add() decodes on the calling thread).
class TexturePreloadTest : public TextureCacheTest, public testing::WithParamInterface<int> {
protected:
    // GetParam() is a static member in gtest, so it can be used here although the
    // WithParamInterface base is constructed only after TextureCacheTest.
    TexturePreloadTest() : TextureCacheTest(GetParam()) {}
};

// A preload decodes on other threads what add() then only uploads: the same textures, and
// only those asked for become entries; what cannot be loaded is refused by add() as before,
// logged once, and nothing is logged for it ahead of time. Without threads, the same, and
// no thread is started.
TEST_P(TexturePreloadTest, PreloadedPicturesAreTheSameAndBecomeEntriesOnlyWhenAskedFor) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        names.push_back("p" + std::to_string(i) + ".png");
        // Each picture has its own size, from 4 x 6 for p0 to 26 x 17 for p11, so a result handed
        // out under the wrong name is noticed.
        writeAsset(names.back(), encodePng(asymmetricImage(4 + 2 * i, 6 + i)));
    }
    writeAsset("garbage.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    TextureCache& cache = context().textures();
    // p11.png is an entry before the preload starts; asking for it later must return this same
    // texture.
    Ref<Texture> cached = cache.add(names[11]);
    listen();
    std::vector<std::string> preload = names;
    // Besides the names that cannot load, p0.png is listed a second time, so the preload also
    // meets a duplicate.
    for (const char* extra : {"garbage.png", "missing.png", "../escape.png", "p0.png"})
        preload.emplace_back(extra);
    // Counted after the context and the first load, so a difference can only come from the
    // preload.
    const int threadsBefore = glamtest::threadsInProcess();
    cache.preload(preload);
    if (GetParam() == 0) {
        EXPECT_EQ(glamtest::threadsInProcess(), threadsBefore);
    }
    // The one entry is p11.png, loaded above. What the preload has decoded, or failed to decode,
    // is neither counted nor logged yet.
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(errors_.empty());

    // Taken in another order than the workers go.
    for (int i : {7, 0, 3, 11, 1}) {
        SCOPED_TRACE(i);
        Ref<Texture> texture = cache.add(names[size_t(i)]);
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->pixelSize(), Size(4 + 2 * i, 6 + i));
        EXPECT_EQ(texture->sourcePath(), names[size_t(i)]);
        // Exact equality holds because PNG is lossless and the picture is drawn at its own size.
        EXPECT_EQ(shown(device(), texture).pixels, asymmetricImage(4 + 2 * i, 6 + i).pixels);
    }
    EXPECT_EQ(cache.find(names[11]), cached) << "a cached picture is not loaded again";
    for (const char* name : {"garbage.png", "missing.png", "../escape.png"}) {
        EXPECT_FALSE(cache.add(name)) << name;
        size_t named = 0;
        for (const auto& line : errors_) named += line.find(name) != std::string::npos;
        EXPECT_GE(named, 1u) << name << " was refused without a word";
    }
    // The paths come sorted as text, which puts p11 before p3. The five names asked for are there
    // and the refused ones are not.
    EXPECT_EQ(cache.paths(),
              (std::vector<std::string>{"p0.png", "p1.png", "p11.png", "p3.png", "p7.png"}));
    cache.endPreload();
    EXPECT_EQ(cache.size(), 5u) << "pictures never asked for are dropped with the preload";
    // p5.png was preloaded but not asked for before the preload ended, so this shows that it can
    // still be loaded afterwards.
    EXPECT_TRUE(cache.add(names[5]));
    // A preload still running when the cache goes (the context ends) is stopped, not leaked.
    cache.preload(names);
}

// Test names: with the threads the machine allows, or with none.
std::string threadsName(const testing::TestParamInfo<int>& param) {
    // The word becomes part of the test's name, and gtest demands a different name for each value.
    return param.param == 0 ? "None" : "AsTheMachineAllows";
}

INSTANTIATE_TEST_SUITE_P(Threads, TexturePreloadTest,
                         testing::Values(Context::kThreadsAsMachineAllows, 0), threadsName);

TEST_F(TextureCacheTest, FrameAnimationShowsEachFrameForItsTime) {
    Ref<Texture> sheet = Texture::create(device(), asymmetricImage(16, 16));
    std::vector<Ref<SpriteFrame>> frames;
    // The four quarters of the sheet: top left, top right, bottom left, bottom right. The
    // rectangle alone therefore tells which frame is showing.
    for (Rect r : {Rect(0, 0, 8, 8), Rect(8, 0, 8, 8), Rect(0, 8, 8, 8), Rect(8, 8, 8, 8)}) {
        frames.push_back(SpriteFrame::create(sheet, r));
    }
    auto sprite = Sprite::createWithFrame(frames[0]);
    EXPECT_EQ(sprite->contentSize(), Size(8, 8));
    Ref<Scene> scene = Scene::create();
    scene->addChild(sprite);
    context().director().runWithScene(scene);
    sprite->runAction(animate(frames, 0.1));  // 6 frames of 1/60 s each
    std::vector<Rect> shown;
    for (int i = 0; i < 26; ++i) {
        step();
        // Entry i is taken after i + 1 steps, so entry 5 is the state at 6/60 = 0.1 s. Four frames
        // last 24 steps, and the two extra ones show what remains after the end.
        shown.push_back(sprite->textureRect());
    }
    EXPECT_EQ(shown[0], frames[0]->rect());
    EXPECT_EQ(shown[5], frames[1]->rect());  // 6/60 s: the second frame starts
    EXPECT_EQ(shown[11], frames[2]->rect());
    EXPECT_EQ(shown[17], frames[3]->rect());
    EXPECT_EQ(shown[25], frames[3]->rect());  // the last frame stays
    EXPECT_EQ(sprite->runningActionCount(), 0u);

    // The last argument asks for the sprite's earlier frame to be put back at the end; without it,
    // as above, the last frame stays.
    sprite->runAction(animate(frames, 0.1, true));
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(sprite->textureRect(), frames[3]->rect());  // restored to what it showed
    // In the run above the restored frame is also the animation's last one. Starting from frame 1
    // and playing only 2 and 3 tells restoring apart from stopping on the last frame.
    sprite->setFrame(*frames[1]);
    sprite->runAction(animate({frames[2], frames[3]}, 0.05, true));
    // Two frames of 0.05 s end after 6 steps, so 10 are enough to reach the restored state.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(sprite->textureRect(), frames[1]->rect());
}

// A picture the game wrote itself is read from the writable folder, under a key of its own,
// and read again from the file once its entry is removed.
TEST_F(TextureCacheTest, WrittenPicturesHaveTheirOwnKeysAndAreReadAgainOnceRemoved) {
    writeAsset("photo.png", encodePng(solidImage(8, 4, {255, 0, 0, 255})));
    TextureCache& cache = context().textures();
    Ref<Texture> asset = cache.add("photo.png");
    // Both calls find the same file here, since writeAsset() writes to the writable folder, and
    // still they must give two textures and two entries.
    Ref<Texture> written = cache.addWritable("photo.png");
    ASSERT_TRUE(asset);
    ASSERT_TRUE(written);
    EXPECT_NE(asset, written);
    EXPECT_EQ(cache.findWritable("photo.png"), written);
    EXPECT_EQ(cache.size(), 2u);

    // The game writes the file again: the cached entry stands until it is removed.
    writeAsset("photo.png", encodePng(solidImage(4, 8, {0, 0, 255, 255})));
    EXPECT_EQ(cache.addWritable("photo.png"), written);
    cache.removeWritable("photo.png");
    EXPECT_EQ(cache.find("photo.png"), asset);  // the asset's entry is another one
    Ref<Texture> again = cache.addWritable("photo.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixelSize(), Size(4, 8));

    // Clears both kinds of entry, the asset's and the written one.
    cache.removeAll();
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, WrittenPicturesOutsideTheFolderOrMissingAreRefusedAndLogged) {
    listen();
    context().log().setStderrEnabled(false);
    // This file really exists and holds a valid picture, so refusing it can only be due to where
    // it lies.
    std::filesystem::path outside = writableDir().parent_path() / "outside-photo.png";
    {
        std::ofstream out(outside, std::ios::binary);
        std::vector<uint8_t> png = encodePng(solidImage(4, 4, {255, 0, 0, 255}));
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    TextureCache& cache = context().textures();
    // One path climbs out of the folder, one is absolute, and one stays inside but names no file.
    for (const std::string& name :
         {std::string("../outside-photo.png"), outside.string(), std::string("none.jpg")}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so that every refusal has to log an error of its own.
        errors_.clear();
        EXPECT_FALSE(cache.addWritable(name));
        EXPECT_FALSE(errors_.empty());
    }
    EXPECT_EQ(cache.size(), 0u);
    // The file lies beside the writable folder and not in it, so the test removes it itself.
    std::filesystem::remove(outside);
}

}  // namespace
}  // namespace engine::test
