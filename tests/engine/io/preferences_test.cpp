/*
 * Exercises a key-value store of 32-bit integers, floats and texts that loads one JSON file on
 * construction and writes it back in save(). The tests change a store in memory, save it, and
 * judge the result through a second store or the raw bytes in a temporary folder. A damaged file
 * is moved aside and the store starts empty, while a file that cannot be read stays where it is
 * and blocks saving. With a SaveWriter between store and disk, save() merely hands the contents
 * over, and a refused write leaves the store dirty for another try.
 */
#include "engine/io/preferences.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "tests/support/log_capture.hpp"
#include "tests/support/scripted_disk.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using eng::io::Preferences;
using test_support::TempFolder;
using test_support::slurp;

namespace {

TEST(Preferences, ValuesSurviveASaveAndAReloadBitForBit) {
  TempFolder dir;
  const auto file = dir / "prefs.json";
  {
    // This store ends with the block, so q below can learn the values from the file alone.
    Preferences p(file);
    EXPECT_EQ(p.size(), 0u);
    p.setInt("RDM_open_times", 2);
    p.setInt("min", std::numeric_limits<std::int32_t>::min());
    p.setFloat("RDM_cash_amount_PayPal", 7.3f);
    // 1e-40 lies below the smallest normal float, about 1.18e-38, so it is subnormal: flushing it
    // to zero or writing too few digits would show here.
    p.setFloat("tiny", 1e-40f);
    // JSON has no number form for NaN or the infinities, so these two need a form of their own in
    // the file.
    p.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    p.setFloat("inf", -std::numeric_limits<float>::infinity());
    p.setString("RDM_last_date", "2026-01-01");
    // Holds a quote, a backslash, a line break and a two-byte UTF-8 character, so both the
    // escaping and the untouched bytes are checked.
    p.setString("text", "quote \" slash \\ line\n\xc3\xa9");
    ASSERT_TRUE(p.save().ok());
  }
  Preferences q(file);
  EXPECT_EQ(q.getInt("RDM_open_times"), 2);
  EXPECT_EQ(q.getInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(q.getFloat("RDM_cash_amount_PayPal"), 7.3f);
  EXPECT_EQ(q.getFloat("tiny"), 1e-40f);
  // NaN is unequal to itself, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(q.getFloat("nan")));
  EXPECT_EQ(q.getFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(q.getString("RDM_last_date"), "2026-01-01");
  EXPECT_EQ(q.getString("text"), "quote \" slash \\ line\n\xc3\xa9");
  EXPECT_FALSE(q.dirty());
}

// A key holds one value of one type. Reading it as another type gives the caller's fallback, as
// for a missing key, and setting it with another type replaces both value and type.
TEST(Preferences, AValueReadsOnlyAsTheTypeItWasWrittenWith) {
  TempFolder dir;
  Preferences p(dir / "prefs.json");
  p.setInt("k", 5);
  EXPECT_EQ(p.getFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(p.getString("k", "none"), "none");
  p.setString("k", "now a text");
  EXPECT_EQ(p.getInt("k", -1), -1);
  EXPECT_EQ(p.getString("k"), "now a text");
  EXPECT_EQ(p.getInt("missing", 9), 9);
  p.deleteKey("k");
  EXPECT_FALSE(p.hasKey("k"));
}

// Follows the dirty state through three saves: nothing set yet, a first value, and a changed
// value. A save of an unchanged store still reports success, but touches no file.
TEST(Preferences, SaveWritesOnlyWhenSomethingChanged) {
  TempFolder dir;
  const auto file = dir / "prefs.json";
  Preferences p(file);
  EXPECT_TRUE(p.save().ok());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing to write yet";
  p.setInt("a", 1);
  ASSERT_TRUE(p.save().ok());
  const auto first = slurp(file);
  p.setInt("a", 1);
  EXPECT_FALSE(p.dirty()) << "the same value again changes nothing";
  p.setInt("a", 2);
  ASSERT_TRUE(p.save().ok());
  EXPECT_NE(slurp(file), first);
  // Only the store file is left in the folder: the temporary file of the atomic write is gone.
  std::size_t files = 0;
  // is_regular_file() adds 0 or 1, so folders would not count.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST(Preferences, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // In turn: no JSON, no object at the top, a bare value without its type, a fraction as integer,
  // 2^32 (beyond 32 bits), a text as float, two types for one key, and an unknown type. One bad
  // entry condemns the whole file.
  const char* cases[] = {"not json", "[1,2]", R"({"a":5})", R"({"a":{"int":1.5}})", R"({"a":{"int":4294967296}})",
                         R"({"a":{"float":"x"}})", R"({"a":{"int":1,"float":2}})", R"({"a":{"colour":"red"}})"};
  for (const char* text : cases) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the store opens it.
    std::ofstream(file, std::ios::binary) << text;
    test_support::LogCapture log;
    Preferences p(file);
    EXPECT_EQ(p.size(), 0u) << text;
    EXPECT_FALSE(std::filesystem::exists(file)) << text;
    // Each case has a folder of its own, so the number in the name is 1 every time.
    EXPECT_EQ(slurp(dir / "prefs.json.damaged-1"), text) << "the damaged bytes are kept";
    EXPECT_TRUE(log.contains("warning")) << text;
  }
}

}  // namespace

namespace {

// Keys and values may be personal, so the warning describes damage by position and kind and never
// quotes the file.
TEST(Preferences, TheDamagedFileWarningNamesTheFileAndTheDamageButNoneOfItsText) {
  struct Case {
    const char* text;
    const char* damage;
  };
  // The positions count bytes. The first text breaks off after its 39 bytes. In the second, 24
  // bytes lead up to the value and "ann.private" adds 11, so 35 bytes precede the bad 0xff. The
  // last two are valid JSON with a wrong shape, so they are located by entry number from 0, since
  // the key itself must stay out of the log.
  const Case cases[] = {
      {R"({"RDM_email":{"string":"ann.private@exa)", "not JSON: at byte 39 of 39: syntax error while parsing value - invalid string: missing closing quote"},
      {"{\"RDM_email\":{\"string\":\"ann.private\xff\"}}", "at byte 35 of 39: syntax error while parsing value - invalid string: ill-formed UTF-8 byte"},
      {R"({"RDM_a":{"int":1},"ann.private":{"int":"x"}})", "entry 1 is not a 32-bit integer, a float or a text"},
      {R"({"ann.private":5})", "entry 0 is not an object with one typed member"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder dir;
    std::ofstream(dir / "player_prefs.json", std::ios::binary) << c.text;
    test_support::LogCapture log;

    Preferences p(dir / "player_prefs.json");

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("moved damaged file " + (dir / "player_prefs.json").string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.damage), std::string::npos) << log.lines[0];
    for (const char* part : {"ann", "private", "exa"}) EXPECT_EQ(log.lines[0].find(part), std::string::npos) << log.lines[0];
  }
}

// Unlike damage, an unreadable file may still hold good values. The store therefore works in
// memory, refuses to save, and leaves the file under its own name.
TEST(Preferences, AFileThatCannotBeReadIsNeverSavedOver) {
  TempFolder dir;
  const auto file = dir / "prefs.json";
  // There, perhaps whole, but larger than any file is read (sparse: it takes no room). A missing
  // read permission cannot stand in for it, since tests may run as any user.
  std::ofstream(file, std::ios::binary) << R"({"RDM_open_times":{"int":7}})";
  // Growing the file keeps its first bytes and fills the rest with zeros, so the original text can
  // still be compared below.
  std::filesystem::resize_file(file, eng::io::kDefaultMaxFileBytes + 1);
  test_support::LogCapture log;
  Preferences p(file);
  EXPECT_EQ(p.size(), 0u);
  EXPECT_FALSE(p.unreadable().empty());
  EXPECT_TRUE(log.contains("error: preferences:")) << "the log says why";
  EXPECT_TRUE(log.contains("larger than"));
  p.setInt("RDM_open_times", 1);
  EXPECT_EQ(p.getInt("RDM_open_times"), 1) << "the store works in memory";
  EXPECT_FALSE(p.save().ok());
  EXPECT_EQ(std::filesystem::file_size(file), eng::io::kDefaultMaxFileBytes + 1);
  std::ifstream in(file, std::ios::binary);
  // The JSON text written above is exactly 28 bytes long.
  std::string head(28, '\0');
  in.read(head.data(), 28);
  EXPECT_EQ(head, R"({"RDM_open_times":{"int":7}})");
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.damaged-1")) << "not moved aside either";

  // A folder in its place is left alone the same way.
  TempFolder other;
  std::filesystem::create_directory(other / "prefs.json");
  Preferences q(other / "prefs.json");
  EXPECT_FALSE(q.unreadable().empty());
  q.setInt("a", 1);
  EXPECT_FALSE(q.save().ok());
  EXPECT_TRUE(std::filesystem::is_directory(other / "prefs.json"));
}

// The writer is in manual mode, so the test decides when the disk is touched. The sequence is one
// good write, one refused write, and a retry after the disk recovers.
TEST(Preferences, ThroughAWriterTheStoreIsReadBeforeTheDiskHasItAndARefusalIsSavedAgainLater) {
  TempFolder dir;
  const auto file = dir / "prefs.json";
  auto disk = std::make_shared<test_support::ScriptedDisk>();
  auto writer = std::make_shared<eng::io::SaveWriter>(eng::io::SaveWriter::Options{eng::io::SaveWriter::Mode::Manual, disk});
  Preferences p(file, writer);
  p.setInt("RDM_open_times", 1);
  // Success here means that the writer took the contents, not that they are stored.
  ASSERT_TRUE(p.save().ok());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(Preferences(file, writer).getInt("RDM_open_times"), 1) << "a second store reads what is on its way";

  writer->flush();
  disk->fill("prefs.json");
  p.setInt("RDM_open_times", 2);
  test_support::LogCapture log;
  ASSERT_TRUE(p.save().ok()) << "handed over";
  writer->flush();
  EXPECT_TRUE(log.contains("error: cannot save preferences"));
  EXPECT_TRUE(p.dirty()) << "the refused values wait for the next save";
  disk->heal("prefs.json");
  // No value was set since the refusal; the save goes ahead because the store is still dirty.
  ASSERT_TRUE(p.save().ok());
  writer->flush();
  EXPECT_FALSE(p.dirty());
  // Opened without the writer, this store shows what the disk really holds.
  EXPECT_EQ(Preferences(file).getInt("RDM_open_times"), 2);
  // The scripted disk counts refused attempts too: the first save, the refused one and the retry.
  EXPECT_EQ(disk->writesOf("prefs.json").size(), 3u);
}

}  // namespace
