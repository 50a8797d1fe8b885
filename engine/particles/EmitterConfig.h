#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/particles/Varied.h"
#include "engine/render/Renderer.h"

namespace engine {

class Value;

enum class EmitterKind { Gravity, Radial };

// Everything a particle file says about an emitter, in the units the file uses: angles in
// degrees counter-clockwise from the positive x axis, lengths in the emitter's parent's
// units, times in seconds. Plain data: the game may also build one in code.
struct EmitterConfig {
    int maxParticles = 1;
    float duration = -1;     // seconds of emission; negative means for ever
    float emissionRate = 0;  // particles per second
    Varied lifespan;         // drawn lives below 0 count as 0
    EmitterKind kind = EmitterKind::Gravity;

    Vec2 sourcePosition;
    Vec2 sourceVariance;  // births fall within ± this of the source, per axis
    Varied angle;  // direction of travel (gravity) or starting angle around the source (radial)

    Varied startSize, finishSize;        // diameters; drawn sizes below 0 count as 0
    bool finishSizeSameAsStart = false;  // the file's finishParticleSize of -1
    Varied startSpin, finishSpin;        // degrees, counter-clockwise
    VariedColor startColor, finishColor;
    BlendFunc blend{1, 0x0303};

    struct Gravity {
        Vec2 acceleration;
        Varied speed;
        // Away from the source as it stood at the particle's birth; negative pulls in.
        Varied radialAcceleration;
        Varied tangentialAcceleration;     // at right angles to it; positive is counter-clockwise
        bool rotationIsDirection = false;  // the picture faces the direction of motion
    } gravity;

    struct Radial {
        Varied startRadius;   // the file's maxRadius
        Varied finishRadius;  // the file's minRadius
        Varied degreesPerSecond;
    } radial;

    std::string textureFile;          // relative to the particle file's folder
    std::string textureData;          // base64 of a gzip or zlib stream of a PNG or TIFF picture
    bool textureDataFlipped = false;  // the embedded picture is stored upside down

    bool isEndless() const { return duration < 0; }
};

// The largest pool a file may ask for: about 15 MB of particles. More would be a broken or
// hostile file, whose births could otherwise exhaust memory in one frame.
inline constexpr int kMaxPoolSize = 100000;

// Reads an emitter from the root value of a particle file. Every key is optional (numbers
// read as 0 unless the format gives a default); gives no config, with the reason in `error`,
// when the root is not a dictionary or maxParticles is not positive. A larger maxParticles
// than kMaxPoolSize reads as kMaxPoolSize (logged).
[[nodiscard]] std::optional<EmitterConfig> readEmitterConfig(const Value& root,
                                                             std::string* error = nullptr);

}  // namespace engine
