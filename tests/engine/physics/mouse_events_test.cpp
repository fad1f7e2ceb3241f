/*
 * Checks the mouse callbacks of objects with colliders: enter, exit and drag. The fixture adds an
 * input system and a main camera to the physics scene and puts a logging handler on each of two
 * boxes. Tests feed pointer events in screen points converted from world points, run a frame so
 * that they are handled, and compare the shared log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.hpp"
#include "engine/physics/mouse_collider_events.hpp"
#include "engine/render/camera.hpp"
#include "physics_fixture.hpp"

namespace {

using namespace eng;

struct MouseLog final : MouseColliderHandler {
  // Set just after the component is added; it must be in place before the first pointer event, as
  // the handlers use it without a check.
  std::vector<std::string>* log = nullptr;
  void onMouseEnter() override { log->push_back(gameObject().name() + " enter"); }
  void onMouseExit() override { log->push_back(gameObject().name() + " exit"); }
  void onMouseDrag() override { log->push_back(gameObject().name() + " drag"); }
};

// Two boxes side by side under the main camera; the pointer moves in world points.
struct MouseEvents : physics_test::PhysicsFixture {
  InputSystem* input = &engine.addSystem(std::make_unique<InputSystem>(engine));
  Camera* camera = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    auto* cam = engine.createObject("Main Camera");
    cam->setTag(Camera::kMainCameraTag);
    camera = cam->addComponent<Camera>();
    for (auto [name, x] : {std::pair{"left", -2.0f}, std::pair{"right", 2.0f}})
      staticBox(name, {x, 0}, {2, 2})->addComponent<MouseLog>()->log = &log;
    step();
  }
  Vec2 screen(Vec2 world) const { return camera->worldToScreen(world); }
  void moveTo(Vec2 world) {
    input->move(screen(world));
    step();
  }
};

TEST_F(MouseEvents, EnterAndExitFollowThePointerFromColliderToCollider) {
  moveTo({-2, 0});
  // A move within the same box must not give a second enter.
  moveTo({-1.8f, 0.2f});
  moveTo({2, 0});
  moveTo({0, 4});
  EXPECT_EQ(log, (std::vector<std::string>{"left enter", "left exit", "right enter", "right exit"}));
}

TEST_F(MouseEvents, DragRunsEveryFrameAfterThePressUntilTheReleaseEvenOffTheCollider) {
  moveTo({-2, 0});
  input->press(screen({-2, 0}));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"left enter"})) << "no drag in the frame of the press";
  // In this frame the exit comes before the drag. The next frame drags again although the pointer
  // stands still, and the frame of the release brings no more.
  moveTo({0, 4});
  step();
  input->release(screen({0, 4}));
  step();
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"left enter", "left exit", "left drag", "left drag"}));
}

TEST_F(MouseEvents, APressOffEveryColliderDragsNothing) {
  moveTo({0, 4});
  input->press(screen({0, 4}));
  step();
  // The button is still held as the pointer reaches the box: it is entered, but a drag belongs
  // only to the collider under the press.
  moveTo({2, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"right enter"}));
}

TEST_F(MouseEvents, DisabledAndDestroyedHandlersHearNothing) {
  engine.find("left")->getComponent<MouseLog>()->setEnabled(false);
  engine.destroy(engine.find("right"));
  // The frame lets the destruction take effect before the pointer visits the place where the box
  // was.
  step();
  moveTo({-2, 0});
  moveTo({2, 0});
  EXPECT_TRUE(log.empty());
}

}  // namespace
