#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/core/cancellation.hpp"
#include "framework/core/core.hpp"

namespace game {

// Typed helpers on the framework's bus: the event's name is the record's class name (its
// `kName`), the group is always "default". A handler ignores payloads of another type.
struct KorvexEx {
  static constexpr const char* kGroup = "default";

  template <class T>
  static void Call(const T& payload) {
    if (auto* core = fw::Core::main()) core->events().emit(T::kName, kGroup, payload);
  }
  // Raises the record's name with no payload object.
  template <class T>
  static void CallEmpty() {
    if (auto* core = fw::Core::main()) core->events().emit(T::kName, kGroup, std::any{});
  }
  template <class T>
  static std::uint64_t Register(std::function<void(const T&)> handler) {
    auto* core = fw::Core::main();
    if (!core) return 0;
    return core->events().on(T::kName, kGroup, [h = std::move(handler)](const std::any& p) {
      if (auto* t = std::any_cast<T>(&p)) h(*t);
    });
  }
  // Removed when the owner's token cancels.
  template <class T>
  static std::uint64_t Register(std::function<void(const T&)> handler, const eng::CancellationToken& owner) {
    auto* core = fw::Core::main();
    if (!core) return 0;
    return core->events().on(
        T::kName, kGroup,
        [h = std::move(handler)](const std::any& p) {
          if (auto* t = std::any_cast<T>(&p)) h(*t);
        },
        owner);
  }
  // For records raised without a payload: the handler takes no argument.
  template <class T>
  static std::uint64_t RegisterEmpty(std::function<void()> handler, const eng::CancellationToken& owner = {}) {
    auto* core = fw::Core::main();
    if (!core) return 0;
    return core->events().on(T::kName, kGroup, [h = std::move(handler)](const std::any&) { h(); }, owner);
  }
  static void Remove(std::uint64_t id) {
    if (auto* core = fw::Core::main(); core && id) core->events().off(id);
  }
};

}  // namespace game
