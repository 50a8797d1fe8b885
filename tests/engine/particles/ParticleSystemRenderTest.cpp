#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ParticleTestSupport.h"
#include "PictureFixtures.h"
#include "engine/core/AttachSurface.h"
#include "engine/files/Plist.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/HeadlessSurface.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using test::Packing;

constexpr int kTarget = 128;

// A particle file with one particle for ever: 64 wide, opaque white (so it shows its picture
// as it is), centred on the target.
Value oneBigParticle() {
    Value v;
    v["maxParticles"] = 1.0;
    v["duration"] = -1.0;
    v["particleLifespan"] = 100.0;
    v["emissionRate"] = 100.0;
    v["startParticleSize"] = 64.0;
    v["finishParticleSize"] = -1.0;
    for (const char* c : {"startColor", "finishColor"}) {
        for (const char* part : {"Red", "Green", "Blue", "Alpha"}) v[std::string(c) + part] = 1.0;
    }
    v["blendFuncSource"] = 1;
    v["blendFuncDestination"] = 771;
    v["sourcePositionx"] = kTarget / 2.0;
    v["sourcePositiony"] = kTarget / 2.0;
    return v;
}

struct Rgba {
    int r, g, b, a;
};

Rgba at(const Image& frame, int x, int yFromTop) {
    const uint8_t* p = &frame.pixels[static_cast<size_t>((yFromTop * frame.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// Loads each particle file into a headless 128 x 128 window and draws one frame of it.
class ParticleSystemRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Context::Config config;
        config.assetRoot = assets_.path();
        context_ = std::make_unique<Context>(config);
        context_->log().setStderrLevel(LogLevel::Error);
        surface_ = createHeadlessSurface({kTarget, kTarget});
        ASSERT_TRUE(surface_) << "no headless GL surface";
        attachSurface(*context_, *surface_);
        context_->renderer()->setDeterministic(true);
    }
    void TearDown() override {
        context_.reset();
        surface_.reset();
    }

    Image frameOf(const std::string& particleFile) {
        Ref<ParticleSystem> system =
            ParticleSystem::create(test::particleServicesOf(*context_), particleFile);
        EXPECT_TRUE(system) << particleFile;
        Ref<Scene> scene = Scene::create();
        if (system) scene->addChild(system);
        context_->director().runWithScene(scene);
        context_->director().step(1.0 / 60);
        return surface_->readPixels();
    }

    test::ScratchDir assets_;
    std::unique_ptr<Context> context_;
    std::unique_ptr<RenderSurface> surface_;
};

// The particle covers 32..95 both ways and shows the fixture picture upright: blue only in
// its top-left quarter, red growing rightwards, green growing downwards.
void expectPictureShown(const Image& frame, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(frame.width, kTarget);
    const int top = 40, bottom = 88;
    Rgba topLeft = at(frame, 40, top), topRight = at(frame, 88, top);
    Rgba bottomLeft = at(frame, 40, bottom), bottomRight = at(frame, 88, bottom);
    for (Rgba p : {topLeft, topRight, bottomLeft, bottomRight}) EXPECT_EQ(p.a, 255) << "visible";
    EXPECT_GT(topLeft.b, 200);
    EXPECT_LT(topRight.b, 50);
    EXPECT_LT(bottomLeft.b, 50);
    EXPECT_GT(topRight.r, topLeft.r + 100);
    EXPECT_GT(bottomLeft.g, topLeft.g + 100);
    EXPECT_GT(bottomRight.r + bottomRight.g, 350);
    // Outside the particle: the cleared window.
    for (auto [x, y] : {std::pair{20, 64}, {108, 64}, {64, 20}, {64, 108}}) {
        Rgba p = at(frame, x, y);
        EXPECT_EQ(p.r + p.g + p.b, 0) << "at " << x << "," << y;
    }
}

TEST_F(ParticleSystemRenderTest, EmbeddedPicturesShowOnTheParticles) {
    const Image picture = test::gradientPicture(16, 16);
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        Packing packing;
        bool flipped;
    };
    const Case cases[] = {
        {"png-gzip.plist", encodePng(picture), Packing::Gzip, false},
        {"png-zlib.plist", encodePng(picture), Packing::Zlib, false},
        {"tiff-zlib.plist", test::tiffFile(picture), Packing::Zlib, false},
        {"png-upside-down.plist", encodePng(test::upsideDown(picture)), Packing::Gzip, true},
    };
    for (const Case& k : cases) {
        Value file = oneBigParticle();
        file["textureFileName"] = "not-used.png";  // the embedded picture wins
        file["textureImageData"] = test::embedded(k.bytes, k.packing);
        file["yCoordFlipped"] = k.flipped ? -1 : 1;
        assets_.write(k.file, writePlist(file));
        // Every one shows upright: the one stored upside down is turned on loading.
        expectPictureShown(frameOf(k.file), k.file);
    }
}

TEST_F(ParticleSystemRenderTest, APictureBesideTheFileShowsOnTheParticles) {
    assets_.write("fx/pictures/spark.png", encodePng(test::gradientPicture(16, 16)));
    Value file = oneBigParticle();
    file["textureFileName"] = "pictures/spark.png";  // relative to the particle file's folder
    assets_.write("fx/spark.plist", writePlist(file));
    expectPictureShown(frameOf("fx/spark.plist"), "external picture");
}

}  // namespace
}  // namespace engine
