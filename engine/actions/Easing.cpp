/*
 * Turns linear progress into curved progress with functions of t that keep no state; the easing
 * factories wrap them around an action's progress.
 */
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/base/Geometry.h"

namespace engine::easing {
namespace {

constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float in(float t, float rate) {
    return std::pow(t, rate);
}

float out(float t, float rate) {
    return std::pow(t, 1.0f / rate);
}

// Each half is in() at half scale, the second one mirrored: with rate 2, t = 0.25 gives 0.125 and
// t = 0.75 gives 0.875.
float inOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2);
}

float backIn(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float bounceOut(float t) {
    // The four parabolas meet at 1: at t = 1 / 2.75 the first reaches 7.5625 / 2.75^2 = 1, and the
    // second dips to 0.75 from there.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1 - bounceOut(1 - t);
}

float elasticIn(float t, float period) {
    // Without this the curve could miss 0 at t = 0 by up to 2^-10, about 0.001.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

}  // namespace engine::easing
