// Keeping growing files small: rotation of a file and of the engine's log file.

#include "engine/file_rotation.h"
#include "engine/log.h"
#include "engine/ordered_jobs.h"
#include "testing/harness.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A missing file also gives an empty string, so tests that care about existence check it
// separately.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Replaces what was there; the stream closes at the end of the statement, so the text is in the
// file on return.
void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class FileRotation : public ::testing::Test {
 protected:
  engine::testing::Harness h;  // a fresh folder, removed afterwards
  // Built from the harness's folder, so it must stay declared after the harness.
  fs::path file = h.dataDir() / "analytics.jsonl";
};

TEST_F(FileRotation, AFileMovesAsideOnceItReachesItsLimitReplacingTheOlderCopy) {
  EXPECT_FALSE(engine::rotateFile(file, 10)) << "no file: nothing to do";
  write(file, "123456789");
  EXPECT_FALSE(engine::rotateFile(file, 10)) << "under the limit";
  EXPECT_EQ(contents(file), "123456789");

  // Reaching the limit is enough: 9 bytes stayed, 10 bytes move.
  write(file, "0123456789");
  EXPECT_TRUE(engine::rotateFile(file, 10));
  EXPECT_FALSE(fs::exists(file));
  // Spelled out here to pin the ".1" suffix; later checks ask rotatedPath.
  EXPECT_EQ(contents(h.dataDir() / "analytics.jsonl.1"), "0123456789");

  write(file, "the next ten");
  EXPECT_TRUE(engine::rotateFile(file, 10));
  EXPECT_EQ(contents(engine::rotatedPath(file)), "the next ten") << "one old copy is kept";
  EXPECT_EQ(std::distance(fs::directory_iterator(h.dataDir()), fs::directory_iterator()), 1)
      << "the old copy only, until the next write starts the file again";
}

TEST_F(FileRotation, AFileThatCannotBeMovedStaysAndTheReasonIsNamed) {
  write(file, "0123456789");
  // A file cannot be renamed over a folder, and the entry inside keeps the folder from being
  // simply removed.
  fs::create_directories(engine::rotatedPath(file) / "in the way");
  std::string error;
  EXPECT_FALSE(engine::rotateFile(file, 10, &error));
  EXPECT_EQ(contents(file), "0123456789");
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
}

TEST_F(FileRotation, TheLogFileHoldsEveryLineAndStaysUnderItsLimitWithOneOldFile) {
  const fs::path logFile = h.dataDir() / "picpuzzle.log";
  write(logFile, "a line from the last launch\n");
  ASSERT_TRUE(engine::log::setFile(logFile, 400));
  for (int i = 0; i < 30; ++i) engine::log::infof("line {:02}", i);
  engine::log::error("the last line");
  // An empty path closes the log file; its contents are read right after, so pending lines must be
  // written by then.
  engine::log::setFile({});

  const std::string now = contents(logFile), old = contents(engine::rotatedPath(logFile));
  // The 64 spare bytes leave room for one line that crosses the limit; the longest here takes 42.
  EXPECT_LE(now.size(), 400u + 64);
  EXPECT_LE(old.size(), 400u + 64);
  EXPECT_NE(now.find("[error] the last line\n"), std::string::npos) << now;
  EXPECT_EQ(old.find("last launch"), std::string::npos) << "older lines are gone";
  EXPECT_NE(old.find("[info] line"), std::string::npos) << old;
  // Each line starts with its local time: "2026-12-24 01:02:03 [info] ...".
  EXPECT_EQ(now.substr(19, 2), " [") << now;

  engine::log::info("after the file was closed");
  EXPECT_EQ(contents(logFile), now);
}

// While an engine runs, information lines are written off its frames; a warning is in the file
// at once, after every line said before it, in case the program dies next.
TEST_F(FileRotation, AWarningIsInTheLogFileAtOnceAfterEveryLineBeforeIt) {
  const fs::path logFile = h.dataDir() / "picpuzzle.log";
  ASSERT_TRUE(engine::log::setFile(logFile));
  for (int i = 0; i < 5; ++i) engine::log::infof("line {}", i);
  engine::log::warning("something went wrong");
  // Read without waiting for the queued writes, because the warning itself must have brought the
  // earlier lines out.
  const std::string now = contents(logFile);
  std::vector<std::string::size_type> at;
  for (const char* line :
       {"[info] line 0\n", "[info] line 1\n", "[info] line 2\n", "[info] line 3\n",
        "[info] line 4\n", "[warning] something went wrong\n"}) {
    at.push_back(now.find(line));
    EXPECT_NE(at.back(), std::string::npos) << line << " is missing from:\n" << now;
  }
  // Rising positions mean that the lines stand in the order they were logged.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << now;
  EXPECT_TRUE(now.ends_with("[warning] something went wrong\n")) << now;

  engine::log::info("and then");
  // An information line may still be queued, so the test waits before it reads.
  engine::fileWrites().waitForAll();
  EXPECT_TRUE(contents(logFile).ends_with("[info] and then\n")) << contents(logFile);
  engine::log::setFile({});
}

TEST_F(FileRotation, ALogFileThatIsNoRegularFileIsRefusedWithoutWaiting) {
  const fs::path fifo = h.dataDir() / "picpuzzle.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // The FIFO has no reader, so opening it for writing in the ordinary way would hang the test.
  for (const fs::path& path : {fifo, fs::path("/dev/null")}) {
    std::string error;
    EXPECT_FALSE(engine::log::setFile(path, engine::log::kLogFileMaxBytes, &error)) << path;
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
  }
  // Logging must still return after a refusal, with no file to write to.
  engine::log::info("nowhere to go");
  EXPECT_TRUE(fs::is_fifo(fifo));
  engine::log::setFile({});
}

TEST_F(FileRotation, ALogFileInAMissingFolderIsRefusedWithItsPath) {
  std::string error;
  EXPECT_FALSE(engine::log::setFile(h.dataDir() / "no such folder" / "picpuzzle.log",
                                    engine::log::kLogFileMaxBytes, &error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
  // The log's file is shared by the whole process, so it is cleared for the tests that follow.
  engine::log::setFile({});
}

}  // namespace
