/*
 * Builds a main and a background camera for three screen shapes and checks which of the two the
 * fit controller resizes. Its constructor does the work, so both objects and their cameras must
 * exist before it and no frame is needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/null_device.hpp"
#include "engine/render/render_system.hpp"
#include "game/board/fit/game_fit.hpp"

namespace {

TEST(CameraFit, NarrowScreensWidenTheMainCameraOthersTheBackground) {
  struct Case {
    int w, h;
    float mainSize, backgroundSize;
  };
  // 5.4 x h / w keeps the 10.8 units of the board's width in view.
  const Case cases[] = {{1080, 2400, 12.0f, 7.0f}, {1080, 1920, 9.6f, 9.6f}, {1440, 1920, 9.6f, 7.2f}};
  for (const auto& c : cases) {
    eng::Engine engine{eng::EngineConfig{std::make_shared<eng::VirtualClock>()}};
    engine.addSystem(std::make_unique<eng::RenderSystem>(engine, std::make_unique<eng::NullDevice>(eng::PixelSize{c.w, c.h})));
    auto* main = engine.createObject("Main Camera");
    main->addComponent<eng::Camera>()->setOrthographicSize(9.6f);
    auto* bg = engine.createObject("BgCon");
    // The background camera sits on a child, while the controller is handed only the parent.
    auto* bgCam = engine.createObject("Camera", &bg->transform())->addComponent<eng::Camera>();
    bgCam->setOrthographicSize(7.0f);
    game::GameFitController fit(fw::Args::of(main, bg));
    EXPECT_FLOAT_EQ(main->getComponent<eng::Camera>()->orthographicSize(), c.mainSize) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(bgCam->orthographicSize(), c.backgroundSize) << c.w << "x" << c.h;
  }
}

}  // namespace
