#pragma once
// Compares two pictures of the same scene drawn by two rasterisers, and saves where they differ
// most, so that a failure shows its region instead of a number alone.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/image.hpp"

namespace testing_support {

// How two pictures differ. A pixel differs when one of its four channels is more than the
// threshold apart: rasterisers round differently by a step or two everywhere, and edges of
// anti-aliased shapes by more, so a count of pixels over a threshold is what tells a wrong blend
// (a whole backdrop off) from edges.
struct PixelDifference {
  int threshold = 0;
  std::int64_t pixels = 0;     // compared
  std::int64_t differing = 0;  // over the threshold
  int largest = 0;             // the largest channel difference of any pixel
  // The square of `tile` pixels holding the most differing pixels.
  int tileX = 0, tileY = 0, tile = 0;
  std::int64_t tileDiffering = 0;

  double share() const { return pixels ? static_cast<double>(differing) / static_cast<double>(pixels) : 0.0; }
};

inline int channelDifference(eng::Rgba8 a, eng::Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// Pictures of different sizes differ everywhere.
inline PixelDifference comparePixels(const eng::Image& a, const eng::Image& b, int threshold, int tile = 64) {
  PixelDifference d;
  d.threshold = threshold;
  d.tile = tile;
  if (a.size() != b.size()) {
    d.pixels = d.differing = std::max<std::int64_t>(1, std::int64_t{a.width()} * a.height());
    d.largest = 255;
    return d;
  }
  const int columns = (a.width() + tile - 1) / tile, rows = (a.height() + tile - 1) / tile;
  std::vector<std::int64_t> perTile(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const int diff = channelDifference(a.at(x, y), b.at(x, y));
      d.largest = std::max(d.largest, diff);
      if (diff <= threshold) continue;
      ++d.differing;
      ++perTile[static_cast<std::size_t>(y / tile) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(x / tile)];
    }
  d.pixels = std::int64_t{a.width()} * a.height();
  const auto worst = std::max_element(perTile.begin(), perTile.end());
  if (worst != perTile.end() && *worst > 0) {
    const auto index = static_cast<int>(worst - perTile.begin());
    d.tileX = (index % columns) * tile;
    d.tileY = (index / columns) * tile;
    d.tileDiffering = *worst;
  }
  return d;
}

// The worst tile of both pictures side by side, then a map of it (differing pixels red, the rest
// grey by how far apart they are), each enlarged four times.
inline bool saveWorstRegion(const eng::Image& a, const eng::Image& b, const PixelDifference& d, const std::string& path) {
  if (a.size() != b.size() || a.empty()) return false;
  const int w = std::min(d.tile, a.width() - d.tileX), h = std::min(d.tile, a.height() - d.tileY);
  constexpr int kZoom = 4, kGap = 4;
  eng::Image out(3 * w * kZoom + 2 * kGap, h * kZoom, {255, 255, 255, 255});
  auto put = [&](int panel, int x, int y, eng::Rgba8 c) {
    c.a = 255;
    for (int dy = 0; dy < kZoom; ++dy)
      for (int dx = 0; dx < kZoom; ++dx) out.set(panel * (w * kZoom + kGap) + x * kZoom + dx, y * kZoom + dy, c);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const eng::Rgba8 pa = a.at(d.tileX + x, d.tileY + y), pb = b.at(d.tileX + x, d.tileY + y);
      put(0, x, y, pa);
      put(1, x, y, pb);
      const int diff = channelDifference(pa, pb);
      const auto grey = static_cast<std::uint8_t>(std::min(255, diff * 4));
      put(2, x, y, diff > d.threshold ? eng::Rgba8{255, 0, 0, 255} : eng::Rgba8{grey, grey, grey, 255});
    }
  return eng::savePng(out, path);
}

}  // namespace testing_support
