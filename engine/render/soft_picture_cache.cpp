/*
 * Keeps resampled, tinted and whole-texture pictures in one list ordered by last use and found
 * through a hash map. A request builds its key and looks it up; on a miss it makes the pixels and
 * hands them to `keep`, which counts their bytes and trims the list to the budget. The map holds
 * iterators into the list, so list, map and byte count must change together. A returned picture
 * lives until a later request or `age` drops its entry.
 */
#include "engine/render/soft_picture_cache.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/soft_pixels.hpp"
#include "engine/render/soft_resample.hpp"
#include "engine/render/soft_span.hpp"
#include "engine/render/texture.hpp"

namespace eng::soft {
namespace {

// Rounding lets source rectangles a hair apart share one picture: 10.0 and 10.02 both give 160.
std::int32_t sixteenths(float v) { return static_cast<std::int32_t>(std::lround(v * 16.0f)); }

// A key's flags.
constexpr std::uint8_t kFlipX = 1, kFlipY = 2, kWhole = 4, kTinted = 8;

// Both added and subtracted by this measure, so a kept picture must not change size.
std::size_t footprint(const Picture& p) {
  return p.pixels.size() * sizeof(std::uint32_t) + p.rows.size() * sizeof(Picture::Row);
}

}  // namespace

void Picture::measureRows() {
  rows.assign(static_cast<std::size_t>(height), Row{});
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* line = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    Row& r = rows[static_cast<std::size_t>(y)];
    int begin = 0, end = width;
    while (begin < end && line[begin] == 0) ++begin;
    while (end > begin && line[end - 1] == 0) --end;
    r.begin = begin;
    r.end = end;
    // Empty until an opaque pixel turns up; a wholly clear row ends with all four at `width`.
    r.opaqueBegin = r.opaqueEnd = begin;
    for (int x = begin; x < end;) {
      if (line[x] >> 24 != 255) {
        ++x;
        continue;
      }
      int run = x;
      while (run < end && line[run] >> 24 == 255) ++run;
      // Strictly longer, so of equal runs the leftmost stays.
      if (run - x > r.opaqueEnd - r.opaqueBegin) r.opaqueBegin = x, r.opaqueEnd = run;
      x = run;
    }
  }
}

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.texture);
  // Through unsigned 32 bits first: a negative `y` widened directly would fill the upper half and
  // swamp `x`.
  for (std::uint64_t v : {k.version, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.x)) << 32 | static_cast<std::uint32_t>(k.y),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.w)) << 32 | static_cast<std::uint32_t>(k.h),
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width)) << 32 | static_cast<std::uint32_t>(k.height),
                          static_cast<std::uint64_t>(k.tint) << 8 | static_cast<std::uint64_t>(k.flags)})
    h = (h ^ std::hash<std::uint64_t>()(v)) * 0x100000001b3ull;
  return h;
}

PictureCache::Key PictureCache::keyOf(const Texture& texture, TexelRect source, int width, int height, bool flipX, bool flipY) {
  return {&texture,
          texture.version(),
          sixteenths(source.x),
          sixteenths(source.y),
          sixteenths(source.w),
          sixteenths(source.h),
          width,
          height,
          0,
          static_cast<std::uint8_t>((flipX ? kFlipX : 0) | (flipY ? kFlipY : 0))};
}

const Picture& PictureCache::get(const Texture& texture, TexelRect source, int width, int height, bool flipX, bool flipY) {
  const Key key = keyOf(texture, source, width, height, flipX, flipY);
  if (const Picture* kept = find(key)) return *kept;
  Picture picture{width, height, {}, {}};
  resamplePremultiplied(texture, source, flipX, flipY, picture);
  picture.measureRows();
  ++builds_;
  return keep(key, texture, std::move(picture));
}

const Picture* PictureCache::tinted(const Texture& texture, TexelRect source, int width, int height, bool flipX, bool flipY,
                                    Rgba8 tint) {
  // Forced before packing, so tints that differ only in alpha share one picture.
  tint.a = 255;
  Key key = keyOf(texture, source, width, height, flipX, flipY);
  key.tint = pack(tint);
  key.flags |= kTinted;
  if (const Picture* kept = find(key)) return kept;
  auto [asked, first] = asked_.try_emplace(key, now_);
  // First asked for in age 10, a tint gives null for the rest of that age and is built if asked
  // for in age 11; otherwise the step to age 12 forgets it.
  if (first || asked->second == now_) return nullptr;
  asked_.erase(asked);
  const Picture& plain = get(texture, source, width, height, flipX, flipY);
  // Under an opaque tint a pixel keeps its alpha: the rows' clear and opaque runs stay as they are.
  Picture picture{plain.width, plain.height, std::vector<std::uint32_t>(plain.pixels.size()), plain.rows};
  // The `keep` below may drop `plain` to meet the budget, so its pixels are read before that.
  copySpanTinted(plain.pixels.data(), picture.pixels.data(), static_cast<int>(plain.pixels.size()), Tint::of(tint));
  return &keep(key, texture, std::move(picture));
}

const Picture& PictureCache::texels(const Texture& texture) {
  // `kWhole` tells this from a `get` of an empty source at the texture's own size, whose other
  // fields would match.
  const Key key{&texture, texture.version(), 0, 0, 0, 0, texture.width(), texture.height(), 0, kWhole};
  if (const Picture* kept = find(key)) return *kept;
  Picture picture{texture.width(), texture.height(), {}, {}};
  if (!texture.image().empty())
    picture.pixels = premultipliedTexels(texture.image(), 0, 0, texture.width() - 1, texture.height() - 1);
  ++copies_;
  return keep(key, texture, std::move(picture));
}

const Picture* PictureCache::find(const Key& key) {
  auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  // A live owner means the same texture: a new one cannot take the address of one still alive.
  if (!it->second->owner.expired()) {
    // Splicing leaves the map's iterator and pictures already handed out valid, and keeps the list
    // sorted by `lastUse`, as `age` needs.
    lru_.splice(lru_.begin(), lru_, it->second);
    lru_.front().lastUse = now_;
    return &lru_.front().picture;
  }
  bytes_ -= footprint(it->second->picture);
  lru_.erase(it->second);
  map_.erase(it);
  return nullptr;
}

// Only for a key `find` has just missed: a second entry would leave the first in the list,
// unreachable from the map.
const Picture& PictureCache::keep(const Key& key, const Texture& texture, Picture picture) {
  lru_.push_front(Entry{key, texture.weak_from_this(), std::move(picture), now_});
  bytes_ += footprint(lru_.front().picture);
  map_[key] = lru_.begin();
  trim();
  return lru_.front().picture;
}

void PictureCache::trim() {
  // The newest entry stays even when it alone passes the budget: its caller is about to draw it.
  while (bytes_ > budget_ && lru_.size() > 1) dropOldest();
}

void PictureCache::age() {
  // With a `maxAge_` of 300, a picture last used in age 10 stays through age 310 and goes in 311.
  ++now_;
  // A tint asked for in neither of the last two ages is not one that stays.
  std::erase_if(asked_, [this](const auto& a) { return now_ - a.second > 1; });
  // Least recently drawn last: only the tail can be too old.
  while (!lru_.empty() && now_ - lru_.back().lastUse > maxAge_) dropOldest();
}

void PictureCache::dropOldest() {
  Entry& last = lru_.back();
  bytes_ -= footprint(last.picture);
  // The key lives in the list entry, so the map is cleared before the entry is popped.
  map_.erase(last.key);
  lru_.pop_back();
}

}  // namespace eng::soft
