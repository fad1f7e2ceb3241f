#include "engine/core/hierarchy_order.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"

namespace eng {
namespace {
// Children sort after every own entry of their parent: own slots stay below this.
constexpr std::uint32_t kChildBase = 1u << 24;
}  // namespace

std::uint32_t HierarchyOrder::indexOf(const GameObject& obj) {
  if (auto it = index_.find(&obj); it != index_.end()) return it->second;
  if (const GameObject* p = obj.parent()) {
    const auto& family = p->children();
    for (std::size_t i = 0; i < family.size(); ++i) index_[family[i].get()] = kChildBase + static_cast<std::uint32_t>(i);
  } else {
    // Roots: the scene first (0 active, 1 survivors), then the place among its roots.
    const Scene* scenes[] = {&const_cast<Engine&>(engine_).activeScene(), &const_cast<Engine&>(engine_).persistentScene()};
    for (std::uint32_t s = 0; s < 2; ++s) {
      const auto& roots = scenes[s]->roots();
      for (std::size_t i = 0; i < roots.size(); ++i)
        index_[roots[i].get()] = (s << 23) | static_cast<std::uint32_t>(i);
    }
  }
  auto it = index_.find(&obj);
  return it == index_.end() ? 0 : it->second;
}

void HierarchyOrder::append(const GameObject& obj, std::uint32_t slot, Path& out) {
  chain_.clear();
  for (const GameObject* g = &obj; g; g = g->parent()) chain_.push_back(g);
  for (auto it = chain_.rbegin(); it != chain_.rend(); ++it) out.push_back(indexOf(**it));
  out.push_back(slot);
}

bool HierarchyOrder::less(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace eng
