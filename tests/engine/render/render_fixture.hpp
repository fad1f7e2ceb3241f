/*
 * Gives render tests an engine whose time moves in steps they choose. The constructor hands a
 * device to a render system and the system to the engine, and frame() first advances the clock and
 * then runs one engine frame. The helpers build camera and sprite objects through the same engine,
 * so what they add is seen by the next frame().
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace eng::test {

// An engine on a virtual clock with a render system on the null device (or a given one).
class RenderFixture : public ::testing::Test {
 protected:
  explicit RenderFixture(std::unique_ptr<RenderDevice> device = nullptr) {
    auto owned = device ? std::move(device) : std::make_unique<NullDevice>();
    // Taken before the move below, which leaves owned empty. It stays null when the given device
    // is of another type.
    nullDevice = dynamic_cast<NullDevice*>(owned.get());
    render = &engine.addSystem(std::make_unique<RenderSystem>(engine, std::move(owned)));
  }

  void frame(double seconds = 1.0 / 60.0) {
    clock->advance(seconds);
    engine.frame();
  }

  Camera* addCamera(const std::string& name = "Main Camera", float size = 9.6f, Vec3 position = {0, 0, -10}) {
    GameObject* g = engine.createObject(name);
    g->setTag(Camera::kMainCameraTag);
    g->transform().setPosition(position);
    Camera* cam = g->addComponent<Camera>();
    cam->setOrthographicSize(size);
    return cam;
  }

  static SpritePtr solidSprite(Rgba8 color, int w = 100, int h = 100, const std::string& name = "solid") {
    return Sprite::fromImage(Image(w, h, color), name);
  }

  SpriteRenderer* addSprite(const std::string& name, SpritePtr sprite, Vec3 position = {}, Transform* parent = nullptr) {
    GameObject* g = engine.createObject(name, parent);
    g->transform().setPosition(position);
    auto* r = g->addComponent<SpriteRenderer>();
    r->setSprite(std::move(sprite));
    return r;
  }

  // Must stay declared before engine: members are built in declaration order, and the engine's
  // configuration copies this pointer.
  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock, 1234}};
  RenderSystem* render = nullptr;
  NullDevice* nullDevice = nullptr;
};

}  // namespace eng::test
