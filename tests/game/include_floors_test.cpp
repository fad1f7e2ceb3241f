// The game's folders are floors: app > board and lottery > economy > shell > services. A file
// includes only from its own floor or from floors below it, so a lower floor builds and tests
// without the higher ones; a higher floor reaches down, and a lower one is handed what it needs
// from above through an interface or a registration. The engine and the framework know nothing of
// the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/fixture_files.hpp"

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int>& floors() {
  static const std::map<std::string, int> f{{"services", 1}, {"shell", 2}, {"economy", 3},
                                            {"board", 4},    {"lottery", 4}, {"app", 5}};
  return f;
}

std::optional<int> floorOf(const std::string& folder) {
  auto it = floors().find(folder);
  if (it == floors().end()) return std::nullopt;
  return it->second;
}

// Why a file of game/<from>/ may not include `target` ("game/economy/rdm/rdm_api.hpp"); empty when
// it may.
std::string fault(const std::string& from, const std::string& target) {
  static const std::regex gameInclude("game/([^/]+)/.+");
  std::smatch m;
  if (!std::regex_match(target, m, gameInclude)) return {};
  const std::string to = m[1];
  if (to == from) return {};
  const auto fromFloor = floorOf(from);
  const auto toFloor = floorOf(to);
  if (!fromFloor) return "game/" + from + " is on no floor";
  if (!toFloor) return "game/" + to + " is on no floor";
  if (*toFloor >= *fromFloor) return "game/" + from + " includes from the floor of game/" + to;
  return {};
}

struct Include {
  std::string file;
  int line = 0;
  std::string target;
};

std::vector<Include> quotedIncludes(const fs::path& root, const std::string& folder) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include))
        out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1]});
    }
  }
  return out;
}

TEST(IncludeFloors, TheRuleOfTheFloors) {
  struct Case {
    const char* from;
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"shell", "game/services/persist/persist.hpp", true},
      {"shell", "game/shell/entity/base_entity.hpp", true},
      {"app", "game/board/flow/game_controller.hpp", true},
      {"app", "game/services/settings/settings.hpp", true},
      {"board", "game/economy/records/rdm_gaming_entity.hpp", true},
      {"lottery", "game/economy/rdm/rdm_api.hpp", true},
      {"board", "engine/core/log.hpp", true},
      {"shell", "game/economy/rdm/rdm_api.hpp", false},
      {"services", "game/app/settings.hpp", false},
      {"economy", "game/board/flow/game_controller.hpp", false},
      {"board", "game/lottery/lotto_controller.hpp", false},  // one floor, but neither holds the other
      {"lottery", "game/board/ball/ball.hpp", false},
      {"board", "game/app/boot.hpp", false},
      {"shell", "game/tools/x.hpp", false},  // a folder on no floor
  };
  for (const auto& c : cases) EXPECT_EQ(fault(c.from, c.target).empty(), c.allowed) << c.from << " -> " << c.target;
}

TEST(IncludeFloors, EveryIncludeOfTheGamePointsDown) {
  const fs::path root = test_support::sourceDir();
  std::vector<std::string> faults;
  std::size_t seen = 0;
  for (const auto& [folder, floor] : floors()) {
    for (const auto& inc : quotedIncludes(root, "game/" + folder)) {
      ++seen;
      if (auto why = fault(folder, inc.target); !why.empty())
        faults.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.target + " (" + why + ")");
      // A path relative to the including file would slip past the floors.
      else if (fs::exists(root / fs::path(inc.file).parent_path() / inc.target))
        faults.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.target + " (a relative include)");
    }
  }
  EXPECT_GT(seen, 100u) << "the game's sources were not found under " << root;
  for (const auto& f : faults) ADD_FAILURE() << f;
}

TEST(IncludeFloors, EveryFolderOfTheGameIsOnAFloor) {
  const fs::path game = test_support::sourceDir() / "game";
  for (const auto& entry : fs::directory_iterator(game)) {
    const auto name = entry.path().filename().string();
    if (entry.is_directory()) EXPECT_TRUE(floorOf(name)) << "game/" << name << " is on no floor";
    else EXPECT_TRUE(entry.path().extension() != ".cpp" && entry.path().extension() != ".hpp")
        << "game/" << name << " stands outside every floor";
  }
}

TEST(IncludeFloors, TheEngineAndTheFrameworkKnowNothingOfTheGame) {
  const fs::path root = test_support::sourceDir();
  for (const char* folder : {"engine", "framework"})
    for (const auto& inc : quotedIncludes(root, folder))
      EXPECT_NE(inc.target.rfind("game/", 0), 0u) << inc.file << ":" << inc.line << ": " << inc.target;
}

}  // namespace
