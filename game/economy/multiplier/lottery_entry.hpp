#pragma once
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/recycling_list.hpp"

namespace game {

// The start-up entry of recycling lists of one adapter class: it finds every such list in the
// scene, waits until all of them are initialised, and hands item requests on to each. The
// per-list operations, the per-frame step and the all-initialised step are for subclasses.
template <class TAdapter, class TParams, class THolder>
class LotteryEntry : public eng::Component {
 public:
  virtual void OnAddItemRequested(int index) {
    for (TAdapter* a : adapters()) OnAddItemRequested(*a, index);
  }
  virtual void OnItemCountChangeRequested(int count) {
    for (TAdapter* a : adapters()) OnItemCountChangeRequested(*a, count);
  }
  void OnRemoveItemRequested(int index) {
    for (TAdapter* a : adapters()) OnRemoveItemRequested(*a, index);
  }
  bool AllInitialized() const { return !_Adapters.empty() && _InitializedAdapters == static_cast<int>(_Adapters.size()); }

 protected:
  void start() override { InitAdapters(); }
  void update() override { Step(); }

  virtual void Step() {}
  virtual void InitAdapters() {
    _Adapters.clear();
    _InitializedAdapters = 0;
    for (eng::Component* c : engine().template componentList<eng::ui::RecyclingList>().items())
      if (auto* a = dynamic_cast<TAdapter*>(c)) _Adapters.emplace_back(a);
    for (TAdapter* a : adapters()) {
      if (a->isInitialized()) {
        ++_InitializedAdapters;
        continue;
      }
      auto id = std::make_shared<eng::ui::Signal<>::Id>(0);
      eng::Handle<TAdapter> h(a);
      eng::Handle<eng::Component> self(this);
      *id = a->onInitialized().add([this, h, self, id] {
        if (TAdapter* list = h.get()) list->onInitialized().remove(*id);
        if (!self.get()) return;
        if (++_InitializedAdapters == static_cast<int>(_Adapters.size())) OnAllAdaptersInitialized();
      });
    }
    if (AllInitialized()) OnAllAdaptersInitialized();
  }
  virtual void OnAllAdaptersInitialized() {}
  virtual void OnAddItemRequested(TAdapter&, int) {}
  virtual void OnRemoveItemRequested(TAdapter&, int) {}
  virtual void OnItemCountChangeRequested(TAdapter&, int) {}

  // The lists still there.
  std::vector<TAdapter*> adapters() const {
    std::vector<TAdapter*> out;
    for (auto& h : _Adapters)
      if (TAdapter* a = h.get()) out.push_back(a);
    return out;
  }

  std::vector<eng::Handle<TAdapter>> _Adapters;
  int _InitializedAdapters = 0;
};

}  // namespace game
