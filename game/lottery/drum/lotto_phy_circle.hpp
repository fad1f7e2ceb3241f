#pragma once
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/contact.hpp"

namespace eng {
class BoxCollider2D;
class PolygonCollider2D;
class Rigidbody2D;
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace eng

namespace game {

// Throws a colliding body back towards the drum's centre, a little faster on each touch: what
// keeps the balls tumbling. The wall and the bottom share it.
void PushTowardsCentre(const eng::Collision2D& collision, const eng::Transform& centre, float minSpeed, float maxSpeed);

// The drum wall with its exit.
class LottoPhyCircle final : public eng::Component, public eng::ContactListener2D {
 public:
  // Editor values of the wall's outline; the template builds it, no code reads them.
  float IncrementWidth = 0, IncrementHeight = 0, Radius = 0, IntervalWidth = 0, IntervalAngle = 0;
  int InsidePointCount = 0;

  eng::Handle<eng::BoxCollider2D> exitCollider;  // set by the template

  void InitPhy(float bounciness, float friction);
  // The exit in the root's local space (the drum's ball parents share it).
  eng::Vec2 GetExitPos() const;
  eng::Rigidbody2D* body() const { return body_.get(); }

  void onCollisionEnter2D(const eng::Collision2D& c) override;
  void onCollisionStay2D(const eng::Collision2D& c) override;
  void onCollisionExit2D(const eng::Collision2D& c) override;

 protected:
  void awake() override;

 private:
  eng::Handle<eng::PolygonCollider2D> collider_;
  eng::Handle<eng::Rigidbody2D> body_;
  eng::Handle<eng::ui::RectTransform> rect_;
};

// The drum bottom: pushes like the wall, towards the wall's centre.
class LottoBot final : public eng::Component, public eng::ContactListener2D {
 public:
  void onCollisionEnter2D(const eng::Collision2D& c) override;
  void onCollisionStay2D(const eng::Collision2D& c) override;
  void onCollisionExit2D(const eng::Collision2D& c) override;

 protected:
  void awake() override;

 private:
  eng::Handle<eng::GameObject> circle_;
};

// The stirring rod: kinematic blades turned by a looping tween.
class LottoPhyRod final : public eng::Component {
 public:
  static constexpr float kTurnSeconds = 1.8f;
  void InitPhy(float bounciness, float friction);
  void StartRotate(float duration);
  void StopRotate();
  bool turning() const { return turning_; }

 protected:
  void awake() override;

 private:
  bool turning_ = false;
};

}  // namespace game
