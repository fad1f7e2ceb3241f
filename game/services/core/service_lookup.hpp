#pragma once
// The running core's service of type T, for the screens and components that look their services
// up as they need them; null when no core runs or nothing is bound under T.
#include "framework/core/core.hpp"

namespace game::lookup {

template <class T>
T* service() {
  auto* core = fw::Core::main();
  return core ? core->container().tryResolve<T>() : nullptr;
}

}  // namespace game::lookup
