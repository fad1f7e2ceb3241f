#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/image.hpp"

namespace eng {

class FontLibrary;
struct TextStyle;

struct GradientStop {
  float at = 0;  // 0..1 along the gradient
  Color color;
};

// What a shape is filled with: one colour, or a linear or radial gradient in image pixels.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color = Color::white();
  std::vector<GradientStop> stops;  // sorted by `at`
  Vec2 from;                        // linear: start point; radial: centre
  Vec2 to;                          // linear: end point
  float radius = 0;                 // radial

  static Paint solid(Color c);
  static Paint linear(Vec2 from, Vec2 to, Color a, Color b);
  static Paint linear(Vec2 from, Vec2 to, std::vector<GradientStop> stops);
  static Paint radial(Vec2 centre, float radius, Color inner, Color outer);
  static Paint radial(Vec2 centre, float radius, std::vector<GradientStop> stops);
  Color at(Vec2 p) const;
  Paint(Color c = Color::white()) : color(c) {}  // NOLINT: a colour is a solid paint
};

// Paints anti-aliased shapes, gradients, pictures and text into an Image. Coordinates are image
// pixels from the top-left corner; a pixel's centre is at +0.5. Edges are anti-aliased over one
// pixel, or over `feather` pixels when that is larger (soft glows, particle dots).
class Painter {
 public:
  explicit Painter(Image& target) : image_(target) {}
  Image& image() { return image_; }

  void clear(Color c = Color::clear());
  void fillRect(Rect r, const Paint& paint);
  void fillCircle(Vec2 centre, float radius, const Paint& paint, float feather = 0);
  // A ring of the given width centred on the circle of `radius`.
  void strokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  void fillRoundedRect(Rect r, float cornerRadius, const Paint& paint, float feather = 0);
  // A border of the given width inside the rectangle's edge.
  void strokeRoundedRect(Rect r, float cornerRadius, float width, const Paint& paint);
  void fillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
  // Even-odd fill of a closed polygon.
  void fillPolygon(std::span<const Vec2> points, const Paint& paint);
  // A line segment with round caps.
  void strokeLine(Vec2 a, Vec2 b, float width, const Paint& paint);
  void drawImage(const Image& src, Vec2 topLeft, Color tint = Color::white());
  // Text laid out in `box`: horizontally by the style's alignment, vertically by `vertical`
  // (0 top, 0.5 middle, 1 bottom). Returns the rectangle the text covers.
  Rect drawText(FontLibrary& fonts, const TextStyle& style, std::string_view text, Rect box, float vertical = 0.5f);

 private:
  template <class Sdf>
  void fillSdf(Rect bounds, const Paint& paint, float feather, Sdf&& sdf);
  Image& image_;
};

}  // namespace eng
