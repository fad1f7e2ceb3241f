#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/standalone_input_module.hpp"

namespace eng::ui::test {

// An engine on a virtual clock with the frame's systems as the program has them (input first,
// tweens, render on a null device), a camera, an overlay canvas "UIRoot" over the 1080 x 1920
// canvas and an event system with its input module. Pointer helpers take canvas points.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    input = &engine.addSystem(std::make_unique<InputSystem>(engine));
    TweenManager::of(engine);
    auto device = std::make_unique<NullDevice>();
    nullDevice = device.get();
    render = &engine.addSystem(std::make_unique<RenderSystem>(engine, std::move(device)));
    GameObject* cam = engine.createObject("Main Camera");
    cam->setTag(Camera::kMainCameraTag);
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->setOrthographicSize(9.6f);
    root = engine.createObject("UIRoot");
    canvas = root->addComponent<Canvas>();
    GameObject* es = engine.createObject("EventSystem");
    events = es->addComponent<EventSystem>();
    module = es->addComponent<StandaloneInputModule>();
  }

  // The window and the device's canvas, for drawing and for the pointer alike.
  void setScreen(PixelSize window, PixelSize canvasSize) {
    nullDevice->setWindowSize(window);
    nullDevice->setCanvasSize(canvasSize);
    input->setWindowSize(window.width, window.height);
    input->setCanvasSize(canvasSize.width, canvasSize.height);
  }

  void frame(double seconds = 1.0 / 60.0) {
    clock->advance(seconds);
    engine.frame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  GameObject* make(const std::string& name, Transform* parent, const RectDef& def = {}) {
    return createObject(engine, name, parent ? parent : &root->transform(), def);
  }
  Image* image(const std::string& name, Transform* parent, const RectDef& def, Color color = Color::white()) {
    GameObject* g = make(name, parent, def);
    auto* img = g->addComponent<Image>();
    img->setColor(color);
    return img;
  }
  Button* button(const std::string& name, Transform* parent, const RectDef& def, int* clicks = nullptr) {
    Image* img = image(name, parent, def);
    auto* b = img->gameObject().addComponent<Button>();
    if (clicks) b->onClick().add([clicks] { ++*clicks; });
    return b;
  }
  static RectDef at(Vec2 centre, Vec2 size) {
    RectDef d;
    d.anchorMin = d.anchorMax = {0, 0};
    d.position = centre;
    d.size = size;
    return d;
  }

  Vec2 screenOf(Vec2 canvasPoint) const { return input->geometry().canvasToScreen(canvasPoint); }
  // Each runs the frame that sees it.
  void press(Vec2 canvasPoint) {
    input->press(screenOf(canvasPoint));
    frame();
  }
  void moveTo(Vec2 canvasPoint) {
    input->move(screenOf(canvasPoint));
    frame();
  }
  void release(Vec2 canvasPoint) {
    input->release(screenOf(canvasPoint));
    frame();
  }
  void tap(Vec2 canvasPoint) {
    press(canvasPoint);
    release(canvasPoint);
  }
  // Moves in `steps` frames from one point to another.
  void dragBy(Vec2 from, Vec2 to, int steps) {
    for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * (static_cast<float>(i) / steps));
  }

  std::string topName(Vec2 canvasPoint) {
    GameObject* g = events->raycast(canvasPoint);
    return g ? g->name() : "";
  }

  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock, 99}};
  InputSystem* input = nullptr;
  RenderSystem* render = nullptr;
  NullDevice* nullDevice = nullptr;
  Camera* camera = nullptr;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  EventSystem* events = nullptr;
  StandaloneInputModule* module = nullptr;
};

}  // namespace eng::ui::test
