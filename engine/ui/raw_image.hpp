#pragma once
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace eng::ui {

// A whole texture (or the part of it that `uvRect` names) stretched over its rectangle: for
// pictures that are not sprites of an atlas (render targets, downloaded images).
class RawImage final : public Graphic {
 public:
  const TexturePtr& texture() const { return texture_; }
  void setTexture(TexturePtr t);
  UvRect uvRect() const { return uv_; }
  void setUvRect(UvRect uv);
  // The rectangle takes the size of the texture's part it shows (a texture pixel per UI unit).
  void setNativeSize();

  void populateMesh(UiMesh& out, const MeshContext& ctx) override;

 private:
  TexturePtr texture_;
  UvRect uv_;
};

}  // namespace eng::ui
