/*
 * Moves a ball between three states: parked as a static body, tumbling as a dynamic one, and
 * falling to the tray as a pulled ball. StartPhy or StartSpecial wakes it, BecomeRewardBall takes
 * it out of the drum, and Recycle parks it again. During the fall becomeReward_ links two loops:
 * the coroutine sets it and waits, while fixedUpdate steers the ball and clears it on landing.
 * Components are held by handles and tested before use, so a ball lacking one of them skips that
 * part.
 */
#include "game/lottery/drum/lotto_phy_ball.hpp"

#include <algorithm>
#include <functional>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/lottery/drum/drum_layers.hpp"

namespace game {

void LottoPhyBall::awake() {
  hits_.reserve(5);
  rewardFilter_ = eng::ContactFilter2D::layers(eng::LayerMask::of(DrumLayers::kRewardBallIndex), false);
  blockFilter_ = eng::ContactFilter2D::layers(
      eng::LayerMask::of(DrumLayers::kBlockIndex) | eng::LayerMask::of(DrumLayers::kRodIndex), false);
  auto& obj = gameObject();
  if (auto* t = transform().find("Text")) text_ = t->gameObject().getComponent<eng::ui::Label>();
  body_ = obj.getComponent<eng::Rigidbody2D>();
  collider_ = obj.getComponent<eng::CircleCollider2D>();
  image_ = obj.getComponent<eng::ui::Image>();
  // Needs body_ resolved above, or the body would keep its initial type instead of starting
  // parked.
  Sleep();
}

std::string LottoPhyBall::text() const { return text_ ? text_->text() : std::string(); }

void LottoPhyBall::StartPhy(const std::string& text, eng::Vec3 localPosition, float bounciness, float friction) {
  if (auto* t = text_.get()) {
    t->setText(text);
    t->gameObject().setActive(true);
    t->setColor({0, 0, 0, 1});
  }
  if (auto* i = image_.get()) {
    i->setEnabled(true);
    i->setColor(yellow);
  }
  // An earlier pull may have left the larger reward radius, so the drum size is restored.
  if (auto* c = collider_.get()) c->setRadius(kRadius);
  gameObject().setName(text);
  transform().setLocalPosition(localPosition);
  if (auto* b = body_.get()) {
    // The first start creates the ball's material and later ones change it in place. Note that
    // create takes friction before bounciness, the reverse of this method.
    if (auto& m = b->sharedMaterial()) {
      m->setBounciness(bounciness);
      m->setFriction(friction);
    } else {
      b->setSharedMaterial(eng::PhysicsMaterial2D::create("LottoPhyBall", friction, bounciness));
    }
  }
  WakeUp();
}

// Puts the ball back with its present number and name, in red and with fixed material values; a
// ball that has no material yet gets none here.
void LottoPhyBall::StartSpecial(eng::Vec3 localPosition) {
  if (auto* i = image_.get()) {
    i->setEnabled(true);
    i->setColor(red);
  }
  if (auto* t = text_.get()) t->gameObject().setActive(true);
  if (auto* c = collider_.get()) c->setRadius(kRadius);
  transform().setLocalPosition(localPosition);
  transform().setLocalRotation(0);
  if (auto* b = body_.get()) {
    if (auto& m = b->sharedMaterial()) {
      m->setBounciness(0.84f);
      m->setFriction(0.1f);
    }
  }
  WakeUp();
}

void LottoPhyBall::WakeUp() {
  if (auto* b = body_.get()) {
    b->setBodyType(eng::RigidbodyType2D::Dynamic);
    b->setMass(1);
    b->setCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
    b->setGravityScale(1);
  }
  IsSleep = false;
}

void LottoPhyBall::Sleep() {
  IsSleep = true;
  if (auto* b = body_.get()) {
    b->setBodyType(eng::RigidbodyType2D::Static);
    b->setMass(0);
    b->setGravityScale(0);
  }
}

// Returns the ball to the drum's layer, so that the next draw has it meet the wall and rod again.
// Clearing becomeReward_ also releases a BecomeRewardBall that is still waiting, which then goes
// on as if the ball had landed.
void LottoPhyBall::Recycle() {
  gameObject().setLayer(DrumLayers::kBallIndex);
  transform().setPosition({1000, 1000, 1000});
  becomeReward_ = false;
  if (auto* i = image_.get()) i->setEnabled(false);
  if (auto* t = text_.get()) t->gameObject().setActive(false);
  Sleep();
}

eng::Task<void> LottoPhyBall::BecomeRewardBall(eng::Vec2 exitPosition, eng::Transform* parent, eng::CancellationToken token) {
  // On this layer the ball no longer collides with the wall or the bottom plug, so it can leave
  // through the closed gap and meet the tray.
  gameObject().setLayer(DrumLayers::kRewardBallIndex);
  if (parent) transform().setParent(parent, false);
  transform().setLocalPosition({exitPosition.x, exitPosition.y - 50, 0});
  if (auto* b = body_.get()) {
    if (auto& m = b->sharedMaterial()) {
      m->setFriction(0.24f);
      m->setBounciness(0);
    }
  }
  if (auto* c = collider_.get()) c->setRadius(kRewardRadius);
  eng::Log::info("----> _becomeRewardBall : {}", becomeReward_);
  becomeReward_ = true;
  forced_ = false;
  WakeUp();
  eng::Handle<LottoPhyBall> self(this);
  if (auto* i = image_.get()) {
    i->setColor({1, 1, 1, 0});
    eng::tween::fade(*i, 1, 0.233f).linkTo(gameObject());
  }
  // Counted in game time: a pull that begins at 10.0 s is forced at 13.0 s.
  const double deadline = engine().now(eng::TimeBase::Game) + kLandTimeout;
  // A named condition: g++ 12 destroys a temporary lambda inside a co_await twice, which would
  // release the captured handle once too often.
  std::function<bool()> landed = [self, deadline] {
    return !self || !self->becomeReward_ || self->engine().now(eng::TimeBase::Game) >= deadline;
  };
  co_await eng::waitUntil(landed, token);
  // The ball may have been destroyed during the wait, so the handle is tested after each
  // suspension before members are touched.
  if (!self) co_return;
  // fixedUpdate clears the flag on landing, so a flag still set here means that no landing was
  // recorded.
  if (becomeReward_) {
    eng::Log::warning("lottery drum: ball {} did not land in {} s; it is landed by force", text(), kLandTimeout);
    forced_ = true;
    becomeReward_ = false;
    Sleep();
  }
  // Both fades last equally long, so waiting for the image's covers the text's as well.
  if (auto* t = text_.get()) eng::tween::fade(*t, 0, 0.133f).linkTo(gameObject());
  if (auto* i = image_.get()) {
    auto fade = eng::tween::fade(*i, 0, 0.133f).linkTo(gameObject());
    co_await fade.awaitCompletion();
  }
  if (!self) co_return;
  Recycle();
}

void LottoPhyBall::fixedUpdate() {
  if (!becomeReward_) return;
  auto* b = body_.get();
  auto* c = collider_.get();
  if (!b || !c) return;
  // Read before it is overwritten: the cast below follows the motion the physics left, while the
  // new velocity drops sideways drift and fixes the fall at 3 downwards.
  const eng::Vec2 v = b->velocity();
  b->setVelocity({0, -kFallSpeed});
  b->setAngularVelocity(std::clamp(b->angularVelocity(), -kMaxSpin, kMaxSpin));
  // A ball at rest gives the cast no direction, so the landing test waits for a later step.
  if (v.x == 0 && v.y == 0) return;
  // A hit on the reward layer within 0.4 along the path counts as landed; the ball freezes there
  // and the waiting coroutine goes on.
  if (c->cast(v, rewardFilter_, hits_, kCastDistance) > 0) {
    Sleep();
    becomeReward_ = false;
  }
}

}  // namespace game
