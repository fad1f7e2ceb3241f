#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/system.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/layers.hpp"
#include "engine/physics/material.hpp"

namespace eng {

class Engine;
class Collider2D;
namespace physics_detail {
class World;
}

struct Physics2DSettings {
  Vec2 gravity{0, -9.81f};
  int velocityIterations = 8;
  int positionIterations = 3;
  // Relative speeds below this do not bounce.
  float bounceThreshold = 1.0f;
  // Point, ray, shape and overlap queries report trigger colliders.
  bool queriesHitTriggers = true;
  // A ray or shape cast that starts inside a collider reports it (fraction 0).
  bool queriesStartInColliders = true;
  // False: the engine's fixed step does not step the world; call simulate() yourself.
  bool autoSimulation = true;
};

// The 2D physics world of an engine, stepped in the engine's fixed step after the components'
// fixedUpdate. One step: object moves made by code since the last step go to the bodies
// (teleports, or kinematic targets), the world steps, the bodies' new poses go back to their
// objects, then the contact callbacks run. Runs with the same inputs are bit-identical.
class Physics2D final : public EngineSystem {
 public:
  explicit Physics2D(Engine& engine, Physics2DSettings settings = {});
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The physics world of an engine, installed on first use.
  static Physics2D& of(Engine& engine);
  static Physics2D& get();

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  const Physics2DSettings& settings() const { return settings_; }
  void setQueriesHitTriggers(bool on) { settings_.queriesHitTriggers = on; }
  void setQueriesStartInColliders(bool on) { settings_.queriesStartInColliders = on; }
  void setAutoSimulation(bool on) { settings_.autoSimulation = on; }
  void setIterations(int velocity, int position);

  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }

  // The material of colliders that have none (and whose body has none): friction 0.4, bounciness 0.
  const std::shared_ptr<PhysicsMaterial2D>& defaultMaterial() const { return defaultMaterial_; }
  void setDefaultMaterial(std::shared_ptr<PhysicsMaterial2D> m);

  // One step of `dt` seconds (with the transform sync and the callbacks).
  void simulate(float dt);
  // Takes object moves made by code to the bodies now (simulate does it first anyway).
  void syncTransforms();

  // --- queries, as of the last step. Results are nearest first (casts) or in creation order
  // (point and overlap queries, lowest z first). `mask` selects the colliders' layers.
  Collider2D* overlapPoint(Vec2 point, LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  std::vector<Collider2D*> overlapPointAll(Vec2 point, LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  Collider2D* overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius,
                                            LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  Collider2D* overlapBox(Vec2 center, Vec2 size, float angleDegrees,
                         LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                         LayerMask mask = LayerMask::defaultRaycastLayers()) const;

  // A ray with a zero direction or distance is a point cast: it hits what contains the origin.
  RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = 1e6f,
                       LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = 1e6f,
                                       LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  RaycastHit2D circleCast(Vec2 origin, float radius, Vec2 direction, float distance = 1e6f,
                          LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  std::vector<RaycastHit2D> circleCastAll(Vec2 origin, float radius, Vec2 direction, float distance = 1e6f,
                                          LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  RaycastHit2D boxCast(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction, float distance = 1e6f,
                       LayerMask mask = LayerMask::defaultRaycastLayers()) const;
  std::vector<RaycastHit2D> boxCastAll(Vec2 origin, Vec2 size, float angleDegrees, Vec2 direction,
                                       float distance = 1e6f, LayerMask mask = LayerMask::defaultRaycastLayers()) const;

  // --- counts, for tests and diagnostics
  int bodyCount() const;
  int awakeBodyCount() const;
  int contactCount() const;  // touching contacts between shapes
  std::int64_t stepCount() const;
  // Wall time spent inside the physics library's own step so far (the rest of a frame is ours).
  double libraryStepSeconds() const;

  void fixedStep(float dt) override;
  void shutdown() override;

 private:
  friend class physics_detail::World;
  physics_detail::World& world() const { return *world_; }

  Engine& engine_;
  Physics2DSettings settings_;
  PhysicsLayers layers_;
  std::shared_ptr<PhysicsMaterial2D> defaultMaterial_;
  std::unique_ptr<physics_detail::World> world_;
};

}  // namespace eng
