#include "engine/render/soft_span.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Only this compiler and processor pairing offers both the per-function target attribute and the
// run-time processor check used below.
#define SOFT_SPAN_AVX2 1
#endif

namespace eng::soft {

#if defined(__SSE2__)
namespace {

// Eight 16-bit products of two bytes divided by 255, rounded: the same sum as mul255.
inline __m128i div255(__m128i product) {
  // The largest sum is 65025 + 128 + 254 = 65407, so no unsigned lane wraps. For 100 * 200: 20128
  // + 78 = 20206, and the shift gives 78.
  __m128i t = _mm_add_epi16(product, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels' alpha in every byte of each pixel.
inline __m128i spreadAlpha(__m128i px) {
  // The copies double each time: a pixel of 0x80402010 becomes 0x80, then 0x8080, then 0x80808080.
  __m128i a = _mm_srli_epi32(px, 24);
  a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
  return _mm_or_si128(a, _mm_slli_epi32(a, 16));
}

// Needs no branches for opaque or clear pixels: alpha 255 makes `keep` 0 and leaves the source,
// while a zero source makes `keep` 255 and returns the destination unchanged. The source must be
// premultiplied; otherwise the sum saturates here, where the scalar `over` would carry into the
// next channel.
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

inline __m128i factors4(Tint t) {
  const auto r = static_cast<short>(t.r), g = static_cast<short>(t.g), b = static_cast<short>(t.b),
             a = static_cast<short>(t.a);
  // Red comes first because it is the low byte of a pixel, so each factor meets its own channel
  // after the bytes are unpacked.
  return _mm_setr_epi16(r, g, b, a, r, g, b, a);
}

inline __m128i load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

}  // namespace
#endif


#if defined(SOFT_SPAN_AVX2)
// Eight pixels at a time where the processor has the wider registers (asked once). The lanes do
// the very sums of the four-pixel code, so a canvas looks the same on every processor.
namespace {

bool hasAvx2() {
  // Static, so the processor is asked on the first call and later calls read the stored answer.
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}

// The target attribute lets this function use AVX2 while the rest is built for the baseline. Such
// functions may run only after `hasAvx2` has said yes, and a new helper for them needs the
// attribute too.
__attribute__((target("avx2"))) inline __m256i div255x8(__m256i product) {
  __m256i t = _mm256_add_epi16(product, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i spreadAlpha8(__m256i px) {
  __m256i a = _mm256_srli_epi32(px, 24);
  a = _mm256_or_si256(a, _mm256_slli_epi32(a, 8));
  return _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
}

__attribute__((target("avx2"))) inline __m256i over8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i keep = _mm256_xor_si256(spreadAlpha8(s), _mm256_set1_epi8(static_cast<char>(0xff)));
  __m256i lo = div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(keep, zero)));
  __m256i hi = div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(keep, zero)));
  // Unpack and pack both work within each 128-bit half, so their reorderings cancel and the pixels
  // come out in order without a permute.
  return _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi));
}

__attribute__((target("avx2"))) inline __m256i tint8(__m256i s, __m256i factors) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i lo = div255x8(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), factors));
  __m256i hi = div255x8(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), factors));
  return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) inline __m256i load8(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
__attribute__((target("avx2"))) inline void store8(std::uint32_t* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
__attribute__((target("avx2"))) inline __m256i factors8(Tint t) {
  const auto r = static_cast<short>(t.r), g = static_cast<short>(t.g), b = static_cast<short>(t.b),
             a = static_cast<short>(t.a);
  return _mm256_setr_epi16(r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a);
}

// Each does all `n` pixels: the last fewer than eight go through the same lanes from a padded
// copy, so that a short span (the rim of a picture left beside the one drawn over it) costs
// one wide step rather than a pixel at a time.
// Eight clear source pixels (premultiplied: all zero) leave the destination as it is, so they
// are skipped: the hole of a ring or the clear margin of a picture costs a test, not a blend.
// The lanes below `rest` (1 to 7) set.
__attribute__((target("avx2"))) inline __m256i firstLanes(int rest) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// `step(s, d)` returns the new destination lanes for eight source and destination pixels.
template <typename Step>
__attribute__((target("avx2"))) inline int eights(const std::uint32_t* src, std::uint32_t* dst, int n, Step step) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = src ? load8(src + i) : _mm256_setzero_si256();
    store8(dst + i, step(s, load8(dst + i)));
  }
  if (i < n) {
    const __m256i mask = firstLanes(n - i);
    int* d = reinterpret_cast<int*>(dst + i);
    const __m256i s = src ? _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask) : _mm256_setzero_si256();
    _mm256_maskstore_epi32(d, mask, step(s, _mm256_maskload_epi32(d, mask)));
  }
  return n;
}

struct OverStep {
  __attribute__((target("avx2"))) __m256i operator()(__m256i s, __m256i d) const {
    return _mm256_testz_si256(s, s) ? d : over8(s, d);
  }
};
struct OverTintedStep {
  __m256i factors;
  __attribute__((target("avx2"))) __m256i operator()(__m256i s, __m256i d) const {
    return _mm256_testz_si256(s, s) ? d : over8(tint8(s, factors), d);
  }
};
struct OverSolidStep {
  __m256i solid;
  __attribute__((target("avx2"))) __m256i operator()(__m256i, __m256i d) const { return over8(solid, d); }
};

__attribute__((target("avx2"))) int overEights(const std::uint32_t* src, std::uint32_t* dst, int n) {
  return eights(src, dst, n, OverStep{});
}
__attribute__((target("avx2"))) int overEightsTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint) {
  return eights(src, dst, n, OverTintedStep{factors8(tint)});
}
__attribute__((target("avx2"))) int overEightsSolid(std::uint32_t src, std::uint32_t* dst, int n) {
  return eights(nullptr, dst, n, OverSolidStep{_mm256_set1_epi32(static_cast<int>(src))});
}
// A copy reads no destination.
__attribute__((target("avx2"))) int copyEightsTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint) {
  const __m256i factors = factors8(tint);
  int i = 0;
  for (; i + 8 <= n; i += 8) store8(dst + i, tint8(load8(src + i), factors));
  if (i < n) {
    const __m256i mask = firstLanes(n - i);
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), mask);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), mask, tint8(s, factors));
  }
  return n;
}

// Eight texels a time: the walk's four 64-bit lanes twice, pixels 0 1 4 5 and 2 3 6 7, so that
// their high halves interleave back into order.
__attribute__((target("avx2"))) inline __m256i walkLanes(std::int64_t at, std::int64_t step, int a, int b, int c, int d) {
  return _mm256_setr_epi64x(at + a * step, at + b * step, at + c * step, at + d * step);
}

__attribute__((target("avx2"))) inline __m256i highHalves(__m256i a, __m256i b) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

__attribute__((target("avx2"))) int gatherEights(const std::uint32_t* picture, int pitch, std::int64_t u, std::int64_t v,
                                                 std::int64_t du, std::int64_t dv, int n, std::uint32_t* out) {
  __m256i ua = walkLanes(u, du, 0, 1, 4, 5), ub = walkLanes(u, du, 2, 3, 6, 7);
  __m256i va = walkLanes(v, dv, 0, 1, 4, 5), vb = walkLanes(v, dv, 2, 3, 6, 7);
  const __m256i uStep = _mm256_set1_epi64x(8 * du), vStep = _mm256_set1_epi64x(8 * dv);
  const __m256i width = _mm256_set1_epi32(pitch);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(highHalves(va, vb), width), highHalves(ua, ub));
    store8(out + i, _mm256_i32gather_epi32(reinterpret_cast<const int*>(picture), at, 4));
    ua = _mm256_add_epi64(ua, uStep), ub = _mm256_add_epi64(ub, uStep);
    va = _mm256_add_epi64(va, vStep), vb = _mm256_add_epi64(vb, vStep);
  }
  return i;
}

}  // namespace
#define SOFT_WIDE(call) (n > 0 && hasAvx2() ? (call) : 0)
#else
// Drops its argument unexpanded, so the eight-pixel functions need not exist in this build.
#define SOFT_WIDE(call) 0
#endif

void overSpan(const std::uint32_t* src, std::uint32_t* dst, int n) {
  // With all widths available, 15 pixels go as eight, four and three single ones.
  int i = SOFT_WIDE(overEights(src, dst, n));
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) store(dst + i, over4(load(src + i), load(dst + i)));
#endif
  for (; i < n; ++i) dst[i] = over(src[i], dst[i]);
}

void overSpanTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint) {
  int i = SOFT_WIDE(overEightsTinted(src, dst, n, tint));
#if defined(__SSE2__)
  const __m128i factors = factors4(tint);
  for (; i + 4 <= n; i += 4) store(dst + i, over4(tint4(load(src + i), factors), load(dst + i)));
#endif
  // Tint before blending: the blend must use the tinted alpha to decide how much canvas remains.
  for (; i < n; ++i) dst[i] = over(tint.apply(src[i]), dst[i]);
}

// Opacity is not tested here. A translucent pixel would replace the canvas instead of blending
// with it, so the caller must pass opaque runs and an opaque tint.
void copySpanTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Tint tint) {
  int i = SOFT_WIDE(copyEightsTinted(src, dst, n, tint));
#if defined(__SSE2__)
  const __m128i factors = factors4(tint);
  for (; i + 4 <= n; i += 4) store(dst + i, tint4(load(src + i), factors));
#endif
  for (; i < n; ++i) dst[i] = tint.apply(src[i]);
}

void gatherSpan(const std::uint32_t* picture, int pitch, std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv,
                int n, std::uint32_t* out) {
  int i = SOFT_WIDE(gatherEights(picture, pitch, u, v, du, dv, n, out));
  u += i * du, v += i * dv;
  const auto words = static_cast<std::size_t>(pitch);
  for (; i < n; ++i, u += du, v += dv) out[i] = picture[static_cast<std::size_t>(v >> 32) * words + static_cast<std::size_t>(u >> 32)];
}

void overSpanSolid(std::uint32_t src, std::uint32_t* dst, int n) {
  int i = SOFT_WIDE(overEightsSolid(src, dst, n));
#if defined(__SSE2__)
  // One register serves the whole run, since the source colour does not change.
  const __m128i s = _mm_set1_epi32(static_cast<int>(src));
  for (; i + 4 <= n; i += 4) store(dst + i, over4(s, load(dst + i)));
#endif
  for (; i < n; ++i) dst[i] = over(src, dst[i]);
}

}  // namespace eng::soft
