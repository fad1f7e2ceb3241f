#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/soft_picture_cache.hpp"

namespace eng {
class Texture;
}

namespace eng::soft {

class AffineShape;

// The canvas of a window without a graphics card, drawn by the processor. Nearly everything the
// game draws is an upright rectangle of a texture (sprites, panels, labels, the balls), so those
// are copied from pictures scaled once and kept (PictureCache); a turned one (an effect's
// particle) or a triangle of one colour (a slice of a radially filled picture) is filled a row
// at a time along its texture (AffineShape); a triangle whose corners differ in colour is filled
// pixel by pixel. Blending is "source over", as the card's renderer does it.
class SoftCanvas {
 public:
  static constexpr std::size_t kDefaultCacheBytes = 48u << 20;

  explicit SoftCanvas(PixelSize size, std::size_t cacheBytes = kDefaultCacheBytes);

  PixelSize size() const { return size_; }
  // Every lone triangle filled pixel by pixel: the reference the faster paths are held to.
  void fillTrianglesPixelByPixel(bool on) { pixelByPixel_ = on; }
  void clear(Rgba8 color);
  // A null texture draws the vertex colours alone.
  void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  // The canvas scaled down to `through` and back up, both bilinear: a cheap blur.
  void resample(PixelSize through);

  // Draws into `memory` from now on (`pitch` words a row, at least the width), which the caller
  // keeps alive; null goes back to the canvas's own memory. What the memory holds is the picture.
  void attach(std::uint32_t* memory, int pitch);
  bool attached() const { return base_ != own_.data(); }
  // Bytes of pixels the canvas holds itself: none while it draws into memory it was given.
  std::size_t ownBytes() const { return own_.size() * sizeof(std::uint32_t); }
  // Rows from the top, RGBA bytes, `pitch()` words a row.
  const std::uint32_t* pixels() const { return base_; }
  int pitch() const { return pitch_; }
  Image toImage() const;
  const PictureCache& cache() const { return cache_; }

 private:
  struct Rect {
    float x0, y0, x1, y1;  // canvas pixels, x0 < x1, y0 < y1
  };
  // The quad as an upright rectangle with a texture laid square on it, if it is one.
  bool drawUprightQuad(const Texture* texture, std::span<const Vertex> vertices, const std::array<int, 4>& corners);
  // The quad as a parallelogram, if it is one; the same pixels its two triangles fill.
  bool drawParallelogram(const Texture* texture, std::span<const Vertex> vertices, const std::array<int, 4>& corners);
  // A triangle a row at a time where it is of one colour, else pixel by pixel.
  void fillTriangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);
  void drawShape(const Texture* texture, const AffineShape& shape);
  void fill(Rect r, Rgba8 color);
  void blit(const Picture& picture, int x, int y, Rgba8 color);
  void triangle(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c);

  std::uint32_t* row(int y);
  const std::uint32_t* row(int y) const;

  PixelSize size_;
  std::vector<std::uint32_t> own_;
  std::uint32_t* base_;
  int pitch_;
  PictureCache cache_;
  std::vector<std::uint32_t> texels_;  // one row's texels, reused
  bool pixelByPixel_ = false;
};

}  // namespace eng::soft
