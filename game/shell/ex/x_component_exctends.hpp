#pragma once
#include <memory>
#include <type_traits>

#include "framework/core/behaviour.hpp"
#include "framework/core/behaviour_host.hpp"
#include "framework/core/core.hpp"

namespace game {

// Attaching framework behaviours at run time.
struct XComponentExctends {
  // A new T on the host. With `injectServices`, the main core hands it the services its
  // `Inject` names (through its `inject`). `injectBindings` is kept for the callers: behaviours
  // of this framework find their parts themselves when they wake.
  template <class T>
  static T* AddBehaviour(fw::BehaviourHost& host, bool injectBindings = true, bool injectServices = false) {
    static_assert(std::is_base_of_v<fw::Behaviour, T>);
    (void)injectBindings;
    auto owned = std::make_unique<T>();
    T* behaviour = owned.get();
    // Services first, so that the behaviour's awake (run by attach on an active object) has them.
    if (injectServices)
      if (auto* core = fw::Core::main()) core->container().injectInto(*behaviour);
    host.attach(std::move(owned));
    return behaviour;
  }

  // The host's behaviour when it is a T, else a new one.
  template <class T>
  static T* GetOrAddBehaviour(fw::BehaviourHost& host, bool injectBindings = true, bool injectServices = false) {
    if (auto* current = host.behaviourAs<T>()) return current;
    return AddBehaviour<T>(host, injectBindings, injectServices);
  }
};

}  // namespace game
