#pragma once
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/ui_mesh.hpp"

namespace eng {
class TextCache;
}

namespace eng::ui {

class Canvas;
class RectTransform;

// What a graphic may need to build its triangles.
struct MeshContext {
  TextCache* texts = nullptr;      // null without a render system: text draws nothing
  float pixelScale = 1;            // canvas pixels per UI unit (text is rasterised at this size)
  const Canvas* canvas = nullptr;  // for inline sprites of rich text
};

// Something a canvas draws in its object's rectangle: an image, a label, a custom mesh. It is a
// raycast target (it takes pointer events for its object and those above it) unless switched
// off. The drawn colour is colour x tint x the alpha of the canvas groups above it.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  // A multiplier that widgets set for their states (a pressed button's tint), kept apart from the
  // colour so that tweens of the colour and state feedback do not overwrite each other.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform& rectTransform() const;
  // The nearest canvas above (or on) this object.
  Canvas* canvas() const;

  // The triangles in local space, rebuilt when the graphic or its rectangle changed.
  const UiMesh& mesh(const MeshContext& ctx);
  const UiMesh& mesh(const MeshContext& ctx, Rect rect);
  virtual void populateMesh(UiMesh& out, const MeshContext& ctx) = 0;
  // Whether a point of local space hits the graphic (its rectangle given): anywhere in the
  // rectangle unless a graphic says more.
  virtual bool hitsLocal(Vec2 local, const Rect& rect) const { return rect.contains(local); }
  // Marks the triangles out of date.
  void setDirty() { dirty_ = true; }

 protected:
  Graphic() = default;
  void awake() override;
  // True for a graphic whose triangles bake its colour in (they are rebuilt when it changes).
  virtual bool meshUsesColor() const { return false; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
  bool dirty_ = true;
  UiMesh mesh_;
  Rect meshRect_{};
  float meshScale_ = 0;
  Color meshColor_;
};

// Says whether a point can reach the graphics on and below its object (masks, guide holes).
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  virtual bool isRaycastLocationValid(Vec2 world) const = 0;
};

}  // namespace eng::ui
