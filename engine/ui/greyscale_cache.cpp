/*
 * Keeps one greyscale copy per source texture, keyed by the texture's address. A request returns
 * the stored copy while it still matches its source and otherwise builds a new one; every 64th
 * build also drops entries whose source is gone.
 */
#include "engine/ui/greyscale_cache.hpp"

#include <cmath>

#include "engine/render/image.hpp"

namespace eng::ui {

TexturePtr GreyscaleCache::grey(const TexturePtr& source) {
  if (!source) return nullptr;
  auto& e = entries_[source.get()];
  // A new texture may reuse a dead one's address, so the weak pointer must still lead to this very
  // source.
  if (e.grey && e.source.lock() == source && e.version == source->version()) return e.grey;
  const ::eng::Image& src = source->image();
  ::eng::Image out(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      Rgba8 p = src.at(x, y);
      auto l = static_cast<std::uint8_t>(std::lround(0.299f * p.r + 0.587f * p.g + 0.114f * p.b));
      out.set(x, y, {l, l, l, p.a});
    }
  e.source = source;
  e.version = source->version();
  e.grey = Texture::create(std::move(out), source->name() + "#grey", source->filter());
  // Only expired entries are erased and the caller holds this source, so e stays valid.
  if (++madeSinceSweep_ >= 64) sweep();
  return e.grey;
}

void GreyscaleCache::sweep() {
  madeSinceSweep_ = 0;
  std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
}

}  // namespace eng::ui
