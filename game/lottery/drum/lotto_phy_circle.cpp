/*
 * Keeps the balls moving and turns the rod. The wall and the bottom answer each contact by
 * replacing the ball's velocity with one aimed at the wall's centre, and the rod's blades stir by
 * a rotation tween on their parent. Wall and blades are kinematic, so ball impacts do not shift
 * them. InitPhy on the wall and on the rod hands out surface materials and relies on the bodies
 * found in awake or on the children.
 */
#include "game/lottery/drum/lotto_phy_circle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {
namespace {

void makeKinematic(eng::Rigidbody2D& b) {
  b.setBodyType(eng::RigidbodyType2D::Kinematic);
  b.setCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
  b.setSleepMode(eng::RigidbodySleepMode2D::StartAwake);
}

// The transform of a body's object in the space shared with the wall.
eng::Vec3 localOf(const eng::Rigidbody2D& body) { return body.transform().localPosition(); }

}  // namespace

// Keeps the speed within the given range and changes only the direction. With limits 1 and 5, a
// ball at (300, 120) moving at 8 and a centre at (0, 120) give a velocity of (-5, 0); a speed of
// 0.5 would be raised to 1. Both positions are local, so the ball's parent and the centre's parent
// must share one space.
void PushTowardsCentre(const eng::Collision2D& collision, const eng::Transform& centre, float minSpeed, float maxSpeed) {
  eng::Rigidbody2D* body = collision.rigidbody;
  // Parked balls are static and the blades kinematic; neither may be given a velocity here.
  if (!body || body->bodyType() != eng::RigidbodyType2D::Dynamic) return;
  const eng::Vec2 v = body->velocity();
  const float speed = std::clamp(std::sqrt(v.x * v.x + v.y * v.y), minSpeed, maxSpeed);
  const eng::Vec3 from = localOf(*body);
  const eng::Vec3 to = centre.localPosition();
  eng::Vec2 d{to.x - from.x, to.y - from.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  // A body exactly at the centre has no direction, and dividing by its zero distance would give
  // invalid velocities.
  if (len <= 0) return;
  body->setVelocity({d.x / len * speed, d.y / len * speed});
}

void LottoPhyCircle::awake() {
  auto& obj = gameObject();
  collider_ = obj.getComponent<eng::PolygonCollider2D>();
  rect_ = obj.getComponent<eng::ui::RectTransform>();
  body_ = obj.getComponent<eng::Rigidbody2D>();
  if (auto* b = body_.get()) makeKinematic(*b);
}

void LottoPhyCircle::InitPhy(float bounciness, float friction) {
  auto m = eng::PhysicsMaterial2D::create("LottoPhyCircle", friction, bounciness);
  if (auto* b = body_.get()) b->setSharedMaterial(m);
  if (auto* e = exitCollider.get()) e->setSharedMaterial(m);
}

eng::Vec2 LottoPhyCircle::GetExitPos() const {
  // The exit's place under the drum's root: its local position plus the wall's, as both hang
  // from the root (the ball parents do too).
  const auto* e = exitCollider.get();
  // Without an exit collider the wall's own centre stands in.
  if (!e) return {transform().localPosition().x, transform().localPosition().y};
  // With the template's values the wall at (0, 120) and the exit at (0, -470) give (0, -350).
  const eng::Vec3 exit = e->transform().localPosition();
  const eng::Vec3 wall = transform().localPosition();
  return {wall.x + exit.x, wall.y + exit.y};
}

// A first touch sends the ball off at 1 to 5; staying in contact or leaving raises the range to 5
// to 10, so a ball resting on the wall is driven away.
void LottoPhyCircle::onCollisionEnter2D(const eng::Collision2D& c) { PushTowardsCentre(c, transform(), 1, 5); }
void LottoPhyCircle::onCollisionStay2D(const eng::Collision2D& c) { PushTowardsCentre(c, transform(), 5, 10); }
void LottoPhyCircle::onCollisionExit2D(const eng::Collision2D& c) { PushTowardsCentre(c, transform(), 5, 10); }

void LottoBot::awake() {
  // The nearest ancestor with a LottoPhyCircle wins; in the template that is the direct parent.
  for (auto* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<LottoPhyCircle>()) {
      circle_ = &t->gameObject();
      break;
    }
  if (!circle_) {
    // The bottom may sit beside the wall under the same drum.
    if (auto* p = transform().parent())
      for (std::size_t i = 0; i < p->childCount(); ++i)
        if (p->child(i)->gameObject().getComponent<LottoPhyCircle>()) circle_ = &p->child(i)->gameObject();
  }
}

void LottoBot::onCollisionEnter2D(const eng::Collision2D& c) {
  // The wall's transform serves as the centre, since the bottom's own local position is relative
  // to the wall and not to the drum's root.
  if (auto* o = circle_.get()) PushTowardsCentre(c, o->transform(), 1, 5);
}
void LottoBot::onCollisionStay2D(const eng::Collision2D& c) {
  if (auto* o = circle_.get()) PushTowardsCentre(c, o->transform(), 5, 10);
}
void LottoBot::onCollisionExit2D(const eng::Collision2D& c) {
  if (auto* o = circle_.get()) PushTowardsCentre(c, o->transform(), 5, 10);
}

void LottoPhyRod::awake() {
  for (std::size_t i = 0; i < transform().childCount(); ++i) {
    // Children without a body, such as the hub, are passed over.
    if (auto* b = transform().child(i)->gameObject().getComponent<eng::Rigidbody2D>()) {
      makeKinematic(*b);
      b->setUseAutoMass(false);
      b->setMass(1);
      b->setGravityScale(0);
    }
  }
}

// All blades share the one material, so a later change to it would affect them together.
void LottoPhyRod::InitPhy(float bounciness, float friction) {
  auto m = eng::PhysicsMaterial2D::create("LottoPhyRod", friction, bounciness);
  for (std::size_t i = 0; i < transform().childCount(); ++i)
    if (auto* b = transform().child(i)->gameObject().getComponent<eng::Rigidbody2D>()) b->setSharedMaterial(m);
}

void LottoPhyRod::StartRotate(float duration) {
  turning_ = true;
  // Ends a running turn first; two relative tweens on one transform would add up.
  eng::tween::killTarget(transform());
  // Each loop adds 359 degrees to where the last one ended, and linear easing keeps the speed even
  // across the joins: at 1.8 s a loop, about 199 degrees per second. It runs until StopRotate or
  // the object's end.
  eng::tween::localRotate(transform(), 359, duration)
      .setRelative()
      .setLoops(-1, eng::LoopType::Incremental)
      .setEase(eng::Ease::Linear)
      .linkTo(gameObject());
}

// The angle is not reset, and as the turn is relative, the next StartRotate goes on from the angle
// the rod then has.
void LottoPhyRod::StopRotate() {
  turning_ = false;
  eng::tween::killTarget(transform());
}

}  // namespace game
