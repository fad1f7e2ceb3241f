#include "engine/render/soft_resample.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/soft_pixels.hpp"
#include "engine/render/texture.hpp"

namespace eng::soft {

std::vector<Tap> taps(int count, float start, float span, int lowest, int highest, bool flip, bool nearest) {
  std::vector<Tap> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    if (flip) along = 1.0f - along;
    float at = start + along * span;
    Tap& tap = out[static_cast<std::size_t>(i)];
    if (nearest) {
      tap.first = tap.second = std::clamp(static_cast<int>(std::floor(at)), lowest, highest);
      continue;
    }
    float texel = at - 0.5f;
    float base = std::floor(texel);
    int index = static_cast<int>(base);
    tap.first = std::clamp(index, lowest, highest);
    tap.second = std::clamp(index + 1, lowest, highest);
    tap.weight = tap.first == tap.second ? 0u : static_cast<std::uint32_t>(std::lround((texel - base) * 256.0f));
  }
  return out;
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  if (w == 0 || a == b) return a;
  std::uint32_t keep = 256 - w, out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
    out |= ((ca * keep + cb * w + 128) >> 8) << shift;
  }
  return out;
}

void resamplePremultiplied(const Texture& texture, TexelRect source, bool flipX, bool flipY, Picture& out) {
  const Image& image = texture.image();
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0u);
  if (image.empty() || out.width <= 0 || out.height <= 0) return;
  const int tw = image.width(), th = image.height();
  const int x0 = std::clamp(static_cast<int>(std::floor(source.x)), 0, tw - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(source.x + source.w)) - 1, x0, tw - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(source.y)), 0, th - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(source.y + source.h)) - 1, y0, th - 1);
  const bool nearest = texture.filter() == TextureFilter::Nearest;
  const auto columns = taps(out.width, source.x, source.w, x0, x1, flipX, nearest);
  const auto rows = taps(out.height, source.y, source.h, y0, y1, flipY, nearest);

  // The texels read, premultiplied once each.
  const int rw = x1 - x0 + 1;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(rw) * static_cast<std::size_t>(y1 - y0 + 1));
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* p = image.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(tw) + static_cast<std::size_t>(x0)) * 4;
    std::uint32_t* row = texels.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(rw);
    for (int x = 0; x < rw; ++x, p += 4) row[x] = premultiply({p[0], p[1], p[2], p[3]});
  }
  auto at = [&](int x, int y) { return texels[static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(rw) + static_cast<std::size_t>(x - x0)]; };

  std::uint32_t* dst = out.pixels.data();
  for (const Tap& r : rows)
    for (const Tap& c : columns) {
      std::uint32_t top = mix(at(c.first, r.first), at(c.second, r.first), c.weight);
      std::uint32_t bottom = r.weight ? mix(at(c.first, r.second), at(c.second, r.second), c.weight) : top;
      *dst++ = mix(top, bottom, r.weight);
    }
}

void scaleBilinear(const std::uint32_t* src, int sw, int sh, std::uint32_t* dst, int dw, int dh) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const auto columns = taps(dw, 0, static_cast<float>(sw), 0, sw - 1, false, false);
  const auto rows = taps(dh, 0, static_cast<float>(sh), 0, sh - 1, false, false);
  auto at = [&](int x, int y) { return src[static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x)]; };
  for (const Tap& r : rows)
    for (const Tap& c : columns) {
      std::uint32_t top = mix(at(c.first, r.first), at(c.second, r.first), c.weight);
      std::uint32_t bottom = r.weight ? mix(at(c.first, r.second), at(c.second, r.second), c.weight) : top;
      *dst++ = mix(top, bottom, r.weight);
    }
}

}  // namespace eng::soft
