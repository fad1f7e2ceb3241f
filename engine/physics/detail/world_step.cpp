/*
 * Runs a physics step between two transfers of poses: syncTransforms carries changes made to
 * objects into Box2D, the library steps, and writeBack copies moved bodies to their objects before
 * dispatch runs. The synced pose is the one both sides last agreed on, so a change made from
 * outside shows up as a difference. A kinematic body moved by its object is driven to the new pose
 * by velocity during the step.
 */
#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/detail/b2_util.hpp"
#include "engine/physics/detail/geometry.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/physics2d.hpp"

namespace eng::physics_detail {

// ---------------------------------------------------------------- sync and step

void World::syncTransforms() {
  forgetParents();
  // The matrix also governs contacts that already exist, so every fixture is refiltered. Box2D
  // does not update contacts between sleeping bodies, hence the waking.
  if (owner_.layers().revision() != layersRevision_) {
    layersRevision_ = owner_.layers().revision();
    for (ColliderState* cs : colliders_) {
      for (b2Fixture* f : cs->fixtures) f->Refilter();
      wakeAround(*cs);
    }
  }
  for (BodyState* bs : bodies_) syncBody(*bs);
  for (ColliderState* cs : colliders_) syncCollider(*cs);
}

void World::syncBody(BodyState& bs) {
  b2Body* b = bs.body;
  if (!b) return;
  Pose pose = readPose(bs.owner->transform());
  if (pose == bs.synced) return;
  if (!finite(pose.p) || !std::isfinite(pose.degrees)) return;
  b2Vec2 target = toB2(pose.p);
  float targetAngle = pose.degrees * kDegToRad;
  // Setting the pose directly would give the body no velocity with which to push others. A move of
  // 0.1 in a step of 0.02 becomes a velocity of 5 instead.
  if (b->GetType() == b2_kinematicBody && bs.stepped && b->IsEnabled() && pendingDt_ > 0) {
    b2Vec2 d = target - b->GetPosition();
    // Takes the shorter way round: from 170 to -170 degrees is a turn of +20, not -340.
    float turn = std::remainder(targetAngle - b->GetAngle(), kTwoPi);
    // A move that Box2D could not make in one step is a teleport, not a motion.
    if (d.LengthSquared() <= b2_maxTranslationSquared && std::abs(turn) <= b2_maxRotation) {
      // While driven is set, the current velocity is the drive's and not the body's own, so it
      // must not be saved.
      if (!bs.driven) {
        bs.savedVelocity = b->GetLinearVelocity();
        bs.savedAngularVelocity = b->GetAngularVelocity();
      }
      bs.driven = true;
      bs.targetPosition = target;
      bs.targetAngle = targetAngle;
      b->SetLinearVelocity((1.0f / pendingDt_) * d);
      b->SetAngularVelocity(turn / pendingDt_);
      b->SetAwake(true);
      bs.synced = pose;
      return;
    }
  }
  // Bodies resting on a static one are woken while its contacts still name them; those at the new
  // place are woken after the move.
  if (b->GetType() == b2_staticBody) wakeTouching(b);
  if (bs.driven) {
    b->SetLinearVelocity(bs.savedVelocity);
    b->SetAngularVelocity(bs.savedAngularVelocity);
    bs.driven = false;
  }
  b->SetTransform(target, targetAngle);
  b->SetAwake(true);
  // Recorded as already seen, so writeBack does not take the teleport for simulated motion.
  bs.lastPosition = b->GetPosition();
  bs.lastAngle = b->GetAngle();
  bs.synced = pose;
  if (b->GetType() == b2_staticBody)
    for (Collider2D* c : bs.colliders) wakeAround(c->state());
}

void World::syncCollider(ColliderState& cs) {
  if (!cs.live || !cs.owner) return;
  Collider2D& c = *cs.owner;
  if (!cs.body()) return;
  int layer = c.gameObject().layer();
  if (layer != cs.builtLayer) {
    cs.builtLayer = layer;
    for (b2Fixture* f : cs.fixtures) f->Refilter();
    wakeAround(cs);
  }
  const PhysicsMaterial2D& mat = effectiveMaterial(c);
  // Compared by value: materials come and go, and an edit is just a change of value.
  if (mat.friction() != cs.builtFriction || mat.bounciness() != cs.builtBounciness) updateMaterial(c);
  // On the body's own object only the scale shapes the collider (the common, cheap case).
  if (cs.builtOnBodyObject ? !(c.transform().lossyScale() == cs.builtScale)
                           : !sameMatrix(shapeMatrix(c), cs.builtShapeMatrix))
    rebuild(c);
  // A collider with a body of its own follows its object here, not in syncBody.
  if (cs.ownBody) {
    Pose pose = readPose(c.transform());
    if (!(pose == cs.synced) && finite(pose.p) && std::isfinite(pose.degrees)) {
      wakeTouching(cs.ownBody);
      cs.ownBody->SetTransform(toB2(pose.p), pose.degrees * kDegToRad);
      cs.synced = pose;
      wakeAround(cs);
    }
  }
}

void World::writeBack(BodyState& bs) {
  b2Body* b = bs.body;
  if (!b || !b->IsEnabled()) return;
  bs.stepped = true;
  if (bs.driven) {
    // Land exactly on the object's pose, and give back the body's own velocity.
    b->SetTransform(bs.targetPosition, bs.targetAngle);
    b->SetLinearVelocity(bs.savedVelocity);
    b->SetAngularVelocity(bs.savedAngularVelocity);
    bs.driven = false;
    bs.lastPosition = b->GetPosition();
    bs.lastAngle = b->GetAngle();
    return;
  }
  if (b->GetType() == b2_staticBody) return;
  // Bodies that fell asleep in this step still moved in it, so compare rather than ask IsAwake.
  b2Vec2 p = b->GetPosition();
  float a = b->GetAngle();
  if (p.x == bs.lastPosition.x && p.y == bs.lastPosition.y && a == bs.lastAngle) return;
  bs.lastPosition = p;
  bs.lastAngle = a;
  writePose(bs.owner->transform(), p, a);
  // Read back rather than kept from p and a, because going through the transform can round. The
  // next syncBody must find an equal pose, or it would treat the body as moved by hand.
  bs.synced = readPose(bs.owner->transform());
}

void World::step(float dt) {
  if (stepping_ || dispatching_) {
    Log::error("physics: a step was asked for during a step or its callbacks; ignored");
    return;
  }
  // The negated comparison also turns away NaN.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  // Set only for this sync. A syncTransforms call outside a step finds 0 and so teleports
  // kinematic bodies.
  pendingDt_ = dt;
  syncTransforms();
  pendingDt_ = 0;
  stepping_ = true;
  const auto started = std::chrono::steady_clock::now();
  world_.Step(dt, owner_.settings().velocityIterations, owner_.settings().positionIterations);
  libraryStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  stepping_ = false;
  ++steps_;
  forgetParents();
  for (BodyState* bs : bodies_) writeBack(*bs);
  if (!shuttingDown_) dispatch();
}

}  // namespace eng::physics_detail
