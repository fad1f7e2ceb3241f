// The service layer as the program boots it: the settings record in the data folder, its dating by
// network time (nothing answers on loopback, so the device clock), and the music switch honoured
// by the game scene's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/io/files.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/extra/extra_data_manager.hpp"
#include "game/services/ntp/ntp_manager.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/temp_folder.hpp"

using testing_support::GameHarness;

namespace {

// In seconds, as the record's time stamps are.
constexpr std::int64_t kHarnessStart = 1767261600;  // the harness's virtual clock starts here

// Decodes the record straight from the file, without the running service. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value; after a failure the caller
// gets whatever record was filled so far.
game::ExtraEntity storedRecord(const std::filesystem::path& file) {
  auto read = eng::io::readWholeFile(file);
  EXPECT_TRUE(read.ok()) << read.error;
  game::ExtraEntity r;
  std::string error;
  EXPECT_TRUE(game::ExtraEntityCodec::read(read.bytes, r, error)) << error;
  return r;
}

// Counts the looping plays of the "BGM" clip that the null device has recorded. The cast to a
// reference throws if the harness runs on another device.
std::size_t bgmPlays(GameHarness& h) {
  auto& device = dynamic_cast<eng::NullAudioDevice&>(eng::AudioSystem::of(h.engine()).device());
  std::size_t n = 0;
  for (const auto& e : device.plays()) n += e.clipName == "BGM" && e.loop;
  return n;
}

TEST(ServicesBoot, AFirstRunMakesTheRecordDatesItAndPlaysTheMusic) {
  test_support::TempFolder data;
  GameHarness h(GameHarness::Options{.dataFolder = data.path().string()});
  ASSERT_TRUE(h.bootToFirstGame());
  auto& extra = dynamic_cast<game::ExtraDataManager&>(h.service<game::IExtraData>());
  // Dating waits until the network time has given up, so the test runs the program until the
  // record is dated.
  ASSERT_TRUE(h.runUntil([&] { return extra.dated(); }, 120));
  EXPECT_TRUE(h.service<game::INTP>().TimeOut()) << "nothing answers on loopback";
  // The virtual clock moves on while the program boots, hence the five seconds of tolerance.
  EXPECT_NEAR(static_cast<double>(extra.FirstTimeStamp()), static_cast<double>(kHarnessStart), 5.0);
  // The record may still be on its way to the disk; reading the file before this could miss it.
  h.waitForSaves();
  const game::ExtraEntity r = storedRecord(data / "ExtraEntity");
  EXPECT_TRUE(r.FirstPlay);
  EXPECT_EQ(r.FirstTimeStamp, extra.FirstTimeStamp());
  // On a first run both stamps take the same moment.
  EXPECT_EQ(r.LastTimeStamp, extra.FirstTimeStamp());
  EXPECT_EQ(bgmPlays(h), 1u);
  EXPECT_EQ(h.service<game::IAudio>().TryUnpauseMusic(), true);
}

TEST(ServicesBoot, ALaterRunWithMusicOffPlaysNoMusicAndKeepsTheSwitches) {
  test_support::TempFolder data;
  game::ExtraEntity before;
  before.Music = false;
  before.Vibration = false;
  // Three days back, 259200 seconds, so this run falls on a later day than the stored one.
  before.FirstTimeStamp = before.LastTimeStamp = kHarnessStart - 3 * 86400;
  before.ActiveDay = 2;
  before.OnlineTime = 77;
  // The file must be in place before the harness boots, or the run would count as a first one.
  ASSERT_TRUE(eng::io::writeFileAtomic(data / "ExtraEntity", game::ExtraEntityCodec::write(before)).ok());

  GameHarness h(GameHarness::Options{.dataFolder = data.path().string()});
  ASSERT_TRUE(h.bootToFirstGame());
  auto& extra = h.service<game::IExtraData>();
  EXPECT_FALSE(extra.FirstPlay());
  EXPECT_FALSE(extra.CanMusic());
  EXPECT_EQ(bgmPlays(h), 0u);
  auto& audio = dynamic_cast<game::AudioManager&>(h.service<game::IAudio>());
  EXPECT_TRUE(audio.musicTracks().empty()) << "the game scene asks for the music only when it is on";
  // The day counters are checked after dating, since the new day is known once the time is.
  ASSERT_TRUE(h.runUntil([&] { return dynamic_cast<game::ExtraDataManager&>(extra).dated(); }, 120));
  // Three days have passed but the count goes from 2 to 3: it counts days played, not days
  // elapsed.
  EXPECT_EQ(extra.ActiveDay(), 3);
  // The stored 77 belonged to the earlier day, so the new day starts from 0.
  EXPECT_EQ(extra.OnlineTime(), 0);
  h.waitForSaves();
  const game::ExtraEntity after = storedRecord(data / "ExtraEntity");
  EXPECT_FALSE(after.Music);
  EXPECT_FALSE(after.Vibration);
  EXPECT_FALSE(after.FirstPlay);
}

}  // namespace
