/*
 * Provides the scene and helpers that the physics tests share. The fixture owns a clock, an engine
 * and its physics, and time moves only when a test asks for frames, which keeps runs repeatable.
 * Helpers create boxes, balls and walls and fetch their components, while a listener component
 * writes contact callbacks to a log that the free functions filter or turn into names for
 * comparison.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"

namespace physics_test {

using namespace eng;

// An engine on a virtual clock with its 2D physics; `step` runs whole frames of 1/60 s, each
// with exactly one physics step.
struct PhysicsFixture : ::testing::Test {
  // The order of these members matters: the engine is built from the clock, and the physics
  // reference is taken from the finished engine.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock}};
  Physics2D& physics = Physics2D::of(engine);

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The clock has to advance before the frame, since the frame simulates the time that has
      // passed on it.
      clock->advance(1.0 / 60.0);
      engine.frame();
    }
  }

  // Static because it gets no Rigidbody2D. The centre is a world position even under a parent,
  // while the size is scaled by the parent.
  GameObject* staticBox(const std::string& name, Vec2 center, Vec2 size, Transform* parent = nullptr) {
    GameObject* go = engine.createObject(name, parent);
    go->transform().setPosition(center);
    go->addComponent<BoxCollider2D>()->setSize(size);
    return go;
  }

  GameObject* ball(const std::string& name, Vec2 center, float radius = 0.5f, Transform* parent = nullptr) {
    GameObject* go = engine.createObject(name, parent);
    go->transform().setPosition(center);
    go->addComponent<Rigidbody2D>();
    go->addComponent<CircleCollider2D>()->setRadius(radius);
    return go;
  }

  // A floor with its top at y = 0 and two walls, inner width `width`.
  void walledBox(float width, float height) {
    staticBox("floor", {0, -0.5f}, {width + 2, 1});
    // The walls are 1 thick and start at the inner width. For width 3 their inner faces are at
    // -1.5 and 1.5, and the floor spans -2.5 to 2.5, closing the corners below them.
    staticBox("wallL", {-width / 2 - 0.5f, height / 2}, {1, height});
    staticBox("wallR", {width / 2 + 0.5f, height / 2}, {1, height});
  }

  // Both helpers dereference what they find, so the object must have such a component.
  static Rigidbody2D& rb(GameObject* go) { return *go->getComponent<Rigidbody2D>(); }
  static Collider2D& col(GameObject* go) { return *go->getComponent<Collider2D>(); }
};

// Records contact callbacks as "<object> <event> <other>".
struct ContactLog : Component, ContactListener2D {
  // Not owned. Several listeners may share one vector, which is how tests see the order across
  // objects; it must outlive the last step that can report a contact.
  std::vector<std::string>* log;
  explicit ContactLog(std::vector<std::string>* l) : log(l) {}
  std::string me() const { return gameObject().name(); }
  void onCollisionEnter2D(const Collision2D& c) override {
    log->push_back(me() + " enter " + c.collider->gameObject().name());
  }
  void onCollisionStay2D(const Collision2D& c) override {
    log->push_back(me() + " stay " + c.collider->gameObject().name());
  }
  void onCollisionExit2D(const Collision2D& c) override {
    log->push_back(me() + " exit " + c.collider->gameObject().name());
  }
  // The extra t sets trigger events apart from collision events in the log.
  void onTriggerEnter2D(Collider2D& o) override { log->push_back(me() + " tenter " + o.gameObject().name()); }
  void onTriggerStay2D(Collider2D& o) override { log->push_back(me() + " tstay " + o.gameObject().name()); }
  void onTriggerExit2D(Collider2D& o) override { log->push_back(me() + " texit " + o.gameObject().name()); }
};

// Matches the word anywhere in a line, so "stay" also removes "tstay" and would remove an object
// whose name contains it.
inline std::vector<std::string> without(const std::vector<std::string>& log, const std::string& word) {
  std::vector<std::string> out;
  for (auto& l : log)
    if (l.find(word) == std::string::npos) out.push_back(l);
  return out;
}

inline std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject().name());
  return out;
}

}  // namespace physics_test
