/*
 * Value types for points, colours, rectangles and 2D transforms, with their arithmetic. Affine2
 * ties them to placement: trs builds a transform from position, angle and scale, operator* chains
 * transforms, apply carries a point through, and inverse leads back. Angles are given in degrees
 * and turned into radians inside trs.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrLength() const { return x * x + y * y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: a 2D point is a 3D point at z = 0
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color rgba8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    // Dividing by 255, not 256, makes a full byte exactly 1; 51 gives 0.2.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so x = 10 lies both in a rectangle spanning 0 to 10 and in its
  // neighbour starting at 10. A negative width or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// t is not clamped: lerp(0, 10, 1.5) gives 15.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color lerp(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// A 2D affine transform (rotation about z, scale, translation); z passes through unchanged.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // [a c tx; b d ty]
  static Affine2 trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDegToRad, cs = 1, sn = 0;
    // Most objects never turn; cos and sin of +0 are exactly 1 and +0, so the short way gives
    // the same bits (-0 takes the long way for its signed zero).
    if (r != 0 || std::signbit(r)) {
      cs = std::cos(r);
      sn = std::sin(r);
    }
    // Scale acts first, then rotation, then translation. With t = (5, 0), 90 degrees and s = (2,
    // 1), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), up to rounding.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as suits directions and offsets between points.
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // The right-hand transform acts first, so a parent goes on the left of its child. Moving by 5
  // times scaling by 2 sends x = 1 to 7; the other order sends it to 12.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on either axis flattens the plane and cannot be undone; the identity comes back
    // instead of infinities. Only an exact zero is caught.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The old translation has to pass through the inverted matrix before it is negated: for scale
    // 2 and move 5 the new move is -2.5, so 7 maps to 3.5 - 2.5 = 1.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace eng
