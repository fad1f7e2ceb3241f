#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/material.hpp"

namespace eng {

class Collider2D;
class Physics2D;
namespace physics_detail {
struct BodyState;
struct ColliderState;
class World;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class ForceMode2D { Force, Impulse };

// A 2D rigid body on a scene object. The colliders on its object and below it (down to the next
// body) move with it. Dynamic bodies are moved by the simulation, which writes their position and
// rotation back to the object after each step; moving the object by code teleports the body.
// Kinematic bodies follow their object: a move by code (a tween) becomes the velocity that brings
// the body there in one step, so it pushes what it meets. Static bodies do not move unless moved
// by code. Velocities are in world units per second, angular ones in degrees per second.
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void setBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

  // A body that is not simulated takes part in nothing (no contacts, no queries, no motion).
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  // With automatic mass the mass is the colliders' density times their area; otherwise the mass
  // is the one set here (at least 0.0001) and the rotational inertia scales with it.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return autoMass_; }
  void setUseAutoMass(bool on);
  float inertia() const;
  Vec2 worldCenterOfMass() const;

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float drag() const { return linearDrag_; }
  void setDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Continuous collision detection keeps fast bodies from passing through other moving bodies.
  CollisionDetectionMode2D collisionDetectionMode() const { return ccd_; }
  void setCollisionDetectionMode(CollisionDetectionMode2D mode);

  RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
  void setSleepMode(RigidbodySleepMode2D mode);
  bool isAwake() const;
  bool isSleeping() const { return !isAwake(); }
  void wakeUp();
  void sleep();

  // The body's pose as the simulation has it. Setting it teleports body and object at once.
  Vec2 position() const;
  float rotation() const;  // degrees
  void setPosition(Vec2 p);
  void setRotation(float degrees);
  // Kinematic bodies travel there during the next step (with the velocity that takes them
  // there); other bodies are teleported.
  void movePosition(Vec2 p);
  void moveRotation(float degrees);

  // The material of the attached colliders that have none of their own.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

  std::vector<Collider2D*> attachedColliders() const;
  // The colliders that the attached colliders touch right now.
  int getContacts(const ContactFilter2D& filter, std::vector<Collider2D*>& out) const;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class physics_detail::World;
  friend struct physics_detail::ColliderState;
  friend class Collider2D;
  physics_detail::BodyState& state() const { return *state_; }

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool autoMass_ = false;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  CollisionDetectionMode2D ccd_ = CollisionDetectionMode2D::Discrete;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
  std::shared_ptr<PhysicsMaterial2D> material_;
  std::unique_ptr<physics_detail::BodyState> state_;
};

}  // namespace eng
