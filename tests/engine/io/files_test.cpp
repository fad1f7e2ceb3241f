/*
 * Checks the file helpers against a real file system, with temporary folders to work in. Files are
 * mostly put in place with writeFileAtomic, and the outcome is then read by other means: slurp for
 * the content, names() for what the folder holds, and inode numbers for whether a file was
 * replaced. The failure cases also check that old content survives and that the error text names
 * the cause.
 */
#include "engine/io/files.hpp"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <fstream>

#include "tests/support/log_capture.hpp"
#include "tests/support/not_a_file.hpp"
#include "tests/support/slurp.hpp"
#include "tests/support/temp_folder.hpp"

using namespace eng::io;
using test_support::TempFolder;
using test_support::slurp;

namespace {

// Directory order is unspecified, so the names are sorted to compare with a fixed list. The order
// is by byte value: a dot comes before capitals, and capitals before small letters. Hidden files
// are listed too, which is how a forgotten temporary file would show up.
std::vector<std::string> names(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(WriteFileAtomic, CreatesAndReplacesAFileAndLeavesNoTemporaryFile) {
  TempFolder dir;
  const auto file = dir / "GameEntity";
  ASSERT_TRUE(writeFileAtomic(file, "first").ok());
  EXPECT_EQ(slurp(file), "first");
  // The length 18 counts the zero in the middle: 6 bytes before it and 11 after. Without it the
  // string would stop at "second".
  ASSERT_TRUE(writeFileAtomic(file, std::string("second\0with a zero", 18)).ok());
  EXPECT_EQ(slurp(file), std::string("second\0with a zero", 18));
  ASSERT_TRUE(writeFileAtomic(file, "").ok());
  EXPECT_EQ(slurp(file), "");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"GameEntity"}));
}

TEST(WriteFileAtomic, TheSameBytesAgainLeaveTheFileInPlaceAndOtherBytesReplaceIt) {
  TempFolder dir;
  const auto file = dir / "GameEntity";
  // Tells which file stands under the name, or 0 if there is none. A write that goes through a
  // temporary file and a rename gives the name a new inode, while a skipped write leaves the old
  // one.
  auto inode = [&] {
    struct stat st{};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  ASSERT_TRUE(writeFileAtomic(file, "{\"Score\":1}").ok());
  const auto first = inode();
  ASSERT_TRUE(writeFileAtomic(file, "{\"Score\":1}").ok());
  EXPECT_EQ(inode(), first);  // not replaced
  // Same size, one byte apart; and a longer text that starts alike.
  ASSERT_TRUE(writeFileAtomic(file, "{\"Score\":2}").ok());
  // The old file still exists while its replacement is being written, so the two cannot share an
  // inode number and the comparison is reliable.
  EXPECT_NE(inode(), first);
  EXPECT_EQ(slurp(file), "{\"Score\":2}");
  ASSERT_TRUE(writeFileAtomic(file, "{\"Score\":20}").ok());
  EXPECT_EQ(slurp(file), "{\"Score\":20}");
  // A link to a file with those bytes is still replaced by a file of its own, as before.
  const auto target = dir / "elsewhere";
  ASSERT_TRUE(writeFileAtomic(target, "same").ok());
  std::filesystem::remove(file);
  // Reading through the link gives the very bytes about to be written, so a comparison of content
  // alone would skip the write and leave the link.
  std::filesystem::create_symlink(target, file);
  ASSERT_TRUE(writeFileAtomic(file, "same").ok());
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  EXPECT_EQ(slurp(file), "same");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"GameEntity", "elsewhere"}));
}

TEST(WriteFileAtomic, FolderFlushesLeftForLaterAreKeptOncePerFolderUntilFlushed) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "sub");
  FolderFlushes later;
  // With the third argument the call hands the folder's flush to the caller, who must call flush()
  // later; until then the rename may not survive a power cut.
  ASSERT_TRUE(writeFileAtomic(dir / "GameEntity", "a", &later).ok());
  ASSERT_TRUE(writeFileAtomic(dir / "TasksEntity", "b", &later).ok());
  EXPECT_FALSE(later.empty());
  // The files are in place at once; only the folder's flush waited.
  EXPECT_EQ(slurp(dir / "GameEntity"), "a");
  EXPECT_EQ(slurp(dir / "TasksEntity"), "b");
  ASSERT_TRUE(writeFileAtomic(dir / "sub/ExtraEntity", "c", &later).ok());
  // By now two folders are waiting, the top one and sub; one call settles both and leaves the list
  // empty for reuse.
  later.flush();
  EXPECT_TRUE(later.empty());
  // Unchanged bytes rename nothing, so there is no folder to flush.
  ASSERT_TRUE(writeFileAtomic(dir / "GameEntity", "a", &later).ok());
  EXPECT_TRUE(later.empty());
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"GameEntity", "TasksEntity", "sub"}));
}

TEST(WriteFileAtomic, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempFolder dir;
  const auto file = dir / "GameEntity";
  ASSERT_TRUE(writeFileAtomic(file, "old").ok());
  // A file size limit makes the write itself fail part-way, as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  // Only the soft limit is lowered, because a process without privileges could not raise a lowered
  // hard limit again. Eight bytes leave room for the old content but not for the 100 to be
  // written. With SIGXFSZ ignored, the write returns an error instead of the signal ending the
  // process.
  tight.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const IoStatus status = writeFileAtomic(file, std::string(100, 'x'));
  // The limit holds for the whole process, so it is lifted before any check that might write to a
  // log or report file.
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.error.find("cannot write"), std::string::npos) << status.error;
  EXPECT_EQ(slurp(file), "old");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"GameEntity"}));
}

TEST(WriteFileAtomic, FailsWithoutTheFolderOrOverAFolder) {
  TempFolder dir;
  const IoStatus noFolder = writeFileAtomic(dir / "missing/GameEntity", "x");
  EXPECT_FALSE(noFolder.ok());
  EXPECT_NE(noFolder.error.find("cannot create a temporary file"), std::string::npos) << noFolder.error;
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  std::filesystem::create_directory(dir / "GameEntity");
  // A file cannot be renamed over a folder, so this fails at the last step, after the temporary
  // file was made. The listing below shows that it was cleaned up.
  const IoStatus overFolder = writeFileAtomic(dir / "GameEntity", "x");
  EXPECT_FALSE(overFolder.ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "GameEntity"));
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"GameEntity"}));
}

TEST(ReadWholeFile, ReadsRegularFilesOnlyAndWithinTheBound) {
  TempFolder dir;
  ASSERT_TRUE(writeFileAtomic(dir / "a", "hello").ok());
  const FileRead ok = readWholeFile(dir / "a");
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.bytes, "hello");
  EXPECT_EQ(readWholeFile(dir / "absent").status, FileRead::Status::NotFound);
  // Here a is a regular file, so the system reports "not a directory" rather than "no such file";
  // both count as NotFound.
  EXPECT_EQ(readWholeFile(dir / "a/below").status, FileRead::Status::NotFound);
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(readWholeFile(dir / "folder").status, FileRead::Status::NotRegularFile);
  // The bound is inclusive: "hello" has 5 bytes, so 4 is too small and 5 is enough.
  EXPECT_EQ(readWholeFile(dir / "a", 4).status, FileRead::Status::TooLarge);
  EXPECT_TRUE(readWholeFile(dir / "a", 5).ok());
  EXPECT_TRUE(isRegularFile(dir / "a"));
  EXPECT_FALSE(isRegularFile(dir / "folder"));
  EXPECT_FALSE(isRegularFile(dir / "absent"));
}

TEST(ReadWholeFile, WhatStandsInAFilesPlaceIsRefusedAtOnceAndNamed) {
  TempFolder dir;
  for (const auto kind : test_support::kNotAFileKinds) {
    SCOPED_TRACE(toString(kind));
    ASSERT_TRUE(test_support::putInPlace(dir / "player_prefs.json", kind));
    // The link checks that the kind is judged by what the path leads to, while the error names the
    // path that was asked for.
    std::filesystem::create_symlink(dir / "player_prefs.json", dir / "link");

    for (const char* name : {"player_prefs.json", "link"}) {
      const FileRead read = readWholeFile(dir / name);

      EXPECT_EQ(read.status, FileRead::Status::NotRegularFile) << read.error;
      EXPECT_NE(read.error.find(std::string("is ") + toString(kind) + ", not a regular file"), std::string::npos) << read.error;
      EXPECT_NE(read.error.find((dir / name).string()), std::string::npos) << read.error;
      EXPECT_TRUE(read.bytes.empty());
    }
    // The next round creates the link again, and create_symlink throws if the name is taken.
    std::filesystem::remove(dir / "link");
  }
  // A device reads endlessly and is no file either.
  const FileRead device = readWholeFile("/dev/zero");
  EXPECT_EQ(device.status, FileRead::Status::NotRegularFile);
  EXPECT_NE(device.error.find("a character device"), std::string::npos) << device.error;
}

TEST(ReadWholeFile, AFifoWithAWriterIsRefusedWithoutWaitingForItsData) {
  TempFolder dir;
  ASSERT_TRUE(test_support::putInPlace(dir / "settings.json", test_support::NotAFile::Fifo));
  // Held open for writing by nobody who writes: a reader that took it for a file would wait.
  const int writer = ::open((dir / "settings.json").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);

  const FileRead read = readWholeFile(dir / "settings.json");

  ::close(writer);
  EXPECT_EQ(read.status, FileRead::Status::NotRegularFile);
}

TEST(MoveAside, KeepsEachDamagedCopyUnderTheNextFreeNumberAndLogsIt) {
  TempFolder dir;
  test_support::LogCapture log;
  const auto file = dir / "GameEntity";
  ASSERT_TRUE(writeFileAtomic(file, "bad 1").ok());
  // The returned path is where the file went. Number 1 is taken on the second call, so the next
  // copy gets 2 and the first is not overwritten.
  EXPECT_EQ(moveAside(file, "not JSON"), dir / "GameEntity.damaged-1");
  ASSERT_TRUE(writeFileAtomic(file, "bad 2").ok());
  EXPECT_EQ(moveAside(file, "not JSON"), dir / "GameEntity.damaged-2");
  EXPECT_EQ(slurp(dir / "GameEntity.damaged-1"), "bad 1");
  EXPECT_EQ(slurp(dir / "GameEntity.damaged-2"), "bad 2");
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], "warning: moved damaged file " + file.string() + " aside to " + file.string() + ".damaged-1: not JSON");
  // When nothing could be moved the result is an empty path, and that too is logged, as the third
  // line.
  EXPECT_TRUE(moveAside(dir / "absent", "gone").empty());
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(CreateFolders, MakesMissingParentsAndRefusesAFileInTheWay) {
  TempFolder dir;
  EXPECT_TRUE(createFolders(dir / "a/b/c").ok());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  // Folders that already exist count as success, so a caller need not check first.
  EXPECT_TRUE(createFolders(dir / "a/b/c").ok());
  ASSERT_TRUE(writeFileAtomic(dir / "f", "x").ok());
  EXPECT_FALSE(createFolders(dir / "f").ok());
}

TEST(LeftoverTemporaries, OnlyTheTemporaryFilesOfSavesAreTheirs) {
  // The pattern is a dot, a name of at least one character, ".tmp-" and exactly six letters or
  // digits. The second list breaks one part at a time: no leading dot, an empty name, five or
  // seven characters, an underscore.
  for (const char* name : {".GameEntity.tmp-a1B2c3", ".player_prefs.json.tmp-XyZ019", ".x.tmp-000000"})
    EXPECT_TRUE(isSaveTemporaryName(name)) << name;
  for (const char* name : {"GameEntity", "GameEntity.tmp-a1B2c3", "..tmp-a1B2c3", ".GameEntity.tmp-a1B2c", ".GameEntity.tmp-a1B2c3d",
                           ".GameEntity.tmp-a1B2_3", ".GameEntity.damaged-1", ".GameEntity.tmp-", ""})
    EXPECT_FALSE(isSaveTemporaryName(name)) << name;
}

TEST(LeftoverTemporaries, AreRemovedAndEverythingElseStays) {
  TempFolder dir;
  ASSERT_TRUE(writeFileAtomic(dir / "GameEntity", "whole").ok());
  ASSERT_TRUE(writeFileAtomic(dir / ".GameEntity.tmp-a1B2c3", "half").ok());
  ASSERT_TRUE(writeFileAtomic(dir / ".ExtraEntity.tmp-QQQQQQ", "").ok());
  ASSERT_TRUE(writeFileAtomic(dir / "GameEntity.damaged-1", "kept for a look").ok());
  ASSERT_TRUE(writeFileAtomic(dir / "notes.tmp-a1B2c3", "not hidden: not ours").ok());
  // A folder or a link under such a name is nothing a save left.
  std::filesystem::create_directory(dir / ".Folder.tmp-a1B2c3");
  // The link points at a file that must stay, so following it or deleting it would both show in
  // the checks below.
  std::filesystem::create_symlink(dir / "GameEntity", dir / ".Link.tmp-a1B2c3");
  std::filesystem::create_directory(dir / "sub");
  ASSERT_TRUE(writeFileAtomic(dir / "sub" / ".Deep.tmp-a1B2c3", "another folder").ok());
  test_support::LogCapture log;
  // Two of the entries qualify: the hidden regular files for GameEntity and ExtraEntity. The one
  // in sub has a fitting name but stays, since subfolders are not searched.
  EXPECT_EQ(removeLeftoverTemporaries(dir.path()), 2u);
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{".Folder.tmp-a1B2c3", ".Link.tmp-a1B2c3", "GameEntity",
                                                          "GameEntity.damaged-1", "notes.tmp-a1B2c3", "sub"}));
  EXPECT_EQ(slurp(dir / "GameEntity"), "whole");
  EXPECT_TRUE(std::filesystem::exists(dir / "sub" / ".Deep.tmp-a1B2c3"));
  EXPECT_TRUE(log.contains("removed 2 temporary file(s)"));
  EXPECT_EQ(removeLeftoverTemporaries(dir.path()), 0u);
  EXPECT_EQ(removeLeftoverTemporaries(dir / "absent"), 0u) << "a folder not made yet has nothing to remove";
}
