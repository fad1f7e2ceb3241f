/*
 * Holds a straight alpha RGBA picture as four bytes a pixel, row after row from the top, and moves
 * it to and from image files through SDL_image. Single pixel access is bounds checked, and
 * drawing, cropping and blending rely on that for clipping.
 */
#include "engine/render/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {
namespace {
// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgba8 Rgba8::from(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

// Negative sizes become 0. The buffer is sized from the members, so width_ and height_ must be
// declared before pixels_.
Image::Image(int width, int height, Rgba8 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  // The parameter hides the method of the same name, hence `this`.
  this->fill(fill);
}

Rgba8 Image::at(int x, int y) const {
  if (!contains(x, y)) return {};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba8 c) {
  if (!contains(x, y)) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Image::fill(Rgba8 c) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

void Image::blend(int x, int y, Color c, float coverage) {
  if (!contains(x, y)) return;
  float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  // Leaving here also keeps `oa` above 0 for the division below.
  if (sa <= 0) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  float da = p[3] / 255.0f;
  float oa = sa + da * (1 - sa);
  auto channel = [&](float s, std::uint8_t d) {
    // Colours are weighted by alpha and divided by the resulting alpha. Half covered white over
    // opaque black gives 128 with alpha 255; over a fully transparent pixel it stays white with
    // alpha 128.
    return toByte((s * sa + (d / 255.0f) * da * (1 - sa)) / oa);
  };
  p[0] = channel(c.r, p[0]);
  p[1] = channel(c.g, p[1]);
  p[2] = channel(c.b, p[2]);
  p[3] = toByte(oa);
}

void Image::draw(const Image& src, int x, int y, Color tint) {
  for (int sy = 0; sy < src.height(); ++sy)
    for (int sx = 0; sx < src.width(); ++sx) {
      Rgba8 s = src.at(sx, sy);
      if (s.a == 0) continue;
      Color c = s.toColor();
      // Parts that fall outside this image are dropped by blend.
      blend(x + sx, y + sy, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
}

Image Image::crop(int x, int y, int w, int h) const {
  Image out(w, h);
  // Areas outside the source are filled with whatever `at` returns there, a default Rgba8.
  for (int yy = 0; yy < out.height(); ++yy)
    for (int xx = 0; xx < out.width(); ++xx) out.set(xx, yy, at(x + xx, y + yy));
  return out;
}

int Image::countVisiblePixels() const {
  int n = 0;
  for (std::size_t i = 3; i < pixels_.size(); i += 4) n += pixels_[i] != 0;
  return n;
}

bool savePng(const Image& image, const std::string& path) {
  if (image.empty()) {
    Log::error("savePng {}: empty image", path);
    return false;
  }
  // The surface only borrows the pixels; SDL_image does not write through it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()), image.width(),
                                                      image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::error("savePng {}: {}", path, SDL_GetError());
    return false;
  }
  int rc = IMG_SavePNG(s, path.c_str());
  // Frees only the surface header; the pixels still belong to the image.
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::error("savePng {}: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

Image loadPng(const std::string& path) {
  const io::FileRead read = io::readWholeFile(path);
  if (!read.ok()) {
    Log::error("loadPng {}", read.error);
    return {};
  }
  // The stream reads straight from `read.bytes`, which must live until decoding is done.
  SDL_RWops* memory = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
  SDL_Surface* loaded = memory ? IMG_Load_RW(memory, 1) : nullptr;
  if (!loaded) {
    Log::error("loadPng {}: {}", path, IMG_GetError());
    return {};
  }
  // Palette and RGB files are brought to the image's byte layout here.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return {};
  Image out(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface may pad its rows to a longer pitch.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.data() + static_cast<std::size_t>(y) * out.pitch(),
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(out.pitch()));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace eng
