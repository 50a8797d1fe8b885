#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

// One live particle. Positions are in the emitter's parent's space. A particle keeps the
// source position it was born at (`origin`) and moves relative to it, so moving the emitter
// afterwards changes where new particles are born, never the paths of those already flying.
struct Particle {
    Vec2 origin;
    Vec2 offset;  // from `origin`, in the file's units
    // The emitter's scale when this particle was born: it multiplies the offset and the size
    // as drawn, so a scaled emitter makes its particles larger and their paths longer.
    float scale = 1;
    float age = 0;
    float life = 0;

    // What is drawn, as of the last step.
    float size = 0;      // diameter
    float rotation = 0;  // degrees, counter-clockwise
    Color4F color;       // straight alpha

    // Birth and death values that size, spin and colour move between.
    float startSize = 0, finishSize = 0;
    float startSpin = 0, finishSpin = 0;
    Color4F startColor, finishColor;

    // Gravity emitters.
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radial emitters (angles in radians).
    float startAngle = 0;
    float angularSpeed = 0;
    float startRadius = 0, finishRadius = 0;

    Vec2 position() const { return origin + offset * scale; }
    // 0 at birth, 1 at death.
    float progress() const { return life > 0 ? age / life : 1; }
};

}  // namespace engine
