/*
 * Paints shapes from signed distances: a shape method gives fillSdf its bounds and a function that
 * is negative inside the shape and positive outside. fillSdf turns the distance at each pixel
 * centre into coverage, takes the colour there from the Paint and blends it into the image.
 * Gradients are placed in image pixels, not relative to the shape, so one Paint runs on across
 * neighbouring shapes. Pictures and rendered text skip the distances and are composited by
 * Image::draw.
 */
#include "engine/render/paint.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/font.hpp"

namespace eng {

Paint Paint::solid(Color c) { return Paint(c); }

Paint Paint::linear(Vec2 from, Vec2 to, Color a, Color b) { return linear(from, to, {{0, a}, {1, b}}); }

Paint Paint::linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = Kind::Linear;
  p.from = from;
  p.to = to;
  p.stops = std::move(stops);
  // at relies on this order. A stable sort keeps stops at the same position as given, so two of
  // them make a hard colour change.
  std::stable_sort(p.stops.begin(), p.stops.end(), [](auto& x, auto& y) { return x.at < y.at; });
  return p;
}

Paint Paint::radial(Vec2 centre, float radius, Color inner, Color outer) {
  return radial(centre, radius, {{0, inner}, {1, outer}});
}

Paint Paint::radial(Vec2 centre, float radius, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = Kind::Radial;
  p.from = centre;
  p.radius = radius;
  p.stops = std::move(stops);
  std::stable_sort(p.stops.begin(), p.stops.end(), [](auto& x, auto& y) { return x.at < y.at; });
  return p;
}

Color Paint::at(Vec2 p) const {
  if (kind == Kind::Solid || stops.empty()) return color;
  float t = 0;
  if (kind == Kind::Linear) {
    Vec2 d = to - from;
    float len2 = d.sqrLength();
    // Projects p onto the gradient line: from (0, 0) to (100, 0), the point (25, 40) gives 0.25.
    // Coinciding ends give 0 instead of a division by zero.
    t = len2 > 0 ? ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / len2 : 0;
  } else {
    t = radius > 0 ? (p - from).length() / radius : 0;
  }
  if (t <= stops.front().at) return stops.front().color;
  if (t >= stops.back().at) return stops.back().color;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at) {
      float span = stops[i].at - stops[i - 1].at;
      return lerp(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].at) / span : 1);
    }
  return stops.back().color;
}

template <class Sdf>
void Painter::fillSdf(Rect bounds, const Paint& paint, float feather, Sdf&& sdf) {
  float edge = std::max(1.0f, feather);
  // Coverage reaches half of edge beyond the outline, so the scanned area must grow by at least
  // that much or soft edges would be cut off.
  float grow = edge * 0.5f + 1;
  int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - grow)));
  int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - grow)));
  int x1 = std::min(image_.width(), static_cast<int>(std::ceil(bounds.x + bounds.w + grow)));
  int y1 = std::min(image_.height(), static_cast<int>(std::ceil(bounds.y + bounds.h + grow)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      // Coverage is 0.5 on the outline, 1 from edge / 2 inside and 0 from edge / 2 outside. With a
      // feather of 4, a centre 1 pixel outside gets 0.25.
      float coverage = std::clamp(0.5f - sdf(p) / edge, 0.0f, 1.0f);
      if (coverage > 0) image_.blend(x, y, paint.at(p), coverage);
    }
}

void Painter::clear(Color c) { image_.fill(Rgba8::from(c)); }

void Painter::fillRect(Rect r, const Paint& paint) {
  // Pixel-exact for whole-pixel rectangles, anti-aliased for fractional ones.
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  Vec2 b{r.w / 2, r.h / 2};
  fillSdf(r, paint, 0, [&](Vec2 p) {
    // For a rectangle from x = 0 to 10, the centre 9.5 is at -0.5 and fully covered, while 10.5 is
    // at +0.5 and untouched.
    float qx = std::abs(p.x - c.x) - b.x, qy = std::abs(p.y - c.y) - b.y;
    return std::max(qx, qy);
  });
}

void Painter::fillCircle(Vec2 centre, float radius, const Paint& paint, float feather) {
  fillSdf({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, paint, feather,
          [&](Vec2 p) { return (p - centre).length() - radius; });
}

void Painter::strokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
  float outer = radius + width / 2;
  // Distance to the circle line, less half the width: with radius 10 and width 4, a point 11 from
  // the centre gives 1 - 2 = -1, inside the ring.
  fillSdf({centre.x - outer, centre.y - outer, 2 * outer, 2 * outer}, paint, 0,
          [&](Vec2 p) { return std::abs((p - centre).length() - radius) - width / 2; });
}

namespace {
float roundedRectSdf(Vec2 p, Rect r, float radius) {
  Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  Vec2 b{r.w / 2, r.h / 2};
  // A radius above half the shorter side is cut to that half, giving fully round ends.
  float rad = std::clamp(radius, 0.0f, std::min(b.x, b.y));
  float qx = std::abs(p.x - c.x) - (b.x - rad), qy = std::abs(p.y - c.y) - (b.y - rad);
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
  // One term is zero whenever the other is not: outside measures beyond the inner box that the
  // corner circles are centred on, the min term the depth within it. The middle of a 20 by 10
  // rectangle with radius 4 gives 0 - 1 - 4 = -5.
  return outside + std::min(std::max(qx, qy), 0.0f) - rad;
}
}  // namespace

void Painter::fillRoundedRect(Rect r, float cornerRadius, const Paint& paint, float feather) {
  fillSdf(r, paint, feather, [&](Vec2 p) { return roundedRectSdf(p, r, cornerRadius); });
}

void Painter::strokeRoundedRect(Rect r, float cornerRadius, float width, const Paint& paint) {
  Rect inner{r.x + width, r.y + width, r.w - 2 * width, r.h - 2 * width};
  // Reducing the radius by the width keeps both corner arcs on the same centre, so the border
  // stays equally thick around the bend.
  float innerRadius = std::max(0.0f, cornerRadius - width);
  fillSdf(r, paint, 0, [&](Vec2 p) {
    float outer = roundedRectSdf(p, r, cornerRadius);
    float hole = inner.w > 0 && inner.h > 0 ? roundedRectSdf(p, inner, innerRadius) : -1e9f;
    return std::max(outer, -hole);
  });
}

void Painter::fillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
  // The distance function divides by both radii.
  if (radii.x <= 0 || radii.y <= 0) return;
  float k = std::min(radii.x, radii.y);
  // A scaled circle distance: exact on the axes, close enough elsewhere for one-pixel edges.
  fillSdf({centre.x - radii.x, centre.y - radii.y, 2 * radii.x, 2 * radii.y}, paint, 0, [&](Vec2 p) {
    Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.length() - 1) * k;
  });
}

void Painter::fillPolygon(std::span<const Vec2> pts, const Paint& paint) {
  if (pts.size() < 3) return;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (auto& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  fillSdf({minX, minY, maxX - minX, maxY - minY}, paint, 0, [&](Vec2 p) {
    float best = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the first edge is the one that closes the
    // polygon.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      Vec2 a = pts[j], b = pts[i];
      Vec2 e = b - a, w = p - a;
      float len2 = e.sqrLength();
      float t = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0;
      // Compared as squares, so one root after the loop is enough.
      best = std::min(best, (w - e * t).sqrLength());
      // Counts edges crossed by a ray towards +x. Treating the ends unequally counts a shared
      // corner once where the outline passes through the ray's height, and skips horizontal edges,
      // which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
  });
}

void Painter::strokeLine(Vec2 a, Vec2 b, float width, const Paint& paint) {
  float h = width / 2;
  Rect bounds{std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::abs(a.x - b.x) + width, std::abs(a.y - b.y) + width};
  fillSdf(bounds, paint, 0, [&](Vec2 p) {
    Vec2 e = b - a, w = p - a;
    float len2 = e.sqrLength();
    // Clamping to the segment makes the caps round; equal end points give a dot of diameter width.
    float t = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.0f, 1.0f) : 0;
    return (w - e * t).length() - h;
  });
}

void Painter::drawImage(const Image& src, Vec2 topLeft, Color tint) {
  image_.draw(src, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), tint);
}

Rect Painter::drawText(FontLibrary& fonts, const TextStyle& style, std::string_view text, Rect box, float vertical) {
  Image rendered = fonts.render(style, text);
  if (rendered.empty()) return {box.x, box.y, 0, 0};
  float x = box.x;
  // The whole block is aligned here; the style also aligns the lines within it. A block 60 wide in
  // a box of 100 starts 20 in, and one wider than the box overhangs both sides equally.
  if (style.align == TextAlign::Center) x = box.x + (box.w - rendered.width()) / 2;
  if (style.align == TextAlign::Right) x = box.x + box.w - rendered.width();
  float y = box.y + (box.h - rendered.height()) * vertical;
  // Rounded before drawing so that the returned rectangle matches the pixels painted.
  Vec2 at{std::round(x), std::round(y)};
  drawImage(rendered, at);
  return {at.x, at.y, static_cast<float>(rendered.width()), static_cast<float>(rendered.height())};
}

}  // namespace eng
