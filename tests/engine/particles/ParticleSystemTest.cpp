/*
 * Checks emitters as part of a running scene: when they leave the tree, what they draw, how their
 * random source makes a run repeat, and how loading a particle file succeeds or fails. Most tests
 * put an emitter under runningParent() and step the director, which is what moves time on for it.
 * Drawing is checked by visiting the scene with a recording renderer and reading the vertices
 * back. Counts and positions are exact because the steps are fixed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ParticleTestSupport.h"
#include "engine/base/Random.h"
#include "engine/core/Context.h"
#include "engine/files/Plist.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

using test::plainEmitter;
using test::RecordingRenderer;
using test::ScratchDir;

// A running scene holding `parent`, for emitters that must update.
Ref<Node> runningParent(Context& ctx) {
    // The local scene reference ends with this function; the director keeps the scene running, so
    // the context must outlive the returned node's use.
    auto scene = Scene::create();
    auto parent = Node::create();
    scene->addChild(parent);
    ctx.director().runWithScene(scene);
    return parent;
}

TEST(ParticleSystemTest, FiniteEmitterLeavesItsParentOnceItsLastParticleDied) {
    Context ctx;
    Ref<Node> parent = runningParent(ctx);
    EmitterConfig c = plainEmitter();
    c.duration = 0.5f;
    c.emissionRate = 8;
    c.lifespan = {0.25f, 0};
    auto system = ParticleSystem::createWithConfig(c, nullptr, ctx.random());
    parent->addChild(system);

    // A sixteenth is exact in binary, so eight steps add up to exactly the 0.5 s duration with no
    // rounding error.
    const double dt = 1.0 / 16;
    for (int n = 0; n < 8; ++n) ctx.director().step(dt);
    EXPECT_FALSE(system->isActive()) << "the duration has run out";
    EXPECT_GT(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), parent.get()) << "particles still live";
    // Four more steps are 0.25 s, a whole particle life, so even a particle born at the very end
    // of the duration has died by now. Only then may the emitter leave its parent.
    for (int n = 0; n < 4; ++n) ctx.director().step(dt);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(system->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(system->referenceCount(), 1) << "only the test holds it now";
}

TEST(ParticleSystemTest, EndlessOrStoppedEmittersStayInTheTree) {
    Context ctx;
    Ref<Node> parent = runningParent(ctx);
    EmitterConfig c = plainEmitter();
    c.emissionRate = 8;
    c.lifespan = {0.25f, 0};
    auto endless = ParticleSystem::createWithConfig(c, nullptr, ctx.random());
    c.duration = 10;
    auto stopped = ParticleSystem::createWithConfig(c, nullptr, ctx.random());
    parent->addChild(endless);
    parent->addChild(stopped);
    // 30 steps are 1.875 s, and with the second loop 3.75 s, well inside the 10 s duration. The
    // second emitter therefore ends because it was stopped, not because its time ran out.
    for (int n = 0; n < 30; ++n) ctx.director().step(1.0 / 16);
    EXPECT_GT(endless->particleCount(), 0u);
    stopped->stopEmitting();
    for (int n = 0; n < 30; ++n) ctx.director().step(1.0 / 16);
    EXPECT_EQ(stopped->particleCount(), 0u);
    EXPECT_FALSE(stopped->isActive());
    EXPECT_EQ(parent->childCount(), 2u)
        << "stopping is the game's choice, not the end of the duration";
    // Makes the stopped emitter start again: 1/8 s at 8 particles a second gives exactly one.
    stopped->reset();
    ctx.director().step(1.0 / 8);
    EXPECT_EQ(stopped->particleCount(), 1u);
}

TEST(ParticleSystemTest, DrawsOneBatchInTheParentsSpaceWithTheFilesBlend) {
    Context ctx;
    Ref<Node> parent = runningParent(ctx);
    parent->setPosition(100, 50);
    parent->setScale(2);
    EmitterConfig c = plainEmitter();
    // One particle for each step of 0.25 s. Angle 0 and speed 10 carry it 2.5 units to the right
    // per step, the step of its birth included.
    c.emissionRate = 4;
    c.angle = {0, 0};
    c.gravity.speed = {10, 0};
    c.startColor.base = c.finishColor.base = {1, 0.5f, 0, 1};
    c.blend = {0x0302, 1};
    auto system = ParticleSystem::createWithConfig(c, nullptr, ctx.random());
    system->setRotation(45);  // the emitter's own rotation does not apply to its particles
    system->setScale(3);      // its scale does: sizes and paths triple
    system->setOpacity(128);
    parent->addChild(system);

    system->setPosition(0, 0);
    ctx.director().step(0.25);
    // Moving the emitter between the steps shows that a particle stays with the source position it
    // was born at: the first must not follow to (20, 10).
    system->setPosition(20, 10);
    ctx.director().step(0.25);
    ASSERT_EQ(system->particleCount(), 2u);

    RecordingRenderer renderer;
    ctx.director().runningScene()->visit(renderer, {});
    // Both particles must share a single draw call, with four vertices for each.
    ASSERT_EQ(renderer.calls.size(), 1u);
    const test::DrawCall& call = renderer.calls[0];
    EXPECT_EQ(call.texture, nullptr);
    EXPECT_EQ(call.blend, (BlendFunc{0x0302, 1}));
    ASSERT_EQ(call.vertices.size(), 8u);
    // Particle centres in the parent's space: 5 units (tripled: 15) from the old source, 2.5
    // units (7.5) from the new one; the parent doubles and moves them; each is 10 wide,
    // tripled and doubled: 60 pixels.
    const Vec2 centres[] = {{130, 50}, {155, 70}};
    for (int q = 0; q < 2; ++q) {
        const Vertex* v = &call.vertices[q * 4];
        // Vertices 0 and 3 are opposite corners, so their mean is the centre; vertex 1 differs
        // from 0 in x and vertex 2 in y.
        EXPECT_NEAR((v[0].x + v[3].x) / 2, centres[q].x, 1e-3) << "quad " << q;
        EXPECT_NEAR((v[0].y + v[3].y) / 2, centres[q].y, 1e-3) << "quad " << q;
        EXPECT_NEAR(v[1].x - v[0].x, 60, 1e-3) << "upright, unaffected by the emitter's rotation";
        EXPECT_NEAR(v[2].y - v[0].y, 60, 1e-3);
        EXPECT_EQ(v[0].a, 128);
        EXPECT_EQ(v[0].r, 128) << "premultiplied by the node's opacity";
        // Half green at opacity 128 of 255 gives 64, while full red gives 128.
        EXPECT_EQ(v[0].g, 64);
    }

    system->setVisible(false);
    renderer.calls.clear();
    ctx.director().runningScene()->visit(renderer, {});
    EXPECT_TRUE(renderer.calls.empty());
}

// An emitter draws from the source it was made with and from no other: from its own source
// it moves exactly as it does from a context seeded alike, and leaves the context's untouched.
TEST(ParticleSystemTest, TheSeedOfItsRandomSourceMakesARunRepeat) {
    enum class Source { Context, Own };
    auto run = [](uint32_t seed, Source source) {
        Context::Config config;
        // With its own source the context gets a different seed, so a run equal to the first can
        // only have followed the emitter's source.
        config.seed = source == Source::Context ? seed : seed + 1000;
        Context ctx(config);
        Random own(seed);
        Ref<Node> parent = runningParent(ctx);
        EmitterConfig c = plainEmitter();
        c.emissionRate = 30;
        c.lifespan = {1, 0.5f};
        c.angle = {90, 180};
        c.gravity.speed = {40, 20};
        c.startSize = {8, 4};
        c.startColor = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}};
        c.sourceVariance = {5, 5};
        auto system = ParticleSystem::createWithConfig(
            c, nullptr, source == Source::Context ? ctx.random() : own);
        parent->addChild(system);
        // One second of steps with the source moving 2 units each time, so that the birth time of
        // a particle also shows in its position.
        for (int n = 0; n < 60; ++n) {
            system->setPosition(n * 2.0f, 0);
            ctx.director().step(1.0 / 60);
        }
        RecordingRenderer renderer;
        ctx.director().runningScene()->visit(renderer, {});
        std::vector<float> seen;
        // at(0) throws if nothing was drawn, so two empty runs cannot pass as equal.
        for (const Vertex& v : renderer.calls.at(0).vertices) {
            seen.insert(seen.end(), {v.x, v.y, float(v.r), float(v.a)});
        }
        if (source == Source::Own) {
            // If the context's source is untouched, its next number is the first one that a fresh
            // source with the same seed gives.
            EXPECT_EQ(ctx.random().next(), Random(config.seed).next())
                << "the context's source was drawn from";
        }
        return seen;
    };
    std::vector<float> first = run(7, Source::Context);
    EXPECT_EQ(first, run(7, Source::Context));
    // Shows that the seed matters at all; without it the equalities would also hold for an emitter
    // that ignores its random source.
    EXPECT_NE(first, run(8, Source::Context));
    EXPECT_EQ(first, run(7, Source::Own));
}

// A valid file with no picture and no emission rate; the malformed cases each start from it and
// spoil one thing.
Value minimalFile() {
    Value v;
    v["maxParticles"] = 10.0;
    v["particleLifespan"] = 1.0;
    v["duration"] = -1.0;
    v["sourcePositionx"] = 12.0;
    v["sourcePositiony"] = 34.0;
    return v;
}

TEST(ParticleSystemTest, LoadsAFileAndStartsAtItsSourcePosition) {
    ScratchDir assets;
    assets.write("fx/flat.plist", writePlist(minimalFile()));
    Context::Config config;
    config.assetRoot = assets.path();
    Context ctx(config);
    auto system = ParticleSystem::create(test::particleServicesOf(ctx), "fx/flat.plist");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->position(), Vec2(12, 34));
    EXPECT_EQ(system->config().maxParticles, 10);
    // The file names no rate: 10 particles living 1 s each need 10 / 1 = 10 a second to keep the
    // count full.
    EXPECT_FLOAT_EQ(system->config().emissionRate, 10);
    EXPECT_EQ(system->texture(), nullptr) << "a file without a picture draws flat squares";
}

TEST(ParticleSystemTest, MalformedFilesGiveNoEmitterAndALoggedReason) {
    ScratchDir assets;
    Value list;
    // The entry itself is valid, so only the list at the root can be the reason for refusal.
    list.push(minimalFile());
    Value noCount = minimalFile();
    noCount["maxParticles"] = 0;
    Value badData = minimalFile();
    badData["textureImageData"] = "*** not base64 ***";
    Value noPicture = minimalFile();
    noPicture["textureFileName"] = "nowhere.png";
    struct Case {
        const char* file;
        std::string text;  // empty: the file is not there
        const char* reason;
    };
    // Each reason is a piece of text that must appear in the log, specific enough to tell one
    // failure from another.
    const Case cases[] = {
        {"missing.plist", "", "cannot be read"},
        {"broken.plist", "<plist><dict><key>maxParticles</key></dict></plist>", "broken.plist:"},
        {"list.plist", writePlist(list), "not a dictionary"},
        {"zero.plist", writePlist(noCount), "maxParticles"},
        {"baddata.plist", writePlist(badData), "textureImageData"},
        {"nopicture.plist", writePlist(noPicture), "nowhere.png"},
    };
    for (const Case& k : cases) {
        // A case with empty text gets no file, which is how the missing one comes about.
        if (!k.text.empty()) assets.write(std::string("fx/") + k.file, k.text);
    }
    Context::Config config;
    config.assetRoot = assets.path();
    Context ctx(config);
    // Has to exist before the first load, or the messages would go by unrecorded.
    test::LogCapture log(ctx);
    for (const Case& k : cases) {
        std::string path = std::string("fx/") + k.file;
        EXPECT_FALSE(ParticleSystem::create(test::particleServicesOf(ctx), path)) << k.file;
        // The message must name the full path as well as the reason, so an entry left by an
        // earlier case cannot satisfy a later one.
        EXPECT_TRUE(log.has({"particles: ", path, k.reason}))
            << k.file << " logged no reason with '" << k.reason << "'";
    }
}

}  // namespace
}  // namespace engine
