/*
 * Caches each graphic's triangles and has populateMesh build them again only when the rectangle,
 * pixel scale, baked-in colour or dirty flag calls for it.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng::ui {

void Graphic::awake() { rectOf(gameObject()); }

RectTransform& Graphic::rectTransform() const { return rectOf(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

const UiMesh& Graphic::mesh(const MeshContext& ctx) { return mesh(ctx, rectTransform().rect()); }

const UiMesh& Graphic::mesh(const MeshContext& ctx, Rect r) {
  // Alpha is left out of the comparison, so a fade alone rebuilds nothing.
  bool recolored =
      meshUsesColor() && (color_.r != meshColor_.r || color_.g != meshColor_.g || color_.b != meshColor_.b);
  if (dirty_ || recolored || r != meshRect_ || ctx.pixelScale != meshScale_) {
    mesh_.clear();
    populateMesh(mesh_, ctx);
    meshRect_ = r;
    meshScale_ = ctx.pixelScale;
    meshColor_ = color_;
    // Cleared last, so a setDirty made during populateMesh does not cause another rebuild.
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace eng::ui
