#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/font.hpp"
#include "engine/render/texture.hpp"

namespace eng {

// Text rendered into textures, kept by text and style so that a label that does not change is
// rasterised once. The least recently used entries go when the cache grows past its capacity.
class TextCache {
 public:
  explicit TextCache(FontLibrary& fonts, std::size_t capacity = 512) : fonts_(fonts), capacity_(capacity) {}

  // Null for a text that draws nothing (empty, or no font).
  TexturePtr get(const TextStyle& style, std::string_view text);
  PixelSize measure(const TextStyle& style, std::string_view text) { return fonts_.measure(style, text); }
  FontLibrary& fonts() { return fonts_; }

  std::size_t size() const { return entries_.size(); }
  std::int64_t hits() const { return hits_; }
  std::int64_t misses() const { return misses_; }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    TexturePtr texture;
    std::uint64_t lastUse = 0;
  };
  static std::string keyOf(const TextStyle& style, std::string_view text);
  void evict();

  FontLibrary& fonts_;
  std::size_t capacity_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t tick_ = 0;
  std::int64_t hits_ = 0, misses_ = 0;
};

}  // namespace eng
