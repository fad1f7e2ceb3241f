#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/sdl_device.hpp"
#include "render_fixture.hpp"
#include "tests/support/parity_device.hpp"

namespace eng::test {
namespace {

constexpr Rgba8 kBackground{20, 40, 60, 255};

std::unique_ptr<RenderDevice> softwareWindow(const char* driver) {
  // With an X display and no session bus, SDL's D-Bus start would launch a bus through X, and
  // libdbus leaks on that path; these tests need no bus.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  SdlDeviceConfig config;
  config.softwareRenderer = true;
  config.videoDriver = driver;
  return createSdlDevice(config);
}

// A scene of one camera over a dark ground and one painted ball, drawn on an SDL window.
class SdlScene : public RenderFixture {
 protected:
  explicit SdlScene(const char* driver) : RenderFixture(softwareWindow(driver)) {}

  void build() {
    Camera* cam = addCamera("Main Camera", 9.6f, {0, 0, -10});
    cam->setBackgroundColor(kBackground.toColor());
    Image ball(200, 200);
    Painter(ball).fillCircle({100, 100}, 90, Color::rgba8(230, 50, 40));
    // 200 pixels at 100 per unit: a ball two units wide, centred one unit right of the middle.
    addSprite("ball", Sprite::fromImage(std::move(ball), "ball"), {1, 0});
    SpriteRenderer* square = addSprite("square", solidSprite({0, 0, 255, 255}, 50, 50), {-3, 5});
    square->setColor({1, 1, 1, 0.5f});
  }

  bool ready() const { return std::string(render->device().backendName()) == "sdl"; }
};

class SdlDummyWindow : public SdlScene {
 protected:
  SdlDummyWindow() : SdlScene("dummy") {}
};

TEST_F(SdlDummyWindow, DrawsASpriteThatReadsBackPixelForPixel) {
  ASSERT_TRUE(ready()) << "no SDL window on the dummy driver";
  build();
  frame();
  Image px = render->device().readPixels();
  ASSERT_EQ(px.size(), (PixelSize{1080, 1920}));
  EXPECT_EQ(render->device().windowSize(), (PixelSize{540, 960}));

  // Ball centre: canvas (540 + 100, 960); its edge 90 pixels out; the ground elsewhere.
  EXPECT_EQ(px.at(640, 960), (Rgba8{230, 50, 40, 255}));
  EXPECT_EQ(px.at(640 + 60, 960 + 60), (Rgba8{230, 50, 40, 255}));
  EXPECT_EQ(px.at(640 + 80, 960 + 80), kBackground);  // outside the circle, inside its square
  EXPECT_EQ(px.at(10, 10), kBackground);
  EXPECT_EQ(px.at(1079, 1919), kBackground);
  // The half-transparent blue square at (-3, 5): canvas (240, 460), 50 pixels wide.
  Rgba8 mixed = px.at(240, 460);
  EXPECT_NEAR(mixed.r, kBackground.r / 2, 2);
  EXPECT_NEAR(mixed.b, (kBackground.b + 255) / 2, 2);

  // The same scene again gives the same bytes.
  frame();
  EXPECT_EQ(render->device().readPixels(), px);
  EXPECT_EQ(render->device().stats().frames, 2);
}

TEST_F(SdlDummyWindow, TexturesAreUploadedOnceAndAgainAfterAnUpdate) {
  ASSERT_TRUE(ready());
  build();
  frame();
  frame();
  auto uploads = render->device().stats().textureUploads;
  EXPECT_EQ(uploads, 2);
  SpritePtr ball = engine.find("ball")->getComponent<SpriteRenderer>()->sprite();
  ball->texture()->update(Image(200, 200, {0, 255, 0, 255}));
  frame();
  EXPECT_EQ(render->device().stats().textureUploads, uploads + 1);
  EXPECT_EQ(render->device().readPixels().at(640, 960), (Rgba8{0, 255, 0, 255}));
}

TEST_F(SdlDummyWindow, SavesTheFrameAsPng) {
  ASSERT_TRUE(ready());
  build();
  frame();
  std::string path = ::testing::TempDir() + "/tapmerge-dummy-frame.png";
  ASSERT_TRUE(render->device().saveScreenshot(path));
  Image back = loadPng(path);
  EXPECT_EQ(back, render->device().readPixels());
  std::filesystem::remove(path);
}

class X11Window : public SdlScene {
 protected:
  X11Window() : SdlScene(std::getenv("DISPLAY") ? "x11" : "dummy") {}
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: no X server to open a window on";
  }
};

TEST_F(X11Window, OpensDrawsAndSavesAScreenshot) {
  ASSERT_TRUE(ready()) << "no SDL window on the x11 driver";
  build();
  frame();
  std::string path = ::testing::TempDir() + "/tapmerge-x11-frame.png";
  ASSERT_TRUE(render->device().saveScreenshot(path));
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  Image shot = loadPng(path);
  ASSERT_EQ(shot.size(), (PixelSize{1080, 1920}));
  // Not empty: the ground and the ball are both there.
  EXPECT_EQ(shot.at(10, 10), kBackground);
  EXPECT_EQ(shot.at(640, 960), (Rgba8{230, 50, 40, 255}));
  std::filesystem::remove(path);
}

// Mesa's llvmpipe (the OpenGL of an X server without a graphics card, as under Xvfb) fills the
// canvas several times slower than the engine's canvas: there the canvas draws the frames and
// OpenGL only shows them, so the picture is the software canvas's to the pixel; asked to, OpenGL
// draws them itself.
TEST(SdlOpenGlOnTheProcessor, TheEngineCanvasDrawsTheFramesUnlessOpenGlIsAskedTo) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: no X server to open a window on";
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // A triangle of three colours: OpenGL and the canvas mix its colours a little apart.
  const Vertex corners[] = {{{10, 10}, {255, 0, 0, 255}, {0, 0}},
                            {{250, 40}, {0, 255, 0, 200}, {0, 0}},
                            {{60, 240}, {0, 0, 255, 120}, {0, 0}}};
  const int order[] = {0, 1, 2};
  auto picture = [&](RenderDevice& device) {
    device.beginFrame();
    device.clear(kBackground.toColor());
    device.drawTriangles(nullptr, corners, order);
    return device.readPixels();
  };
  SdlDeviceConfig software;
  software.videoDriver = "x11";
  software.softwareRenderer = true;
  software.hidden = true;
  software.canvas = software.window = {256, 256};
  auto reference = createSdlDevice(software);
  ASSERT_TRUE(reference);
  const Image expected = picture(*reference);
  reference.reset();
  for (bool drawOnProcessorGl : {false, true}) {
    SCOPED_TRACE(drawOnProcessorGl ? "OpenGL asked to draw" : "as a player's window opens");
    std::vector<std::string> lines;
    auto previous = Log::setSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    testing_support::MesaAllocations mesa;
    SdlDeviceConfig gl = software;
    gl.softwareRenderer = false;
    gl.renderDriver = "opengl";
    gl.drawOnProcessorGl = drawOnProcessorGl;
    auto device = createSdlDevice(gl);
    Log::setSink(std::move(previous));
    if (!device) GTEST_SKIP() << "no OpenGL renderer on this X server";
    const bool onProcessor = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("rasterises on the processor (") != std::string::npos;
    });
    if (!drawOnProcessorGl && !onProcessor) GTEST_SKIP() << "this X server's OpenGL runs on a graphics card";
    EXPECT_EQ(onProcessor, !drawOnProcessorGl);
    const Image shown = picture(*device);
    if (!drawOnProcessorGl) {
      EXPECT_EQ(shown, expected);
    }
    device.reset();
  }
}

}  // namespace
}  // namespace eng::test
