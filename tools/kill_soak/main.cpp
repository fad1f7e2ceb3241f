// kill_soak: kills a saving process at random moments against one data folder and checks after
// every kill that each file is readable and that the next start leaves no temporary file.
//
//   kill_soak --game PATH [--kills N] [--seed N] [--data DIR] [--kill-game] [--max-wait-ms N]
//
// By default the killed process is a loop over the game's save paths (every kill lands in or
// between saves); --kill-game kills the headless game itself after a random wait. Without --data
// a new folder under the system's temporary folder is used and removed at the end when the soak
// passed. Exit code 0 when it passed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tools/kill_soak/save_loop.hpp"
#include "tools/kill_soak/soak.hpp"

namespace {

int usage() {
  std::fprintf(stderr, "usage: kill_soak --game PATH [--kills N] [--seed N] [--data DIR] [--kill-game] [--max-wait-ms N]\n");
  return 2;
}

bool number(const char* text, long long low, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && out >= low;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--save-loop") == 0) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    return kill_soak::runSaveLoop(argv[2], 1);
  }
  kill_soak::SoakOptions o;
  o.self = std::filesystem::canonical("/proc/self/exe");
  bool ownFolder = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    long long n = 0;
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--kill-game") {
      o.killGame = true;
    } else if (a == "--game" || a == "--data") {
      const char* v = value();
      if (!v) return usage();
      (a == "--game" ? o.game : o.dataFolder) = v;
      if (a == "--data") ownFolder = false;
    } else if (a == "--kills" || a == "--seed" || a == "--max-wait-ms") {
      const char* v = value();
      if (!v || !number(v, a == "--seed" ? 0 : 1, n)) return usage();
      if (a == "--kills") o.kills = static_cast<int>(n);
      else if (a == "--seed") o.seed = static_cast<std::uint64_t>(n);
      else o.maxWaitMs = static_cast<int>(n);
    } else {
      return usage();
    }
  }
  if (o.game.empty()) return usage();
  if (ownFolder) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tapmerge-kill-soak-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return usage();
    o.dataFolder = tmpl;
  }

  const kill_soak::SoakResult r = kill_soak::runSoak(o);
  std::printf("kill soak (%s, seed %llu) in %s\n", o.killGame ? "the headless game killed" : "the save loop killed",
              static_cast<unsigned long long>(o.seed), o.dataFolder.c_str());
  std::printf("kills: %d; kills that left temporary files: %d (%zu files in all, at most %zu at once)\n", r.kills,
              r.killsLeavingTemporaries, r.temporariesLeft, r.mostTemporaries);
  std::printf("next starts: %d; file reads checked: %zu; failures: %zu\n", r.nextStarts, r.filesChecked, r.failures.size());
  for (const auto& f : r.failures) std::printf("FAIL %s\n", f.c_str());
  if (r.failures.empty() && ownFolder) {
    std::error_code ec;
    std::filesystem::remove_all(o.dataFolder, ec);
  }
  return r.failures.empty() ? 0 : 1;
}
