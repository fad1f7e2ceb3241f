// The game screen as a player sees it, drawn in a real window: the full 200-ball pile linked
// (equal neighbours touching, their outlines on) and rolling (every ball turned at its physics
// angle), the HUD over it, the animated background behind it and the busiest effects (the "2048"
// fireworks and the dollar blast, fired again every 1.5 s). Drawn on the engine's software canvas
// (SDL's software renderer) and on SDL's opengl renderer, each beside the plain SDL2 program that
// draws 200 sprites on the same kind of window and renderer, measured in the same run. Each
// figure is the median of several rounds of 90 frames (one round holds one burst of effects).
// Needs an X server: xvfb-run -a -s "-screen 0 1280x1024x24" bench_game_screen_frame
// On an OpenGL that rasterises on the processor (Mesa's llvmpipe, as under Xvfb) a window has the
// engine's canvas draw its frames and OpenGL show them; "gl-drawn" measures OpenGL drawing them.
// Usage: bench_game_screen_frame [--quick] [--renderer software|opengl|gl-drawn] [--shots DIR]
// (--shots: each renderer's last frame as DIR/game-screen-RENDERER.png)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/plain_sdl_sprites.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/command/action_command.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/economy/fx/fx_events.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"
#include "tests/support/board_fill.hpp"
#include "tests/support/game_harness.hpp"

namespace {

constexpr int kFramesPerRound = 90;
constexpr double kPi = 3.14159265358979323846;

struct Renderer {
  const char* name;
  bool software;
  const char* driver;  // the SDL render driver asked for
  // On an OpenGL that rasterises on the processor, OpenGL draws the frames rather than showing
  // the engine canvas's (what it costs: a window does not do it).
  bool drawOnProcessorGl = false;
};

constexpr Renderer kRenderers[] = {
    {"software", true, "software"}, {"opengl", false, "opengl"}, {"gl-drawn", false, "opengl", true}};

struct Figures {
  double gameMs = 0, plainMs = 0;
  std::string rendererName;
  bool processorCanvas = false;  // the accelerated renderer handed its frames to the software canvas
  std::size_t balls = 0, linked = 0, turned = 0;
  double uploadsPerFrame = 0;
  bool ok = false;
};

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

testing_support::GameHarness::Options windowOn(const Renderer& r) {
  testing_support::GameHarness::Options options;
  options.configure = [software = r.software, glDraws = r.drawOnProcessorGl](game::ProgramOptions& po) {
    po.headless = false;
    po.videoDriver = "x11";
    po.softwareRenderer = software;
    po.drawOnProcessorGl = glDraws;
    // As fast as the machine goes: the frame's cost, not the display's pace.
    po.paced = false;
  };
  return options;
}

// The pile keeps rolling: every ball is turned one way and then the other (a sway of 4 s), so
// that it lies at its own physics angle each frame and the pile shifts under it.
void roll(const std::vector<game::Ball*>& balls, int frame) {
  const float degreesPerSecond = 180.0f * static_cast<float>(std::sin(2 * kPi * frame / 240.0));
  for (game::Ball* b : balls) {
    b->Rigidbody()->wakeUp();
    b->Rigidbody()->setAngularVelocity(degreesPerSecond);
  }
}

Figures measure(const Renderer& r, int rounds, const std::string& shots) {
  Figures out;
  out.plainMs = bench_support::plainSdlSpritesMillis({"x11", r.software, r.driver}, rounds);
  // The game's device asks SDL for an accelerated renderer; this names which one.
  if (!r.software) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, r.driver, SDL_HINT_OVERRIDE);
  testing_support::GameHarness h(windowOn(r));
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  auto* render = eng::RenderSystem::find(h.engine());
  if (!render || std::strcmp(render->device().backendName(), "sdl") != 0) return out;
  // The device names the renderer SDL gave it in its first log line.
  for (const std::string& line : h.logLines())
    if (auto at = line.find(" renderer, canvas"); at != std::string::npos) {
      const auto from = line.rfind(" the ", at);
      if (from != std::string::npos) out.rendererName = line.substr(from + 5, at - from - 5);
    } else if (line.find("the processor draws the frames") != std::string::npos ||
               line.find("the engine's canvas draws the frames") != std::string::npos) {
      out.processorCanvas = true;
    }
  if (!h.bootToPlay() || !h.service<game::IUI>().IsExistUI("UIGame", true)) return out;
  testing_support::fillBoardWithLinkedPile(h);
  h.service<game::IEntityManager>().GameEntityExcute().AddScore(12345);

  auto* board = h.board();
  auto& controller = h.service<game::IGameController>();
  const auto balls = board->GetBoardBalls();
  int frame = 0;
  // One frame as the board plays it: the link check every 30th frame (the board's 0.5 s loop),
  // the effects every 90th.
  auto step = [&] {
    roll(balls, frame);
    if (frame % 30 == 0)
      controller.AddCheckInterBallsCmd([board](game::ActionCommand& c) { board->CheckLinkedBallsAndOutline(c); });
    if (frame % kFramesPerRound == 0) {
      game::KorvexEx::CallEmpty<game::EventBoom2048>();
      game::KorvexEx::Call(game::FXMoney("PayPal", 1.0f));
    }
    ++frame;
    h.frame();
  };
  for (int i = 0; i < 2 * kFramesPerRound; ++i) step();  // rolling, outlines faded in
  const auto uploads0 = render->device().stats().textureUploads;
  std::vector<double> perFrame;
  for (int round = 0; round < rounds; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < kFramesPerRound; ++k) step();
    perFrame.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() /
                       kFramesPerRound);
  }
  out.uploadsPerFrame = static_cast<double>(render->device().stats().textureUploads - uploads0) /
                        (static_cast<double>(rounds) * kFramesPerRound);
  out.gameMs = median(perFrame);
  out.balls = board->GetBoardBalls().size();
  for (game::Ball* b : board->GetBoardBalls()) {
    if (auto* outline = b->m_OutLine.get(); outline && outline->gameObject().activeSelf()) ++out.linked;
    if (std::abs(std::remainder(b->transform().rotation(), 360.0f)) > 1.0f) ++out.turned;
  }
  if (!shots.empty()) render->device().saveScreenshot(shots + "/game-screen-" + r.name + ".png");
  out.ok = true;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool quick = false;
  std::string only, shots;  // shots: a folder for each renderer's last frame
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    else if (std::strcmp(argv[i], "--renderer") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) shots = argv[++i];
    else {
      std::fprintf(stderr, "usage: bench_game_screen_frame [--quick] [--renderer software|opengl|gl-drawn] [--shots DIR]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "needs an X server: xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n", argv[0]);
    return 2;
  }
  eng::Log::setSink([](eng::LogLevel, std::string_view) {});
  // The mixer still runs, into no device.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int rounds = quick ? 3 : 7;
  std::printf("the game screen in a window: 200 balls linked and rolling, HUD, background, effects (ms a frame, "
              "median of %d rounds of %d frames)\n",
              rounds, kFramesPerRound);
  for (const Renderer& r : kRenderers) {
    if (!only.empty() && only != r.name) continue;
    const Figures f = measure(r, rounds, shots);
    if (!f.ok) {
      std::printf("  %-8s the game did not start in a window on this renderer\n", r.name);
      continue;
    }
    std::printf("  %-8s (SDL's %s renderer%s) plain SDL2 200 sprites %6.2f ms, the game %6.2f ms: %.2fx plain\n",
                r.name, f.rendererName.empty() ? "?" : f.rendererName.c_str(),
                f.processorCanvas ? ", frames drawn on the software canvas" : "", f.plainMs, f.gameMs,
                f.plainMs > 0 ? f.gameMs / f.plainMs : 0.0);
    std::printf("           balls %zu, outlined (linked) %zu, turned %zu; texture uploads %.1f a frame\n", f.balls,
                f.linked, f.turned, f.uploadsPerFrame);
    std::fflush(stdout);
  }
  return 0;
}
