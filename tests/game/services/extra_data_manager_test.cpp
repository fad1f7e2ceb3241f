/*
 * Runs ExtraDataManager on a real folder and checks what it keeps in memory against what it
 * writes. A test may first store a record, then calls run to start a new manager on the folder,
 * and dateAt to let the network time answer; advance then drives the online-seconds tick. Results
 * are read from the manager, from the file through stored, and from the saves counter. The later
 * tests cover files that are damaged, unreadable or hold values out of range.
 */
#include "game/services/extra/extra_data_manager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/io/files.hpp"
#include "engine/native/vibrator.hpp"
#include "game/services/ntp/ntp.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "game/services/vibration/vibration_manager.hpp"
#include "tests/game/services/service_fixture.hpp"
#include "tests/support/fixture_files.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using game::ExtraDataManager;
using game::ExtraEntity;
using game::ExtraEntityCodec;
using test_support::slurp;

namespace {

// Network time that answers when the test says so.
struct FakeNtp final : game::INTP {
  std::int64_t stamp = 0;
  std::unique_ptr<eng::TaskCompletionSource<bool>> pending;
  int syncs = 0;
  bool Synced() const override { return true; }
  bool TimeOut() const override { return false; }
  // The stamp is in seconds and DateTime is given milliseconds.
  game::DateTime Time() const override { return game::DateTime(stamp * 1000, game::DateTimeKind::Utc); }
  std::int64_t Timestamp() const override { return stamp; }
  // Each call makes a new pending answer, and answer completes the latest one. A manager must
  // therefore have asked for a sync before answer is called.
  eng::Task<bool> Sync() override {
    ++syncs;
    pending = std::make_unique<eng::TaskCompletionSource<bool>>();
    return pending->task();
  }
  // The stamp is set before the task completes, so whatever continues from the task reads the new
  // time.
  void answer(std::int64_t unixSeconds) {
    stamp = unixSeconds;
    pending->setResult(true);
  }
};

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJan1 = 1767225600;  // 2026-01-01T00:00:00Z

struct ExtraDataTest : ::testing::Test, service_test::ServiceWorld {
  test_support::TempFolder dir;
  game::PersistManager persist;
  game::VibrationManager vibration;
  FakeNtp ntp;
  std::shared_ptr<eng::native::RecordingVibrator> vibrator = std::make_shared<eng::native::RecordingVibrator>();
  std::unique_ptr<ExtraDataManager> extra;
  int saves = 0;

  ExtraDataTest() {
    persist.SetFolder(game::SavePath::PersistentDataPath, dir.path());
    // Counts the saves of this record alone, by its identifier, so another record saved through
    // the same service would not disturb the numbers.
    persist.AddOnSaved([this](const game::PersistEvent& e) { saves += e.identifier == "ExtraEntity"; });
    eng::native::setPlatformVibrator(vibrator);
    EXPECT_TRUE(vibration.Start().isSucceeded());
    provide<game::IPersist>(persist);
    provide<game::IVibration>(vibration);
    provide<game::INTP>(ntp);
  }
  ~ExtraDataTest() override {
    // The manager is quit while the services it uses are still alive. The vibrator is set for the
    // whole process and is taken out so that it does not reach the next test.
    if (extra) extra->Quit();
    eng::native::setPlatformVibrator(nullptr);
  }

  std::filesystem::path file() const { return dir / "ExtraEntity"; }
  // Writes the file directly and not through the persistence service, so preparing a record does
  // not raise saves.
  void store(const ExtraEntity& record) { ASSERT_TRUE(eng::io::writeFileAtomic(file(), ExtraEntityCodec::write(record)).ok()); }
  ExtraEntity stored() const {
    ExtraEntity r;
    std::string error;
    EXPECT_TRUE(ExtraEntityCodec::read(slurp(file()), r, error)) << error;
    return r;
  }
  // A run of the service: a new manager started on what the folder holds.
  fw::MaybeError run() {
    // The previous manager is quit first, so that two of them never tick or save on the same file.
    // The start task succeeds even when the record has a problem; that is reported in the returned
    // error, where no value means none.
    if (extra) extra->Quit();
    extra = std::make_unique<ExtraDataManager>();
    auto start = extra->Start();
    EXPECT_TRUE(start.isSucceeded());
    return start.result();
  }
  void dateAt(std::int64_t unixSeconds) {
    ntp.answer(unixSeconds);
    // The answer is taken up during a frame, so dated is checked after one has passed.
    frame();
    ASSERT_TRUE(extra->dated());
  }
};

TEST_F(ExtraDataTest, FirstRunSavesTheNewRecordAsTheGoldenFileThenDatesIt) {
  EXPECT_FALSE(run().has_value());
  EXPECT_EQ(slurp(file()), test_support::readFixture("ExtraEntity.default.bin"));
  EXPECT_EQ(slurp(file()).size(), 466u);
  EXPECT_TRUE(extra->FirstPlay());
  EXPECT_EQ(extra->FirstTimeStamp(), 0);

  dateAt(kJan1 + 3600);
  EXPECT_EQ(extra->FirstTimeStamp(), kJan1 + 3600);
  EXPECT_EQ(extra->LastTimeStamp(), kJan1 + 3600);
  EXPECT_EQ(extra->ActiveDay(), 0);
  EXPECT_EQ(stored().FirstTimeStamp, kJan1 + 3600);
  EXPECT_TRUE(stored().FirstPlay) << "the run that made the record keeps FirstPlay";
}

TEST_F(ExtraDataTest, LaterRunsCountActiveDaysByUtcDay) {
  struct Case {
    std::int64_t last, now;
    int activeDay;
    int onlineTime;
  };
  // Stored: ActiveDay 4, OnlineTime 300.
  const Case cases[] = {
      {kJan1 + 100, kJan1 + 80000, 4, 300},       // the same UTC day
      {kJan1 + kDay - 1, kJan1 + kDay, 5, 0},     // one second after midnight UTC
      {kJan1 + 100, kJan1 + 40 * kDay, 5, 0},     // many days later: still one
      {kJan1 + 5 * kDay, kJan1 + 2 * kDay, 4, 300},  // a clock that went back
  };
  // What counts is the UTC day, not the hours between: from kJan1 + 86399 to kJan1 + 86400 is one
  // second, yet ActiveDay goes from 4 to 5 and OnlineTime from 300 to 0. A gap of 40 days also
  // adds just one. An earlier time changes neither count.
  for (const auto& c : cases) {
    ExtraEntity r;
    r.FirstPlay = true;  // as the first run wrote it
    r.FirstTimeStamp = kJan1;
    r.LastTimeStamp = c.last;
    r.ActiveDay = 4;
    r.OnlineTime = 300;
    store(r);
    run();
    EXPECT_FALSE(extra->FirstPlay()) << "a loaded record is not a first play";
    dateAt(c.now);
    EXPECT_EQ(extra->ActiveDay(), c.activeDay) << c.last << " -> " << c.now;
    EXPECT_EQ(extra->OnlineTime(), c.onlineTime) << c.last << " -> " << c.now;
    EXPECT_EQ(extra->FirstTimeStamp(), kJan1);
    // The stamp follows the network time even when that went back, so the next run compares with
    // the earlier day.
    EXPECT_EQ(extra->LastTimeStamp(), c.now);
    EXPECT_EQ(stored().LastTimeStamp, c.now);
    EXPECT_FALSE(stored().FirstPlay);
  }
}

TEST_F(ExtraDataTest, AFirstRunThatEndedBeforeItsDatingIsDatedOnTheNextRun) {
  run();
  // Leaves a record on disk with FirstTimeStamp 0, which is how the next run knows that it was
  // never dated.
  extra->Quit();  // ends before the network time answered
  ASSERT_EQ(stored().FirstTimeStamp, 0);
  run();
  dateAt(kJan1 + 10 * kDay);
  EXPECT_EQ(extra->FirstTimeStamp(), kJan1 + 10 * kDay);
  EXPECT_EQ(extra->ActiveDay(), 0) << "the first dated start is no new day";
}

TEST_F(ExtraDataTest, OnlineSecondsTickAndSaveEveryFifthTick) {
  run();
  dateAt(kJan1);
  // Read after the dating, so that its own save is not counted with those of the ticks.
  const int before = saves;
  const int online = extra->OnlineTime();
  // Twelve full seconds give ticks 0 to 11 and raise the count by 12. The save of tick 10 comes
  // after eleven of them, hence the 11 in the file. The extra 0.05 s keeps the last tick clear of
  // the edge.
  advance(12.05);
  EXPECT_EQ(extra->OnlineTime(), online + 12);
  EXPECT_EQ(saves - before, 3) << "ticks 0, 5 and 10";
  EXPECT_EQ(stored().OnlineTime, online + 11) << "the file holds the count of tick 10";
  extra->Quit();
  advance(2.0);
  EXPECT_EQ(extra->OnlineTime(), online + 12) << "the quit stops the tick";
}

TEST_F(ExtraDataTest, SwitchesSaveAtOnceAndVibrationMutesTheService) {
  run();
  const int before = saves;
  extra->SwitchSound();
  // The second switch restores the first value, but each change is saved, so there are two saves.
  extra->SwitchSound();
  EXPECT_TRUE(extra->CanSound());
  EXPECT_EQ(saves - before, 2);
  extra->SetMusic(false);
  extra->SetVibration(false);
  EXPECT_FALSE(vibration.allowed());
  ExtraEntity s = stored();
  EXPECT_FALSE(s.Music);
  EXPECT_FALSE(s.Vibration);

  // The next run reads them back and mutes the vibration at its start.
  game::VibrationManager fresh;
  ASSERT_TRUE(fresh.Start().isSucceeded());
  // A new vibration service starts out unmuted, so if it is muted after the run, the manager did
  // that from the stored record.
  core->container().bindInstance<game::IVibration>(fresh);
  run();
  EXPECT_TRUE(extra->CanSound());
  EXPECT_FALSE(extra->CanMusic());
  EXPECT_FALSE(extra->CanVibration());
  EXPECT_FALSE(fresh.allowed());
  extra->SwitchVibration();
  EXPECT_TRUE(fresh.allowed());
  extra->Quit();
}

TEST_F(ExtraDataTest, ADamagedFileIsMovedAsideWithAWarningAndTheServiceStartsOnANewRecord) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string truncated = ExtraEntityCodec::write(ExtraEntity{});
  truncated.resize(200);
  std::string otherClass = ExtraEntityCodec::write(ExtraEntity{});
  // Changes one letter of the class name and keeps the length, so the bytes stay well formed and
  // it is the name that gets the file refused.
  otherClass[otherClass.find("ExtraEntity")] = 'X';
  const Case cases[] = {{"empty", ""}, {"truncated", truncated}, {"garbage", "not a record at all"}, {"other class", otherClass}};
  for (const auto& c : cases) {
    // The folder is emptied so that a copy moved aside in an earlier case cannot pass for this
    // one's.
    for (const auto& f : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(f.path());
    ASSERT_TRUE(eng::io::writeFileAtomic(file(), c.bytes).ok());
    test_support::LogCapture log;
    const fw::MaybeError error = run();
    // The service did what it is for: the start succeeds, and the log warns of the damage.
    EXPECT_FALSE(error.has_value()) << c.name;
    EXPECT_TRUE(log.contains("warning: ExtraDataManager: the stored record was damaged")) << c.name;
    // Recovering from damage is a warning: no log line may begin with "error".
    for (const auto& line : log.lines) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << c.name << ": " << line;
    EXPECT_TRUE(extra->CanSound() && extra->CanMusic() && extra->CanVibration()) << c.name;
    EXPECT_EQ(stored(), ExtraEntity{}) << c.name << ": a new record takes the file's place";
    bool keptAside = false;
    // The tail of the new name is left open; the prefix and the unchanged bytes identify the copy.
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      keptAside |= f.path().filename().string().rfind("ExtraEntity.damaged-", 0) == 0 && slurp(f.path()) == c.bytes;
    EXPECT_TRUE(keptAside) << c.name << ": the damaged bytes are kept";
    dateAt(kJan1);
    EXPECT_EQ(extra->FirstTimeStamp(), kJan1) << c.name << ": it is dated as usual";
    extra->SetMusic(false);
    EXPECT_FALSE(stored().Music);
  }
}

TEST(ExtraDataManager, WithoutItsServicesItReportsAndServesDefaults) {
  service_test::ServiceWorld world;
  ExtraDataManager extra;
  auto start = extra.Start();
  ASSERT_TRUE(start.isSucceeded());
  // The task succeeds and carries the error as its result, so a caller that looks only at the
  // task's state does not see it.
  ASSERT_TRUE(start.result().has_value());
  EXPECT_EQ(start.result()->message, "ExtraDataManager Error On Start");
  EXPECT_EQ(start.result()->code, 406);
  EXPECT_TRUE(extra.CanMusic());
  extra.SetSound(false);  // nothing to save to: no crash
  EXPECT_FALSE(extra.CanSound());
  extra.Quit();
}

}  // namespace

namespace {

// A record file that is there but cannot be read: larger than any file is read (sparse, so it
// takes no room). Tests run as any user, so a missing read permission cannot stand in for it.
void makeUnreadable(const std::filesystem::path& path) {
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary).put('\x01');
  // One byte over the limit is enough to have the file refused. The single 0x01 at its start lets
  // the test see later that the content was not replaced.
  std::filesystem::resize_file(path, eng::io::kDefaultMaxFileBytes + 1);
}

TEST_F(ExtraDataTest, AnUnreadableRecordIsNeverSavedOverAndTheRunGoesOnFromTheDefaults) {
  makeUnreadable(file());
  test_support::LogCapture log;
  const fw::MaybeError error = run();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, (fw::Error{"ExtraDataManager Error On Start", 406}));
  EXPECT_TRUE(log.contains("cannot be read")) << "the log says why";
  EXPECT_TRUE(log.contains("larger than"));
  EXPECT_TRUE(extra->CanSound() && extra->CanMusic() && extra->CanVibration());

  extra->SetMusic(false);
  extra->SwitchSound();
  dateAt(kJan1);
  // Covers ticks 0, 5 and 10, each of which saves in a normal run. Together with the two switches
  // and the dating, that makes several chances to overwrite the file, and none may be taken.
  advance(11.05);
  EXPECT_FALSE(extra->CanMusic()) << "the switches work in memory";
  EXPECT_EQ(extra->OnlineTime(), 11);
  EXPECT_EQ(saves, 0) << "nothing was written over the record";
  EXPECT_EQ(std::filesystem::file_size(file()), eng::io::kDefaultMaxFileBytes + 1);
  std::ifstream in(file(), std::ios::binary);
  EXPECT_EQ(in.get(), 0x01);
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 1) << "nothing moved aside either";
}

TEST_F(ExtraDataTest, StoredValuesOutOfRangeAreMendedWithAWarning) {
  // Each field but the three switches and FirstPlay is out of its range. They go back to the
  // values of a new record: volumes to 1, stamps and counts to 0. NaN needs its own mention
  // because it fails every ordinary comparison.
  ExtraEntity r;
  r.FirstPlay = false;
  r.SoundVolume = std::numeric_limits<float>::quiet_NaN();
  r.MusicVolume = 7.5f;
  r.FirstTimeStamp = -5;
  r.LastTimeStamp = 90'000'000'000;  // the year 4821
  r.ActiveDay = -3;
  r.OnlineTime = -1;
  store(r);
  test_support::LogCapture log;
  EXPECT_FALSE(run().has_value());
  EXPECT_EQ(extra->SoundVolume(), 1.0f);
  EXPECT_EQ(extra->MusicVolume(), 1.0f);
  EXPECT_EQ(extra->FirstTimeStamp(), 0);
  EXPECT_EQ(extra->LastTimeStamp(), 0);
  EXPECT_EQ(extra->ActiveDay(), 0);
  EXPECT_EQ(extra->OnlineTime(), 0);
  for (const char* name : {"SoundVolume", "MusicVolume", "FirstTimeStamp", "LastTimeStamp", "ActiveDay", "OnlineTime"})
    EXPECT_TRUE(log.contains(std::string("warning: ExtraDataManager: the stored ") + name)) << name;

  // Values in range are left exactly as they are.
  ExtraEntity fine;
  fine.FirstPlay = false;
  // Zero is a valid volume and must not be taken for a missing value.
  fine.SoundVolume = 0.0f;
  fine.MusicVolume = 0.25f;
  fine.FirstTimeStamp = kJan1;
  fine.LastTimeStamp = kJan1 + kDay;
  fine.ActiveDay = 12;
  fine.OnlineTime = 40;
  store(fine);
  test_support::LogCapture quiet;
  run();
  EXPECT_EQ(extra->record(), fine);
  EXPECT_FALSE(quiet.contains("out of range"));
}

TEST_F(ExtraDataTest, CountersStopAtTheirLargestValue) {
  ExtraEntity r;
  r.FirstPlay = false;
  r.FirstTimeStamp = kJan1;
  r.LastTimeStamp = kJan1;
  r.ActiveDay = std::numeric_limits<std::int32_t>::max();
  // One below the largest value, so the first of the three ticks reaches it and the other two
  // would overflow if the count went on.
  r.OnlineTime = std::numeric_limits<std::int32_t>::max() - 1;
  store(r);
  run();
  dateAt(kJan1 + 100);  // the same day: the online count goes on
  advance(3.05);
  EXPECT_EQ(extra->OnlineTime(), std::numeric_limits<std::int32_t>::max());
  run();
  // A new day would add one to ActiveDay, which already is at its limit and stays there; the
  // online count still starts again from 0.
  dateAt(kJan1 + 3 * kDay);  // a new day
  EXPECT_EQ(extra->ActiveDay(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(extra->OnlineTime(), 0);
}

}  // namespace
