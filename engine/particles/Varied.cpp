#include "engine/particles/Varied.h"

#include <algorithm>

#include "engine/base/Random.h"

namespace engine {

float Varied::draw(Random& random) const {
    return base + variance * random.signedUnit();
}

Color4F VariedColor::draw(Random& random) const {
    auto component = [&random](float b, float v) {
        return std::clamp(b + v * random.signedUnit(), 0.0f, 1.0f);
    };
    // Named steps keep the order of the draws fixed (argument order is unspecified).
    float r = component(base.r, variance.r);
    float g = component(base.g, variance.g);
    float b = component(base.b, variance.b);
    float a = component(base.a, variance.a);
    return {r, g, b, a};
}

}  // namespace engine
