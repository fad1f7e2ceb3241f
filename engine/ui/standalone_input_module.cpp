/*
 * Turns each frame's pointer state and typed text into handler calls on UI objects. process()
 * copies the pointer into one shared event record, finds the object under it, and then runs press,
 * release or drag; text follows. That record carries the pressed, dragged and entered objects from
 * frame to frame, so the steps that fill and clear it depend on their order.
 */
#include "engine/ui/standalone_input_module.hpp"

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/sdl_text_input_source.hpp"
#include "engine/ui/event_system.hpp"

namespace eng::ui {

void StandaloneInputModule::awake() {
  // A source set earlier through textInput() is kept.
  if (!text_.hasSource()) text_.setSource(createSdlTextInputSource());
}

void StandaloneInputModule::onDisable() {
  // A press in progress ends without a click.
  enterAndExit(nullptr);
  // Cleared only after the exits, which are worked out from the record's pointerEnter.
  data_ = {};
}

void StandaloneInputModule::process(EventSystem& es, const std::vector<Canvas*>& canvases) {
  PointerEventData& e = data_;
  e.eventSystem = &es;
  if (InputSystem* input = InputSystem::find(engine())) {
    const PointerState& p = input->pointer();
    e.position = p.screenPosition;
    e.canvasPosition = p.canvasPosition;
    e.delta = p.screenDelta;
    auto hits = EventSystem::raycastAll(canvases, p.canvasPosition);
    GameObject* over = hits.empty() ? nullptr : hits.front().gameObject.get();
    es.hovered_ = over;
    e.pointerCurrent = over;
    // Down and up are tested separately, so a tap that begins and ends within one frame still gets
    // both its press and its release.
    if (p.down) press(es, over);
    if (p.up) {
      release(over);
    } else if (p.held) {
      enterAndExit(over);
      drag(es);
    }
  }
  // Text comes after the pointer, so it reaches an object selected in this same frame. The
  // selection is read again for each event, in case a handler moves it.
  for (const TextInputEvent& t : text_.take())
    execute<TextInputHandler>(es.currentSelectedGameObject(), [&t](TextInputHandler& h) { h.onTextInput(t); });
}

void StandaloneInputModule::enterAndExit(GameObject* over) {
  PointerEventData& e = data_;
  GameObject* old = e.pointerEnter.get();
  if (old == over) return;
  // Handles are kept instead of raw pointers because a handler may destroy objects further along
  // the chain.
  std::vector<Handle<GameObject>> oldChain, newChain;
  for (GameObject* g = old; g; g = g->parent()) oldChain.emplace_back(g);
  for (GameObject* g = over; g; g = g->parent()) newChain.emplace_back(g);
  auto contains = [](const std::vector<Handle<GameObject>>& chain, GameObject* g) {
    for (auto& h : chain)
      if (h.get() == g) return true;
    return false;
  };
  e.pointerEnter = over;
  // Ancestors common to both chains get no event: going from one button to its sibling in a panel
  // exits the first and enters the second, while the panel hears nothing.
  for (auto& h : oldChain)
    if (GameObject* g = h.get(); g && !contains(newChain, g))
      execute<PointerExitHandler>(g, [&e](PointerExitHandler& x) { x.onPointerExit(e); });
  for (auto& h : newChain)
    if (GameObject* g = h.get(); g && !contains(oldChain, g))
      execute<PointerEnterHandler>(g, [&e](PointerEnterHandler& x) { x.onPointerEnter(e); });
}

void StandaloneInputModule::press(EventSystem& es, GameObject* over) {
  PointerEventData& e = data_;
  e.eligibleForClick = true;
  // With no delta, the drag() that follows in the same frame returns at once, so a press cannot
  // start a drag by itself.
  e.delta = {};
  e.dragging = false;
  // Reset before onInitializePotentialDrag below, where a widget such as a slider switches the
  // threshold off for this press.
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pressCanvasPosition = e.canvasPosition;

  // Every press that hits the UI selects: the widget that takes selection (which ignores it
  // while it is not interactable), or else the object hit; a press on no UI clears the selection.
  GameObject* target = handlerOf<SelectHandler>(over);
  if (!target) target = over;
  es.setSelectedGameObject(target);

  // Enter goes out before down because Selectable counts as pressed only when it is both down and
  // inside.
  enterAndExit(over);
  GameObject* pressed = executeHierarchy<PointerDownHandler>(over, [&e](PointerDownHandler& h) { h.onPointerDown(e); });
  // When nothing takes the down event, the click handler is remembered instead, so that release()
  // can still match it.
  if (!pressed) pressed = handlerOf<PointerClickHandler>(over);
  e.pointerPress = pressed;
  e.rawPointerPress = over;
  e.pointerDrag = handlerOf<DragHandler>(over);
  execute<InitializePotentialDragHandler>(e.pointerDrag.get(),
                                          [&e](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
}

void StandaloneInputModule::release(GameObject* over) {
  PointerEventData& e = data_;
  GameObject* pressed = e.pointerPress.get();
  execute<PointerUpHandler>(pressed, [&e](PointerUpHandler& h) { h.onPointerUp(e); });
  GameObject* clickTarget = handlerOf<PointerClickHandler>(over);
  // A drag of the pressed object itself leaves eligibleForClick set, so it may still end in a
  // click; the drop is tried only when there is no click.
  if (pressed && pressed == clickTarget && e.eligibleForClick)
    execute<PointerClickHandler>(pressed, [&e](PointerClickHandler& h) { h.onPointerClick(e); });
  else if (e.pointerDrag.get() && e.dragging)
    executeHierarchy<DropHandler>(over, [&e](DropHandler& h) { h.onDrop(e); });
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  // The drag fields outlive the press fields so that onEndDrag still sees dragging and
  // pointerDrag; it runs after any drop.
  if (e.pointerDrag.get() && e.dragging)
    execute<EndDragHandler>(e.pointerDrag.get(), [&e](EndDragHandler& h) { h.onEndDrag(e); });
  e.dragging = false;
  e.pointerDrag = nullptr;
  enterAndExit(nullptr);
}

void StandaloneInputModule::drag(EventSystem& es) {
  PointerEventData& e = data_;
  GameObject* target = e.pointerDrag.get();
  if (!target || e.delta.sqrLength() <= 0) return;
  if (!e.dragging) {
    float t = es.pixelDragThreshold();
    // Distance is measured from the press point, so slow movement adds up. Squares are compared to
    // spare a root: with a threshold of 10, a move of (6, 7) gives 85 < 100 and waits, while (8,
    // 6) gives 100 and begins.
    if (e.useDragThreshold && (e.position - e.pressPosition).sqrLength() < t * t) return;
    execute<BeginDragHandler>(target, [&e](BeginDragHandler& h) { h.onBeginDrag(e); });
    e.dragging = true;
  }
  // A drag of another object than the pressed one takes the pointer: the press ends unclicked.
  if (e.pointerPress.get() != target) {
    execute<PointerUpHandler>(e.pointerPress.get(), [&e](PointerUpHandler& h) { h.onPointerUp(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  execute<DragHandler>(target, [&e](DragHandler& h) { h.onDrag(e); });
}

}  // namespace eng::ui
