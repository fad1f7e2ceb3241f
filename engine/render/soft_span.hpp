#pragma once
#include <cstdint>

#include "engine/render/soft_pixels.hpp"

namespace eng::soft {

// `n` premultiplied source pixels over `n` canvas pixels, the same sums as `over` pixel by pixel.
void overSpan(const std::uint32_t* src, std::uint32_t* dst, int n);
// The same with every source pixel multiplied by `tint` first.
void overSpanTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint);
// Opaque source pixels under an opaque tint stay opaque: they are tinted and stored without
// reading what they cover, the same pixels as `overSpanTinted` gives them.
void copySpanTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint);
// `n` words read along a straight line through a picture `pitch` words a row that stays on it:
// the word at (u >> 32, v >> 32), then at (u + du, v + dv) and so on (32 fraction bits). The
// picture is under 2^31 words.
void gatherSpan(const std::uint32_t* picture, int pitch, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                int n, std::uint32_t* out);
// One premultiplied colour over `n` canvas pixels.
void overSpanSolid(std::uint32_t src, std::uint32_t* dst, int n);

}  // namespace eng::soft
