// Start-up ends whatever stands in the place of a file it reads: a FIFO (which a plain open would
// wait on for good), a folder or a socket. Each is refused with a log line that names it, and the
// files that may be missing are done without.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "framework/assets/asset_loader.hpp"
#include "game/shell/boot/startup_status.hpp"
#include "tests/game/economy/service_rig.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/not_a_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::NotAFile;

// A read that blocks would hold the test until the suite's time-out; this ends it sooner with
// the reason. It waits only when start-up has not ended.
class Watchdog {
 public:
  explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::minutes(2), [&] { return done_; })) {
      std::fprintf(stderr, "start-up blocked with %s\n", what_.c_str());
      std::abort();
    }
  }
  std::string what_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  std::thread thread_;
};

// The game's assets as a tree of links to the shipped files, so that one of them can be swapped.
fs::path linkAssets(const fs::path& to) {
  const fs::path from = fs::absolute(fw::defaultAssetRoot());
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(e.path(), from);
    if (e.is_directory()) fs::create_directories(to / rel);
    else fs::create_symlink(e.path(), to / rel);
  }
  return to;
}

std::string refusal(const fs::path& path, NotAFile kind) {
  return path.string() + " is " + toString(kind) + ", not a regular file";
}

class NotAFileAtStartUp : public ::testing::TestWithParam<NotAFile> {
 protected:
  test_support::TempFolder assets;
  test_support::TempFolder data;
};

// Everything the game keeps or may be given: the saved records, the preference store, the
// configuration cache, both settings files and the SDK's configuration. Start-up does without
// all of them at once, and the redeem client reads its cache once the server is found down.
TEST_P(NotAFileAtStartUp, SavedStateAndSettingsAreDoneWithout) {
  const NotAFile kind = GetParam();
  linkAssets(assets.path());
  const std::vector<fs::path> read = {data / "player_prefs.json", data / "rdm_config.dat", data / "no-user-settings.json",
                                      assets / "settings.json", assets / "ZeltraSDKConfig.json"};
  std::vector<fs::path> all = read;
  for (const char* record : {"GameEntity", "ShopEntity", "RdmGamingEntity", "SpinEntity", "DailyEntity", "TasksEntity",
                             "LottoEntity", "ExtraEntity"})
    all.push_back(data / record);
  for (const auto& p : all) ASSERT_TRUE(test_support::putInPlace(p, kind)) << p;
  auto fake = std::make_shared<eng::native::FakeJavaBridge>();
  economy_test::ScopedJavaBridge bridge(fake);
  fake->setString("getStaticInfo", economy_test::kStaticInfo);
  Watchdog watchdog(std::string(toString(kind)) + " in place of the saved state");

  testing_support::GameHarness h({.dataFolder = data.path().string(),
                                  .configure = [&](game::ProgramOptions& o) { o.assetRoot = assets.path().string(); }});
  const bool reached = h.bootToFirstGame();
  fake->send("setAttributionInfo", economy_test::kAttribution);
  h.frames(10);

  EXPECT_TRUE(reached);
  EXPECT_TRUE(game::StartupStatus::firstGameReached());
  for (const auto& p : read) EXPECT_TRUE(h.logContains(refusal(p, kind))) << p;
}

// The shipped files that start-up reads: each may end start-up when it is not there, but never
// holds it. (The fonts are read once in a process, for pictures painted once; the font
// library's own tests put these things in their place.)
class NotAFileInTheAssets : public ::testing::TestWithParam<std::tuple<NotAFile, const char*>> {
 protected:
  test_support::TempFolder assets;
};

TEST_P(NotAFileInTheAssets, EndsStartUpOneWayOrTheOther) {
  const auto [kind, file] = GetParam();
  linkAssets(assets.path());
  ASSERT_TRUE(test_support::putInPlace(assets / file, kind));
  Watchdog watchdog(std::string(toString(kind)) + " in place of " + file);

  testing_support::GameHarness h({.configure = [&](game::ProgramOptions& o) { o.assetRoot = assets.path().string(); }});
  const bool reached = h.bootToFirstGame();
  h.frames(10);

  EXPECT_TRUE(reached || game::StartupStatus::failed());
  EXPECT_TRUE(h.logContains(refusal(assets / file, kind))) << file;
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileAtStartUp, ::testing::ValuesIn(test_support::kNotAFileKinds),
                         [](const auto& info) { return std::string(toString(info.param)).substr(2); });

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileInTheAssets,
    ::testing::Combine(::testing::ValuesIn(test_support::kNotAFileKinds),
                       ::testing::Values("Asset/Configs/Tasks.json", "Asset/Configs/ConfigNodeWeight.asset",
                                         "Asset/GameData/tblotto.bytes", "Asset/Audios/BGM.mp3",
                                         "Asset/Audios/ball_born.mp3")),
    [](const auto& info) {
      std::string name = std::string(toString(std::get<0>(info.param))).substr(2) + "_" + std::get<1>(info.param);
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
