/*
 * Applies a contact filter's layer and trigger rules to one collider, and passes a collision's
 * point lookup to the physics world, giving no points when either collider is null.
 */
#include "engine/physics/contact.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/physics/detail/world.hpp"

namespace eng {

bool ContactFilter2D::accepts(const Collider2D& collider) const {
  if (useLayerMask && !layerMask.contains(collider.layer())) return false;
  if (!useTriggers && collider.isTrigger()) return false;
  return true;
}

int Collision2D::getContacts(std::vector<ContactPoint2D>& out) const {
  out.clear();
  if (!ownCollider || !collider) return 0;
  return physics_detail::World::contactPoints(*ownCollider, *collider, out);
}

}  // namespace eng
