#pragma once
// Private to engine/physics: the Box2D side of the 2D physics. Nothing outside this folder
// includes it, so Box2D types stay out of the public headers.
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigidbody2d.hpp"

namespace eng {
class Engine;
class GameObject;
class Physics2D;
class Transform;
}  // namespace eng

namespace eng::physics_detail {

class World;

// A scene object's position and rotation in the world, as last seen or written by the world.
struct Pose {
  Vec2 p;
  float degrees = 0;
  bool operator==(const Pose&) const = default;
};

// The contact listeners among the components of one scene object. Rebuilt when the object's
// component list changes (compared by instance id, which is never reused, once the object's
// structure stamp says it may have).
class ListenerCache {
 public:
  struct Entry {
    Handle<Component> component;
    ContactListener2D* listener;
  };
  const std::vector<Entry>& get(const GameObject& go);

 private:
  std::vector<int> ids_;
  std::vector<Entry> entries_;
  std::uint64_t stamp_ = 0;  // the object's structure stamp when the list was last checked
  bool valid_ = false;
};

struct BodyState {
  Rigidbody2D* owner = nullptr;
  World* world = nullptr;
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;  // attached, in attach order
  bool componentEnabled = false;       // between onEnable and onDisable
  Pose synced;                         // the object's pose when body and object last agreed
  bool stepped = false;                // stepped since it was placed: moves may become kinematic targets
  // A kinematic body driven towards its object's pose during the current step.
  bool driven = false;
  b2Vec2 savedVelocity{0, 0};
  float savedAngularVelocity = 0;
  b2Vec2 targetPosition{0, 0};
  float targetAngle = 0;
  // The body's pose when it was last written to (or taken from) the object.
  b2Vec2 lastPosition{0, 0};
  float lastAngle = 0;
  // Held while no Box2D body exists yet.
  Vec2 pendingVelocity;
  float pendingAngularVelocity = 0;  // degrees per second
  ListenerCache listeners;
};

struct ColliderState {
  Collider2D* owner = nullptr;
  World* world = nullptr;
  std::uint32_t seq = 0;             // creation order within the world
  Rigidbody2D* rigidbody = nullptr;  // the body it is attached to, if any
  b2Body* ownBody = nullptr;         // the static body of a collider without a Rigidbody2D
  std::vector<b2Fixture*> fixtures;
  bool live = false;  // enabled on an active object: wants its shapes in the world
  // What the current fixtures were built from.
  Affine2 builtShapeMatrix;       // collider space -> body space
  Vec3 builtScale;                // the object's world scale
  bool builtOnBodyObject = true;  // on its body's object (or static): the scale is all that matters
  int builtLayer = 0;
  float builtFriction = 0;
  float builtBounciness = 0;
  bool builtTrigger = false;
  Pose synced;  // of the own static body
  ListenerCache listeners;
  std::int64_t listensAt = -1;  // the dispatch in which `listens` was worked out
  bool listens = false;         // some receiver on its object or its body's object

  b2Body* body() const;
};

class World final : public b2ContactListener, public b2ContactFilter {
 public:
  World(Physics2D& owner, Engine& engine);
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& of(Engine& engine);

  b2World& b2() { return world_; }
  const b2World& b2() const { return world_; }
  Physics2D& owner() const { return owner_; }

  // --- bodies
  void addBody(Rigidbody2D& rb);
  void removeBody(Rigidbody2D& rb, bool reattach = true);
  b2Body* ensureBody(Rigidbody2D& rb);
  void updateBodyEnabled(Rigidbody2D& rb);
  void applyBodySettings(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);
  void setBodyType(Rigidbody2D& rb, RigidbodyType2D type);
  void teleportBody(Rigidbody2D& rb, Vec2 p, float degrees, bool writeTransform);
  // Re-attaches the live colliders at and below the body's object that now belong to it.
  void adoptColliders(Rigidbody2D& rb);
  // The body is going away: its colliders move to the next body up, or become static.
  void releaseBody(Rigidbody2D& rb, bool reattach = true);

  // --- colliders
  void addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void attach(Collider2D& c);
  void detach(Collider2D& c);
  void rebuild(Collider2D& c);
  void updateMaterial(Collider2D& c);
  void setTrigger(Collider2D& c);
  const PhysicsMaterial2D& effectiveMaterial(const Collider2D& c) const;

  // --- the step
  void step(float dt);
  void syncTransforms();
  bool stepping() const { return stepping_ || dispatching_; }
  void beginShutdown() { shuttingDown_ = true; }

  // --- queries
  struct Caster {
    const b2Shape* shape;
    b2Transform xf;
  };
  using ColliderPredicate = bool (*)(const Collider2D&, const void*);
  void pointQuery(Vec2 p, const ContactFilter2D& filter, std::vector<Collider2D*>& out) const;
  void shapeOverlap(const b2Shape& shape, const b2Transform& xf, const ContactFilter2D& filter, const b2Body* exclude,
                    const ColliderState* self, std::vector<Collider2D*>& out) const;
  void rayCast(Vec2 origin, Vec2 direction, float distance, const ContactFilter2D& filter, bool all,
               std::vector<RaycastHit2D>& out) const;
  void shapeCast(const std::vector<Caster>& casters, Vec2 direction, float distance, const ContactFilter2D& filter,
                 const b2Body* exclude, bool startInside, bool all, std::vector<RaycastHit2D>& out) const;
  void touching(const ColliderState& cs, const ContactFilter2D& filter, std::vector<Collider2D*>& out) const;
  static int contactPoints(const Collider2D& own, const Collider2D& other, std::vector<ContactPoint2D>& out);
  static void sortByDepthAndAge(std::vector<Collider2D*>& v);
  static void finishHits(std::vector<RaycastHit2D>& hits, float distance, bool all);

  int awakeBodyCount() const;
  int touchingContactCount() const;
  std::int64_t stepCount() const { return steps_; }
  double libraryStepSeconds() const { return libraryStepSeconds_; }

  static ColliderState* stateOf(const b2Fixture* f) {
    return reinterpret_cast<ColliderState*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  }

 private:
  // b2ContactListener: runs inside the step; only records.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // b2ContactFilter: layers and the collision matrix.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  struct PairKey {
    std::uint32_t lo, hi;
    bool trigger;
    auto operator<=>(const PairKey&) const = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
      return (static_cast<std::size_t>(k.lo) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::size_t>(k.hi) << 1) ^
             static_cast<std::size_t>(k.trigger);
    }
  };
  struct Pair {
    Handle<Collider2D> lo, hi;
    int touching = 0;                 // fixture contacts of this pair now touching
    bool reported = false;            // enter went out and exit not yet
    bool loIn = false, hiIn = false;  // each side received its enter (and so will get the exit)
    b2Body* loBody = nullptr;         // valid while touching > 0
    b2Body* hiBody = nullptr;
    b2Vec2 loVelocityAtBegin{0, 0}, hiVelocityAtBegin{0, 0};
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    Pair* pair;
    bool trigger;
    EventKind kind;
  };
  bool pairKey(b2Contact* contact, PairKey& key, ColliderState*& lo, ColliderState*& hi) const;
  void dispatch();
  void deliver(const Event& e, bool loSide);
  bool listens(ColliderState& cs);

  void buildFixtures(Collider2D& c);
  void destroyFixtures(ColliderState& cs);
  void wakeTouching(b2Body* body);
  void wakeAround(const ColliderState& cs);
  Affine2 shapeMatrix(const Collider2D& c) const;
  void syncBody(BodyState& bs);
  void syncCollider(ColliderState& cs);
  void writeBack(BodyState& bs);
  Pose readPose(const Transform& t);
  void writePose(Transform& t, b2Vec2 p, float angle);

  Physics2D& owner_;
  Engine& engine_;
  b2World world_;
  std::vector<BodyState*> bodies_;         // registration order
  std::vector<ColliderState*> colliders_;  // registration order
  std::uint32_t nextSeq_ = 1;
  // Pairs of colliders in contact (or just out of it), found by key and walked in key order.
  std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
  std::vector<std::pair<PairKey, Pair*>> pairOrder_;
  std::int64_t dispatches_ = 0;
  std::uint64_t endContacts_ = 0;
  std::uint64_t layersRevision_ = 0;
  std::int64_t steps_ = 0;
  double libraryStepSeconds_ = 0;
  float pendingDt_ = 0;  // the step being prepared; 0 outside a step (moves are then teleports)
  std::vector<Event> events_;
  std::vector<ListenerCache::Entry> scratch_;
  bool stepping_ = false;
  bool dispatching_ = false;
  bool shuttingDown_ = false;
  // The world matrices of the parents met while poses are read or written in one pass: bodies
  // of a few parents (a board's container, a pool, the walls) come in any order, so a pass keeps
  // several. Forgotten between passes, and when an object above one is written.
  struct ParentMatrix {
    const GameObject* parent = nullptr;
    Affine2 matrix;
    Affine2 inverse;
    bool inverseKnown = false;
  };
  static constexpr std::size_t kParentCacheSize = 8;
  std::array<ParentMatrix, kParentCacheSize> parentCache_{};
  std::size_t parentCacheNext_ = 0;
  ParentMatrix& parentMatrix(const GameObject& parent);
  void forgetParents();
  void forgetParentsAtOrBelow(const GameObject& moved);
};

}  // namespace eng::physics_detail
