/*
 * Checks image filters, which a camera runs on the device after its own pass, together with the
 * shader library and material values that such effects use. The first tests use the null device
 * and count draw calls to prove the order. The resampling test swaps in an SDL device with
 * software rendering, because it must read real pixels before and after the filter is attached.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/material.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/sdl_device.hpp"
#include "render_fixture.hpp"

namespace eng::test {
namespace {

struct CountingFilter final : ImageFilter {
  std::vector<int> drawsSeen;
  // Notes how many calls the frame had made when the filter ran, which places the filter between
  // the cameras' passes.
  void renderImage(RenderDevice& device) override { drawsSeen.push_back(device.stats().frameDrawCalls); }
};

class ImageFilterTest : public RenderFixture {};

TEST_F(ImageFilterTest, RunsRightAfterItsCamerasPass) {
  Camera* back = addCamera("Back");
  // The lower depth draws first. The masks then split the scene, sky on layer 8 for this camera
  // and layer 0 for the front one, so each pass adds one draw call.
  back->setDepth(-1);
  back->setCullingMask(1u << 8);
  Camera* front = addCamera("Front");
  front->setClearFlags(CameraClear::Nothing);
  front->setCullingMask(1u << 0);
  addSprite("sky", solidSprite({0, 0, 255, 255}))->gameObject().setLayer(8);
  addSprite("ball", solidSprite({255, 0, 0, 255}));
  CountingFilter filter;
  back->setImageFilter(&filter);
  frame();
  ASSERT_EQ(filter.drawsSeen.size(), 1u);
  EXPECT_EQ(filter.drawsSeen[0], 1) << "the sky is drawn, the ball of the later camera not yet";
  back->setImageFilter(nullptr);
  frame();
  EXPECT_EQ(filter.drawsSeen.size(), 1u);
  // The null device reports no effects and refuses to resample, yet the filter above was still
  // called on it.
  EXPECT_FALSE(render->device().supportsImageEffects());
  EXPECT_FALSE(render->device().resampleCanvas({540, 960}));
}

TEST(ShaderLibrary, FindsWhatWasAddedByName) {
  Engine engine{EngineConfig{std::make_shared<VirtualClock>()}};
  auto& lib = ShaderLibrary::of(engine);
  EXPECT_EQ(lib.find("Custom/Glow"), nullptr);
  auto glow = lib.add("Custom/Glow");
  EXPECT_EQ(lib.find("Custom/Glow"), glow);
  // Adding a known name hands back the existing shader, so materials made from either result share
  // it.
  EXPECT_EQ(lib.add("Custom/Glow"), glow);
  EXPECT_EQ(&ShaderLibrary::of(engine), &lib);
  Material m(glow);
  m.setFloat("_Radius", 75);
  m.setVector("_ScreenResolution", {540, 960, 0, 0});
  EXPECT_FLOAT_EQ(m.getFloat("_Radius"), 75);
  // The second argument is what a name that was never set yields.
  EXPECT_FLOAT_EQ(m.getFloat("_Missing", -1), -1);
  EXPECT_FLOAT_EQ(m.getVector("_ScreenResolution")[1], 960);
}

std::unique_ptr<RenderDevice> dummyWindow() {
  // The final 0 keeps an address that is already in the environment. The call comes before the
  // device is created, so the variable is in place when SDL starts.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  SdlDeviceConfig config;
  config.softwareRenderer = true;
  // SDL's dummy driver opens no real window, so the test runs on machines without a display.
  config.videoDriver = "dummy";
  return createSdlDevice(config);
}

class ResampleTest : public RenderFixture {
 protected:
  ResampleTest() : RenderFixture(dummyWindow()) {}
};

TEST_F(ResampleTest, ADownscaledCopySoftensAHardEdge) {
  ASSERT_EQ(std::string(render->device().backendName()), "sdl");
  Camera* cam = addCamera();
  cam->setBackgroundColor(Color::black());
  // White over the left half of the canvas: the edge is at canvas x 540.
  addSprite("white", solidSprite({255, 255, 255, 255}, 540, 1920), {-2.7f, 0});
  frame();
  Image sharp = render->device().readPixels();
  // These are ASSERTs because a blurred edge proves nothing unless it was sharp to begin with.
  ASSERT_EQ(sharp.at(530, 960).r, 255);
  ASSERT_EQ(sharp.at(550, 960).r, 0);
  struct Resampler final : ImageFilter {
    // The copy is 135 x 240, so one of its pixels covers 8 canvas pixels. The edge at 540 falls at
    // 67.5, inside a copy pixel, and spreads when the copy is scaled back up.
    void renderImage(RenderDevice& d) override { EXPECT_TRUE(d.resampleCanvas({1080 / 8, 1920 / 8})); }
  } resampler;
  EXPECT_TRUE(render->device().supportsImageEffects());
  cam->setImageFilter(&resampler);
  frame();
  Image soft = render->device().readPixels();
  // Far from the edge nothing changes; beside it the two sides blend.
  EXPECT_EQ(soft.at(100, 960).r, 255);
  EXPECT_EQ(soft.at(1000, 960).r, 0);
  int blended = 0;
  // Values within 5 of black or white do not count, so small rounding differences cannot pass for
  // a blend.
  for (int x = 520; x < 560; ++x)
    if (soft.at(x, 960).r > 5 && soft.at(x, 960).r < 250) ++blended;
  EXPECT_GE(blended, 4) << "a band of grey where the edge was";
}

}  // namespace
}  // namespace eng::test
