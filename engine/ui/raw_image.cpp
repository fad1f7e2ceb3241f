/*
 * Draws a texture, or the part its UV rectangle names, as one quad filling the object's rectangle.
 */
#include "engine/ui/raw_image.hpp"

#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace eng::ui {

void RawImage::setTexture(TexturePtr t) {
  texture_ = std::move(t);
  setDirty();
}

void RawImage::setUvRect(UvRect uv) {
  uv_ = uv;
  setDirty();
}

void RawImage::setNativeSize() {
  if (!texture_) return;
  // UVs are fractions: 0.25 to 0.75 of a 200-pixel width gives 100, and flipped UVs give the same.
  rectTransform().setSize({std::fabs(uv_.right - uv_.left) * static_cast<float>(texture_->width()),
                           std::fabs(uv_.bottom - uv_.top) * static_cast<float>(texture_->height())});
}

void RawImage::populateMesh(UiMesh& out, const MeshContext&) {
  const Rect r = rectTransform().rect();
  if (r.w <= 0 || r.h <= 0) return;
  out.quad(texture_, r, uv_);
}

}  // namespace eng::ui
