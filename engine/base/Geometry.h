#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A point or a vector, in whatever space the caller says (node, parent, world: y up).
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// An axis-aligned rectangle: origin is the bottom-left corner (y up).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    constexpr Vec2 center() const { return {midX(), midY()}; }

    // Edges count as inside, so a touch on a sprite's border hits it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Rectangles that merely touch also intersect: one spanning x 0 to 10 meets one that starts at
    // 10, if their y ranges meet too.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // An empty rectangle is not ignored, since its origin still counts: a default Rect united with
    // (5, 5, 1, 1) gives (0, 0, 6, 6).
    Rect unionWith(const Rect& o) const {
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// What two rectangles share; no area (width or height 0) when they do not meet.
inline Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

constexpr bool isEmpty(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}

// A 2D affine map:  x' = a x + c y + tx,  y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `radians` in a y-up space.
    static Affine rotation(float radians) {
        float cs = std::cos(radians), sn = std::sin(radians);
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, because an offset or direction must not change when the space is
    // merely moved.
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o) applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2), while the
        // reverse product takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // Inverts the 2x2 part through its determinant, then carries the negated translation through
    // that inverse: x' = 2x + 10 becomes x = 0.5x' - 5. A map that flattens the plane, such as
    // scaling(0, 1), has no inverse and yields the identity, so callers get no sign of failure.
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0) return identity();
        float id = 1 / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }

    // The axis-aligned box around the image of `r`.
    Rect applyToRect(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the extreme one. A 2
        // by 1 rectangle at the origin, turned by 90 degrees, gives a box from (-1, 0) to (0, 2).
        Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                     apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degreesToRadians(float deg) {
    return deg * kPi / 180.0f;
}
constexpr float radiansToDegrees(float rad) {
    return rad * 180.0f / kPi;
}

}  // namespace engine
