// Turned sprites on the software canvas. A linked ball's outline turns with the ball while its
// icon stays upright, so a rolling linked pile draws 200 turned quads a frame: measured here as a
// whole rendered frame of the game (offscreen window, software renderer) and as the canvas alone
// drawing ring sprites of a ball's size, upright and turned.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>

#include "bench/full_board.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/paint.hpp"
#include "engine/render/soft_canvas.hpp"
#include "engine/render/texture.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/window_options.hpp"

namespace {

// Every ball of the full board linked (its outline shown and faded in) and held at `degrees`.
void BM_LinkedPileFrame(benchmark::State& state) {
  const auto degrees = static_cast<float>(state.range(0));
  testing_support::GameHarness h(testing_support::windowOptions("dummy"));
  if (!bench_support::bootToFullBoard(state, h)) return;
  auto balls = h.board()->GetBoardBalls();
  for (auto* b : balls) {
    b->SwitchOutline(true);
    // Held at the angle: a ball still rolling would leave it between the physics step and the drawing.
    b->Rigidbody()->setFreezeRotation(true);
  }
  h.advance(0.5);
  for (auto _ : state) {
    // Set every frame, upright too, so that both cases do the same work besides drawing.
    for (auto* b : balls) b->transform().setRotation(degrees);
    h.frame();
  }
  state.counters["balls"] = static_cast<double>(balls.size());
}

// A ring like the outline's: a solid stroke around a faint disc, clear outside.
eng::TexturePtr ring(int side) {
  eng::Image img(side, side);
  eng::Painter p(img);
  const float c = static_cast<float>(side) / 2, r = c - 3;
  p.strokeCircle({c, c}, r - 4, 9, eng::Color::white());
  p.fillCircle({c, c}, r, eng::Color{1, 1, 1, 0.18f}, static_cast<float>(side) / 10);
  return eng::Texture::create(std::move(img), "ring");
}

// 200 tinted rings of the balls' sizes (grades 1 to 3) on the window's canvas, in a pile of 20 rows
// of 10, each turned.
void BM_CanvasRings(benchmark::State& state) {
  const auto degrees = static_cast<float>(state.range(0));
  const auto tex = ring(192);
  eng::soft::SoftCanvas canvas({540, 960});
  const float turn = degrees * std::numbers::pi_v<float> / 180;
  constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    canvas.clear({30, 30, 40, 255});
    for (int i = 0; i < 200; ++i) {
      const eng::Vec2 at{45 + static_cast<float>(i % 10) * 50.0f, 20 + static_cast<float>(i / 10) * 47.5f};
      const float half = 57.0f * (0.8f + 0.1f * static_cast<float>(i % 3)) / 2;  // pixels
      const float cs = std::cos(turn) * half, sn = std::sin(turn) * half;
      const eng::Rgba8 tint{static_cast<std::uint8_t>(120 + i % 3 * 60), 200, 90, 255};
      auto corner = [&](float x, float y, eng::Vec2 uv) {
        return eng::Vertex{{at.x + x * cs - y * sn, at.y + x * sn + y * cs}, tint, uv};
      };
      const std::array<eng::Vertex, 4> v{corner(-1, -1, {0, 0}), corner(1, -1, {1, 0}), corner(1, 1, {1, 1}),
                                         corner(-1, 1, {0, 1})};
      canvas.draw(tex.get(), v, kIndices);
    }
    benchmark::DoNotOptimize(canvas.pixels());
  }
}

}  // namespace

BENCHMARK(BM_LinkedPileFrame)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CanvasRings)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
