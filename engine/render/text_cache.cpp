/*
 * Looks up text pictures by a key made from the style and the text, rendering on a miss and then
 * trimming the oldest. The list owns the entries in order of use; the map holds views into their
 * keys, so a map entry must go before its list node. Clearing leaves the hit and miss counts
 * running.
 */
#include "engine/render/text_cache.hpp"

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
  if (auto it = entries_.find(key); it != entries_.end()) {
    ++hits_;
    // Splicing relinks the node without moving it, so the map's iterator and key view stay valid.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->texture;
  }
  ++misses_;
  Image img = fonts_.render(style, text);
  const std::size_t bytes = static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()) * 4;
  TexturePtr tex = img.empty() ? nullptr : Texture::create(std::move(img), std::string(text));
  // A null texture is kept too, at 0 bytes, so a text that draws nothing is not rendered again.
  order_.push_front({std::move(key), tex, tex ? bytes : 0});
  entries_.emplace(order_.front().key, order_.begin());
  bytes_ += order_.front().bytes;
  evict();
  return tex;
}

void TextCache::evict() {
  // The newest entry stays even when it alone is over the bound: it is being drawn.
  while (order_.size() > 1 && (order_.size() > capacity_ || bytes_ > maxBytes_)) {
    Entry& last = order_.back();
    bytes_ -= last.bytes;
    entries_.erase(last.key);
    order_.pop_back();
  }
}

void TextCache::clear() {
  entries_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace eng
