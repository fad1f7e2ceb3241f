#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// Where objects stand in the engine's walking order: the active scene, then the one of objects
// that survive loads; inside each, depth first with an object before its children. A position
// is a path of sibling indices that compares lexicographically, so systems that keep lists of
// components sort them once (when the structure changed) instead of walking the scenes.
class HierarchyOrder {
 public:
  using Path = std::vector<std::uint32_t>;

  explicit HierarchyOrder(const Engine& engine) : engine_(engine) {}

  // Appends the path of `obj` and then `slot`: a place among the object's own entries (a
  // component's index, say), all of which come before the object's children.
  void append(const GameObject& obj, std::uint32_t slot, Path& out);
  static bool less(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b);

 private:
  std::uint32_t indexOf(const GameObject& obj);

  const Engine& engine_;
  // Sibling indices, worked out a whole family at a time: a look-up per object instead of a
  // search of its parent's children for each.
  std::unordered_map<const GameObject*, std::uint32_t> index_;
  std::vector<const GameObject*> chain_;
};

}  // namespace eng
