#pragma once
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/input/text_input.hpp"

namespace eng::ui {

class EventSystem;

// The primary pointer as the UI sees it during one event. Screen points are window pixels (y up);
// canvas points are pixels of the device's canvas (y up).
struct PointerEventData {
  EventSystem* eventSystem = nullptr;
  Vec2 position;        // screen point
  Vec2 canvasPosition;  // canvas point
  Vec2 delta;           // screen movement this frame
  Vec2 pressPosition;   // screen point of the press
  Vec2 pressCanvasPosition;
  // The topmost object under the pointer now, and the one it went down on.
  Handle<GameObject> pointerCurrent;
  Handle<GameObject> rawPointerPress;
  // The objects that took the press (and will get up and click) and the drag.
  Handle<GameObject> pointerPress;
  Handle<GameObject> pointerDrag;
  Handle<GameObject> pointerEnter;
  bool eligibleForClick = false;
  bool dragging = false;
  // A drag handler may switch the drag threshold off for its drag (sliders follow at once).
  bool useDragThreshold = true;
};

// Interfaces of the components that take pointer events. An event goes to the first object,
// from the one under the pointer up its parents, that has an enabled component taking it, and
// there to every such component.
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(PointerEventData& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};
class DropHandler {
 public:
  virtual ~DropHandler() = default;
  virtual void onDrop(PointerEventData& e) = 0;
};
// Selection moves to a widget on its press and away on a press elsewhere.
class SelectHandler {
 public:
  virtual ~SelectHandler() = default;
  virtual void onSelect() = 0;
};
class DeselectHandler {
 public:
  virtual ~DeselectHandler() = default;
  virtual void onDeselect() = 0;
};
// Keyboard text for the selected object (a text field).
class TextInputHandler {
 public:
  virtual ~TextInputHandler() = default;
  virtual void onTextInput(const TextInputEvent& e) = 0;
};

// The first object from `obj` up its parents with an enabled component taking H.
template <class H>
GameObject* handlerOf(GameObject* obj) {
  for (GameObject* g = obj; g; g = g->parent())
    for (auto& c : g->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return g;
  return nullptr;
}

// Calls `f` on every enabled component of `obj` taking H; true when there was one. Components
// added or removed by a handler are not visited in the same call.
template <class H, class F>
bool execute(GameObject* obj, F&& f) {
  if (!obj) return false;
  std::vector<Handle<Component>> targets;
  for (auto& c : obj->components())
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  for (auto& t : targets)
    if (Component* c = t.get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<H*>(c));
  return !targets.empty();
}

// The handler object from `obj` up, and the event delivered there; the object, or null.
template <class H, class F>
GameObject* executeHierarchy(GameObject* obj, F&& f) {
  GameObject* target = handlerOf<H>(obj);
  if (target) execute<H>(target, std::forward<F>(f));
  return target;
}

}  // namespace eng::ui
