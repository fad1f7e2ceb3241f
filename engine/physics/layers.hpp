#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// A set of layers (0..31) as bits; bit i is layer i.
class LayerMask {
 public:
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}
  static constexpr LayerMask none() { return LayerMask(0); }
  static constexpr LayerMask all() { return LayerMask(0xffffffffu); }
  static constexpr LayerMask of(int layer) { return (layer >= 0 && layer < 32) ? LayerMask(1u << layer) : none(); }
  // Every layer but "Ignore Raycast" (2): what point and ray casts look at unless told otherwise.
  static constexpr LayerMask defaultRaycastLayers() { return LayerMask(~(1u << 2)); }

  constexpr std::uint32_t bits() const { return bits_; }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits_ >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
  constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits_ & o.bits_); }
  constexpr LayerMask operator~() const { return LayerMask(~bits_); }
  constexpr bool operator==(const LayerMask&) const = default;

 private:
  std::uint32_t bits_ = 0xffffffffu;
};

// The layer names (name <-> index) and the collision matrix that says which layers collide.
// A collider's layer is its scene object's layer; two colliders touch only when the matrix lets
// their layers collide. Starts with the usual built-in names (0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI") and every pair of layers colliding.
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  PhysicsLayers();

  // Names layer `index` (replacing its old name; an empty name unnames it). False when out of range.
  bool define(int index, std::string name);
  // The index of a named layer, or -1.
  int index(std::string_view name) const;
  // The name of a layer, or "" when it has none.
  const std::string& name(int index) const;
  // The mask of the named layers; unknown names add nothing.
  LayerMask mask(std::initializer_list<std::string_view> names) const;

  // Symmetric: (a, b) and (b, a) change together.
  void setCollision(int a, int b, bool collide);
  void ignoreCollision(int a, int b, bool ignore = true) { setCollision(a, b, !ignore); }
  bool collides(int a, int b) const;
  // The layers that `layer` collides with.
  LayerMask collisionMask(int layer) const;
  void setCollisionMask(int layer, LayerMask mask);

  // Changes with every edit of the matrix; the world refilters contacts when it moves.
  std::uint64_t revision() const { return revision_; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> matrix_;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
