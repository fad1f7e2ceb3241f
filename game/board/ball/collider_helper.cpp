/*
 * Finds what touches a collider and turns the hits into balls. GetColliders refills one static
 * list, the other queries filter it into the caller's own vector, and TryToBall maps each hit to
 * its Ball. The next query overwrites the shared list, so copy whatever must outlive it.
 */
#include "game/board/ball/collider_helper.hpp"

#include <stdexcept>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/board/ball/ball.hpp"
#include "game/shell/config/game_const.hpp"

namespace game {

namespace {
std::vector<eng::Collider2D*>& sharedList() {
  static std::vector<eng::Collider2D*> list;
  return list;
}
const eng::ContactFilter2D& sharedFilter() {
  static const eng::ContactFilter2D filter{};
  return filter;
}
// Compares game objects rather than colliders, so another collider on the same object does not
// count as a neighbour.
bool isOtherBall(const eng::Collider2D& self, const eng::Collider2D& c) {
  static const eng::TagId ball = eng::TagId::of(GameConst::Tag_Ball);
  return &c.gameObject() != &self.gameObject() && c.gameObject().compareTag(ball);
}
}  // namespace

const std::vector<eng::Collider2D*>& ColliderHelper::GetColliders(const eng::Collider2D& collider) {
  auto& list = sharedList();
  list.clear();
  if (collider.isTrigger())
    collider.overlapCollider(sharedFilter(), list);
  else
    collider.getContacts(sharedFilter(), list);
  return list;
}

std::vector<eng::Collider2D*> ColliderHelper::GetCollidersOfBalls(const eng::Collider2D& collider) {
  std::vector<eng::Collider2D*> out;
  for (auto* c : GetColliders(collider))
    if (isOtherBall(collider, *c)) out.push_back(c);
  return out;
}

// Appends without clearing `out` or removing duplicates. A tagged object for which no Ball is
// found is skipped.
void ColliderHelper::CollectInterBalls(const eng::Collider2D& collider, std::vector<Ball*>& out) {
  for (auto* c : GetColliders(collider))
    if (isOtherBall(collider, *c)) {
      Ball* b = nullptr;
      if (TryToBall(*c, b)) out.push_back(b);
    }
}

std::vector<Ball*> ColliderHelper::GetInterBalls(const eng::Collider2D& collider) {
  std::vector<Ball*> out;
  CollectInterBalls(collider, out);
  return out;
}

// The strict form, for callers to whom a missing ball is an error; TryToBall reports it with false
// instead.
Ball* ColliderHelper::ToBall(const eng::Collider2D& collider) {
  auto* body = collider.attachedRigidbody();
  if (!body) throw std::invalid_argument("collider " + collider.gameObject().name() + " has no rigid body");
  auto* ball = body->gameObject().getComponent<Ball>();
  if (!ball) throw std::invalid_argument("rigid body of " + collider.gameObject().name() + " carries no ball");
  return ball;
}

void ColliderHelper::RegisterBall(eng::Collider2D& collider, Ball& ball) { collider.setOwner(&ball); }
// Clears the owner only while it is still this ball, so another ball's registration survives.
void ColliderHelper::UnregisterBall(eng::Collider2D& collider, const Ball& ball) {
  if (collider.owner() == &ball) collider.setOwner(nullptr);
}

bool ColliderHelper::TryToBall(const eng::Collider2D& collider, Ball*& out) {
  // A ball names itself on its collider: no search of the object's components per contact. The
  // collider is alive (it is being asked about), and only a ball sets itself as owner, so the
  // address compare cannot meet a freed collider's successor.
  if (Ball* b = eng::GameObject::as<Ball>(collider.owner()); b && b->_ballIconCollider.rawUnchecked() == &collider) {
    out = b;
    return true;
  }
  // Colliders without a matching owner are resolved through their body. On failure `out` is set to
  // null, not left as it was.
  auto* body = collider.attachedRigidbody();
  out = body ? body->gameObject().getComponent<Ball>() : nullptr;
  return out != nullptr;
}

}  // namespace game
