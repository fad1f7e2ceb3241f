/*
 * Scales 32-bit pixels, bilinearly or by nearest texel. `taps` works out which two source texels
 * each output column and row reads and in what proportion; `resampleByTaps` then mixes source rows
 * across and blends pairs of the results down. Texture pixels are cut to the part needed and
 * premultiplied first, while `scaleBilinear` feeds its pixels in as they are. However far a
 * picture is shrunk, an output pixel reads at most two texels along each axis.
 */
#include "engine/render/soft_resample.hpp"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/soft_pixels.hpp"
#include "engine/render/texture.hpp"

namespace eng::soft {

// With 2 texels stretched over 4 pixels, pixel 1 has its centre at 0.75, a quarter past the centre
// of texel 0: it reads texels 0 and 1 with weight 64 of 256. Pixel 0 falls before the first
// centre, and clamping makes both its texels 0.
std::vector<Tap> taps(int count, float start, float span, int lowest, int highest, bool flip, bool nearest) {
  std::vector<Tap> out(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    if (flip) along = 1.0f - along;
    float at = start + along * span;
    Tap& tap = out[static_cast<std::size_t>(i)];
    if (nearest) {
      tap.first = tap.second = std::clamp(static_cast<int>(std::floor(at)), lowest, highest);
      continue;
    }
    float texel = at - 0.5f;
    float base = std::floor(texel);
    int index = static_cast<int>(base);
    // Held within the source part, so that its neighbours in the same texture do not bleed in at
    // the border.
    tap.first = std::clamp(index, lowest, highest);
    tap.second = std::clamp(index + 1, lowest, highest);
    // This can round up to 256, which `mix` takes as all of the second texel.
    tap.weight = tap.first == tap.second ? 0u : static_cast<std::uint32_t>(std::lround((texel - base) * 256.0f));
  }
  return out;
}

// `w` runs 0..256. All channels share weights and rounding, so a premultiplied pixel's colours
// stay at or below its alpha, as `over` needs.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  if (w == 0 || a == b) return a;
  // Red with blue and green with alpha, two bytes a word at a time; no lane passes 16 bits.
  const std::uint32_t keep = 256 - w;
  const std::uint32_t rb = (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * w + 0x00800080u) >> 8) & 0x00ff00ffu;
  // Left unshifted: the high byte of each lane is already where green and alpha belong.
  const std::uint32_t ga = (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * w + 0x00800080u) & 0xff00ff00u;
  return rb | ga;
}

void mixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t w, std::uint32_t* out, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - w)), take = _mm_set1_epi16(static_cast<short>(w));
  const __m128i half = _mm_set1_epi16(128);
  for (; i + 4 <= n; i += 4) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    // 255 * 256 + 128 still fits an unsigned 16-bit lane.
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), keep), _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), take)), half);
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), keep), _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), take)), half);
    // The logical shift leaves 0..255 in each lane, so the pack saturates nothing and the result
    // equals that of `mix`.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
  }
#endif
  for (; i < n; ++i) out[i] = mix(a[i], b[i], w);
}

namespace {

// The output rows one by one, each from two source rows mixed across first; the two mixed rows are
// kept while the next output rows read the same source rows. Taps index `src` directly.
void resampleByTaps(const std::uint32_t* src, int srcPitch, const std::vector<Tap>& columns, const std::vector<Tap>& rows,
                    std::uint32_t* dst, int dstPitch) {
  const auto width = columns.size();
  std::vector<std::uint32_t> across(2 * width);
  int held[2] = {-1, -1};
  auto slotOf = [&held](int y) { return held[0] == y ? 0 : held[1] == y ? 1 : -1; };
  auto fill = [&](int slot, int y) {
    std::uint32_t* out = across.data() + static_cast<std::size_t>(slot) * width;
    const std::uint32_t* line = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(srcPitch);
    for (std::size_t x = 0; x < width; ++x) out[x] = mix(line[columns[x].first], line[columns[x].second], columns[x].weight);
    held[slot] = y;
  };
  // Scaling 2 rows to 4 mixes each source row across just once: output rows 1 and 2 both blend
  // source rows 0 and 1, while output rows 0 and 3 read one row alone.
  for (const Tap& r : rows) {
    // Without weight the second row adds nothing; naming the first again saves filling a slot for
    // it.
    const int upper = r.first, lower = r.weight ? r.second : r.first;
    int a = slotOf(upper);
    // Goes into the slot that does not hold `lower`, which would otherwise be overwritten and
    // mixed again.
    if (a < 0) fill(a = slotOf(lower) == 0 ? 1 : 0, upper);
    int b = slotOf(lower);
    if (b < 0) fill(b = a ^ 1, lower);
    const std::uint32_t* top = across.data() + static_cast<std::size_t>(a) * width;
    const std::uint32_t* bottom = across.data() + static_cast<std::size_t>(b) * width;
    mixRows(top, bottom, r.weight, dst, static_cast<int>(width));
    dst += dstPitch;
  }
}

}  // namespace

void resamplePremultiplied(const Texture& texture, TexelRect source, bool flipX, bool flipY, Picture& out) {
  const Image& image = texture.image();
  // Sized before the early return, so that an empty image still gives a full-size clear picture
  // for `measureRows` to walk.
  out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0u);
  if (image.empty() || out.width <= 0 || out.height <= 0) return;
  const int tw = image.width(), th = image.height();
  const int x0 = std::clamp(static_cast<int>(std::floor(source.x)), 0, tw - 1);
  // Inclusive: a width of 3 from 2.5 touches texels 2 to 5. Clamping to `x0` leaves at least one
  // texel even for an empty source.
  const int x1 = std::clamp(static_cast<int>(std::ceil(source.x + source.w)) - 1, x0, tw - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(source.y)), 0, th - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(source.y + source.h)) - 1, y0, th - 1);
  const bool nearest = texture.filter() == TextureFilter::Nearest;
  auto columns = taps(out.width, source.x, source.w, x0, x1, flipX, nearest);
  auto rows = taps(out.height, source.y, source.h, y0, y1, flipY, nearest);
  // Into the texels read below, which start at (x0, y0).
  for (Tap& c : columns) c.first -= x0, c.second -= x0;
  for (Tap& r : rows) r.first -= y0, r.second -= y0;

  // The texels read, premultiplied once each.
  const std::vector<std::uint32_t> texels = premultipliedTexels(image, x0, y0, x1, y1);
  // Mixing after premultiplying keeps the colour of clear texels out: opaque white halfway to
  // clear black gives 128 in all four channels, still white at half alpha.
  resampleByTaps(texels.data(), x1 - x0 + 1, columns, rows, out.pixels.data(), out.width);
}

// The bounds are inclusive and must already lie within the image. Rows are packed tight, `x1 - x0
// + 1` apart.
std::vector<std::uint32_t> premultipliedTexels(const Image& image, int x0, int y0, int x1, int y1) {
  const int rw = x1 - x0 + 1;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(rw) * static_cast<std::size_t>(y1 - y0 + 1));
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* p =
        image.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()) + static_cast<std::size_t>(x0)) * 4;
    std::uint32_t* row = texels.data() + static_cast<std::size_t>(y - y0) * static_cast<std::size_t>(rw);
    for (int x = 0; x < rw; ++x, p += 4) row[x] = premultiply({p[0], p[1], p[2], p[3]});
  }
  return texels;
}

// Pitches count pixels, not bytes. Source rows are still read after output rows are written, so
// the two must not overlap.
void scaleBilinear(const std::uint32_t* src, int sw, int sh, int srcPitch, std::uint32_t* dst, int dw, int dh, int dstPitch) {
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  const auto columns = taps(dw, 0, static_cast<float>(sw), 0, sw - 1, false, false);
  const auto rows = taps(dh, 0, static_cast<float>(sh), 0, sh - 1, false, false);
  resampleByTaps(src, srcPitch, columns, rows, dst, dstPitch);
}

}  // namespace eng::soft
