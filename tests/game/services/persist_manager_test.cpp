/*
 * Exercises PersistManager on real files in temporary folders: how an identifier becomes a path,
 * what bytes a save writes, and how a load returns a record or its default. Calls either use the
 * manager's own settings or override them with a serializer or options argument. Failures are
 * checked from three sides: the returned status or empty optional, the captured log lines, and
 * what is left on disk. The last part adds a type with a binary form and runs it through the same
 * save and load path.
 */
#include "game/services/persist/persist_manager.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/io/files.hpp"
#include "tests/game/services/persist_test_records.hpp"
#include "tests/support/fixture_files.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using namespace game;
using persist_test::FloatEntity;
using persist_test::GameEntity;
using persist_test::newGameEntity;
using test_support::LogCapture;
using test_support::readFixture;
using test_support::slurp;
using test_support::TempFolder;

namespace {

// ASSERT_TRUE returns from the function it stands in, so it needs a void function; a failure here
// ends only this helper and the calling test goes on.
void put(const std::filesystem::path& p, const std::string& bytes) { ASSERT_TRUE(eng::io::writeFileAtomic(p, bytes).ok()); }

struct PersistFixture : ::testing::Test {
  TempFolder dir;
  PersistManager persist;
  // Tests pass this one where they want to name the serializer explicitly, and compare its address
  // in the observer test.
  JsonSerializer serializer;  // the record executors keep one of their own
  PersistFixture() { persist.SetFolder(SavePath::PersistentDataPath, dir.path()); }
  std::filesystem::path file(const std::string& name) const { return dir / name; }
};

// Fails every write, as a broken serializer would.
struct FailingSerializer final : ISerializer {
  // The text "refused" is what the failed-save test looks for at the end of the manager's log
  // line.
  PersistStatus Serialize(ConstObjectRef, std::string&, TextEncoding) override { return PersistStatus::failure("refused"); }
  PersistStatus Deserialize(std::string_view, TextEncoding, ObjectRef) override { return PersistStatus::failure("refused"); }
};

}  // namespace

using PersistManagerTest = PersistFixture;

TEST_F(PersistManagerTest, SavesARecordAsAFileNamedByItsIdentifier) {
  ASSERT_TRUE(persist.Save("GameEntity", newGameEntity(), serializer).ok());
  const std::string bytes = slurp(file("GameEntity"));
  EXPECT_EQ(bytes.substr(0, 4), "\xEF\xBB\xBF{");
  // No blank or line break anywhere: the record is written in compact form.
  EXPECT_EQ(bytes.find_first_of(" \n\r\t"), std::string::npos);
  test_support::expectGolden("persist/GameEntity", bytes);
}

TEST_F(PersistManagerTest, WritesFloatsWithAFractionAndIntegersAsDigits) {
  FloatEntity e;
  e.UUID = "u";
  ASSERT_TRUE(persist.Save("FloatEntity", e, serializer).ok());
  // A float with a whole value keeps its fraction (1.0, not 1) while the integer 30 has none, and
  // an empty list is written as [] rather than left out.
  EXPECT_EQ(slurp(file("FloatEntity")), "\xEF\xBB\xBF{\"One\":1.0,\"Tenth\":0.1,\"Thirty\":30,\"Gained\":[],\"UUID\":\"u\"}");
}

TEST_F(PersistManagerTest, LoadsWhatItSavedAndTheDefaultSerializerIsTheRecordForm) {
  GameEntity e = newGameEntity();
  e.Score = 120;
  e.DesBall = 31;
  e.FirstGame = false;
  ASSERT_TRUE(persist.Save("GameEntity", e).ok());
  // The save used the manager's default serializer and the load uses an explicit JsonSerializer,
  // so a match shows that both speak the same format.
  const auto back = persist.Load<GameEntity>("GameEntity", serializer);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Score, 120);
  EXPECT_EQ(back->DesBall, 31);
  EXPECT_FALSE(back->FirstGame);
  EXPECT_EQ(back->UUID, e.UUID);
  EXPECT_TRUE(persist.Exists("GameEntity"));
}

TEST_F(PersistManagerTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
  put(file("GameEntity"), readFixture("persist/GameEntity.older"));
  const auto e = persist.Load<GameEntity>("GameEntity", serializer);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Score, 5);
  EXPECT_EQ(e->GameLevel, 1);
  EXPECT_EQ(e->Theme, 4);
  EXPECT_EQ(e->NextLevelDesBall, 30);
  EXPECT_TRUE(e->FirstGame);
}

TEST_F(PersistManagerTest, LoadOfAMissingRecordWarnsAndGivesTheDefaultWithoutObservers) {
  LogCapture log;
  int loaded = 0;
  // Counts notifications; it must stay at 0, because a load that finds no record is not reported
  // as loaded.
  persist.AddOnLoaded([&](const PersistEvent&) { ++loaded; });
  EXPECT_FALSE(persist.Load<GameEntity>("GameEntity").has_value());
  GameEntity fallback;
  fallback.Score = 77;
  // The overload with a fallback returns a plain record instead of an optional, here the caller's
  // own with Score 77.
  EXPECT_EQ(persist.Load<GameEntity>("GameEntity", fallback).Score, 77);
  EXPECT_EQ(loaded, 0);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines[0],
            "warning: The specified identifier (GameEntity) does not exists. please use Exists () to check for existent before "
            "calling Load.\nreturning the default(T) instance.");
}

TEST_F(PersistManagerTest, AFolderOfTheRecordsNameIsNotARecord) {
  std::filesystem::create_directory(file("GameEntity"));
  EXPECT_FALSE(persist.Exists("GameEntity"));
  EXPECT_FALSE(persist.Load<GameEntity>("GameEntity", serializer).has_value());
  // The directory stays where it is: moving aside is for damaged files, not for anything that
  // happens to have the record's name.
  EXPECT_TRUE(std::filesystem::is_directory(file("GameEntity")));
}

TEST_F(PersistManagerTest, RootedIdentifiersAreTakenAsTheyAreAndOthersGoUnderTheFolder) {
  TempFolder elsewhere;
  const std::string rooted = (elsewhere / "Rooted").string();
  EXPECT_TRUE(persist.IsFilePath(rooted));
  EXPECT_FALSE(persist.IsFilePath("slots/one"));
  ASSERT_TRUE(persist.Save(rooted, newGameEntity()).ok());
  EXPECT_TRUE(eng::io::isRegularFile(rooted));
  EXPECT_TRUE(persist.Exists(rooted));
  // Nothing here creates "slots" first, so Save has to make the missing folder on the way to the
  // file.
  ASSERT_TRUE(persist.Save("slots/one", newGameEntity()).ok());
  EXPECT_TRUE(eng::io::isRegularFile(file("slots/one")));
  EXPECT_EQ(persist.PathOf("GameEntity", SavePath::PersistentDataPath), file("GameEntity"));
}

TEST_F(PersistManagerTest, ADamagedFileIsMovedAsideWithALogLineAndTheRecordStartsFromDefaults) {
  struct Case {
    const char* fixture;
    const char* reason;
  };
  // The reason must reach the log. For a wrong type it gives the path of the member, $.DesBall,
  // along with the expected and the found kind.
  const Case cases[] = {
      {"persist/damaged/GameEntity.truncated", "not a JSON text"},
      {"persist/damaged/GameEntity.wrong_type", "at $.DesBall: expected an integer, found a text"},
      {"persist/damaged/GameEntity.garbage", "not a JSON text"},
      {"persist/damaged/GameEntity.empty", "the record file is empty"},
  };
  int n = 0;
  for (const auto& c : cases) {
    ++n;
    LogCapture log;
    const std::string damaged = readFixture(c.fixture);
    put(file("GameEntity"), damaged);
    GameEntity defaults;
    // The fallback is an untouched GameEntity, so GameLevel 1 and DesBall 0 below show that
    // nothing from the broken file leaked into the result.
    const GameEntity e = persist.Load<GameEntity>("GameEntity", defaults, {.serializer = &serializer});
    EXPECT_EQ(e.GameLevel, 1) << c.fixture;
    EXPECT_EQ(e.DesBall, 0) << c.fixture;
    EXPECT_FALSE(persist.Exists("GameEntity")) << c.fixture;
    // Files moved aside earlier stay in the folder, so the suffix climbs from damaged-1 to
    // damaged-4 and no older copy is overwritten.
    const auto aside = file("GameEntity.damaged-" + std::to_string(n));
    EXPECT_EQ(slurp(aside), damaged) << c.fixture;
    // LogCapture is created anew in each round, so this means exactly one line per damaged file.
    ASSERT_EQ(log.lines.size(), 1u) << c.fixture;
    EXPECT_TRUE(log.contains("warning: moved damaged file " + file("GameEntity").string() + " aside to " + aside.string()))
        << log.lines[0];
    EXPECT_TRUE(log.contains(c.reason)) << log.lines[0];
  }
}

TEST_F(PersistManagerTest, AFileWithoutTheByteOrderMarkIsStillRead) {
  put(file("GameEntity"), readFixture("persist/damaged/GameEntity.no_bom"));
  const auto e = persist.Load<GameEntity>("GameEntity", serializer);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->Score, 120);
}

TEST_F(PersistManagerTest, AFailedSaveKeepsTheOldFileIsReportedAndLogged) {
  // This good file is the baseline: both failed saves below must leave it byte for byte as it was.
  ASSERT_TRUE(persist.Save("GameEntity", newGameEntity()).ok());
  const std::string old = slurp(file("GameEntity"));
  GameEntity changed = newGameEntity();
  changed.Score = 999;

  LogCapture log;
  FailingSerializer failing;
  const PersistStatus refused = persist.Save("GameEntity", changed, failing);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(slurp(file("GameEntity")), old);
  EXPECT_TRUE(log.contains("error: cannot save GameEntity to " + file("GameEntity").string() + ": refused"));

  // A disk that fills up part-way.
  std::signal(SIGXFSZ, SIG_IGN);
  // By default SIGXFSZ ends the process when a write passes the file size limit. Ignored, it lets
  // the write fail with an error that Save can report.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Only the soft limit is lowered. The hard limit is kept, because an unprivileged process could
  // not raise it again afterwards.
  rlimit tight = saved;
  // 16 bytes hold the byte-order mark and the first few characters of the record, so the write
  // breaks off in the middle.
  tight.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const PersistStatus full = persist.Save("GameEntity", changed, serializer);
  // The limit applies to the whole process, so it is restored before any check can return early or
  // write output of its own.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(full.ok());
  EXPECT_EQ(slurp(file("GameEntity")), old);
  // Counts the directory entries; the single one is the old record.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST_F(PersistManagerTest, WithoutAFolderEveryOperationFailsLoudly) {
  // The fixture's manager already has a folder, so a fresh one is needed to see the unset state.
  PersistManager unset;
  LogCapture log;
  EXPECT_FALSE(unset.Save("GameEntity", newGameEntity()).ok());
  EXPECT_FALSE(unset.Load<GameEntity>("GameEntity").has_value());
  EXPECT_FALSE(unset.Exists("GameEntity"));
  EXPECT_FALSE(unset.Delete("GameEntity").ok());
  EXPECT_FALSE(unset.Clear().ok());
  // With no folder there is no path to print, so the log puts "(no folder set)" in its place.
  EXPECT_TRUE(log.contains("error: cannot save GameEntity to (no folder set): the folder for saved files is not set"));
  EXPECT_TRUE(log.contains("error: cannot load GameEntity: the folder for saved files is not set"));
}

TEST_F(PersistManagerTest, AnEmptyIdentifierIsAnArgumentError) {
  // A call without an identifier is a caller's mistake and throws, unlike file or folder trouble,
  // which comes back as a status or an empty result.
  EXPECT_THROW(persist.Save("", newGameEntity()), std::invalid_argument);
  EXPECT_THROW(persist.Load<GameEntity>(""), std::invalid_argument);
  EXPECT_THROW(persist.Exists(""), std::invalid_argument);
  EXPECT_THROW(persist.Delete(""), std::invalid_argument);
}

TEST_F(PersistManagerTest, ObserversSeeEverySaveAndLoadWithTheCallersIdentifier) {
  std::vector<std::string> seen;
  // The returned id is kept because it is the handle for removing this observer later.
  const HandlerId saved = persist.AddOnSaved([&](const PersistEvent& e) {
    seen.push_back("saved " + std::string(e.identifier) + " score " + std::to_string(e.object.as<GameEntity>()->Score));
  });
  persist.AddOnLoaded([&](const PersistEvent& e) {
    // Comparing addresses shows that the event carries the very serializer given to Load, not the
    // manager's default.
    seen.push_back("loaded " + std::string(e.identifier) + (e.serializer == &serializer ? " with the given serializer" : ""));
  });
  // The save callback is separate from the observer list, and the expected order has it run before
  // the observers.
  persist.SetSaveCallback([&](const PersistEvent&) { seen.push_back("save callback"); });
  GameEntity e = newGameEntity();
  e.Score = 3;
  ASSERT_TRUE(persist.Save("GameEntity", e).ok());
  ASSERT_TRUE(persist.Load<GameEntity>("GameEntity", serializer).has_value());
  // Only the observer goes. The save after this adds just "save callback", which makes the fourth
  // and last entry.
  persist.RemoveOnSaved(saved);
  ASSERT_TRUE(persist.Save("GameEntity", e).ok());
  EXPECT_EQ(seen, (std::vector<std::string>{"save callback", "saved GameEntity score 3", "loaded GameEntity with the given serializer",
                                            "save callback"}));
}

TEST_F(PersistManagerTest, DeleteClearAndListingWorkOnTheFolder) {
  ASSERT_TRUE(persist.Save("A", newGameEntity()).ok());
  ASSERT_TRUE(persist.Save("B", newGameEntity()).ok());
  ASSERT_TRUE(persist.Save("sub/C", newGameEntity()).ok());
  // The listing does not descend: sub/C is missing here and appears only when "sub" is asked for.
  EXPECT_EQ(persist.GetFiles(), (std::vector<std::filesystem::path>{file("A"), file("B")}));
  EXPECT_EQ(persist.GetDirectories(), (std::vector<std::filesystem::path>{file("sub")}));
  EXPECT_EQ(persist.GetFiles("sub"), (std::vector<std::filesystem::path>{file("sub/C")}));
  // "A" is a file, not a folder; listing it gives an empty result rather than an error.
  EXPECT_TRUE(persist.GetFiles("A").empty());
  EXPECT_TRUE(persist.Delete("A").ok());
  EXPECT_TRUE(persist.Delete("A").ok()) << "deleting nothing is fine";
  EXPECT_FALSE(persist.Exists("A"));
  EXPECT_TRUE(persist.Exists("B"));
  // Subfolders go too, otherwise "sub" would keep the folder from being empty.
  EXPECT_TRUE(persist.DeleteAll().ok());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path())) << "the folder itself stays";
}

TEST_F(PersistManagerTest, TheDataFolderIsSeparateFromThePersistentOne) {
  TempFolder data;
  persist.SetFolder(SavePath::DataPath, data.path());
  // The folder option applies to this save alone; the manager's save path is still the persistent
  // one, so the plain Exists below finds nothing.
  ASSERT_TRUE(persist.Save("Shipped", newGameEntity(), {.folder = SavePath::DataPath}).ok());
  EXPECT_TRUE(persist.Exists("Shipped", SavePath::DataPath));
  EXPECT_FALSE(persist.Exists("Shipped"));
  // Changes the folder used when a call names none, so the same identifier that was absent a
  // moment ago is now found.
  persist.SetSavePath(SavePath::DataPath);
  EXPECT_TRUE(persist.Exists("Shipped"));
}

TEST_F(PersistManagerTest, SettingsHaveTheirDefaultsAndANullSerializerOrEncoderIsRecreated) {
  EXPECT_FALSE(persist.GetEncode());
  EXPECT_EQ(persist.GetSavePath(), SavePath::PersistentDataPath);
  EXPECT_EQ(persist.GetDefaultEncoding(), TextEncoding::Utf8WithByteOrderMark);
  EXPECT_EQ(persist.GetEncodePassword(), "") << "no built-in password";
  EXPECT_FALSE(persist.GetLogError());
  EXPECT_TRUE(persist.IOSupported());
  // Null does not leave the manager without a serializer or encoder; the getters must hand out
  // usable objects afterwards.
  persist.SetSerializer(nullptr);
  persist.SetEncoder(nullptr);
  // The cast checks the concrete type: the replacement is the JSON serializer, not just something
  // non-null.
  EXPECT_NE(dynamic_cast<JsonSerializer*>(persist.GetSerializer().get()), nullptr);
  EXPECT_NE(persist.GetEncoder(), nullptr);
}

TEST_F(PersistManagerTest, TheEncodingWithoutAByteOrderMarkLeavesItOut) {
  ASSERT_TRUE(persist.Save("GameEntity", newGameEntity(), {.encoding = TextEncoding::Utf8}).ok());
  // The mark is the first 3 bytes of the fixture, so dropping them must give exactly the new file;
  // the encoding changes nothing else.
  EXPECT_EQ(slurp(file("GameEntity")), readFixture("persist/GameEntity").substr(3));
}

namespace {
// A type with a binary form of its own.
struct Counter {
  std::int32_t value = 0;
};
}  // namespace

// The specialization stands outside the unnamed namespace because it has to be declared in a
// namespace that encloses the primary template. It also has to come before the first use of
// BinaryForm<Counter>, which is in the test below.
template <>
struct game::BinaryForm<Counter> {
  static std::string write(const Counter& c) { return "C" + std::to_string(c.value); }
  static bool read(std::string_view bytes, Counter& out, std::string& error) {
    // Two bytes are the least that can hold the tag and one digit. Anything shorter or with
    // another first byte is refused with a reason, and out is left alone.
    if (bytes.size() < 2 || bytes[0] != 'C') {
      error = "not a counter";
      return false;
    }
    // Skips the tag: "C41" becomes "41" and then 41.
    out.value = std::stoi(std::string(bytes.substr(1)));
    return true;
  }
};

TEST_F(PersistManagerTest, TheBinarySerializerUsesTheTypesBinaryForm) {
  BinarySerializer binary;
  ASSERT_TRUE(persist.Save("Counter", Counter{41}, binary).ok());
  EXPECT_EQ(slurp(file("Counter")), "C41");
  EXPECT_EQ(persist.Load<Counter>("Counter", binary)->value, 41);
  // A type without a form is refused, not written.
  EXPECT_FALSE(persist.Save("Counter", Counter{1}, serializer).ok());
  // GameEntity has no BinaryForm, so the save reports failure in the returned status, just as the
  // JSON serializer did for Counter.
  EXPECT_FALSE(persist.Save("Game", newGameEntity(), binary).ok());
  // Still the bytes of the first save: the refused JSON save did not touch the existing file.
  EXPECT_EQ(slurp(file("Counter")), "C41");
  // One byte fails the length check in read, and the text set there must come through to the log.
  put(file("Counter"), "X");
  LogCapture log;
  EXPECT_FALSE(persist.Load<Counter>("Counter", binary).has_value());
  EXPECT_TRUE(log.contains("not a counter"));
}
