#pragma once

#include "engine/base/Color.h"

namespace engine {

class Random;

// A number that every particle draws afresh: base + variance × r, with r uniform in [-1, 1]
// from the engine's seedable random source. One draw costs one random number, whatever the
// variance, so the stream of draws does not depend on which variances a file sets.
struct Varied {
    float base = 0;
    float variance = 0;

    float draw(Random& random) const;
};

// A colour whose four components are each drawn like a Varied and clamped to 0..1 (straight
// alpha; premultiplying happens when the quads are built).
struct VariedColor {
    Color4F base{0, 0, 0, 0};
    Color4F variance{0, 0, 0, 0};

    Color4F draw(Random& random) const;
};

}  // namespace engine
