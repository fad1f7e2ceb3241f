#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/font.hpp"
#include "engine/render/texture.hpp"

namespace eng {

// Text rendered into textures, kept by text and style so that a label that does not change is
// rasterised once. The cache is bounded by the bytes of its pictures (a long game shows ever new
// scores, and memory must stay flat) and by a count; past either, the least recently used go
// first. A texture that a label still holds lives on with the label.
class TextCache {
 public:
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{8} << 20;

  explicit TextCache(FontLibrary& fonts, std::size_t capacity = 512, std::size_t maxBytes = kDefaultMaxBytes)
      : fonts_(fonts), capacity_(capacity), maxBytes_(maxBytes) {}

  // Null for a text that draws nothing (empty, or no font).
  TexturePtr get(const TextStyle& style, std::string_view text);
  PixelSize measure(const TextStyle& style, std::string_view text) { return fonts_.measure(style, text); }
  FontLibrary& fonts() { return fonts_; }

  std::size_t size() const { return entries_.size(); }
  // Pixel bytes of the pictures held (4 a pixel).
  std::size_t bytes() const { return bytes_; }
  std::size_t maxBytes() const { return maxBytes_; }
  std::int64_t hits() const { return hits_; }
  std::int64_t misses() const { return misses_; }
  void clear();

 private:
  struct Entry {
    std::string key;
    TexturePtr texture;
    std::size_t bytes = 0;
  };
  using Order = std::list<Entry>;  // most recently used first
  static std::string keyOf(const TextStyle& style, std::string_view text);
  void evict();

  FontLibrary& fonts_;
  std::size_t capacity_;
  std::size_t maxBytes_;
  Order order_;
  std::unordered_map<std::string_view, Order::iterator> entries_;  // keys live in the entries
  std::size_t bytes_ = 0;
  std::int64_t hits_ = 0, misses_ = 0;
};

}  // namespace eng
