/*
 * Runs the countdown clocks one frame at a time and checks saved progress on disk. The clock tests
 * set the timer's fields by hand, advance a frame of chosen length and read the panels and texts
 * it leaves. The save tests use the real file at Save::filePath(): SaveGame only queues a write,
 * so they call saved() before they open the file themselves, then decode its bytes. Log lines, the
 * backup and the damaged copies show which path a load or a save took.
 */
#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/ordered_jobs.h"
#include "engine/platform.h"
#include "flow_fixture.h"
#include "game/flow/save.h"
#include "game/flow/save_copies.h"
#include "game/flow/save_file_format.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

namespace {

// The screen is a base class here, so h, gm and timer are members of each test and are built anew
// for it.
class Clock : public ::testing::Test, public FlowFixture {
 protected:
  // One frame of exactly `seconds`.
  void frame(float seconds) { h.engine().frame(seconds); }
};

// The frame of 0.02 s spends the picture clock but leaves the run about 4.98 s. A wrong tap costs
// ten seconds and would end the run from here, so the hidden results panel also shows that a
// time-out does not pay that penalty. The picture clock is refilled to smallTime, 60 / 5 = 12 s.
TEST_F(Clock, APictureTimesOutAsAMissAndTheRunGoesOn) {
  startTimedRun(5);
  timer->biger_Time = 5;
  timer->small_Time = 0.01f;
  frame(0.02f);
  EXPECT_EQ(gm->wrongcount, 1);
  EXPECT_EQ(gm->clickCount, 0) << "a time-out is not a counted answer";
  EXPECT_FLOAT_EQ(timer->small_Time, gm->smallTime);
  EXPECT_FALSE(gm->isstart);
  EXPECT_FALSE(shown(gm->gameoverPanel));
  EXPECT_EQ(eventNames().back(), "s_small_level");
}

// The run clock has to win when both expire in one frame: a miss counted as well would change the
// results of a run that is already over.
TEST_F(Clock, AFrameThatSpendsBothClocksEndsTheRunOnly) {
  startTimedRun(5);
  timer->biger_Time = 0.01f;
  timer->small_Time = 0.01f;
  frame(0.02f);
  EXPECT_EQ(gm->wrongcount, 0);
  EXPECT_TRUE(shown(gm->gameoverPanel));
  EXPECT_EQ(text(gm->timeText), "0") << "the clock never reads below zero";
}

TEST_F(Clock, TheLastThreeSecondsShowTheCountDownMark) {
  startTimedRun(5);
  auto* mark = timer->small_Djs.get();
  struct Case {
    float left;
    bool visible;
    std::string sprite;
  };
  // The number in the sprite's name is the time left rounded up, so 2.5 s shows 3 and 0.5 s shows
  // 1. At 3.5 s the mark is still hidden.
  for (const auto& c : std::vector<Case>{{3.5f, false, ""},
                                         {2.5f, true, "倒计时3"},
                                         {1.5f, true, "倒计时2"},
                                         {0.5f, true, "倒计时1"}}) {
    // Cleared for each case, so a sprite left by the case before cannot pass for this one's.
    mark->sprite = nullptr;
    // The frame takes the extra 0.001 s off again, so the clock is drawn at about c.left.
    timer->small_Time = c.left + 0.001f;
    timer->biger_Time = 30;
    frame(0.001f);
    EXPECT_EQ(mark->gameObject().activeSelf(), c.visible) << c.left;
    if (!c.sprite.empty()) {
      ASSERT_NE(mark->sprite, nullptr) << c.left;
      EXPECT_EQ(mark->sprite->name(), c.sprite);
    }
  }
  EXPECT_NEAR(timer->biger_Djs->fillAmount, 0.5f, 1e-3) << "the bar shows the run time left";
}

TEST_F(Clock, TheRunClockReadsWholeSecondsAndTenthsBelowTen) {
  startTimedRun(5);
  struct Case {
    float left;
    std::string shown;
  };
  // Both ranges round up: 108.3323 reads 109 and 7.42 reads 7.5. 9.96 rounds up to ten and is then
  // written as "10", without a decimal.
  for (const auto& c : std::vector<Case>{
           {108.3323f, "109"}, {10, "10"}, {9.96f, "10"}, {7.42f, "7.5"}, {0.03f, "0.1"}}) {
    timer->biger_Time = c.left + 0.001f;
    // Kept far from zero so that no picture times out while the run clock is being read.
    timer->small_Time = 100;
    frame(0.001f);
    EXPECT_EQ(text(gm->timeText), c.shown) << c.left;
  }
  // Portuguese writes a decimal comma. The language belongs to the platform and not to the
  // fixture, so it is put back to English for the tests that expect a point.
  engine::platform::setSystemLanguage(engine::SystemLanguage::Portuguese);
  timer->biger_Time = 7.421f;
  frame(0.001f);
  EXPECT_EQ(text(gm->timeText), "7,5");
  engine::platform::setSystemLanguage(engine::SystemLanguage::English);
}

TEST_F(Clock, FindTensClockCountsWholeSecondsUp) {
  gm->isct = true;
  gm->isstart = true;
  // 7.49 + 0.52 = 8.01 reads 8, where the rounding up of the run clock would give 9.
  timer->ct_time = 7.49f;
  frame(0.52f);
  EXPECT_EQ(text(gm->timeText), "8");
  EXPECT_FLOAT_EQ(timer->biger_Time, 0) << "single-picture play leaves the run clock alone";
  gm->isstart = false;
  // This second would bring the clock to 9.01 if it still ran.
  frame(1);
  EXPECT_EQ(text(gm->timeText), "8") << "nothing runs while no picture is in play";
}

TEST_F(Clock, ANewRunShowsItsOwnTimeAndPicturesFromItsFirstHint) {
  startTimedRun(5);
  timer->biger_Time = 56.16631f;
  frame(0.01f);
  gm->pic_index = 2;
  // No frame follows the reset, so the texts have to be written by ResetGame and SetTime
  // themselves. The old run would read 57; the new one reads 120, the run time at level 0.
  gm->ResetGame();
  gm->SetTime();
  EXPECT_EQ(text(gm->timeText), "120");
  EXPECT_EQ(text(gm->winCountText), std::to_string(gm->wincount));
  EXPECT_GT(gm->wincount, 0);
}

// Each test builds its FlowFixture as a local before it first calls file(), which asks Save for
// the path every time instead of keeping it.
class Progress : public ::testing::Test {
 protected:
  std::filesystem::path file() { return Save::filePath(); }
};

// Saves are written off the frame; a test reads the files once they are done.
void saved() {
  engine::fileWrites().waitForAll();
}

TEST_F(Progress, WithoutAFileTheLevelIsZeroUntilAWinWritesOne) {
  FlowFixture f;
  EXPECT_EQ(f.save->level, 0);
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_TRUE(f.h.log().contains(engine::platform::persistentDataPath().string()));
  f.startTimedRun(1);
  // GameOver takes the run as won because rightcount has reached wincount, here 1 of 1.
  f.gm->rightcount = 1;
  f.gm->GameOver();
  saved();
  auto bytes = engine::files::readAll(file());
  ASSERT_TRUE(bytes);
  auto read = DecodeGameData(*bytes);
  ASSERT_TRUE(read.data) << read.error;
  EXPECT_EQ(read.data->GetLevel(), 1);
  EXPECT_FALSE(read.data->GetIsFirstGame());
  EXPECT_FALSE(read.data->GetIsMusicOn());
  // Nothing resets the counters in between, so this counts as a second win and raises the level to
  // 2.
  f.gm->GameOver();
  saved();
  EXPECT_EQ(DecodeGameData(*engine::files::readAll(file())).data->GetLevel(), 2);
}

// An empty file gives an empty string, so the marker keeps a file that cannot be read from passing
// for an empty one.
std::string contents(const std::filesystem::path& file) {
  auto bytes = engine::files::readAll(file);
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(unreadable)";
}

std::vector<std::filesystem::path> damagedCopies() {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(Save::filePath().parent_path())) {
    if (e.path().filename().string().starts_with("GameData.data.damaged-")) {
      found.push_back(e.path());
    }
  }
  // A directory is listed in no fixed order. The tests take front() as the oldest copy and back()
  // as the newest, so the names given to copies must sort by age.
  std::sort(found.begin(), found.end());
  return found;
}

// The stream is a temporary and closes at the end of the statement, so the content is in the file
// when this returns.
void writeFile(const std::filesystem::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

TEST_F(Progress, EmptyCutOrForeignFilesStartAtLevelZeroAndAreKeptAsideWithOneWarning) {
  FlowFixture f;
  GameData seven;
  seven.SetLevel(7);
  auto good = EncodeGameData(seven);
  // Four kinds of damage: empty, foreign, cut after 40 bytes, and short of the last byte only.
  std::vector<std::string> damaged = {"", "not a save file",
                                      std::string(good.begin(), good.begin() + 40),
                                      std::string(good.begin(), good.end() - 1)};
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    writeFile(file(), damaged[i]);
    // The record in memory is cleared too, so nothing from an earlier round can supply the level.
    f.save->data = GameData{};
    f.h.log().clear();
    f.save->InitGame();
    EXPECT_EQ(f.save->level, 0) << damaged[i];
    auto warnings = f.h.log().lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << damaged[i];
    auto copies = damagedCopies();
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(contents(copies.back()), damaged[i]) << "the newest copy is this file";
    EXPECT_NE(warnings[0].find("it is kept as " + copies.back().string()), std::string::npos)
        << warnings[0];
    // The damaged file is moved away, not copied, which leaves its name free for the next save.
    EXPECT_FALSE(std::filesystem::exists(file()));
  }
  EXPECT_EQ(damagedCopies().size(), std::size_t(save_copies::kMaxDamagedKept))
      << "the oldest copy goes";
  // Four files were set aside and the first has been dropped, so the oldest copy left is the
  // second kind of damage.
  EXPECT_EQ(contents(damagedCopies().front()), damaged[1]);
  writeFile(file(), std::string(good.begin(), good.end()));
  f.save->InitGame();
  EXPECT_EQ(f.save->level, 7);
}

TEST_F(Progress, ASaveMissingItsLastByteIsReadFromTheBackupAndKeptAside) {
  FlowFixture f;
  for (int i = 0; i < 5; ++i) {
    f.startTimedRun(1);
    // startTimedRun leaves the answer counters alone, so the right answer is set by hand; each
    // round is one win and one level.
    f.gm->rightcount = 1;
    f.gm->GameOver();
  }
  ASSERT_EQ(f.save->level, 5);
  saved();
  const std::string whole = contents(file());
  EXPECT_EQ(contents(save_copies::backupPath(file())), whole);
  std::filesystem::resize_file(file(), whole.size() - 1);

  // With the record cleared and the main file cut, level 5 can only come from the backup.
  f.save->data = GameData{};
  f.h.log().clear();
  f.save->InitGame();
  EXPECT_EQ(f.save->level, 5);
  auto warnings = f.h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("it is kept as"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("read from its backup"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("(level 5)"), std::string::npos) << warnings[1];
  ASSERT_EQ(damagedCopies().size(), 1u);
  EXPECT_EQ(contents(damagedCopies()[0]), whole.substr(0, whole.size() - 1));

  f.startTimedRun(1);
  f.gm->rightcount = 1;
  f.gm->GameOver();
  saved();
  // The save after a recovery has to rewrite both files, or the next damage would fall back to an
  // older level.
  EXPECT_EQ(DecodeGameData(*engine::files::readAll(file())).data->GetLevel(), 6);
  EXPECT_EQ(contents(save_copies::backupPath(file())), contents(file()));
}

TEST_F(Progress, AFolderLockedByAnotherProgramNeitherHoldsUpTheStartNorLosesTheNextSave) {
  FlowFixture f;
  // The wait applies to the whole process: the refused save quotes it in its warning, and the last
  // line of the test sets it back.
  engine::files::setLockWait(50);
  GameData three;
  three.SetLevel(3);
  auto good = EncodeGameData(three);
  // The file is cut and has no backup, so the load has to end at level 0. With the folder locked
  // it cannot be moved aside yet either.
  writeFile(file(), std::string(good.begin(), good.end() - 1));
  writeFile(file().string() + ".tmp-AbC123", "a write killed before its rename");
  {
    // Another program stopped in the middle of a save.
    engine::files::FolderLock other(file().parent_path());
    ASSERT_TRUE(other.held());
    f.h.log().clear();
    f.save->InitGame();
    EXPECT_EQ(f.save->level, 0);
    EXPECT_TRUE(std::filesystem::exists(file().string() + ".tmp-AbC123")) << "clean-up skipped";
    EXPECT_TRUE(f.h.log().contains("kept aside before the next save"));
    f.save->level = 1;
    f.save->SaveGame();
    saved();
    auto warnings = f.h.log().lines(engine::LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings.back().starts_with("progress not saved: ")) << warnings.back();
    EXPECT_NE(warnings.back().find("kept it locked for 50 ms"), std::string::npos);
    EXPECT_EQ(contents(file()), std::string(good.begin(), good.end() - 1)) << "untouched";
  }
  // The lock went with its scope. This save must first move the cut file aside, since replacing it
  // directly would destroy the only copy of it.
  f.save->SaveGame();
  saved();
  EXPECT_EQ(DecodeGameData(*engine::files::readAll(file())).data->GetLevel(), 1);
  ASSERT_EQ(damagedCopies().size(), 1u) << "kept aside before the save";
  EXPECT_EQ(contents(damagedCopies()[0]), std::string(good.begin(), good.end() - 1));
  engine::files::setLockWait(std::nullopt);
}

TEST_F(Progress, BytesAfterTheMessageEndKeepTheLevelWithOneInformationLine) {
  FlowFixture f;
  GameData seven;
  seven.SetLevel(7);
  auto bytes = EncodeGameData(seven);
  // The second extra byte is 0x0B, the same value as the MessageEnd record. A reader that looked
  // for the end from the back would report 1 byte after it instead of 3.
  bytes.insert(bytes.end(), {0x00, 0x0B, 0x42});
  std::ofstream(file(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  f.h.log().clear();
  f.save->InitGame();
  EXPECT_EQ(f.save->level, 7);
  auto lines = f.h.log().entries();
  ASSERT_EQ(lines.size(), 2u) << "the folder's path, then the note";
  EXPECT_EQ(lines[1].level, engine::LogLevel::Info);
  EXPECT_NE(lines[1].message.find("3 bytes after MessageEnd"), std::string::npos)
      << lines[1].message;
}

TEST_F(Progress, ASaveInterruptedAtAnyStepKeepsTheOldOrTheNewLevel) {
  using engine::files::WriteStep;
  FlowFixture f;
  f.save->level = 4;
  f.save->SaveGame();
  saved();
  // Even Rename, the last step listed, fails before the new file has taken the name, so level 4
  // must be read back every time.
  for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush,
                         WriteStep::Close, WriteStep::Rename}) {
    engine::files::failWriteStepForTesting(step);
    f.save->level = 5;
    f.save->SaveGame();
    // The write runs after SaveGame returns, so the failure may be lifted only once the queue is
    // empty.
    saved();
    engine::files::failWriteStepForTesting(std::nullopt);
    auto read = DecodeGameData(*engine::files::readAll(file()));
    ASSERT_TRUE(read.data) << static_cast<int>(step);
    EXPECT_EQ(read.data->GetLevel(), 4) << static_cast<int>(step);
    EXPECT_EQ(f.save->data.GetLevel(), 5) << "the record follows the level, written or not";
  }
  f.save->SaveGame();
  saved();
  EXPECT_EQ(DecodeGameData(*engine::files::readAll(file())).data->GetLevel(), 5);
}

// The level a save file holds; -1 when it does not read.
int levelIn(const std::filesystem::path& file) {
  auto bytes = engine::files::readAll(file);
  auto read = bytes ? DecodeGameData(*bytes) : GameDataDecodeResult{};
  return read.data ? read.data->GetLevel() : -1;
}

TEST_F(Progress, SavesLandInTheOrderMadeEachAsItWasWhenMadeAndReadersSeeOnlyWholeFiles) {
  FlowFixture f;
  std::mutex m;
  std::vector<std::pair<std::string, int>> landed;
  // Called after a file has been replaced, while the test goes on; m guards landed here and go
  // below. The level is read before the lock is taken, so no file is read under it.
  engine::files::setAfterReplace([&](const std::filesystem::path& replaced) {
    const int level = levelIn(replaced);
    std::lock_guard lock(m);
    landed.emplace_back(replaced.filename().string(), level);
  });
  std::atomic<bool> stop{false};
  std::vector<int> seen;
  std::thread reader([&, path = file()] {
    while (!stop) {
      // Until the first save lands there is no file, and levelIn would record -1 for it. Only this
      // thread touches seen until it has been joined.
      if (std::filesystem::exists(path)) seen.push_back(levelIn(path));
    }
  });
  // The writes are held up while the game goes on, so the saves queue behind each other.
  std::condition_variable cv;
  bool go = false;
  // This job holds the queue until go is set, so all twenty saves are made before the first is
  // written. A save that read the level only when written would then store 99.
  engine::fileWrites().post([&] {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return go; });
  });
  for (int level = 1; level <= 20; ++level) {
    f.save->level = level;
    f.save->SaveGame();
    EXPECT_EQ(f.save->data.GetLevel(), level);
  }
  f.save->level = 99;  // after the last save: never written
  {
    // go changes under the mutex, so the change cannot fall between the job's check and its wait
    // and be missed.
    std::lock_guard lock(m);
    go = true;
  }
  cv.notify_all();
  saved();
  stop = true;
  reader.join();
  // The hook refers to locals of this test, so it is taken out before they go, and after saved(),
  // when no write can still call it.
  engine::files::setAfterReplace(nullptr);

  std::vector<std::pair<std::string, int>> expected;
  // Each save replaces the main file and then the backup, before the next save starts.
  for (int level = 1; level <= 20; ++level) {
    expected.emplace_back("GameData.data", level);
    expected.emplace_back("GameData.data.bak", level);
  }
  EXPECT_EQ(landed, expected);
  ASSERT_FALSE(seen.empty());
  // An unreadable file counts as -1, so a torn read breaks either this order or the check on the
  // first element.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "never an older save after a newer";
  EXPECT_GE(seen.front(), 1) << "never a torn file";
  EXPECT_EQ(levelIn(file()), 20);
}

TEST_F(Progress, ARestartedGameReadsTheSavedLevelBack) {
  FlowFixture f;
  f.save->level = 3;
  f.save->SaveGame();
  // saved() is not called first: the new component must come up with level 3 even though the write
  // was only just queued.
  auto& restarted = f.h.scene().createObject("restarted").addComponent<Save>();
  EXPECT_EQ(restarted.level, 3);
  EXPECT_EQ(restarted.data.GetLevel(), 3);
}

TEST_F(Progress, AFifoOrAHugeFileInPlaceOfTheSaveStartsAtLevelZeroAtOnce) {
  FlowFixture f;
  std::filesystem::remove(file());
  // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so the
  // file's type must be checked before its content is read.
  ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
  f.h.log().clear();
  f.save->InitGame();  // used to wait for a writer for ever
  EXPECT_EQ(f.save->level, 0);
  EXPECT_TRUE(f.h.log().contains("not a regular file"));
  std::filesystem::remove(file());
  std::ofstream(file()).put('x');
  // Growing the file by its size alone puts it one byte over the limit without writing that much
  // data.
  std::filesystem::resize_file(file(), Save::kMaxFileBytes + 1);
  f.save->InitGame();
  EXPECT_EQ(f.save->level, 0);
  EXPECT_TRUE(f.h.log().contains("more than"));
}

TEST_F(Progress, LeftoversOfAKilledSaveAreRemovedAtStart) {
  FlowFixture f;
  f.save->level = 2;
  f.save->SaveGame();
  auto leftover = file();
  // The name follows the pattern of a save's temporary file; the start must delete it and still
  // read level 2 from the real one.
  leftover += ".tmp-Xy12Ab";
  std::ofstream(leftover) << "half a save";
  auto& restarted = f.h.scene().createObject("restarted").addComponent<Save>();
  EXPECT_EQ(restarted.level, 2);
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
