#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace engine {

// Where a picture of `content` pixels goes inside an `area` of other proportions: scaled as
// large as fits with its aspect kept, centred, whole pixels, the rest left as bars. A window
// resized by the player shows the game this way, and points in the window map back through
// the same rectangle (origin top-left, y down, like window points).
inline Rect letterbox(Size content, Size area) {
    if (content.width <= 0 || content.height <= 0) return Rect(0, 0, area.width, area.height);
    float scale = std::min(area.width / content.width, area.height / content.height);
    float w = std::max(1.0f, std::round(content.width * scale));
    float h = std::max(1.0f, std::round(content.height * scale));
    return Rect(std::floor((area.width - w) / 2), std::floor((area.height - h) / 2), w, h);
}

// A point of the area (window pixels) as a point of the content, through the letterbox.
// Points on the bars land outside the content's bounds, as a finger off the screen would.
inline Vec2 throughLetterbox(Vec2 point, Size content, Size area) {
    Rect box = letterbox(content, area);
    return {(point.x - box.minX()) * content.width / box.size.width,
            (point.y - box.minY()) * content.height / box.size.height};
}

}  // namespace engine
