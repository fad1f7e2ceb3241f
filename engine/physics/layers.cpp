/*
 * Keeps the layer names in one table and the collisions in 32 rows of bits, where bit b of row a
 * says whether layers a and b collide. setCollision writes both rows of a pair, so a lookup reads
 * only one. It also raises revision_, which World::syncTransforms compares to decide on
 * refiltering.
 */
#include "engine/physics/layers.hpp"

namespace eng {

PhysicsLayers::PhysicsLayers() {
  matrix_.fill(0xffffffffu);
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

bool PhysicsLayers::define(int index, std::string name) {
  if (index < 0 || index >= kCount) return false;
  names_[static_cast<std::size_t>(index)] = std::move(name);
  return true;
}

// The lowest index wins when layers share a name. An empty name is turned away first, as it would
// otherwise match an unnamed layer.
int PhysicsLayers::index(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::name(int index) const {
  static const std::string kEmpty;
  if (index < 0 || index >= kCount) return kEmpty;
  return names_[static_cast<std::size_t>(index)];
}

LayerMask PhysicsLayers::mask(std::initializer_list<std::string_view> names) const {
  std::uint32_t bits = 0;
  for (auto n : names)
    if (int i = index(n); i >= 0) bits |= 1u << i;
  return LayerMask(bits);
}

void PhysicsLayers::setCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return;
  auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
  if (collide) {
    matrix_[ua] |= 1u << b;
    matrix_[ub] |= 1u << a;
  } else {
    matrix_[ua] &= ~(1u << b);
    matrix_[ub] &= ~(1u << a);
  }
  ++revision_;
}

bool PhysicsLayers::collides(int a, int b) const {
  if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

LayerMask PhysicsLayers::collisionMask(int layer) const {
  if (layer < 0 || layer >= kCount) return LayerMask::none();
  return LayerMask(matrix_[static_cast<std::size_t>(layer)]);
}

// Goes through setCollision so that the other layers' rows change too; one call raises revision_
// by 32.
void PhysicsLayers::setCollisionMask(int layer, LayerMask mask) {
  if (layer < 0 || layer >= kCount) return;
  for (int other = 0; other < kCount; ++other) setCollision(layer, other, mask.contains(other));
}

}  // namespace eng
