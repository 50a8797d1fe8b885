/*
 * Feeds hand-built Value trees to readEmitterConfig and compares the resulting configuration field
 * by field. One test fills in every key with its own number, and the others cover missing keys,
 * values that are replaced with a logged warning, and roots that are refused. Refusal gives an
 * empty result and an error text, whereas a bad value that has a fallback still gives a usable
 * configuration.
 */
#include <gtest/gtest.h>

#include <string>

#include "ParticleTestSupport.h"
#include "engine/base/Value.h"
#include "engine/core/Context.h"
#include "engine/particles/EmitterConfig.h"

namespace engine {
namespace {

// Every key of the format with a value of its own, so a misspelt key shows as a wrong field.
Value everyKey() {
    // The position in this list is the value: maxParticles gets 1, duration 2, and so on up to 33
    // for rotatePerSecondVariance. The numbers expected in ReadsEveryKeyIntoItsField depend on
    // this order, so a key added in the middle shifts all those after it.
    Value v;
    const char* keys[] = {"maxParticles",
                          "duration",
                          "emissionRate",
                          "particleLifespan",
                          "particleLifespanVariance",
                          "sourcePositionx",
                          "sourcePositiony",
                          "sourcePositionVariancex",
                          "sourcePositionVariancey",
                          "angle",
                          "angleVariance",
                          "startParticleSize",
                          "startParticleSizeVariance",
                          "finishParticleSize",
                          "finishParticleSizeVariance",
                          "rotationStart",
                          "rotationStartVariance",
                          "rotationEnd",
                          "rotationEndVariance",
                          "speed",
                          "speedVariance",
                          "gravityx",
                          "gravityy",
                          "radialAcceleration",
                          "radialAccelVariance",
                          "tangentialAcceleration",
                          "tangentialAccelVariance",
                          "maxRadius",
                          "maxRadiusVariance",
                          "minRadius",
                          "minRadiusVariance",
                          "rotatePerSecond",
                          "rotatePerSecondVariance"};
    double n = 1;
    for (const char* k : keys) v[k] = n++;
    const char* colours[] = {"startColor", "finishColor"};
    const char* parts[] = {"Red",         "Green",         "Blue",         "Alpha",
                           "VarianceRed", "VarianceGreen", "VarianceBlue", "VarianceAlpha"};
    // Raised before each use, so startColorRed gets 0.02 and startColorVarianceAlpha 0.09. The
    // finish colour goes on from 0.10, which makes finishColorVarianceBlue 0.16.
    double c = 0.01;
    for (const char* colour : colours) {
        for (const char* part : parts) v[std::string(colour) + part] = (c += 0.01);
    }
    v["blendFuncSource"] = 770;
    v["blendFuncDestination"] = 1;
    v["textureFileName"] = "spark.png";
    v["textureImageData"] = "H4sI";
    v["yCoordFlipped"] = -1;
    v["rotationIsDir"] = true;
    v["emitterType"] = 1.0;
    return v;
}

TEST(EmitterConfigTest, ReadsEveryKeyIntoItsField) {
    Context ctx;
    auto c = readEmitterConfig(everyKey());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 1);
    EXPECT_EQ(c->duration, 2);
    EXPECT_EQ(c->emissionRate, 3);
    EXPECT_EQ(c->lifespan.base, 4);
    EXPECT_EQ(c->lifespan.variance, 5);
    EXPECT_EQ(c->sourcePosition, Vec2(6, 7));
    EXPECT_EQ(c->sourceVariance, Vec2(8, 9));
    EXPECT_EQ(c->angle.base, 10);
    EXPECT_EQ(c->angle.variance, 11);
    EXPECT_EQ(c->startSize.base, 12);
    EXPECT_EQ(c->startSize.variance, 13);
    EXPECT_EQ(c->finishSize.base, 14);
    EXPECT_EQ(c->finishSize.variance, 15);
    // Stays false because the finish size here is 14; only the special value -1, tried in the next
    // test, sets it.
    EXPECT_FALSE(c->finishSizeSameAsStart);
    EXPECT_EQ(c->startSpin.base, 16);
    EXPECT_EQ(c->startSpin.variance, 17);
    EXPECT_EQ(c->finishSpin.base, 18);
    EXPECT_EQ(c->finishSpin.variance, 19);
    EXPECT_EQ(c->gravity.speed.base, 20);
    EXPECT_EQ(c->gravity.speed.variance, 21);
    EXPECT_EQ(c->gravity.acceleration, Vec2(22, 23));
    EXPECT_EQ(c->gravity.radialAcceleration.base, 24);
    EXPECT_EQ(c->gravity.radialAcceleration.variance, 25);
    EXPECT_EQ(c->gravity.tangentialAcceleration.base, 26);
    EXPECT_EQ(c->gravity.tangentialAcceleration.variance, 27);
    // The outer radius of the format is where a radial particle starts and the inner one is where
    // it ends, so maxRadius (28) lands in startRadius and minRadius (30) in finishRadius.
    EXPECT_EQ(c->radial.startRadius.base, 28);
    EXPECT_EQ(c->radial.startRadius.variance, 29);
    EXPECT_EQ(c->radial.finishRadius.base, 30);
    EXPECT_EQ(c->radial.finishRadius.variance, 31);
    EXPECT_EQ(c->radial.degreesPerSecond.base, 32);
    EXPECT_EQ(c->radial.degreesPerSecond.variance, 33);
    // Compared with a tolerance, as the colour values are sums of many 0.01 steps and then
    // narrowed to float.
    EXPECT_FLOAT_EQ(c->startColor.base.r, 0.02f);
    EXPECT_FLOAT_EQ(c->startColor.base.a, 0.05f);
    EXPECT_FLOAT_EQ(c->startColor.variance.r, 0.06f);
    EXPECT_FLOAT_EQ(c->startColor.variance.a, 0.09f);
    EXPECT_FLOAT_EQ(c->finishColor.base.g, 0.11f);
    EXPECT_FLOAT_EQ(c->finishColor.variance.b, 0.16f);
    // SRC_ALPHA is meant for straight alpha; with premultiplied colours it reads as ONE.
    EXPECT_EQ(c->blend, (BlendFunc{1, 1}));
    EXPECT_EQ(c->textureFile, "spark.png");
    EXPECT_EQ(c->textureData, "H4sI");
    // The sign decides: -1 in yCoordFlipped means flipped, while the 1 used in the next test does
    // not.
    EXPECT_TRUE(c->textureDataFlipped);
    EXPECT_TRUE(c->gravity.rotationIsDirection);
    EXPECT_EQ(c->kind, EmitterKind::Radial);
}

// Leaves most keys out to see what they read as. The emission rate is derived, 50 / 2 = 25, and
// the blend function becomes {1, 771}. Counts may be given as reals, and flags as 0 or 1 as well
// as booleans.
TEST(EmitterConfigTest, DefaultsAndTheNumberFormsToolsWrite) {
    Context ctx;
    Value v;
    v["maxParticles"] = 50.0;  // tools often write counts as reals
    v["particleLifespan"] = 2;
    v["finishParticleSize"] = -1.0;
    v["rotationIsDir"] = 1;
    v["yCoordFlipped"] = 1;
    auto c = readEmitterConfig(v);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 50);
    EXPECT_FLOAT_EQ(c->emissionRate, 25) << "maxParticles / particleLifespan";
    EXPECT_EQ(c->blend, (BlendFunc{1, 771}));
    EXPECT_EQ(c->duration, 0) << "no default: a missing number reads 0";
    EXPECT_FALSE(c->isEndless());
    EXPECT_EQ(c->kind, EmitterKind::Gravity);
    EXPECT_TRUE(c->finishSizeSameAsStart);
    EXPECT_TRUE(c->gravity.rotationIsDirection);
    EXPECT_FALSE(c->textureDataFlipped);

    // A duration of -1 means endless, unlike the 0 that a missing key gives.
    v["duration"] = -1;
    v["emissionRate"] = 0;  // present: wins over the default, even at 0
    // Dividing by this lifespan would not give a finite rate, so the 0 expected below can only
    // come from the emissionRate key itself.
    v["particleLifespan"] = 0;
    c = readEmitterConfig(v);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->isEndless());
    EXPECT_EQ(c->emissionRate, 0);
}

// Each blend factor falls back by itself, the source to 1 and the destination to 771, and each
// warning names the key and the value that was given. 772.5 is turned down instead of being
// rounded to a whole number.
TEST(EmitterConfigTest, ValuesGlOrMemoryCannotTakeFallBackWithAWarning) {
    Context ctx;
    test::LogCapture log(ctx);
    Value v;
    v["maxParticles"] = 1;
    v["blendFuncSource"] = 12345;
    v["blendFuncDestination"] = 772.5;
    auto c = readEmitterConfig(v);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->blend, (BlendFunc{1, 771}));
    EXPECT_TRUE(log.has({"data: ", "blendFuncSource", "12345"}));
    EXPECT_TRUE(log.has({"data: ", "blendFuncDestination", "772.5"}));

    v["maxParticles"] = 1e12;  // would exhaust memory in one frame
    c = readEmitterConfig(v);
    ASSERT_TRUE(c);
    // Too large a count is cut to the limit, not refused, so the effect still runs with a smaller
    // pool.
    EXPECT_EQ(c->maxParticles, kMaxPoolSize);
    EXPECT_TRUE(log.has({"data: ", "maxParticles"}));
}

TEST(EmitterConfigTest, RefusesWhatCannotBeAnEmitter) {
    Context ctx;
    test::LogCapture log(ctx);
    struct Case {
        const char* what;
        Value root;
    };
    Value list;
    list.push(Value(1));
    // Builds a root in which only maxParticles can be at fault. A null argument leaves the key out
    // altogether, which is the "no maxParticles" case.
    auto withMax = [](Value max) {
        Value v;
        v["particleLifespan"] = 1;
        if (!max.isNull()) v["maxParticles"] = std::move(max);
        return v;
    };
    const Case cases[] = {
        {"an array", list},
        {"a string", Value("maxParticles")},
        {"nothing", Value()},
        {"no maxParticles", withMax(Value())},
        {"zero", withMax(Value(0))},
        {"negative", withMax(Value(-3.0))},
        {"below one", withMax(Value(0.5))},
        {"text", withMax(Value("10"))},
    };
    // Refusal has to come with a reason, so the error text is checked too. Note that 0.5 is
    // refused, not rounded up to 1, and that the text "10" is not read as a number.
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(readEmitterConfig(k.root, &error)) << k.what;
        EXPECT_FALSE(error.empty()) << k.what;
    }
}

}  // namespace
}  // namespace engine
