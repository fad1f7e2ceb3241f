#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/soft_picture_cache.hpp"

namespace eng {
class Texture;
}

namespace eng::soft {

// Where one output column (or row) reads: two source texels and the weight of the second (0..256).
struct Tap {
  int first = 0, second = 0;
  std::uint32_t weight = 0;
};

// `count` output pixels spread over `span` texels from `start`, reading only texels lowest..highest
// (so that neighbours in an atlas never bleed in); nearest takes one texel each.
std::vector<Tap> taps(int count, float start, float span, int lowest, int highest, bool flip, bool nearest);

// `a` and `b` mixed per byte, `w` (0..256) of `b`.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w);

// Texels x0..x1 by y0..y1 (both ends kept) of `image`, premultiplied, row after row.
std::vector<std::uint32_t> premultipliedTexels(const Image& image, int x0, int y0, int x1, int y1);

// Fills `out` (its size set) with `source` of the texture resampled, bilinear for a linear texture
// and nearest otherwise, and premultiplied.
void resamplePremultiplied(const Texture& texture, TexelRect source, bool flipX, bool flipY, Picture& out);

// `n` words of `a` and `b` mixed, `w` (0..256) of `b`: the same sums as `mix`.
void mixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* out, int n);

// A whole picture of `sw` x `sh` words scaled bilinear into one of `dw` x `dh` (pitches in words).
void scaleBilinear(const std::uint32_t* src, int sw, int sh, int srcPitch, std::uint32_t* dst, int dw, int dh, int dstPitch);

}  // namespace eng::soft
