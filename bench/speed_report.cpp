// One run, one table: what a frame of the board costs beside what it must cost. Each figure is
// the median of several rounds (the machine is shared, so single rounds are noisy):
// - the bare Box2D step of the board's own 200-ball pile (same walls, radii, masses, materials,
//   gravity and iterations, every ball awake), the floor everything else is held against;
// - the board's own work (physics step, the balls' per-frame work, the link check every 30th frame);
// - the whole engine frame with the HUD, the pile awake and asleep;
// - ten minutes of seeded bot play headless, with the bot's counts (they must not change);
// - the link check at 50 to 800 balls (per ball: it must stay flat);
// - the rendered frame (software renderer, offscreen window) beside a plain SDL2 program drawing
//   200 sprites of the balls' size on the same canvas;
// - the resident memory after 10 and 40 minutes of bot play.
// Usage: bench_speed_report [--quick | --bot]   (--quick: fewer rounds and no 40-minute run;
// --bot: ten minutes of bot play alone, for a profiler)
#include <SDL.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/command/action_command.hpp"
#include "game/board/flow/game_controller.hpp"
#include "game/board/pool/pool_controller.hpp"
#include "game/services/ui/ui.hpp"
#include "game/shell/entity/entity_manager.hpp"
#include "game/shell/events/event_records.hpp"
#include "tests/support/board_bot.hpp"
#include "tests/support/board_fill.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using Clock = std::chrono::steady_clock;
// Fixed, so that the counts of two runs can be compared.
constexpr std::uint64_t kBotSeed = 20260101;
// Set by main's scan of the arguments; it lowers the rounds, cuts the bot runs to one and skips
// the memory run.
bool gQuick = false;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Takes a copy because sorting reorders it. An even count gives the mean of the middle two: {3, 1,
// 2, 10} sorts to 1, 2, 3, 10 and gives 2.5. An empty list gives 0.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Microseconds per call of `body`, the median over `rounds` rounds of `perRound` calls.
double microsPerCall(int rounds, int perRound, const std::function<void()>& body) {
  // Holds one average per round: 300 calls in 0.06 s give 200 us. The median then drops a round
  // that something else on the machine slowed down.
  std::vector<double> r;
  for (int i = 0; i < rounds; ++i) {
    auto t0 = Clock::now();
    for (int k = 0; k < perRound; ++k) body();
    r.push_back(secondsSince(t0) * 1e6 / perRound);
  }
  return median(r);
}

// Linux reports VmRSS in kB, hence the division by 1024. substr(6) skips the label, and stod skips
// the blanks and stops before the unit. Without the file or the line the result is 0.
double residentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// ------------------------------------------------------------------ the bare Box2D pile

struct PileShape {
  // World position of the body; the box and edge sizes below are relative to it.
  b2Vec2 at;
  float radius = 0;             // circles
  // Half extents, as SetAsBox expects them.
  b2Vec2 half{0, 0};            // boxes
  bool dynamic = false;
  bool sensorEdge = false;      // the top edge trigger
  b2Vec2 edgeA{0, 0}, edgeB{0, 0};
  // These defaults stand where snapshotPile copies nothing: a box keeps restitution 0, and an edge
  // keeps friction 0.4.
  float friction = 0.4f, restitution = 0, gravityScale = 1, angularDamping = 0.05f;
};

// The board's pile as Box2D sees it, read from the live board after it has settled.
std::vector<PileShape> snapshotPile(testing_support::GameHarness& h) {
  // Walls go in first, then edges, then balls, and bareBox2dStep creates its bodies in this order.
  std::vector<PileShape> out;
  auto* board = h.board();
  for (auto* box : board->gameObject().getComponentsInChildren<eng::BoxCollider2D>()) {
    const eng::Vec3 p = box->transform().position(), s = box->transform().lossyScale();
    PileShape w;
    w.at = {p.x, p.y};
    // Scale is applied here because the bare world has none. abs keeps a mirrored box positive:
    // size 2 at scale -1.5 gives a half extent of 1.5.
    w.half = {box->size().x * std::abs(s.x) / 2, box->size().y * std::abs(s.y) / 2};
    w.friction = box->friction();
    out.push_back(w);
  }
  for (auto* edge : board->gameObject().getComponentsInChildren<eng::EdgeCollider2D>()) {
    const eng::Vec3 p = edge->transform().position();
    PileShape w;
    w.at = {p.x, p.y};
    w.sensorEdge = true;
    // The first and last points stand for the whole edge, as offsets from w.at.
    w.edgeA = {edge->points().front().x, edge->points().front().y};
    w.edgeB = {edge->points().back().x, edge->points().back().y};
    out.push_back(w);
  }
  for (game::Ball* b : board->GetBoardBalls()) {
    auto* c = b->gameObject().getComponent<eng::CircleCollider2D>();
    auto* rb = b->Rigidbody();
    const eng::Vec3 p = b->transform().position(), s = b->transform().lossyScale();
    PileShape ball;
    ball.at = {p.x, p.y};
    // A circle cannot be stretched, so the larger of the two scales sets its radius.
    ball.radius = c->radius() * std::max(std::abs(s.x), std::abs(s.y));
    ball.dynamic = true;
    ball.friction = c->friction();
    ball.restitution = c->bounciness();
    ball.gravityScale = rb->gravityScale();
    ball.angularDamping = rb->angularDrag();
    out.push_back(ball);
  }
  return out;
}

// Builds a new world for each round from the same snapshot, so the rounds start from equal piles.
// The clock covers the stepping loop alone, not the building.
double bareBox2dStep(const std::vector<PileShape>& shapes, const eng::Physics2DSettings& settings, int rounds) {
  std::vector<double> r;
  for (int round = 0; round < rounds; ++round) {
    b2World world({settings.gravity.x, settings.gravity.y});
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(true);
    std::vector<b2Body*> balls;
    for (const PileShape& s : shapes) {
      b2BodyDef def;
      def.position = s.at;
      def.type = s.dynamic ? b2_dynamicBody : b2_staticBody;
      def.gravityScale = s.gravityScale;
      def.angularDamping = s.dynamic ? s.angularDamping : 0;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.friction = s.friction;
      fd.restitution = s.restitution;
      fd.restitutionThreshold = settings.bounceThreshold;
      // Box2D derives mass from density and area, so at density 1 a ball of radius 0.5 weighs
      // about 0.785. Static bodies need no mass.
      fd.density = s.dynamic ? 1.0f : 0.0f;
      // Locals are enough here, since CreateFixture clones the shape it is given.
      b2CircleShape circle;
      b2PolygonShape box;
      b2EdgeShape edge;
      // Tested first because the dynamic shapes in the snapshot are the balls; what is neither a
      // ball nor an edge is a box.
      if (s.dynamic) {
        circle.m_radius = s.radius;
        fd.shape = &circle;
      } else if (s.sensorEdge) {
        edge.SetTwoSided(s.edgeA, s.edgeB);
        fd.shape = &edge;
        fd.isSensor = true;
      } else {
        box.SetAsBox(s.half.x, s.half.y);
        fd.shape = &box;
      }
      body->CreateFixture(&fd);
      // The balls are kept aside so that the timed loop wakes them without walking the walls.
      if (s.dynamic) balls.push_back(body);
    }
    // As many steps as boardWork and engineFrame make calls in a round, 5 s of play at 60 steps a
    // second.
    const int steps = 300;
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
      // Sleeping is allowed, so a settled pile would drop out of the solver and the floor figure
      // would come out too low.
      for (b2Body* b : balls) b->SetAwake(true);
      world.Step(1.0f / 60.0f, settings.velocityIterations, settings.positionIterations);
    }
    r.push_back(secondsSince(t0) * 1e6 / steps);
  }
  return median(r);
}

// ------------------------------------------------------------------ the board

struct Pile200 {
  testing_support::GameHarness h;
  // Stays false when the game does not boot, and the board is then left unfilled.
  bool ok = false;
  Pile200() {
    ok = h.bootToPlay();
    if (ok) testing_support::fillBoardWith200Balls(h);
  }
};

// Calls the physics and the balls directly instead of running h.frame(), which keeps the rest of
// the engine out of the figure. The ball list is fetched once, outside the timing.
double boardWork(Pile200& p, int rounds) {
  auto* board = p.h.board();
  auto& controller = p.h.service<game::IGameController>();
  auto& physics = eng::Physics2D::of(p.h.engine());
  auto balls = board->GetBoardBalls();
  int frame = 0;
  return microsPerCall(rounds, 300, [&] {
    for (auto* b : balls) b->Rigidbody()->wakeUp();
    physics.simulate(1.0f / 60.0f);
    for (auto* b : balls) b->KeepIconUpright();
    // frame lives outside the body and runs on from round to round, so a round of 300 calls holds
    // exactly 10 link checks.
    if (++frame % 30 == 0)
      controller.AddCheckInterBallsCmd([board](game::ActionCommand& c) { board->CheckLinkedBallsAndOutline(c); });
  });
}

// Has the same rhythm of link checks as boardWork, but leaves the physics step to h.frame(). With
// awake false nothing here wakes the balls, so a settled pile can stay asleep.
double engineFrame(Pile200& p, bool awake, int rounds) {
  auto* board = p.h.board();
  auto& controller = p.h.service<game::IGameController>();
  auto balls = board->GetBoardBalls();
  int frame = 0;
  return microsPerCall(rounds, 300, [&] {
    if (awake)
      for (auto* b : balls) b->Rigidbody()->wakeUp();
    if (++frame % 30 == 0)
      controller.AddCheckInterBallsCmd([board](game::ActionCommand& c) { board->CheckLinkedBallsAndOutline(c); });
    p.h.frame();
  });
}

// ------------------------------------------------------------------ the bot

struct BotRun {
  // The fields keep their zeros when the game does not boot.
  double seconds = 0;
  testing_support::BoardBot::Stats stats;
  std::size_t merges = 0;
  std::int64_t destroyed = 0;
  // rssBoot is filled in on every run that boots, the other two only when playBot is asked for
  // memory.
  double rss10 = 0, rss40 = 0, rssBoot = 0;
};

BotRun playBot(double gameSeconds, bool memory) {
  BotRun out;
  // Started before the harness is built, so the time includes start-up.
  auto t0 = Clock::now();
  testing_support::GameHarness h;
  if (!h.bootToPlay()) return out;
  out.rssBoot = residentMegabytes();
  testing_support::BoardBot bot(h, kBotSeed);
  // One bot plays both stretches, so the second goes on with the same game: 2400 s becomes 600 and
  // then 1800. With memory set, gameSeconds must therefore be above 600.
  if (memory) {
    bot.play(600.0);
    out.rss10 = residentMegabytes();
    bot.play(gameSeconds - 600.0);
    out.rss40 = residentMegabytes();
  } else {
    bot.play(gameSeconds);
  }
  // Read before the counts are gathered and before the harness is torn down, so neither is timed.
  out.seconds = secondsSince(t0);
  out.stats = bot.stats();
  out.merges = h.countEvents(game::EScoreChange::kName);
  out.destroyed = h.service<game::IEntityManager>().GameEntityExcute().Entity.DesBall;
  return out;
}

// ------------------------------------------------------------------ the link check

// `n` balls of one grade in touching rows without gravity, so that every size keeps the same
// shape of pile (a falling pile of 800 would overflow the walls): the check's worst case, one
// group holding every ball.
double linkCheckMicros(int n, int rounds) {
  // A new game for each size, so no balls or contacts carry over from the size before. The result
  // is 0 if it does not boot.
  testing_support::GameHarness h;
  if (!h.bootToPlay()) return 0;
  auto* board = h.board();
  board->StopAllLoops();
  board->ReturnBoardBalls();
  eng::Physics2D::of(h.engine()).setGravity({0, 0});
  auto& pools = h.service<game::IPoolController>();
  const int perRow = 10;
  for (int i = 0; i < n; ++i) {
    auto* b = game::Ball::CreateInstance(pools);
    b->SetData(game::EBallType::ENormal, 3, game::EBallStaus::EInBoard);
    b->transform().setParent(board->Container(), false);
    // Ball 23 is in column 3 of row 2, so it lies 0.52 + 2.94 = 3.46 from the left wall and 0.5 +
    // 1.96 = 2.46 above the floor.
    const float x = -game::BoardLayout::kInnerHalfWidth + 0.52f + static_cast<float>(i % perRow) * 0.98f;
    const float y = game::BoardLayout::kFloorY + 0.5f + static_cast<float>(i / perRow) * 0.98f;
    b->transform().setPosition({x, y, 0});
    b->SwitchStaus(game::EBallStaus::EInBoard);
  }
  // Contacts come from physics steps, so some game time must pass before the check can find the
  // group.
  h.advance(1.0);
  game::ActionCommand command;
  // Calls the check directly rather than through the controller, and reuses one command, so
  // neither is part of the cost.
  return microsPerCall(rounds, 20, [&] { board->CheckLinkedBallsAndOutline(command); });
}

// ------------------------------------------------------------------ rendering

double renderedFrameMillis(int rounds) {
  testing_support::GameHarness::Options options;
  // Switches the harness to a window drawn in software, matching the renderer and driver that
  // plainSdlMillis uses.
  options.configure = [](game::ProgramOptions& po) {
    po.headless = false;
    po.videoDriver = "dummy";
    po.softwareRenderer = true;
  };
  testing_support::GameHarness h(options);
  // A result of 0 means that the game or its screen did not open, not that a frame was free.
  if (!h.bootToPlay() || !h.service<game::IUI>().IsExistUI("UIGame", true)) return 0;
  testing_support::fillBoardWith200Balls(h);
  h.service<game::IEntityManager>().GameEntityExcute().AddScore(12345);
  // Microseconds become milliseconds, the unit of plainSdlMillis, so main can divide one by the
  // other.
  return microsPerCall(rounds, 30, [&] { h.frame(); }) / 1000.0;
}

// A plain SDL2 program: the same offscreen window, renderer and canvas as the game's device, and
// 200 round sprites of a ball's size (100 canvas pixels) over a cleared canvas, scaled into the
// window and presented.
double plainSdlMillis(int rounds) {
  // SDL reads this hint when video starts, so it must come before the init call. Override priority
  // makes it win over an environment variable.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
  // Without this, presenting could wait for the display and the wait would count as drawing time.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("plain", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
  // The target texture flag is needed because the frame is first drawn into a canvas texture.
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  double ms = 0;
  if (renderer) {
    // Twice the window's size in both directions, so the last copy of a frame halves it with
    // linear filtering.
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1080, 1920);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    // The canvas covers the window, so it is copied as it is, with no blending cost.
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    const int side = 100;
    std::vector<std::uint32_t> pixels(side * side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Measures from pixel centres, which keeps the disc symmetric: x runs from -49.5 at column
        // 0 to 49.5 at column 99.
        const float dx = x - side / 2.0f + 0.5f, dy = y - side / 2.0f + 0.5f;
        // side * side / 4 is the radius squared, 2500 for a radius of 50. Pixels outside the disc
        // are fully transparent.
        pixels[y * side + x] = dx * dx + dy * dy <= side * side / 4.0f ? 0xff3080e0u : 0u;
      }
    // The surface points into pixels without copying, so the vector must outlive it. The texture
    // takes its own copy, after which the surface can go.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    // Blending lets the transparent corners show what lies behind and makes a sprite cost what a
    // round ball costs.
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    ms = microsPerCall(rounds, 30, [&] {
      SDL_SetRenderTarget(renderer, canvas);
      SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
      SDL_RenderClear(renderer);
      for (int i = 0; i < 200; ++i) {
        SDL_Rect dst{20 + (i % 10) * 104, 1700 - (i / 10) * 95, side, side};
        SDL_RenderCopy(renderer, sprite, nullptr, &dst);
      }
      // A null target sends drawing back to the window, where the finished canvas is then copied.
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }) / 1000.0;
    // Textures belong to their renderer, so they are destroyed before it.
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  // SDL counts subsystem starts; this balances the one above, so the game's later start of video
  // is independent of it.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Left in place, the override would outrank later normal settings of the driver.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ms;
}

// Pads the name to 44 characters and the value to 10, so that the figures line up in one column.
void row(const char* what, double value, const char* unit, const char* note = "") {
  std::printf("  %-44s %10.1f %-3s %s\n", what, value, unit, note);
}

}  // namespace

// --quick is found at any position, but --bot counts only as the first argument.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--quick") == 0) gQuick = true;
  // Both are odd, so the median is a round that was really measured.
  const int rounds = gQuick ? 3 : 7;
  // Drops the log messages, which would otherwise mix with the table.
  eng::Log::setSink([](eng::LogLevel, std::string_view) {});
  if (argc > 1 && std::strcmp(argv[1], "--bot") == 0) {
    const BotRun run = playBot(600.0, false);
    std::printf("ten minutes of play: %.2f s, taps %d, merges %zu, destroyed balls %lld, restarts %d\n", run.seconds,
                run.stats.taps, run.merges, static_cast<long long>(run.destroyed), run.stats.restarts);
    return 0;
  }

  std::printf("frame of the board (200 balls, all awake unless said; us, median of %d rounds)\n", rounds);
  double bare = 0, work = 0, frameAwake = 0, frameAsleep = 0;
  {
    // The braces end this game before the next one boots.
    Pile200 pile;
    if (!pile.ok) {
      std::printf("the game did not start\n");
      return 1;
    }
    // Taken before boardWork, which stirs the live pile, so the bare world starts from the settled
    // positions.
    const auto shapes = snapshotPile(pile.h);
    bare = bareBox2dStep(shapes, eng::Physics2D::of(pile.h.engine()).settings(), rounds);
    work = boardWork(pile, rounds);
  }
  {
    Pile200 pile;
    // Must come before the awake measurement, which leaves the pile stirred.
    frameAsleep = engineFrame(pile, false, rounds);
    frameAwake = engineFrame(pile, true, rounds);
  }
  char note[96];
  row("bare Box2D step of the same pile", bare, "us");
  // One buffer serves for all the notes, so a row must be printed before the next note is written.
  // 125 us of work over a bare 100 us reads 1.25x.
  std::snprintf(note, sizeof note, "%.2fx bare (aim <= 1.3x)", work / bare);
  row("board's own work", work, "us", note);
  std::snprintf(note, sizeof note, "%.2fx bare (aim <= 1.5x)", frameAwake / bare);
  row("whole engine frame with the HUD, pile awake", frameAwake, "us", note);
  std::snprintf(note, sizeof note, "%.2fx bare", frameAsleep / bare);
  row("whole engine frame with the HUD, pile asleep", frameAsleep, "us", note);

  std::printf("link check, one group of every ball (us per check; per ball)\n");
  double perBallAt50 = 0, perBallAt800 = 0;
  // The sizes must include 50 and 800, since the ratio after the loop is taken from those two.
  for (int n : {50, 100, 200, 400, 800}) {
    const double us = linkCheckMicros(n, rounds);
    const double perBall = us / n;
    if (n == 50) perBallAt50 = perBall;
    if (n == 800) perBallAt800 = perBall;
    std::snprintf(note, sizeof note, "%.3f us a ball", perBall);
    char what[48];
    std::snprintf(what, sizeof what, "%d balls", n);
    row(what, us, "us", note);
  }
  // If 50 balls take 100 us and 800 take 2000 us, that is 2.0 and 2.5 us a ball, a ratio of 1.25x.
  // A check growing with the square of the balls would give about 16x.
  std::printf("  per-ball cost at 800 / at 50: %.2fx (aim <= 1.5x)\n", perBallAt800 / perBallAt50);

  std::printf("rendered frame, software renderer, offscreen window (ms)\n");
  const double plain = plainSdlMillis(rounds);
  const double rendered = renderedFrameMillis(rounds);
  row("plain SDL2: 200 sprites of 100 px", plain, "ms");
  std::snprintf(note, sizeof note, "%.2fx plain (aim <= 1.5x)", rendered / plain);
  row("the game: 200 balls and the HUD", rendered, "ms", note);

  std::printf("ten minutes of bot play, headless, seed %llu (wall time with start-up)\n",
              static_cast<unsigned long long>(kBotSeed));
  std::vector<double> times;
  BotRun last;
  for (int i = 0; i < (gQuick ? 1 : 3); ++i) {
    // Each pass plays a new game from the same seed. The time is the median over the passes, the
    // counts come from the last one.
    last = playBot(600.0, false);
    times.push_back(last.seconds);
  }
  std::snprintf(note, sizeof note, "aim < 3 s");
  row("ten minutes of play", median(times), "s", note);
  std::printf("  counts: taps %d, merges %zu, destroyed balls %lld, restarts %d, props %d, fails %d, revives %d, "
              "homes %d, frames %d\n",
              last.stats.taps, last.merges, static_cast<long long>(last.destroyed), last.stats.restarts,
              last.stats.props, last.stats.fails, last.stats.revives, last.stats.homes, last.stats.frames);

  if (!gQuick) {
    std::printf("memory of a long game (resident set)\n");
    // Forty minutes in one process: playBot samples the memory after start-up, at 600 s and at the
    // end.
    BotRun longRun = playBot(2400.0, true);
    row("after start-up", longRun.rssBoot, "MB");
    row("after 10 minutes", longRun.rss10, "MB");
    // Compares the two samples of one game, so memory that keeps growing with play shows as a
    // ratio above 1.
    std::snprintf(note, sizeof note, "%.2fx the 10-minute figure (aim <= 1.10x, < 80 MB)", longRun.rss40 / longRun.rss10);
    row("after 40 minutes", longRun.rss40, "MB", note);
    std::printf("  counts of the 40 minutes: taps %d, merges %zu, destroyed balls %lld, restarts %d\n",
                longRun.stats.taps, longRun.merges, static_cast<long long>(longRun.destroyed), longRun.stats.restarts);
  }
  return 0;
}
