#include "engine/ui/event_trigger.hpp"

namespace eng::ui {

Signal<PointerEventData&>::Id EventTrigger::add(EventTriggerType type, Callback callback) {
  for (auto& e : entries_)
    if (e.eventID == type) return e.callback.add(std::move(callback));
  entries_.push_back({type, {}});
  return entries_.back().callback.add(std::move(callback));
}

void EventTrigger::run(EventTriggerType type, PointerEventData& e) {
  // Entries may be added while callbacks run: walk by index over the count at the start.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i)
    if (entries_[i].eventID == type) {
      Signal<PointerEventData&> callback = entries_[i].callback;
      callback.invoke(e);
    }
}

}  // namespace eng::ui
