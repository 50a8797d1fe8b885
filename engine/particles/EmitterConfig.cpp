/*
 * Turns the root dictionary of a particle file into an EmitterConfig, or into no config and a
 * reason when the root is not a dictionary or the pool size is below 1. Those two checks come
 * first; small helpers then look up the remaining keys, group by group. The default emission rate
 * is worked out from the pool size and lifespan, so both must be read before it. A bad blend
 * factor or an oversized pool is reported and replaced instead of failing the read.
 */
#include "engine/particles/EmitterConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace engine {
namespace {

// Tools write numbers as <real> or <integer> alike, so every number is read as a real.
float number(const Value& root, std::string_view key) {
    return static_cast<float>(root.realAt(key));
}

float numberOr(const Value& root, std::string_view key, float fallback) {
    // Asking has() first keeps a written 0 apart from an absent key, which number() would also
    // read as 0.
    return root.has(key) ? number(root, key) : fallback;
}

Varied varied(const Value& root, std::string_view key, std::string_view varianceKey) {
    return {number(root, key), number(root, varianceKey)};
}

// Flags come as <true/>, <integer>1</integer> or <real>1</real> depending on the tool.
bool flag(const Value& root, std::string_view key) {
    const Value& v = root.at(key);
    if (v.type() == Value::Type::Boolean) return v.asBool();
    return root.realAt(key) != 0;
}

VariedColor color(const Value& root, const std::string& prefix) {
    // With the prefix "startColor" this reads "startColorRed" and "startColorVarianceRed", so the
    // prefix must match the file's spelling exactly.
    auto at = [&](const char* part) { return number(root, prefix + part); };
    return {{at("Red"), at("Green"), at("Blue"), at("Alpha")},
            {at("VarianceRed"), at("VarianceGreen"), at("VarianceBlue"), at("VarianceAlpha")}};
}

// The blend factors GL ES 2.0 accepts; anything else would be a GL error at draw time.
bool isBlendFactor(float f) {
    const int v = static_cast<int>(f);
    // Converting back catches fractions: 770.5 becomes 770, which no longer equals it, so it is
    // refused instead of truncated.
    if (static_cast<float>(v) != f) return false;
    return v == 0 || v == 1 || (v >= 0x0300 && v <= 0x0308) || (v >= 0x8001 && v <= 0x8004);
}

uint32_t blendFactor(const Value& root, std::string_view key, uint32_t fallback) {
    // An absent key must not reach number(): its 0 would pass isBlendFactor() and replace the
    // fallback.
    if (!root.has(key)) return fallback;
    float f = number(root, key);
    if (!isBlendFactor(f)) {
        reportDataOnce(str(key, " is not a GL blend factor (", f, "), read as ", fallback));
        return fallback;
    }
    return static_cast<uint32_t>(f);
}

void readGravity(const Value& root, EmitterConfig::Gravity& g) {
    g.acceleration = {number(root, "gravityx"), number(root, "gravityy")};
    g.speed = varied(root, "speed", "speedVariance");
    g.radialAcceleration = varied(root, "radialAcceleration", "radialAccelVariance");
    g.tangentialAcceleration = varied(root, "tangentialAcceleration", "tangentialAccelVariance");
    g.rotationIsDirection = flag(root, "rotationIsDir");
}

void readRadial(const Value& root, EmitterConfig::Radial& r) {
    // These are start and finish, not bounds, and nothing sorts them: a maxRadius of 20 with a
    // minRadius of 80 makes particles move outward.
    r.startRadius = varied(root, "maxRadius", "maxRadiusVariance");
    r.finishRadius = varied(root, "minRadius", "minRadiusVariance");
    r.degreesPerSecond = varied(root, "rotatePerSecond", "rotatePerSecondVariance");
}

void readLook(const Value& root, EmitterConfig& c) {
    c.startSize = varied(root, "startParticleSize", "startParticleSizeVariance");
    c.finishSize = varied(root, "finishParticleSize", "finishParticleSizeVariance");
    // Only the base is compared, so a variance beside the -1 does not undo it; the simulation then
    // gives each particle its own start size as finish size.
    c.finishSizeSameAsStart = c.finishSize.base == -1;
    c.startSpin = varied(root, "rotationStart", "rotationStartVariance");
    c.finishSpin = varied(root, "rotationEnd", "rotationEndVariance");
    c.startColor = color(root, "startColor");
    c.finishColor = color(root, "finishColor");
    c.blend = {blendFactor(root, "blendFuncSource", 1),
               blendFactor(root, "blendFuncDestination", 0x0303)};
    // Files made for straight-alpha pictures weight the source by its alpha. Our pictures and
    // particle colours are premultiplied already, so that weighting is ONE here; otherwise
    // alpha would count twice and every particle would show darker and thinner.
    constexpr uint32_t kSrcAlpha = 0x0302, kOne = 1;
    if (c.blend.src == kSrcAlpha) c.blend.src = kOne;
    c.textureFile = root.stringAt("textureFileName");
    c.textureData = root.stringAt("textureImageData");
    c.textureDataFlipped = number(root, "yCoordFlipped") == -1;
}

// maxParticles; 0 for anything that is not a positive count (NaN included).
int poolSize(const Value& root) {
    float n = number(root, "maxParticles");
    // Written as a negated test because NaN fails every comparison; 0.5 also gives 0, while 2.9 is
    // cut to 2 below.
    if (!(n >= 1)) return 0;
    if (n > kMaxPoolSize) {
        reportDataOnce(
            str("maxParticles ", n, " is more than an emitter holds, read as ", kMaxPoolSize));
        return kMaxPoolSize;
    }
    return static_cast<int>(n);
}

}  // namespace

std::optional<EmitterConfig> readEmitterConfig(const Value& root, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<EmitterConfig> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!root.isMap())
        return fail(str("the root is ", Value::typeName(root.type()), ", not a dictionary"));
    EmitterConfig c;
    c.maxParticles = poolSize(root);
    if (c.maxParticles <= 0) return fail("maxParticles is not a positive number");

    c.duration = number(root, "duration");
    c.lifespan = varied(root, "particleLifespan", "particleLifespanVariance");
    // The rate that just keeps the pool full: 200 particles living 4 seconds give 50 births a
    // second. A lifespan of 0 or less gives 0, which avoids dividing by zero.
    float defaultRate =
        c.lifespan.base > 0 ? static_cast<float>(c.maxParticles) / c.lifespan.base : 0;
    // With 0 as the first argument, std::max gives 0 for NaN as well as for negative rates.
    c.emissionRate = std::max(0.0f, numberOr(root, "emissionRate", defaultRate));
    c.kind = number(root, "emitterType") == 1 ? EmitterKind::Radial : EmitterKind::Gravity;
    c.sourcePosition = {number(root, "sourcePositionx"), number(root, "sourcePositiony")};
    c.sourceVariance = {number(root, "sourcePositionVariancex"),
                        number(root, "sourcePositionVariancey")};
    c.angle = varied(root, "angle", "angleVariance");
    readLook(root, c);
    // Both motion groups are read whatever the kind; the simulation uses the one that matches
    // `kind`.
    readGravity(root, c.gravity);
    readRadial(root, c.radial);
    return c;
}

}  // namespace engine
