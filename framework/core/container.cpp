#include "framework/core/container.hpp"

namespace fw {

void Container::clear() {
  // Newest first: a service may still use what it was built from while it goes.
  while (!creationOrder_.empty()) {
    auto b = std::move(creationOrder_.back());
    creationOrder_.pop_back();
    b->instance.reset();
  }
  bindings_.clear();
}

}  // namespace fw
