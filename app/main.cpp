// The desktop program: the game in a window, or headless with --headless.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "game/app/program.hpp"

namespace {

void usage() {
  std::fprintf(stderr, "usage: tapmerge [--headless] [--seconds N] [--seed N] [--data DIR] [--assets DIR] [--screenshot FILE.png]\n");
}

// Headless runs step game time by whole frames as fast as the machine goes; the wall clock stays real.
class FrameStepClock final : public eng::ClockSource {
 public:
  double monotonicSeconds() const override { return seconds_; }
  // Wall time is the real start time plus the stepped seconds, so 90 steps put it about 1500 ms
  // past the start.
  std::int64_t unixMilliseconds() const override { return start_ + static_cast<std::int64_t>(seconds_ * 1000.0); }
  std::int64_t utcOffsetSeconds(std::int64_t s) const override { return system_.utcOffsetSeconds(s); }
  void step() { seconds_ += 1.0 / 60.0; }

 private:
  eng::SystemClock system_;
  // Members initialise in declaration order, so this must stay below system_, which it reads.
  std::int64_t start_ = system_.unixMilliseconds();
  mutable double seconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  game::ProgramOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--headless") options.headless = true;
    else if (a == "--seconds") {
      const char* text = next();
      char* end = nullptr;
      const double seconds = std::strtod(text, &end);
      if (end == text || *end != '\0' || !std::isfinite(seconds) || seconds < 0) {
        std::fprintf(stderr, "--seconds needs a number of seconds, 0 or more (0: until the first game starts)\n");
        return 2;
      }
      options.seconds = seconds;
    }
    else if (a == "--seed") options.seed = std::strtoull(next(), nullptr, 10);
    else if (a == "--data") options.dataFolder = next();
    else if (a == "--assets") options.assetRoot = next();
    else if (a == "--screenshot") options.screenshotPath = next();
    else if (a == "--help" || a == "-h") {
      usage();
      return 0;
    } else {
      usage();
      return 2;
    }
  }
  std::shared_ptr<eng::ClockSource> clock;
  std::shared_ptr<FrameStepClock> stepper;
  if (options.headless) {
    stepper = std::make_shared<FrameStepClock>();
    clock = stepper;
  } else {
    clock = std::make_shared<eng::SystemClock>();
  }
  // Only a window keeps to the frame rate: a headless run steps its clock as fast as it goes.
  game::Program program(options, clock);
  return program.run(stepper ? [s = stepper] { s->step(); } : std::function<void()>{});
}
