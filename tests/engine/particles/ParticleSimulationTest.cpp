/*
 * Steps ParticleSimulation with fixed time steps and seeded random numbers, then compares its
 * particles with values worked out by hand. The tests cover how many particles are born and when
 * they die, how size, colour and spin change with age, and the paths of the gravity and radial
 * kinds. A step takes the elapsed time, the current source position and the random generator; a
 * particle remembers the source it was born from, so later source positions affect only later
 * births. Many tests limit the pool to one particle and use a high rate, so that it is born in the
 * very first step and can be followed at index 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {
namespace {

using test::plainEmitter;

// Positive when b points counter-clockwise from a, negative when it points clockwise.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

TEST(ParticleSimulationTest, EmissionCarriesFractionsOverToLaterSteps) {
    EmitterConfig c = plainEmitter();
    c.emissionRate = 10;
    ParticleSimulation sim(c);
    Random random(1);
    const float dt = 1.0f / 64;  // 10/64 of a particle a step, exact in binary
    for (int n = 1; n <= 64; ++n) {
        sim.step(dt, {}, random);
        // The integer division gives the whole particles owed so far: 60 / 64 = 0 after step 6 and
        // 70 / 64 = 1 after step 7. Dropping the fraction at each step would never give birth to
        // any.
        ASSERT_EQ(sim.particleCount(), static_cast<size_t>(n * 10 / 64)) << "after step " << n;
    }
}

TEST(ParticleSimulationTest, PoolLimitsTheLivingAndBirthsResumeWhenRoomFrees) {
    EmitterConfig c = plainEmitter();
    c.maxParticles = 5;
    // About 16 births are owed per step against a pool of 5, so the limit is reached at once. The
    // 120 steps last two seconds, four lifespans, so the pool has to be refilled several times.
    c.emissionRate = 1000;
    c.lifespan = {0.5f, 0};
    ParticleSimulation sim(c);
    Random random(1);
    size_t most = 0;
    for (int n = 0; n < 120; ++n) {
        sim.step(1.0f / 60, {}, random);
        most = std::max(most, sim.particleCount());
    }
    EXPECT_EQ(most, 5u);
    EXPECT_EQ(sim.particleCount(), 5u) << "the dead are replaced";
}

TEST(ParticleSimulationTest, DurationBoundsBirthsToTheTimeInsideIt) {
    EmitterConfig c = plainEmitter();
    c.duration = 0.3f;
    c.emissionRate = 10;
    ParticleSimulation sim(c);
    Random random(1);
    sim.step(0.25f, {}, random);  // 2.5 owed
    EXPECT_EQ(sim.particleCount(), 2u);
    EXPECT_TRUE(sim.isEmitting());
    // That adds 0.05 * 10 = 0.5 to the 0.5 left over from the first step, which makes exactly one
    // more particle. Counting the whole step would have added three.
    sim.step(0.25f, {}, random);  // only 0.05 s of this step is inside the duration
    EXPECT_EQ(sim.particleCount(), 3u);
    EXPECT_FALSE(sim.isEmitting());
    for (int n = 0; n < 10; ++n) sim.step(0.25f, {}, random);
    EXPECT_EQ(sim.particleCount(), 3u);
    // Finished needs both: no more births and no particle left. The emitter has stopped, but its
    // three particles are still alive.
    EXPECT_FALSE(sim.isFinished()) << "particles still live";
}

TEST(ParticleSimulationTest, DrawnLifespansNeverGoBelowZero) {
    EmitterConfig c = plainEmitter();
    c.emissionRate = 600;
    // Draws run from -1.9 to 2.1. Those below zero must become a life of 0, so that such a
    // particle dies at once and progress never divides by a negative life.
    c.lifespan = {0.1f, 2.0f};  // most draws would be negative
    ParticleSimulation sim(c);
    Random random(3);
    size_t seen = 0;
    for (int n = 0; n < 30; ++n) {
        sim.step(1.0f / 60, {}, random);
        for (const Particle& p : sim.particles()) {
            ASSERT_GE(p.life, 0.0f);
            ASSERT_LT(p.age, p.life) << "only the living are kept";
            ASSERT_GE(p.progress(), 0.0f);
            ASSERT_LT(p.progress(), 1.0f);
        }
        seen += sim.particleCount();
    }
    EXPECT_GT(seen, 0u) << "the draws above zero live";

    c.lifespan = {-1, 0};
    // This owes over 16 billion births in a single step. As none of them fills a place in the
    // pool, a loop bounded only by the pool size would run through them all, so the step needs
    // another bound.
    c.emissionRate = 1e12f;  // every birth dies at once: the pool never fills
    ParticleSimulation stillborn(c);
    for (int n = 0; n < 10; ++n) stillborn.step(1.0f / 60, {}, random);
    EXPECT_EQ(stillborn.particleCount(), 0u);
}

TEST(ParticleSimulationTest, SizeColourAndSpinMoveLinearlyOverTheLife) {
    EmitterConfig c = plainEmitter();
    c.maxParticles = 1;
    // The first step owes 25 births but has room for one. That particle is aged by the whole step
    // in which it is born, which is why its age is already 0.25 at the first check.
    c.emissionRate = 100;
    c.lifespan = {1, 0};
    c.startSize = {10, 0};
    c.finishSize = {30, 0};
    c.startColor.base = {1, 0, 0.5f, 1};
    c.finishColor.base = {0, 1, 0.5f, 0};
    c.startSpin = {0, 0};
    c.finishSpin = {-90, 0};
    ParticleSimulation sim(c);
    Random random(1);
    for (float age : {0.25f, 0.5f, 0.75f}) {
        sim.step(0.25f, {}, random);
        ASSERT_EQ(sim.particleCount(), 1u);
        const Particle& p = sim.particles()[0];
        EXPECT_FLOAT_EQ(p.age, age);
        // At age 0.25 the size is 10 + 20 * 0.25 = 15, red is 0.75 and the rotation is -22.5
        // degrees.
        EXPECT_FLOAT_EQ(p.size, 10 + 20 * age);
        EXPECT_FLOAT_EQ(p.color.r, 1 - age);
        EXPECT_FLOAT_EQ(p.color.g, age);
        EXPECT_FLOAT_EQ(p.color.b, 0.5f);
        EXPECT_FLOAT_EQ(p.color.a, 1 - age);
        EXPECT_FLOAT_EQ(p.rotation, -90 * age);
    }
    // Reaching an age equal to its life kills a particle. Its place is free within the same step,
    // so the new one is born and aged by 0.25 before the step ends.
    sim.step(0.25f, {}, random);
    EXPECT_EQ(sim.particleCount(), 1u) << "the first died at age 1 and a new one was born";
    EXPECT_FLOAT_EQ(sim.particles()[0].age, 0.25f);
}

TEST(ParticleSimulationTest, VariancesSpreadDrawsAndColoursStayInRange) {
    EmitterConfig c = plainEmitter();
    // Owes 600 births in 0.1 s, enough to fill the pool of 500 in one step and give plenty of
    // draws to measure.
    c.emissionRate = 6000;
    c.maxParticles = 500;
    c.startSize = {20, 5};
    c.startColor = {{0.5f, 0.9f, 0.1f, 1}, {0.2f, 0.5f, 0.5f, 0}};
    c.sourceVariance = {30, 4};
    ParticleSimulation sim(c);
    Random random(9);
    sim.step(0.1f, {100, 200}, random);
    ASSERT_EQ(sim.particleCount(), 500u);
    float minSize = 1e9f, maxSize = 0, minR = 1, maxR = 0, maxG = 0, minB = 1;
    for (const Particle& p : sim.particles()) {
        minSize = std::min(minSize, p.startSize), maxSize = std::max(maxSize, p.startSize);
        minR = std::min(minR, p.startColor.r), maxR = std::max(maxR, p.startColor.r);
        maxG = std::max(maxG, p.startColor.g), minB = std::min(minB, p.startColor.b);
        // The variance reaches to both sides of the source: x from 70 to 130 and y from 196 to
        // 204. This holds only as long as the particles have not flown off from their birth
        // points.
        EXPECT_LE(std::abs(p.position().x - 100), 30);
        EXPECT_LE(std::abs(p.position().y - 200), 4);
    }
    EXPECT_GE(minSize, 15);
    EXPECT_LE(maxSize, 25);
    EXPECT_LT(minSize, 16) << "draws cover the whole ± range";
    EXPECT_GT(maxSize, 24) << "draws cover the whole ± range";
    EXPECT_GE(minR, 0.3f);
    EXPECT_LE(maxR, 0.7f);
    // Green is drawn between 0.4 and 1.4 and blue between -0.4 and 0.6. With 500 draws some pass
    // the limits, so the extremes must be exactly 1 and 0.
    EXPECT_FLOAT_EQ(maxG, 1.0f) << "0.9 ± 0.5 is clamped to 1";
    EXPECT_FLOAT_EQ(minB, 0.0f) << "0.1 ± 0.5 is clamped to 0";
}

TEST(ParticleSimulationTest, GravityParticlesFlyBallistically) {
    EmitterConfig c = plainEmitter();
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.angle = {90, 0};  // straight up
    c.gravity.speed = {100, 0};
    c.gravity.acceleration = {20, -100};
    ParticleSimulation sim(c);
    Random random(1);
    // Small steps keep the error of adding up the motion within the tolerances below. The upward
    // speed of 100 is used up by a pull of 100 after one second, so the vertical velocity ends
    // near 0, at the top of the arc.
    const float dt = 1.0f / 240;
    for (int n = 0; n < 240; ++n) sim.step(dt, {5, 5}, random);
    const Particle& p = sim.particles()[0];
    // One second of flight: x = a t² / 2, y = v t + g t² / 2, within the step's error.
    EXPECT_NEAR(p.position().x, 5 + 10, 0.2);
    EXPECT_NEAR(p.position().y, 5 + 100 - 50, 0.5);
    EXPECT_NEAR(p.velocity.y, 0, 1e-3);
}

TEST(ParticleSimulationTest, RadialAndTangentialAccelerationsActFromTheBirthSource) {
    struct Case {
        float radial, tangential;
        bool outwards, counterClockwise;
    };
    // Only the flag that belongs to the nonzero acceleration is checked; the other one in each row
    // is not looked at.
    const Case cases[] = {
        {200, 0, true, false},
        {-200, 0, false, false},
        {0, 200, false, true},
        {0, -200, false, false},
    };
    for (const Case& k : cases) {
        EmitterConfig c = plainEmitter();
        c.maxParticles = 1;
        c.emissionRate = 1000;
        c.sourceVariance = {20, 20};  // born away from the source, so there is a direction
        c.gravity.radialAcceleration = {k.radial, 0};
        c.gravity.tangentialAcceleration = {k.tangential, 0};
        ParticleSimulation sim(c);
        Random random(5);
        sim.step(1.0f / 120, {50, 50}, random);
        // A copy, not a reference, since the next steps change the particle. The movement is
        // measured against this direction from the birth source.
        const Vec2 first = sim.particles()[0].offset;
        // If the accelerations were taken from the current source, the far-off point would turn
        // them and the signs checked below could change.
        for (int n = 0; n < 12; ++n) sim.step(1.0f / 120, {-300, 80}, random);  // source moves away
        const Particle& p = sim.particles()[0];
        EXPECT_EQ(p.origin, Vec2(50, 50)) << "its path is about where it was born";
        const Vec2 moved = p.offset - first;
        SCOPED_TRACE(testing::Message() << "radial " << k.radial << " tangential " << k.tangential);
        EXPECT_GT(moved.length(), 0.5f);
        if (k.radial != 0) {
            // A positive dot product means that the particle moved further out along its own
            // direction, a negative one that it was pulled back in.
            EXPECT_EQ(moved.dot(first) > 0, k.outwards);
        } else {
            EXPECT_EQ(cross(first, moved) > 0, k.counterClockwise);
        }
    }
}

TEST(ParticleSimulationTest, RotationFollowsTheDirectionOfMotionWhenAsked) {
    EmitterConfig c = plainEmitter();
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.angle = {45, 0};
    // This spin must have no effect: the angles expected below come from the velocity alone.
    c.startSpin = c.finishSpin = {300, 0};
    c.gravity.speed = {100, 0};
    c.gravity.acceleration = {0, -100};
    c.gravity.rotationIsDirection = true;
    ParticleSimulation sim(c);
    Random random(1);
    sim.step(1.0f / 1000, {}, random);
    EXPECT_NEAR(sim.particles()[0].rotation, 45, 0.1);
    for (int n = 0; n < 30; ++n) sim.step(1.0f / 30, {}, random);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.rotation, radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x)), 1e-3);
    // The velocity starts at about (70.7, 70.7) and loses 100 upwards in a second, leaving about
    // (70.7, -29.4), which is an angle near -22.6 degrees.
    EXPECT_LT(p.rotation, -20) << "after a second the fall has turned it downwards";
}

TEST(ParticleSimulationTest, RadialParticlesCircleAndCloseInLinearly) {
    EmitterConfig c = plainEmitter();
    c.kind = EmitterKind::Radial;
    c.maxParticles = 1;
    c.emissionRate = 1000;
    c.lifespan = {2, 0};
    c.angle = {30, 0};
    c.radial.startRadius = {100, 0};
    c.radial.finishRadius = {20, 0};
    c.radial.degreesPerSecond = {90, 0};
    ParticleSimulation sim(c);
    Random random(1);
    const Vec2 source{200, 300};
    // Stops at age 1.75, since an eighth step would reach the lifespan of 2 and put a new particle
    // at index 0.
    for (int n = 1; n <= 7; ++n) {
        sim.step(0.25f, n < 3 ? source : Vec2{0, 0}, random);  // the source leaves after two steps
        const Particle& p = sim.particles()[0];
        float age = 0.25f * n;
        float angle = degreesToRadians(30 + 90 * age);
        // The radius shrinks by 40 a second: at age 1 it is 60, and the angle is 30 + 90 = 120
        // degrees. Both are still measured about the first source after it has moved to the
        // origin.
        float radius = 100 - 80 * age / 2;
        EXPECT_NEAR(p.position().x, source.x + std::cos(angle) * radius, 1e-3) << "age " << age;
        EXPECT_NEAR(p.position().y, source.y + std::sin(angle) * radius, 1e-3) << "age " << age;
    }
}

TEST(ParticleSimulationTest, ParticlesBornBeforeTheSourceMovedKeepTheirPaths) {
    EmitterConfig c = plainEmitter();
    // Four a second with steps of 0.25 s gives exactly one birth per step, one from each source
    // position. The older particle comes first in the list.
    c.emissionRate = 4;
    c.angle = {0, 0};
    c.gravity.speed = {10, 0};
    ParticleSimulation sim(c);
    Random random(1);
    sim.step(0.25f, {0, 0}, random);
    sim.step(0.25f, {100, 50}, random);
    ASSERT_EQ(sim.particleCount(), 2u);
    const std::vector<Particle>& ps = sim.particles();
    EXPECT_NEAR(ps[0].position().x, 5, 1e-4) << "10 per second for half a second, from 0";
    EXPECT_NEAR(ps[0].position().y, 0, 1e-4);
    // Born at 100 and moved for the full step of its birth: 100 + 10 * 0.25 = 102.5.
    EXPECT_NEAR(ps[1].position().x, 102.5, 1e-4);
    EXPECT_NEAR(ps[1].position().y, 50, 1e-4);
}

TEST(ParticleSimulationTest, ResetDropsParticlesAndRestartsTheDuration) {
    EmitterConfig c = plainEmitter();
    c.duration = 0.5f;
    c.emissionRate = 10;
    c.lifespan = {0.25f, 0};
    ParticleSimulation sim(c);
    Random random(1);
    // One second in all: births end at 0.5 s and the last particles die 0.25 s later, so the run
    // is over.
    for (int n = 0; n < 8; ++n) sim.step(0.125f, {}, random);
    EXPECT_TRUE(sim.isFinished());
    sim.reset();
    EXPECT_TRUE(sim.isEmitting());
    EXPECT_FALSE(sim.isFinished());
    sim.step(0.125f, {}, random);
    // The duration counts from zero again, so this step owes 1.25 births and makes one.
    EXPECT_EQ(sim.particleCount(), 1u);
    // Ends the births before the duration is up. Living particles are not removed but age out
    // during the steps that follow.
    sim.stopEmitting();
    for (int n = 0; n < 8; ++n) sim.step(0.125f, {}, random);
    EXPECT_EQ(sim.particleCount(), 0u);
    EXPECT_FALSE(sim.isEmitting());
}

TEST(ParticleSimulationTest, SameSeedSameRunOtherSeedOtherRun) {
    EmitterConfig c = plainEmitter();
    c.emissionRate = 50;
    c.lifespan = {1, 0.5f};
    c.angle = {90, 180};
    c.gravity.speed = {50, 20};
    c.startSize = {10, 5};
    c.startColor = {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0}};
    // Each run has its own simulation and generator, so the seed is the only thing that differs.
    // The lives range from 0.5 to 1.5 s over 1.5 s of steps, which puts both births and deaths
    // into the comparison.
    auto run = [&](uint32_t seed) {
        ParticleSimulation sim(c);
        Random random(seed);
        for (int n = 0; n < 90; ++n) sim.step(1.0f / 60, {n * 1.0f, 0}, random);
        std::vector<float> state;
        for (const Particle& p : sim.particles()) {
            for (float f : {p.position().x, p.position().y, p.size, p.color.r, p.life})
                state.push_back(f);
        }
        return state;
    };
    std::vector<float> a = run(42);
    EXPECT_FALSE(a.empty());
    // The floats are compared exactly, with no tolerance, so even a change in the order of the
    // random draws or of the particles can show up here as a difference.
    EXPECT_EQ(a, run(42));
    EXPECT_NE(a, run(43));
}

}  // namespace
}  // namespace engine
