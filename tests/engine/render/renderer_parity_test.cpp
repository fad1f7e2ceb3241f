// SDL's OpenGL renderer (Mesa, under the test script's Xvfb) and the engine's software canvas get
// the same triangles and must leave the same pixels in the canvas: the colours a player sees and
// the alpha that a later copy of the canvas reads.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/paint.hpp"
#include "engine/render/texture.hpp"
#include "tests/support/parity_device.hpp"
#include "tests/support/pixel_parity.hpp"

namespace eng::test {
namespace {

constexpr PixelSize kCanvas{256, 256};
constexpr Rgba8 kGround{20, 40, 60, 255};

// Drawing on the parity device, which hands every call to both canvases.
struct Both {
  RenderDevice& device;

  void clear(Rgba8 c) { device.clear(c.toColor()); }
  void draw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    device.drawTriangles(texture, vertices, indices);
  }
  void quad(const Texture* texture, Rect r, Rgba8 color) {
    const std::array<Vertex, 4> v{Vertex{{r.x, r.y}, color, {0, 0}}, Vertex{{r.x + r.w, r.y}, color, {1, 0}},
                                  Vertex{{r.x + r.w, r.y + r.h}, color, {1, 1}}, Vertex{{r.x, r.y + r.h}, color, {0, 1}}};
    constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    draw(texture, v, indices);
  }
  void resample(PixelSize through) { EXPECT_TRUE(device.resampleCanvas(through)); }
};

// A ball with a feathered rim on clear pixels, and a hard-edged square of half-transparent
// colour: what the game's pictures are made of.
TexturePtr ballPicture() {
  Image image(40, 40);
  Painter p(image);
  p.fillCircle({20, 20}, 16, Paint::solid(Color::rgba8(230, 120, 40)), 2.0f);
  p.fillRect({4, 4, 10, 10}, Paint::solid(Color::rgba8(40, 200, 255, 128)));
  return Texture::create(std::move(image), "ball");
}

struct Case {
  const char* what;
  std::function<void(Both&, const Texture&)> draw;
  // Pixels allowed over the threshold: the rim of a picture enlarged, where the two sample it at
  // slightly different points.
  std::int64_t allowed;
};

constexpr int kThreshold = 2;

TEST(RendererParity, TheOpenGlRendererLeavesTheSoftwareCanvasPixels) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: no X server to open an OpenGL window on";
  auto device = testing_support::ParityDevice::open(kCanvas, {128, 128});
  ASSERT_NE(device, nullptr) << "SDL's OpenGL renderer did not come up on the X server";
  TexturePtr ball = ballPicture();
  const Case cases[] = {
      {"a dimmed backdrop and a translucent panel over the ground",
       [](Both& b, const Texture&) {
         b.clear(kGround);
         b.quad(nullptr, {0, 0, 256, 256}, {0, 0, 0, 153});
         b.quad(nullptr, {40, 60, 150, 90}, {255, 200, 0, 100});
       },
       0},
      {"a triangle whose colour and alpha change from corner to corner",
       [](Both& b, const Texture&) {
         b.clear(kGround);
         const std::array<Vertex, 3> v{Vertex{{10, 10}, {255, 0, 0, 255}, {}}, Vertex{{246, 40}, {0, 255, 0, 0}, {}},
                                       Vertex{{60, 240}, {0, 0, 255, 128}, {}}};
         b.draw(nullptr, v, std::array<int, 3>{0, 1, 2});
       },
       20},
      {"a picture enlarged, plain and under a fading tint",
       [](Both& b, const Texture& t) {
         b.clear(kGround);
         b.quad(&t, {10, 10, 100, 100}, {255, 255, 255, 255});
         b.quad(&t, {130, 120, 120, 120}, {255, 160, 80, 128});
       },
       0},
      {"a picture at its own size half a pixel off, as a centred label lands",
       [](Both& b, const Texture& t) {
         b.clear(kGround);
         b.quad(&t, {10.5f, 20.5f, 40, 40}, {255, 255, 255, 255});
         b.quad(&t, {100.25f, 120.75f, 40, 40}, {255, 255, 255, 255});
       },
       0},
      {"translucent layers on a clear canvas keep premultiplied colour and the summed alpha",
       [](Both& b, const Texture& t) {
         b.clear({0, 0, 0, 0});
         b.quad(nullptr, {20, 20, 140, 140}, {255, 0, 0, 128});
         b.quad(nullptr, {90, 90, 140, 140}, {0, 0, 255, 128});
         b.quad(&t, {60, 30, 80, 80}, {255, 255, 255, 200});
       },
       0},
      {"the canvas through a smaller one and back",
       [](Both& b, const Texture& t) {
         b.clear(kGround);
         for (int i = 0; i < 8; ++i)
           b.quad(nullptr, {static_cast<float>(i * 32), 0, 16, 256}, {255, 255, 255, static_cast<std::uint8_t>(80 + i * 20)});
         b.quad(&t, {60, 60, 120, 120}, {255, 255, 255, 255});
         b.resample({64, 64});
       },
       0},
  };
  int index = 0;
  for (const Case& c : cases) {
    ++index;
    Both both{*device};
    device->beginFrame();
    c.draw(both, *ball);
    const Image drawn = device->readPixels();
    const Image reference = device->softPixels();
    device->present();
    const auto d = testing_support::comparePixels(drawn, reference, kThreshold, 32);
    EXPECT_LE(d.differing, c.allowed) << c.what << ": " << d.differing << " pixels differ by more than " << kThreshold
                                      << " (the largest difference " << d.largest << ")";
    if (d.differing > c.allowed) {
      const auto path =
          std::filesystem::path(::testing::TempDir()) / ("tapmerge-parity-engine-" + std::to_string(index) + ".png");
      if (testing_support::saveWorstRegion(drawn, reference, d, path.string()))
        ADD_FAILURE() << c.what << ": the worst region (OpenGL | software | over the threshold) is in " << path;
    }
  }
}

}  // namespace
}  // namespace eng::test
