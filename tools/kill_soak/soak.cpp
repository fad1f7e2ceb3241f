/*
 * Repeats one cycle on a single data folder: start a saving process, kill it at a random moment,
 * check the files, run the game's next start, and check again. Because the folder is carried over,
 * each kill meets the state left by the cycles before it. Findings of both checks go into one
 * SoakResult, and the first cycle with a failure ends the soak.
 */
#include "tools/kill_soak/soak.hpp"

#include <unistd.h>

#include <chrono>
#include <random>

#include "tools/kill_soak/child_process.hpp"
#include "tools/kill_soak/data_check.hpp"

namespace kill_soak {
namespace {

// The runs read no settings of the user's and keep every host on loopback (headless).
std::vector<std::string> gameEnvironment(const std::filesystem::path& dataFolder) {
  return {"XDG_CONFIG_HOME=" + (dataFolder / "no-config").string(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
}

void note(SoakResult& result, const std::string& when, const FolderCheck& check) {
  // Each file judged is either readable or a failure, so the sum is the number of reads.
  result.filesChecked += check.readable + check.failures.size();
  for (const auto& f : check.failures) result.failures.push_back(when + ": " + f);
  if (check.damagedCopies > 0) result.failures.push_back(when + ": " + std::to_string(check.damagedCopies) + " file(s) moved aside as damaged");
}

// A wait that lands the kill at any point of a save, not only at its start.
void spin(std::chrono::microseconds span) {
  // Busy waiting hits delays of a few microseconds, where a sleep could overrun by more than a
  // short save takes.
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
  }
}

void killOnce(const SoakOptions& o, std::mt19937_64& random) {
  if (o.killGame) {
    ChildProcess game({o.game.string(), "--headless", "--seconds", "120", "--data", o.dataFolder.string()},
                      {.environment = gameEnvironment(o.dataFolder)});
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, o.maxWaitMs * 1000)(random)));
    game.kill();
    game.wait();
    return;
  }
  ChildProcess saver({o.self.string(), "--save-loop", o.dataFolder.string()}, {.pipeOutput = true});
  // Say 2 rounds and 3500 microseconds are drawn: the kill comes 3.5 ms after the second byte was
  // read, while the saver works on a later round. With 0 rounds it may land while the saver is
  // still starting.
  const int rounds = std::uniform_int_distribution<int>(0, 6)(random);
  for (int i = 0; i < rounds && saver.readOutputByte(); ++i) {
  }
  spin(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
  saver.kill();
  // Reaping the saver here ensures that it can no longer write when the caller checks the folder.
  saver.wait();
}

}  // namespace

SoakResult runSoak(const SoakOptions& o) {
  SoakResult result;
  // The same seed repeats the drawn waits, though not the exact instant at which a kill lands.
  std::mt19937_64 random(o.seed);
  std::error_code ec;
  std::filesystem::create_directories(o.dataFolder / "no-config", ec);
  for (int k = 1; k <= o.kills; ++k) {
    const std::string kill = "kill " + std::to_string(k);
    killOnce(o, random);
    ++result.kills;
    const FolderCheck afterKill = checkDataFolder(o.dataFolder);
    note(result, kill, afterKill);
    if (afterKill.temporaries > 0) ++result.killsLeavingTemporaries;
    result.temporariesLeft += afterKill.temporaries;
    result.mostTemporaries = std::max(result.mostTemporaries, afterKill.temporaries);

    ChildProcess next({o.game.string(), "--headless", "--seconds", "0", "--data", o.dataFolder.string()},
                      {.keepErrors = true, .environment = gameEnvironment(o.dataFolder)});
    // wait() reads the error pipe to its end, so errorText() is complete below. A game that could
    // not be started gives -1 and counts as a failure.
    const int code = next.wait();
    ++result.nextStarts;
    const std::string when = "start after " + kill;
    if (code != 0) result.failures.push_back(when + ": ended with " + std::to_string(code));
    // The start may repair or set aside a file and still exit with 0, so its log is searched as
    // well.
    for (const char* sign : {"damaged", "cannot be read", "unusable"})
      if (next.errorText().find(sign) != std::string::npos) result.failures.push_back(when + ": its log says \"" + sign + "\"");
    const FolderCheck afterStart = checkDataFolder(o.dataFolder);
    note(result, when, afterStart);
    // Temporary files are expected right after a kill and merely counted there; after a start they
    // are a failure.
    if (afterStart.temporaries > 0)
      result.failures.push_back(when + ": " + std::to_string(afterStart.temporaries) + " temporary file(s) left");
    // Stopping at once leaves the folder in the state that failed, instead of letting further
    // cycles write over it.
    if (!result.failures.empty()) break;
  }
  return result;
}

}  // namespace kill_soak
