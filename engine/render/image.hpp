#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 from(Color c);
  Color toColor() const { return Color::rgba8(r, g, b, a); }
};

struct PixelSize {
  int width = 0, height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

// An RGBA picture in memory, 8 bits a channel, straight (not premultiplied) alpha, rows from the
// top. All art of the game is painted into these and then turned into textures.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  PixelSize size() const { return {width_, height_}; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Rgba8 at(int x, int y) const;
  void set(int x, int y, Rgba8 c);
  void fill(Rgba8 c);
  // Composites `c` over the pixel with the given coverage (0..1), "source over" on straight alpha.
  void blend(int x, int y, Color c, float coverage = 1);
  // Composites `src` with its top-left corner at (x, y), its colours multiplied by `tint`.
  void draw(const Image& src, int x, int y, Color tint = Color::white());
  Image crop(int x, int y, int w, int h) const;

  std::uint8_t* data() { return pixels_.data(); }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::size_t byteSize() const { return pixels_.size(); }
  int pitch() const { return width_ * 4; }
  bool operator==(const Image&) const = default;

  // Pixels that are not fully transparent.
  int countVisiblePixels() const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;  // RGBA, row-major from the top
};

// PNG files through SDL_image. False (with a log line) on failure.
bool savePng(const Image& image, const std::string& path);
// Empty on failure.
Image loadPng(const std::string& path);

}  // namespace eng
