#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Geometry.h"

namespace test {

// How far `p` lies from the line a finger drew through `stroke`'s points, in order (from
// the point itself when the stroke has one).
inline float distanceToStroke(engine::Vec2 p, const std::vector<engine::Vec2>& stroke) {
    float nearest = 1e9f;
    for (size_t i = 0; i < stroke.size(); ++i) {
        engine::Vec2 a = stroke[i], b = stroke[i + 1 < stroke.size() ? i + 1 : i];
        engine::Vec2 ab = b - a;
        float lengthSquared = ab.x * ab.x + ab.y * ab.y;
        float t =
            lengthSquared > 0
                ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared, 0.0f, 1.0f)
                : 0.0f;
        nearest = std::min(nearest, p.distance(a + ab * t));
    }
    return nearest;
}

}  // namespace test
