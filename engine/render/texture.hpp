#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image.hpp"

namespace eng {

enum class TextureFilter { Linear, Nearest };

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// A picture that devices can draw. It keeps its pixels in memory; each device uploads it on first
// use and again after `update`, so textures can be made before any device exists and outlive it.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  static TexturePtr create(Image image, std::string name = {}, TextureFilter filter = TextureFilter::Linear);

  const std::string& name() const { return name_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const Image& image() const { return image_; }
  TextureFilter filter() const { return filter_; }
  // Increases with every update; devices compare it with what they uploaded.
  std::uint64_t version() const { return version_; }
  void update(Image image);

 private:
  Texture(Image image, std::string name, TextureFilter filter)
      : image_(std::move(image)), name_(std::move(name)), filter_(filter) {}
  Image image_;
  std::string name_;
  TextureFilter filter_;
  std::uint64_t version_ = 1;
};

}  // namespace eng
