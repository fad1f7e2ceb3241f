#pragma once
#include <cstdint>

#include "engine/render/image.hpp"

// Pixel arithmetic of the software canvas. Pixels are RGBA bytes read as one little-endian word
// (red in the low byte). Source pictures are premultiplied; the canvas holds what the "source
// over" blend leaves: colour = src * srcAlpha + dst * (1 - srcAlpha), alpha = srcAlpha + dst alpha
// * (1 - srcAlpha), which with a premultiplied source is the same sum on all four channels.
namespace eng::soft {

// a * b / 255, rounded to nearest, exact for every pair of bytes.
constexpr std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

constexpr std::uint32_t pack(Rgba8 c) { return pack(c.r, c.g, c.b, c.a); }

constexpr Rgba8 unpack(std::uint32_t p) {
  return {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p >> 16),
          static_cast<std::uint8_t>(p >> 24)};
}

constexpr std::uint32_t premultiply(Rgba8 c) {
  return pack(mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a);
}

// A premultiplied source over a destination.
constexpr std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t a = src >> 24;
  if (a == 255) return src;
  if (src == 0) return dst;
  std::uint32_t k = 255 - a;
  // A premultiplied channel is at most its alpha, so no sum passes 255.
  return src + pack(mul255(dst & 0xff, k), mul255((dst >> 8) & 0xff, k), mul255((dst >> 16) & 0xff, k), mul255(dst >> 24, k));
}

// A colour that multiplies a premultiplied picture: its channels are the tint's colour times its
// alpha, so that the result is still premultiplied.
struct Tint {
  std::uint32_t r = 255, g = 255, b = 255, a = 255;
  static Tint of(Rgba8 c) { return {mul255(c.r, c.a), mul255(c.g, c.a), mul255(c.b, c.a), c.a}; }
  bool isWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
  std::uint32_t apply(std::uint32_t p) const {
    return pack(mul255(p & 0xff, r), mul255((p >> 8) & 0xff, g), mul255((p >> 16) & 0xff, b), mul255(p >> 24, a));
  }
};

}  // namespace eng::soft
