#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_event.hpp"
#include "engine/ui/signal.hpp"

namespace eng::ui {

enum class EventTriggerType {
  PointerEnter,
  PointerExit,
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
};

// Runs callbacks for pointer events on its object. It takes every kind of event, so like any
// drag handler it keeps drags from reaching a scroll view above it.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public InitializePotentialDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public DropHandler {
 public:
  struct Entry {
    EventTriggerType eventID;
    Signal<PointerEventData&> callback;
  };
  using Callback = std::function<void(PointerEventData&)>;

  std::vector<Entry>& triggers() { return entries_; }
  // Adds to the first entry of that type (made when there is none).
  Signal<PointerEventData&>::Id add(EventTriggerType type, Callback callback);

  void onPointerEnter(PointerEventData& e) override { run(EventTriggerType::PointerEnter, e); }
  void onPointerExit(PointerEventData& e) override { run(EventTriggerType::PointerExit, e); }
  void onPointerDown(PointerEventData& e) override { run(EventTriggerType::PointerDown, e); }
  void onPointerUp(PointerEventData& e) override { run(EventTriggerType::PointerUp, e); }
  void onPointerClick(PointerEventData& e) override { run(EventTriggerType::PointerClick, e); }
  void onInitializePotentialDrag(PointerEventData& e) override { run(EventTriggerType::InitializePotentialDrag, e); }
  void onBeginDrag(PointerEventData& e) override { run(EventTriggerType::BeginDrag, e); }
  void onDrag(PointerEventData& e) override { run(EventTriggerType::Drag, e); }
  void onEndDrag(PointerEventData& e) override { run(EventTriggerType::EndDrag, e); }
  void onDrop(PointerEventData& e) override { run(EventTriggerType::Drop, e); }

 private:
  void run(EventTriggerType type, PointerEventData& e);
  std::vector<Entry> entries_;
};

}  // namespace eng::ui
