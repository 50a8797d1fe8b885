#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace engine {
namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

Color4F lerp(const Color4F& a, const Color4F& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

Vec2 polar(float radians, float length) {
    return {std::cos(radians) * length, std::sin(radians) * length};
}

float directionDegrees(Vec2 v) {
    return radiansToDegrees(std::atan2(v.y, v.x));
}

}  // namespace

ParticleSimulation::ParticleSimulation(EmitterConfig config) : config_(std::move(config)) {}

void ParticleSimulation::setDuration(float seconds) {
    config_.duration = seconds;
    if (ranOut_ && (config_.isEndless() || elapsed_ < config_.duration)) {
        ranOut_ = false;
        emitting_ = true;
    }
}

void ParticleSimulation::reset() {
    particles_.clear();
    carry_ = 0;
    elapsed_ = 0;
    emitting_ = true;
    ranOut_ = false;
}

void ParticleSimulation::step(float dt, Vec2 source, Random& random) {
    // The dead leave first, so their room is free for this step's births and a full pool
    // that dies at once is refilled without an empty frame. Compacting in place keeps birth
    // order, so older particles stay behind younger ones when drawn.
    size_t kept = 0;
    for (Particle& p : particles_) {
        if (advance(p, dt)) particles_[kept++] = p;
    }
    particles_.resize(kept);
    emit(dt, source, random);
}

void ParticleSimulation::emit(float dt, Vec2 source, Random& random) {
    if (!emitting_) return;
    // Only the part of this step that falls inside the duration emits.
    double span = dt;
    if (!config_.isEndless())
        span = std::clamp(config_.duration - elapsed_, 0.0, static_cast<double>(dt));
    elapsed_ += dt;
    const size_t pool = static_cast<size_t>(config_.maxParticles);
    // While the pool is full nothing is owed, so freed room does not cause a burst.
    if (particles_.size() < pool) carry_ += config_.emissionRate * span;
    // At most a pool's worth of births a step: particles that die at birth never fill the
    // pool, and a huge rate must not turn into a huge loop.
    for (size_t born = 0; born < pool && particles_.size() < pool && carry_ >= 1; ++born) {
        carry_ -= 1;
        // Births count as happening at the start of the step, so they live through it too.
        Particle p = spawn(source, random);
        if (advance(p, dt)) particles_.push_back(p);
    }
    if (!config_.isEndless() && elapsed_ >= config_.duration) {
        emitting_ = false;
        ranOut_ = true;
    }
}

Particle ParticleSimulation::spawn(Vec2 source, Random& random) const {
    const EmitterConfig& c = config_;
    Particle p;
    // One statement per draw: the order of the draws is what makes a run repeat.
    float jitterX = c.sourceVariance.x * random.signedUnit();
    float jitterY = c.sourceVariance.y * random.signedUnit();
    p.origin = source;
    p.scale = lengthScale_;
    p.offset = {jitterX, jitterY};
    p.life = std::max(0.0f, c.lifespan.draw(random));
    p.startSize = std::max(0.0f, c.startSize.draw(random));
    float finish = std::max(0.0f, c.finishSize.draw(random));
    p.finishSize = c.finishSizeSameAsStart ? p.startSize : finish;
    p.startSpin = c.startSpin.draw(random);
    p.finishSpin = c.finishSpin.draw(random);
    p.startColor = c.startColor.draw(random);
    p.finishColor = c.finishColor.draw(random);
    p.size = p.startSize;
    p.rotation = p.startSpin;
    p.color = p.startColor;
    spawnMotion(p, random);
    return p;
}

void ParticleSimulation::spawnMotion(Particle& p, Random& random) const {
    const EmitterConfig& c = config_;
    float angle = degreesToRadians(c.angle.draw(random));
    if (c.kind == EmitterKind::Gravity) {
        p.velocity = polar(angle, c.gravity.speed.draw(random));
        p.radialAcceleration = c.gravity.radialAcceleration.draw(random);
        p.tangentialAcceleration = c.gravity.tangentialAcceleration.draw(random);
        if (c.gravity.rotationIsDirection && p.velocity != Vec2{})
            p.rotation = directionDegrees(p.velocity);
        return;
    }
    // A radial particle circles the point it was born around: the source, moved by the
    // source variance.
    p.origin += p.offset;
    p.startAngle = angle;
    p.startRadius = c.radial.startRadius.draw(random);
    p.finishRadius = c.radial.finishRadius.draw(random);
    p.angularSpeed = degreesToRadians(c.radial.degreesPerSecond.draw(random));
    p.offset = polar(p.startAngle, p.startRadius);
}

bool ParticleSimulation::advance(Particle& p, float dt) const {
    p.age += dt;
    if (p.age >= p.life) return false;
    const float t = p.progress();
    p.size = lerp(p.startSize, p.finishSize, t);
    p.color = lerp(p.startColor, p.finishColor, t);
    p.rotation = lerp(p.startSpin, p.finishSpin, t);
    if (config_.kind == EmitterKind::Gravity) {
        moveGravity(p, dt);
    } else {
        moveRadial(p);
    }
    return true;
}

void ParticleSimulation::moveGravity(Particle& p, float dt) const {
    const EmitterConfig::Gravity& g = config_.gravity;
    Vec2 radial;
    float distance = p.offset.length();
    if (distance > 0) radial = p.offset / distance;
    Vec2 tangential{-radial.y, radial.x};  // a quarter turn counter-clockwise
    Vec2 acceleration =
        g.acceleration + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
    p.velocity += acceleration * dt;
    p.offset += p.velocity * dt;
    if (g.rotationIsDirection && p.velocity != Vec2{}) p.rotation = directionDegrees(p.velocity);
}

void ParticleSimulation::moveRadial(Particle& p) const {
    // Exact in the particle's age rather than summed per step, so frame rate does not drift it.
    float angle = p.startAngle + p.angularSpeed * p.age;
    float radius = lerp(p.startRadius, p.finishRadius, p.progress());
    p.offset = polar(angle, radius);
}

}  // namespace engine
