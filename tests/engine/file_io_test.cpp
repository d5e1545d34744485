/*
 * Checks atomic replacement, bounded reading, leftover cleanup and direct output on real files in
 * a folder made for the running test. Tests write with one call, read back with another and often
 * list the folder, so both the contents and stray temporaries count. The failing step, the lock
 * wait and the after-replace hook outlast the call that sets them, so a change to one must be
 * undone before the next test. The special-file cases need POSIX FIFOs, symbolic links and
 * devices.
 */
#include "engine/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// No terminator is added, so "12345" is exactly 5 bytes and the limits below can be counted off
// the text. The braces pick the range constructor, since string iterators do not convert to bytes.
std::vector<std::uint8_t> bytesOf(std::string_view s) {
  return {s.begin(), s.end()};
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name but not its suite's, so tests on this fixture need
    // distinct names to run side by side.
    dir_ =
        fs::temp_directory_path() /
        ("picpuzzle-fileio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left its folder; removing a missing one is no
    // error.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // AFailureAtAnyStepKeepsTheOldFile ends with Rename still set to fail and relies on this. A
    // failed ASSERT also leaves a test body early, past any reset of its own.
    engine::files::failWriteStepForTesting(std::nullopt);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(AtomicWrite, ReplacesTheWholeFile) {
  fs::path p = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("a long first version")));
  // 5 bytes over 20: writing in place without truncating would leave a 15-byte tail of the first
  // version.
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("short")));
  EXPECT_EQ(engine::files::readAll(p), bytesOf("short"));
  EXPECT_FALSE(fs::exists(dir_ / "f.data.tmp"));
}

// The hook that carries a change into a browser's storage hears of every replacement made,
// and of no write that failed.
TEST_F(AtomicWrite, TheAfterReplaceHookHearsOfEveryReplacementAndOfNoFailure) {
  std::vector<fs::path> replaced;
  engine::files::setAfterReplace([&](const fs::path& file) { replaced.push_back(file); });
  fs::path p = dir_ / "f.data";
  // EXPECT rather than ASSERT here: returning early would leave the hook installed with a
  // reference to a vector that is gone.
  EXPECT_TRUE(engine::files::writeAtomically(p, bytesOf("one")));
  engine::files::failWriteStepForTesting(engine::files::WriteStep::Rename);
  EXPECT_FALSE(engine::files::writeAtomically(p, bytesOf("two")));
  engine::files::failWriteStepForTesting(std::nullopt);
  EXPECT_TRUE(engine::files::writeAtomically(p, bytesOf("three")));
  engine::files::setAfterReplace(nullptr);
  // Three writes, one of them failed, give two entries, and both name the target rather than a
  // temporary file.
  EXPECT_EQ(replaced, (std::vector<fs::path>{p, p}));
}

TEST_F(AtomicWrite, AFailureAtAnyStepKeepsTheOldFile) {
  using engine::files::WriteStep;
  fs::path p = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("old")));
  for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush,
                         WriteStep::Close, WriteStep::Rename}) {
    engine::files::failWriteStepForTesting(step);
    // A fresh string for each step, so a message from the step before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(engine::files::writeAtomically(p, bytesOf("new"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(engine::files::readAll(p), bytesOf("old")) << static_cast<int>(step);
    EXPECT_FALSE(fs::exists(dir_ / "f.data.tmp"));
  }
}

TEST_F(AtomicWrite, ReadingAMissingFileOrAFolderNamesIt) {
  std::string error;
  EXPECT_FALSE(engine::files::readAll(dir_ / "absent", &error));
  EXPECT_NE(error.find("absent"), std::string::npos);
  fs::create_directories(dir_ / "folder");
  EXPECT_FALSE(engine::files::readAll(dir_ / "folder", &error));
  // The search is case-sensitive: the test's own name, part of the path, holds "Folder" but not
  // "folder", so the match comes from the last path component.
  EXPECT_NE(error.find("folder"), std::string::npos);
}

TEST_F(AtomicWrite, TwoWritersAtOnceEachLeaveAWholeFile) {
  // One fixed temporary name opened with O_TRUNC let one writer empty the other's file.
  fs::path p = dir_ / "GameData.data";
  // 7 bytes against 65536, with no content in common, so an empty, cut or mixed file equals
  // neither.
  const auto small = bytesOf("level 1"), large = std::vector<std::uint8_t>(64 * 1024, 'x');
  // The file has to exist before the reader starts, because a failed read counts as damage.
  ASSERT_TRUE(engine::files::writeAtomically(p, small));
  // 400 synced writes take turns at the folder's lock; on a loaded machine one writer can wait
  // longer than a game would, and this checks what the files hold, not how long that takes.
  engine::files::setLockWait(120'000);
  // Shared by the three threads below; the results are counted there and asserted here after the
  // joins.
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0}, damaged{0};
  auto writer = [&](const std::vector<std::uint8_t>& bytes) {
    for (int i = 0; i < 200; ++i) {
      if (!engine::files::writeAtomically(p, bytes)) ++failures;
    }
  };
  std::thread reader([&] {
    while (!stop) {
      auto got = engine::files::readAll(p);
      if (!got || (*got != small && *got != large)) ++damaged;
    }
  });
  std::thread a(writer, small), b(writer, large);
  a.join();
  b.join();
  // Set only after both writers are done, so the reader overlaps their whole run, and before its
  // join, which would otherwise never return.
  stop = true;
  reader.join();
  engine::files::setLockWait(std::nullopt);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(damaged, 0);
  std::vector<std::string> left;
  // The whole listing is compared, so a lock file left in the folder would fail this as well.
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"GameData.data"}) << "no temporary file stays";
}

TEST_F(AtomicWrite, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
  fs::path p = dir_ / "GameData.data";
  // Only ".tmp" alone or ".tmp-" with six more characters marks a leftover of this file. "toolong"
  // has seven, "tmpX" lacks the dash and the settings file has another stem, so two of the seven
  // names go.
  for (const char* name : {"GameData.data", "GameData.data.tmp", "GameData.data.tmp-a1B2c3",
                           "GameData.data.tmp-toolong", "GameData.data.tmpX",
                           "settings.json.tmp-a1B2c3", "notes.txt"}) {
    std::ofstream(dir_ / name) << "x";
  }
  engine::files::removeLeftoverTemporaries(p);
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.insert(e.path().filename().string());
  EXPECT_EQ(left,
            (std::set<std::string>{"GameData.data", "GameData.data.tmp-toolong",
                                   "GameData.data.tmpX", "settings.json.tmp-a1B2c3", "notes.txt"}));
}

TEST_F(AtomicWrite, OnlyRegularFilesWithinTheLimitAreRead) {
  // A FIFO in place of the save hung the start; /dev/zero ate all memory.
  fs::path fifo = dir_ / "GameData.data";
  // Nobody opens the other end, so a plain blocking open for reading would never return.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(engine::files::readAll(fifo, &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_FALSE(engine::files::readAll("/dev/zero", &error));
  EXPECT_NE(error.find("/dev/zero"), std::string::npos) << error;

  fs::path file = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(file, bytesOf("12345")));
  // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4.
  EXPECT_EQ(engine::files::readAll(file, &error, 5), bytesOf("12345"));
  EXPECT_FALSE(engine::files::readAll(file, &error, 4));
  EXPECT_NE(error.find("more than 4 bytes"), std::string::npos) << error;
}

TEST_F(AtomicWrite, AnUnusableDataFolderIsNamedWithTheReason) {
  std::ofstream(dir_ / "a-file") << "x";
  struct Case {
    fs::path folder;
    // Empty means that the folder is usable.
    std::optional<std::string> reason;
  };
  // The first case needs two levels made; the last fails because its parent is a plain file.
  for (const auto& c : std::vector<Case>{{dir_ / "new" / "data", std::nullopt},
                                         {dir_ / "a-file", "it is a file, not a folder"},
                                         {dir_ / "a-file" / "data", "it cannot be made"}}) {
    auto why = engine::files::unusableFolderReason(c.folder);
    EXPECT_EQ(why.has_value(), c.reason.has_value()) << c.folder;
    // A mismatch was already reported above; this only keeps an empty optional from being
    // dereferenced.
    if (why && c.reason) {
      EXPECT_NE(why->find(*c.reason), std::string::npos) << *why;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "new" / "data")) << "a missing folder is made";
  if (::geteuid() != 0) {  // an administrator writes through permissions
    fs::create_directories(dir_ / "locked");
    // Without write permission the folder exists and can be listed, but no entry can be added.
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    auto why = engine::files::unusableFolderReason(dir_ / "locked");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("no file can be created in it"), std::string::npos) << *why;
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
  }
}

}  // namespace

namespace {

TEST_F(AtomicWrite, AReadStopsAtItsLimitEvenWithoutAKnownSize) {
  const fs::path p = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("twelve bytes")));
  // 12 bytes at a limit of 12; the null error pointer shows that the message is optional.
  EXPECT_EQ(engine::files::readAll(p, nullptr, 12), bytesOf("twelve bytes"));
  std::string error;
  EXPECT_FALSE(engine::files::readAll(p, &error, 11));
  EXPECT_NE(error.find("more than 11 bytes"), std::string::npos) << error;
  // A device without end or size.
  EXPECT_FALSE(engine::files::readAll("/dev/zero", &error, 100000));
  // The message names the limit and not the kind of file: the device is read until the limit is
  // passed, where a FIFO is refused for what it is.
  EXPECT_NE(error.find("more than 100000 bytes"), std::string::npos) << error;
}

}  // namespace

namespace {

// Uses the same fresh folder to set saves, which replace a file, against outputs, which may go
// into a device.
class OutputTargets : public AtomicWrite {};

TEST_F(OutputTargets, NoRegularFileIsEverRenamedOver) {
  const fs::path fifo = dir_ / "fifo", folder = dir_ / "folder", target = dir_ / "target.json",
                 toFile = dir_ / "to-file", toNull = dir_ / "to-null";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder);
  ASSERT_TRUE(engine::files::writeAtomically(target, bytesOf("old")));
  fs::create_symlink(target, toFile);
  fs::create_symlink("/dev/null", toNull);

  // Saves refuse anything but a regular file, and write through a link to one.
  for (const fs::path& p : {fifo, folder, toNull}) {
    std::string error;
    EXPECT_FALSE(engine::files::writeAtomically(p, bytesOf("x"), &error)) << p;
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
  }
  ASSERT_TRUE(engine::files::writeAtomically(toFile, bytesOf("new")));
  EXPECT_TRUE(fs::is_symlink(toFile)) << "the link stays";
  // Read through the target's own path: the new bytes must have reached the linked file, not a
  // copy in the link's place.
  EXPECT_EQ(*engine::files::readAll(target), bytesOf("new"));

  // Outputs go straight into a device, fail on a full one, and refuse a FIFO nobody reads.
  EXPECT_TRUE(engine::files::writeOutput(toNull, bytesOf("x")));
  EXPECT_TRUE(fs::is_symlink(toNull));
  // A rename that followed the link would have put a regular file here, which an administrator's
  // rights allow.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  std::string error;
  // Not every system has this device, whose writes fail as if the disk were full.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(engine::files::writeOutput("/dev/full", bytesOf("x"), &error));
    EXPECT_NE(error.find("write failed"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
  }
  // The call must come back by itself; a blocking open would wait for a reader that never comes.
  EXPECT_FALSE(engine::files::writeOutput(fifo, bytesOf("x"), &error));
  EXPECT_NE(error.find("is a FIFO that nobody reads"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(engine::files::unwritableOutputReason(folder));
  // The advance check accepts the FIFO although the write just failed, since a reader may still
  // come.
  EXPECT_FALSE(engine::files::unwritableOutputReason(fifo));
  EXPECT_FALSE(engine::files::unwritableOutputReason(dir_ / "new.json"));
  // The FIFO, the folder, the target and the two links. Asking about new.json must not create it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 5)
      << "no temporary is left";
}

}  // namespace
