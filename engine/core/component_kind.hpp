#pragma once
#include <typeinfo>

namespace eng {

// A number per component class, given the first time the class is asked about and the same for
// the rest of the process: an object keeps its components' numbers beside them, so that asking
// it for a component of a final class compares integers and reads no component at all.
int componentKindOf(const std::type_info& type);

template <class T>
int componentKind() {
  static const int kind = componentKindOf(typeid(T));
  return kind;
}

}  // namespace eng
