#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;

// The enabled components of one kind, kept by the components themselves: a component joins when
// it is enabled on an active object and leaves when it is disabled or destroyed. Systems read it
// instead of walking the scene. The order is arbitrary (a removal moves the last one into the
// gap); a system that needs an order sorts, and the revision tells it when to sort again.
class ComponentList {
 public:
  void add(Component* c);
  void remove(Component* c);
  bool contains(const Component* c) const { return index_.count(c) != 0; }
  const std::vector<Component*>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  // Changes with every add and remove.
  std::uint64_t revision() const { return revision_; }

 private:
  std::vector<Component*> items_;
  std::unordered_map<const Component*, std::size_t> index_;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
