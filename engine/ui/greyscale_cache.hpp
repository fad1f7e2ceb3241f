#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.hpp"

namespace eng::ui {

// Greyscale copies of textures (luminance, alpha kept), made on first use and again when the
// texture changes; a copy goes when its texture does.
class GreyscaleCache {
 public:
  TexturePtr grey(const TexturePtr& source);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    std::uint64_t version = 0;
    TexturePtr grey;
  };
  void sweep();
  std::unordered_map<const Texture*, Entry> entries_;
  int madeSinceSweep_ = 0;
};

}  // namespace eng::ui
