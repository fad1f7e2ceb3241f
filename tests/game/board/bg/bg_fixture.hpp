/*
 * Gives the background tests an engine whose time moves only when a test runs a frame. A test
 * builds objects through the helpers, sets their components up and then advances in frames of 1/60
 * s by default. The render system gets the null device unless a derived fixture passes its own,
 * such as the recording one defined here.
 */
#pragma once
// The background's components on an engine with a virtual clock, tweens and a render system.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/render_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"

namespace bg_test {

// A device that says it can filter images and records the sizes it was asked to go through.
class FilterDevice final : public eng::RenderDevice {
 public:
  const char* backendName() const override { return "filter"; }
  eng::PixelSize canvasSize() const override { return {1080, 1920}; }
  eng::PixelSize windowSize() const override { return {540, 960}; }
  eng::Image readPixels() override { return {}; }
  bool supportsImageEffects() const override { return true; }
  bool resampleCanvas(eng::PixelSize through) override {
    through_.push_back(through);
    return true;
  }
  // Sizes in the order of the calls, so the last entry belongs to the latest filter pass; a test
  // clears it between cases.
  std::vector<eng::PixelSize> through_;

 protected:
  void onClear(eng::Color) override {}
  void onDraw(const eng::Texture*, std::span<const eng::Vertex>, std::span<const int>) override {}
  void onPresent() override {}
};

struct Background : ::testing::Test {
  // Declared before the engine, whose configuration takes it.
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock, 77}};
  eng::RenderSystem* render = nullptr;

  explicit Background(std::unique_ptr<eng::RenderDevice> device = nullptr) {
    render = &engine.addSystem(std::make_unique<eng::RenderSystem>(
        engine, device ? std::move(device) : std::make_unique<eng::NullDevice>()));
    eng::TweenManager::of(engine);
  }
  void frame(double dt = 1.0 / 60) {
    // The clock moves first, so that the engine's frame sees the new time.
    clock->advance(dt);
    engine.frame();
  }
  void seconds(double s) {
    // Rounded to whole frames, so 0.25 s runs 15. Cutting off instead could lose a frame when the
    // product falls just below a whole number.
    for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) frame();
  }
  eng::GameObject* object(const char* name, eng::Transform* parent = nullptr, bool active = true) {
    auto* g = engine.createObject(name, parent);
    g->setActive(active);
    return g;
  }
  eng::SpriteRenderer* light(eng::Transform* parent, float alpha) {
    auto* r = object("light", parent)->addComponent<eng::SpriteRenderer>();
    r->setColor({1, 1, 1, alpha});
    return r;
  }
};

}  // namespace bg_test
