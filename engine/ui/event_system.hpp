#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eng {
class GameObject;
}

namespace eng::ui {

class Canvas;
class Graphic;

// One raycast target under a point.
struct RaycastResult {
  Handle<GameObject> gameObject;
  Handle<Graphic> graphic;
  Handle<Canvas> canvas;
};

// The UI's event system: once a frame (in the update phase, before the game's ticks) its input
// module on the same object routes the primary pointer to the topmost raycast target, and it
// keeps the selected object. A press on any UI raycast target selects it (a widget selects
// itself, or else the object hit is selected), and a press that hits no UI clears the selection,
// so code below the UI (the board's touch poll) drops every press that belongs to the UI by
// asking for the selected object in the same frame.
class EventSystem final : public Component {
 public:
  // The first active, enabled event system of the current engine, in hierarchy order.
  static EventSystem* current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Moves the selection, telling the old object it is deselected and the new one it is selected.
  void setSelectedGameObject(GameObject* obj);
  // The pointer is over a UI raycast target (as of this frame's routing).
  bool isPointerOverGameObject() const { return hovered_.get() != nullptr; }
  GameObject* hoveredGameObject() const { return hovered_.get(); }

  // Screen pixels the pointer travels after a press before a drag begins.
  float pixelDragThreshold() const { return dragThreshold_; }
  void setPixelDragThreshold(float px) { dragThreshold_ = px; }

  // Every raycast target under a canvas point, topmost first: by canvas drawing order, then
  // hierarchy order inside a canvas; respecting canvas groups that let the pointer through,
  // masks and other raycast filters.
  std::vector<RaycastResult> raycastAll(Vec2 canvasPoint) const;
  GameObject* raycast(Vec2 canvasPoint) const;
  // The same over canvases already listed in drawing order.
  static std::vector<RaycastResult> raycastAll(const std::vector<Canvas*>& canvases, Vec2 canvasPoint);

 ~EventSystem() override;

 protected:
  void update() override;
  void enlist() override;
  void delist() override;

 private:
  friend class StandaloneInputModule;
  Handle<GameObject> selected_;
  Handle<GameObject> hovered_;
  float dragThreshold_ = 10;
  bool selecting_ = false;
};

}  // namespace eng::ui
