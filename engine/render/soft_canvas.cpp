/*
 * Fills a canvas of premultiplied RGBA words on the processor from indexed triangles. draw tries
 * the cheapest route first: six indices that make a quad go to the upright rectangle, then to the
 * parallelogram, and what neither takes goes to fillTriangle, which prefers row-wise filling to
 * the per-pixel loop. The first two textured routes draw on the picture cache, for a scaled
 * picture that blit copies or for texels that drawShape samples, while triangle reads the
 * texture's image itself. Pixels are reached through base_ and pitch_, which attach switches
 * between the canvas's own memory and a caller's.
 */
#include "engine/render/soft_canvas.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/soft_pixels.hpp"
#include "engine/render/soft_quad.hpp"
#include "engine/render/soft_resample.hpp"
#include "engine/render/soft_span.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/upright_quad.hpp"

namespace eng::soft {

static_assert(std::endian::native == std::endian::little, "canvas words are read as RGBA bytes");

namespace {

// The first and one-past-last pixel whose centre lies in [from, to), within 0..limit.
std::pair<int, int> pixelSpan(float from, float to, int limit) {
  // The half-open range gives a centre on a shared border to one neighbour: 0.5 to 2.5 takes
  // pixels 0 and 1, and a rectangle starting at 2.5 begins with pixel 2. Clamping both ends makes
  // a range wholly off the canvas empty.
  return {std::clamp(pixelEdge(from), 0, limit), std::clamp(pixelEdge(to), 0, limit)};
}

// Twice the signed area of a, b, p: zero when p is on the line through a and b, with the sign
// telling the side. (0,0), (4,0), (0,4) gives 16.
float edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Of two triangles sharing an edge, only one fills a pixel centre on it.
bool ownsEdge(Vec2 a, Vec2 b) {
  // triangle() winds its corners one way first, so neighbours on either side of an edge walk it in
  // opposite directions: (0,0) to (4,4) owns it, (4,4) to (0,0) does not.
  float dy = b.y - a.y;
  return dy > 0 || (dy == 0 && b.x < a.x);
}

}  // namespace

// Members are initialised in the order the class declares them, so size_ must stay ahead of own_,
// and own_ ahead of base_. Negative sizes become zero.
SoftCanvas::SoftCanvas(PixelSize size, std::size_t cacheBytes)
    : size_{std::max(size.width, 0), std::max(size.height, 0)},
      own_(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height)),
      base_(own_.data()),
      pitch_(size_.width),
      cache_(cacheBytes) {}

void SoftCanvas::attach(std::uint32_t* memory, int pitch) {
  // A pitch below the width is treated like null, since rows would overlap. The picture is not
  // copied across on a switch.
  if (memory && pitch >= size_.width) {
    base_ = memory;
    pitch_ = pitch;
    // A window's whole canvas: memory that would only sit there while the frames go elsewhere.
    std::vector<std::uint32_t>().swap(own_);
  } else {
    // Coming back from attached memory finds own_ released and allocates it zeroed; a canvas
    // already on its own memory keeps its pixels.
    if (own_.empty()) own_.resize(static_cast<std::size_t>(size_.width) * static_cast<std::size_t>(size_.height));
    base_ = own_.data();
    pitch_ = size_.width;
  }
}

// The pitch counts words, not bytes. y is not checked here: callers clip it to the canvas first.
std::uint32_t* SoftCanvas::row(int y) { return base_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_); }
const std::uint32_t* SoftCanvas::row(int y) const {
  return base_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch_);
}

void SoftCanvas::clear(Rgba8 color) {
  // Every frame clears the canvas (once a camera that clears): clears tell how long a picture has
  // gone undrawn.
  cache_.age();
  for (int y = 0; y < size_.height; ++y) std::fill_n(row(y), size_.width, pack(color));
}

Image SoftCanvas::toImage() const {
  Image out(size_.width, size_.height);
  // Copied row by row because pitch_ may exceed the width, and the words past the width are not
  // picture.
  for (int y = 0; y < size_.height; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out.pitch()), row(y), static_cast<std::size_t>(out.pitch()));
  return out;
}

void SoftCanvas::draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  const auto count = static_cast<int>(vertices.size());
  // One bad index drops the whole call before a pixel is written, which lets the code below index
  // the vertices unchecked.
  if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) return;
  // triangle() clamps texel positions to width - 1 and height - 1, which needs at least one texel.
  if (texture && texture->image().empty()) return;
  std::size_t i = 0;
  // Fifteen indices make two groups of six and then one lone triangle; one or two left over at the
  // end are ignored.
  for (; i + 6 <= indices.size(); i += 6) {
    if (auto corners = quadCorners(indices.data() + i))
      if (drawUprightQuad(texture, vertices, *corners) || drawParallelogram(texture, vertices, *corners)) continue;
    fillTriangle(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
    fillTriangle(texture, vertices[indices[i + 3]], vertices[indices[i + 4]], vertices[indices[i + 5]]);
  }
  for (; i + 3 <= indices.size(); i += 3)
    fillTriangle(texture, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
}

// True means the quad is dealt with, even when nothing of it shows; false passes it on to
// drawParallelogram.
bool SoftCanvas::drawUprightQuad(const Texture* texture, std::span<const Vertex> vertices, const std::array<int, 4>& corners) {
  const std::optional<UprightQuad> quad = findUprightQuad(vertices, corners, texture != nullptr);
  if (!quad) return false;
  const float x0 = quad->x0, y0 = quad->y0, x1 = quad->x1, y1 = quad->y1;
  const Vec2 tl = quad->topLeft, tr = quad->topRight, bl = quad->bottomLeft;
  const Rgba8 color = quad->color;
  if (!texture) {
    fill({x0, y0, x1, y1}, color);
    return true;
  }
  // The picture covers the whole quad, on the canvas or off it, so that it stays the same while
  // the quad moves; the copy clips.
  const int left = pixelEdge(x0), top = pixelEdge(y0);
  const int width = pixelEdge(x1) - left, height = pixelEdge(y1) - top;
  if (width <= 0 || height <= 0) return true;
  // Tested before the cache is asked, so a quad wholly off the canvas costs no scaled picture.
  if (left >= size_.width || top >= size_.height || left + width <= 0 || top + height <= 0) return true;
  // A picture much larger than the canvas is not worth keeping: it is filled row by row instead.
  if (width > 2 * size_.width || height > 2 * size_.height) return false;
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  // A mirrored quad has its texture corners reversed, so the rectangle takes the smaller corner
  // and a positive extent, and the flip is passed separately. With tl.x 0.75, tr.x 0.25 and 64
  // texels across: start 16, width 32, flipX true.
  TexelRect source{std::min(tl.x, tr.x) * tw, std::min(tl.y, bl.y) * th, std::abs(tr.x - tl.x) * tw, std::abs(bl.y - tl.y) * th};
  const bool flipX = tl.x > tr.x, flipY = tl.y > bl.y;
  // An opaque tint kept with its picture costs a plain blend; a fading one is applied as it blends.
  if (color.a == 255 && !Tint::of(color).isWhite())
    if (const Picture* tinted = cache_.tinted(*texture, source, width, height, flipX, flipY, color)) {
      // The tint is already in the picture, so blit gets white; passing the colour again would
      // tint it twice.
      blit(*tinted, left, top, {255, 255, 255, 255});
      return true;
    }
  blit(cache_.get(*texture, source, width, height, flipX, flipY), left, top, color);
  return true;
}

bool SoftCanvas::drawParallelogram(const Texture* texture, std::span<const Vertex> vertices, const std::array<int, 4>& corners) {
  const auto quad = AffineShape::quad(vertices, corners, texture ? texture->image().size() : PixelSize{});
  if (!quad) return false;
  drawShape(texture, *quad);
  return true;
}

void SoftCanvas::fillTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  // The switch for the reference fill acts here alone; quads taken by the two routes above never
  // reach it.
  if (!pixelByPixel_)
    if (const auto shape = AffineShape::triangle(a, b, c, texture ? texture->image().size() : PixelSize{})) {
      drawShape(texture, *shape);
      return;
    }
  triangle(texture, a, b, c);
}

void SoftCanvas::drawShape(const Texture* texture, const AffineShape& shape) {
  const Rgba8 color = shape.color();
  if (color.a == 0) return;  // every pixel it would blend is clear
  const std::uint32_t solid = premultiply(color);
  const Tint tint = Tint::of(color);
  const Picture* texels = texture ? &cache_.texels(*texture) : nullptr;
  const auto [top, bottom] = shape.rows(size_.height);
  for (int y = top; y < bottom; ++y) {
    const auto [begin, end] = shape.span(y, size_.width);
    const int n = end - begin;
    if (n <= 0) continue;
    std::uint32_t* out = row(y) + begin;
    if (!texels) {
      // Alpha is the last of the four bytes, so on a little-endian machine it is the word's top
      // eight bits. At 255 source-over leaves nothing of the pixel beneath, so a plain store gives
      // the same result.
      if (solid >> 24 == 255) {
        std::fill_n(out, n, solid);
      } else {
        overSpanSolid(solid, out, n);
      }
      continue;
    }
    // The buffer only grows, so later rows and shapes reuse it. Take its pointer after the resize,
    // which may move the memory.
    texels_.resize(std::max(texels_.size(), static_cast<std::size_t>(n)));
    std::uint32_t* s = texels_.data();
    sampleNearest(*texels, shape.walk(begin, y), n, s);
    // A clear texel leaves its pixel as it is, tinted or not.
    int first = 0, last = n;
    while (first < last && s[first] == 0) ++first;
    while (last > first && s[last - 1] == 0) --last;
    // Only the clear ends are trimmed: texels 0, 0, A, 0, B, 0 leave first 2 and last 5, and the
    // gap inside goes through the blend. A wholly clear row leaves a length of zero.
    if (tint.isWhite()) {
      overSpan(s + first, out + first, last - first);
    } else {
      overSpanTinted(s + first, out + first, last - first, tint);
    }
  }
}

void SoftCanvas::fill(Rect r, Rgba8 color) {
  auto [x0, x1] = pixelSpan(r.x0, r.x1, size_.width);
  auto [y0, y1] = pixelSpan(r.y0, r.y1, size_.height);
  const std::uint32_t src = premultiply(color);
  // A zero word means alpha 0; opaque black still has its alpha byte set and is drawn.
  if (x0 >= x1 || src == 0) return;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* line = row(y);
    if (src >> 24 == 255) {
      std::fill(line + x0, line + x1, src);
    } else {
      overSpanSolid(src, line + x0, x1 - x0);
    }
  }
}

void SoftCanvas::blit(const Picture& picture, int x, int y, Rgba8 color) {
  const int x0 = std::max(x, 0), x1 = std::min(x + picture.width, size_.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + picture.height, size_.height);
  if (x0 >= x1 || y0 >= y1 || color.a == 0) return;
  const Tint tint = Tint::of(color);
  const bool plain = tint.isWhite();
  // Picture columns that land on the canvas.
  const int from = x0 - x, to = x1 - x;
  for (int line = y0; line < y1; ++line) {
    const Picture::Row& r = picture.rows[static_cast<std::size_t>(line - y)];
    // A 50-wide picture at x = -10 on a 30-wide canvas has from 10 and to 40; a row holding
    // columns 5 to 45 is cut to 10 to 40 and lands on canvas columns 0 to 30.
    const int begin = std::max(r.begin, from), end = std::min(r.end, to);
    if (begin >= end) continue;
    // Both from the first column drawn, so that no pointer points before a row.
    const std::uint32_t* s =
        picture.pixels.data() + static_cast<std::size_t>(line - y) * static_cast<std::size_t>(picture.width) + begin;
    std::uint32_t* d = row(line) + (x + begin);
    int opaqueBegin = std::clamp(r.opaqueBegin, begin, end) - begin;
    // The lower bound is the clamped start, so an opaque run that is empty or clipped away gives a
    // length of zero, never a negative one.
    int opaqueEnd = std::clamp(r.opaqueEnd, begin + opaqueBegin, end) - begin;
    // Under a fading tint no pixel stays opaque.
    if (tint.a != 255) opaqueBegin = opaqueEnd = 0;
    // Blend, copy, blend: the opaque middle needs no reading of the canvas. With both opaque
    // bounds at 0 the last call covers the whole row.
    if (plain) {
      overSpan(s, d, opaqueBegin);
      std::copy(s + opaqueBegin, s + opaqueEnd, d + opaqueBegin);
      overSpan(s + opaqueEnd, d + opaqueEnd, end - begin - opaqueEnd);
    } else {
      overSpanTinted(s, d, opaqueBegin, tint);
      copySpanTinted(s + opaqueBegin, d + opaqueBegin, opaqueEnd - opaqueBegin, tint);
      overSpanTinted(s + opaqueEnd, d + opaqueEnd, end - begin - opaqueEnd, tint);
    }
  }
}

void SoftCanvas::triangle(const Texture* texture, const Vertex& va, const Vertex& vb, const Vertex& vc) {
  const Vertex* v[3] = {&va, &vb, &vc};
  float area = edge(va.position, vb.position, vc.position);
  // Drops corners that are not finite and slivers without area, before the division by area and
  // the conversion to pixels.
  if (!std::isfinite(area) || std::abs(area) < 1e-6f) return;
  // Positive area makes "inside" mean that no edge value is negative. Whole vertices are swapped,
  // so colours and texture positions stay with their corners.
  if (area < 0) {
    std::swap(v[1], v[2]);
    area = -area;
  }
  const Vec2 p0 = v[0]->position, p1 = v[1]->position, p2 = v[2]->position;
  // pixelSpan leaves out its far end; the extra 1 keeps a centre lying exactly on the far edge,
  // for ownsEdge to decide.
  auto [x0, x1] = pixelSpan(std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}) + 1, size_.width);
  auto [y0, y1] = pixelSpan(std::min({p0.y, p1.y, p2.y}), std::max({p0.y, p1.y, p2.y}) + 1, size_.height);
  if (x0 >= x1 || y0 >= y1) return;
  // Each edge function as a + b * x + c * y, stepped along a row.
  struct Edge {
    float a, b, c;
    bool owned;
  };
  // edge() multiplied out, so that a step of one pixel right only adds b.
  auto line = [](Vec2 from, Vec2 to) {
    return Edge{-(to.x - from.x) * from.y + (to.y - from.y) * from.x, -(to.y - from.y), to.x - from.x, ownsEdge(from, to)};
  };
  // Each edge is numbered after the corner opposite it, so its value divided by the area is that
  // corner's weight. For (0,0), (4,0), (0,4) the centre (0.5, 0.5) gives 12, 2 and 2 of 16.
  const Edge e0 = line(p1, p2), e1 = line(p2, p0), e2 = line(p0, p1);
  const Image* image = texture ? &texture->image() : nullptr;
  const bool sameColor = va.color == vb.color && vb.color == vc.color;
  const Tint tint = Tint::of(v[0]->color);
  const std::uint32_t solid = premultiply(v[0]->color);
  const float inverse = 1.0f / area;
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* out = row(y);
    const float py = static_cast<float>(y) + 0.5f;
    float w0 = e0.a + e0.c * py + e0.b * (static_cast<float>(x0) + 0.5f);
    float w1 = e1.a + e1.c * py + e1.b * (static_cast<float>(x0) + 0.5f);
    float w2 = e2.a + e2.c * py + e2.b * (static_cast<float>(x0) + 0.5f);
    bool entered = false;
    for (int x = x0; x < x1; ++x, w0 += e0.b, w1 += e1.b, w2 += e2.b) {
      const bool inside = w0 >= 0 && w1 >= 0 && w2 >= 0 && (w0 > 0 || e0.owned) && (w1 > 0 || e1.owned) && (w2 > 0 || e2.owned);
      if (!inside) {
        // A triangle is convex: once a row has left it, it does not come back.
        if (entered) break;
        continue;
      }
      entered = true;
      const float l0 = w0 * inverse, l1 = w1 * inverse, l2 = w2 * inverse;
      Rgba8 color = v[0]->color;
      if (!sameColor) {
        // Rounding in the stepped weights can carry a channel slightly past its range, hence the
        // clamp before narrowing to a byte.
        auto channel = [&](std::uint8_t Rgba8::*c) {
          float value = l0 * static_cast<float>(v[0]->color.*c) + l1 * static_cast<float>(v[1]->color.*c) +
                        l2 * static_cast<float>(v[2]->color.*c);
          return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0l, 255l));
        };
        color = {channel(&Rgba8::r), channel(&Rgba8::g), channel(&Rgba8::b), channel(&Rgba8::a)};
      }
      std::uint32_t src;
      if (image) {
        const float u = l0 * v[0]->uv.x + l1 * v[1]->uv.x + l2 * v[2]->uv.x;
        const float t = l0 * v[0]->uv.y + l1 * v[1]->uv.y + l2 * v[2]->uv.y;
        // The nearest texel, with positions outside the texture held to its border: at 64 texels
        // across, u = 0.5 gives 32 and u = 1 gives 64, clamped to 63.
        const int tx = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(image->width()))), 0, image->width() - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(image->height()))), 0, image->height() - 1);
        const std::uint8_t* texel = image->data() + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(image->width()) + static_cast<std::size_t>(tx)) * 4;
        const std::uint32_t p = premultiply({texel[0], texel[1], texel[2], texel[3]});
        src = sameColor ? (tint.isWhite() ? p : tint.apply(p)) : Tint::of(color).apply(p);
      } else {
        src = sameColor ? solid : premultiply(color);
      }
      out[x] = over(src, out[x]);
    }
  }
}

void SoftCanvas::resample(PixelSize through) {
  if (through.width <= 0 || through.height <= 0 || size_.width == 0 || size_.height == 0) return;
  // The small copy is needed because the second pass overwrites the canvas the first one reads.
  // Its rows are packed, while the canvas keeps its own pitch.
  std::vector<std::uint32_t> small(static_cast<std::size_t>(through.width) * static_cast<std::size_t>(through.height));
  scaleBilinear(base_, size_.width, size_.height, pitch_, small.data(), through.width, through.height, through.width);
  scaleBilinear(small.data(), through.width, through.height, through.width, base_, size_.width, size_.height, pitch_);
}

}  // namespace eng::soft
