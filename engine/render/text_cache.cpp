#include "engine/render/text_cache.hpp"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

namespace eng {

std::string TextCache::keyOf(const TextStyle& s, std::string_view text) {
  Rgba8 c = Rgba8::from(s.color), o = Rgba8::from(s.outlineColor);
  return fmt::format("{}|{}|{}|{:02x}{:02x}{:02x}{:02x}|{}|{:02x}{:02x}{:02x}{:02x}|{}|{}|{}|{}", static_cast<int>(s.weight),
                     s.fontPath, s.size, c.r, c.g, c.b, c.a, s.outlineWidth, o.r, o.g, o.b, o.a,
                     static_cast<int>(s.align), s.maxWidth, s.lineSpacing, text);
}

TexturePtr TextCache::get(const TextStyle& style, std::string_view text) {
  std::string key = keyOf(style, text);
  ++tick_;
  if (auto it = entries_.find(key); it != entries_.end()) {
    ++hits_;
    it->second.lastUse = tick_;
    return it->second.texture;
  }
  ++misses_;
  Image img = fonts_.render(style, text);
  TexturePtr tex = img.empty() ? nullptr : Texture::create(std::move(img), std::string(text));
  entries_[std::move(key)] = {tex, tick_};
  if (entries_.size() > capacity_) evict();
  return tex;
}

void TextCache::evict() {
  // Drops the oldest quarter at once, so that a full cache does not scan on every new text.
  std::vector<std::uint64_t> uses;
  uses.reserve(entries_.size());
  for (auto& [k, e] : entries_) uses.push_back(e.lastUse);
  std::size_t drop = std::max<std::size_t>(1, entries_.size() / 4);
  std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(drop - 1), uses.end());
  std::uint64_t cutoff = uses[drop - 1];
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.lastUse <= cutoff ? entries_.erase(it) : std::next(it);
}

}  // namespace eng
