/*
 * Creates shared textures and replaces their pixels, raising the version so devices notice the
 * change.
 */
#include "engine/render/texture.hpp"

namespace eng {

TexturePtr Texture::create(Image image, std::string name, TextureFilter filter) {
  return TexturePtr(new Texture(std::move(image), std::move(name), filter));
}

void Texture::update(Image image) {
  image_ = std::move(image);
  ++version_;
}

}  // namespace eng
