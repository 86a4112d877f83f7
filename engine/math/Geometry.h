// Points, sizes, rectangles, colours and 2-D affine transforms.
//   Vec2, Size, Rect        plain values in pixels
//   Color3B, Color4B, Color4F
//   AffineTransform         [a c tx; b d ty; 0 0 1] acting on column vectors
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Small value types for 2-D layout and drawing, with nearly all of their arithmetic inline and
// usable in constant expressions. A rectangle is a point plus a size and derives its edges on
// demand, so nothing has to be kept in step. Transforms are combined with concat and then applied
// to points. Equality compares member by member and exactly, so floats that differ only by
// rounding are unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // The z part of the 3-D cross product: positive when `o` points counter-clockwise from this
    // vector with y up, as (1, 0) with (0, 1) gives 1, and 0 when the two are parallel.
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    // Only declared here: the type is incomplete inside its own body, so a constexpr member of
    // that same type is not possible.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // One factor for both sides, so the proportions stay.
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    static const Size ZERO;
};

// The origin is the corner with the smallest coordinates as long as the size is not negative, and
// no constructor normalises it. From x 10 with width -4, getMinX is 10 and getMaxX is 6, so
// containsPoint accepts nothing.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        // Neighbours therefore share their common edge: (10, 5) lies in both Rect(0, 0, 10, 10)
        // and Rect(10, 0, 10, 10).
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Two rectangles miss each other when one ends before the other begins on either axis. The
        // comparisons are strict, so rectangles that only touch count as intersecting.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect&) const = default;
    static const Rect ZERO;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    // Spelled out rather than left to parenthesised aggregate initialisation, which
    // not every compiler of the fuzz build takes.
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
    static const Color4B WHITE, BLACK;
};

// An aggregate without constructors: braces fill r, g, b, a in that order, and members left out
// stay 1. Nothing clamps the values.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

struct AffineTransform {
    // Braces fill the matrix column by column: (a, b) is where the x axis goes, (c, d) where the y
    // axis goes, then the shift. The defaults make the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The shift is added too, so this suits positions; a direction or distance would be moved
    // along with it.
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `inner` first, then this one.
    constexpr AffineTransform concat(const AffineTransform& inner) const {
        // Order matters: translation(10, 0).concat(scaling(2, 2)) sends (1, 1) to (12, 2), while
        // the reverse scales the shift as well and gives (22, 2).
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    AffineTransform invert() const;
    // The bounding box of `r` after the transform.
    Rect applyToRect(const Rect& r) const;
    constexpr bool operator==(const AffineTransform&) const = default;

    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static const AffineTransform IDENTITY;
};

}  // namespace engine
