#include "engine/render/soft_span.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::soft {

#if defined(__SSE2__)
namespace {

// Eight 16-bit products of two bytes divided by 255, rounded: the same sum as mul255.
inline __m128i div255(__m128i product) {
  __m128i t = _mm_add_epi16(product, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels' alpha in every byte of each pixel.
inline __m128i spreadAlpha(__m128i px) {
  __m128i a = _mm_srli_epi32(px, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
  return _mm_or_si128(a, _mm_slli_epi32(a, 16));
}

inline __m128i over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  __m128i keep = _mm_xor_si128(spreadAlpha(s), _mm_set1_epi8(static_cast<char>(0xff)));  // 255 - alpha
  __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(keep, zero)));
  __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(keep, zero)));
  return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

inline __m128i tint4(__m128i s, __m128i factors) {
  const __m128i zero = _mm_setzero_si128();
  __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors));
  __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors));
  return _mm_packus_epi16(lo, hi);
}

inline __m128i load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

}  // namespace
#endif

void overSpan(const std::uint32_t* src, std::uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) store(dst + i, over4(load(src + i), load(dst + i)));
#endif
  for (; i < n; ++i) dst[i] = over(src[i], dst[i]);
}

void overSpanTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint) {
  int i = 0;
#if defined(__SSE2__)
  const auto r = static_cast<short>(tint.r), g = static_cast<short>(tint.g), b = static_cast<short>(tint.b),
             a = static_cast<short>(tint.a);
  const __m128i factors = _mm_setr_epi16(r, g, b, a, r, g, b, a);
  for (; i + 4 <= n; i += 4) store(dst + i, over4(tint4(load(src + i), factors), load(dst + i)));
#endif
  for (; i < n; ++i) dst[i] = over(tint.apply(src[i]), dst[i]);
}

void copySpanTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint) {
  int i = 0;
#if defined(__SSE2__)
  const auto r = static_cast<short>(tint.r), g = static_cast<short>(tint.g), b = static_cast<short>(tint.b),
             a = static_cast<short>(tint.a);
  const __m128i factors = _mm_setr_epi16(r, g, b, a, r, g, b, a);
  for (; i + 4 <= n; i += 4) store(dst + i, tint4(load(src + i), factors));
#endif
  for (; i < n; ++i) dst[i] = tint.apply(src[i]);
}

void overSpanSolid(std::uint32_t src, std::uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i s = _mm_set1_epi32(static_cast<int>(src));
  for (; i + 4 <= n; i += 4) store(dst + i, over4(s, load(dst + i)));
#endif
  for (; i < n; ++i) dst[i] = over(src, dst[i]);
}

}  // namespace eng::soft
