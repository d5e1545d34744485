#include "engine/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(std::string_view s) {
  return {s.begin(), s.end()};
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("picpuzzle-fileio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    engine::files::failWriteStepForTesting(std::nullopt);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(AtomicWrite, ReplacesTheWholeFile) {
  fs::path p = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("a long first version")));
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("short")));
  EXPECT_EQ(engine::files::readAll(p), bytesOf("short"));
  EXPECT_FALSE(fs::exists(dir_ / "f.data.tmp"));
}

TEST_F(AtomicWrite, AFailureAtAnyStepKeepsTheOldFile) {
  using engine::files::WriteStep;
  fs::path p = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("old")));
  for (WriteStep step : {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::Flush,
                         WriteStep::Close, WriteStep::Rename}) {
    engine::files::failWriteStepForTesting(step);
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
  EXPECT_NE(error.find("folder"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(AtomicWrite, AReadStopsAtItsLimitEvenWithoutAKnownSize) {
  const fs::path p = dir_ / "f.data";
  ASSERT_TRUE(engine::files::writeAtomically(p, bytesOf("twelve bytes")));
  EXPECT_EQ(engine::files::readAll(p, nullptr, 12), bytesOf("twelve bytes"));
  std::string error;
  EXPECT_FALSE(engine::files::readAll(p, &error, 11));
  EXPECT_NE(error.find("more than 11 bytes"), std::string::npos) << error;
  // A device without end or size.
  EXPECT_FALSE(engine::files::readAll("/dev/zero", &error, 100000));
  EXPECT_NE(error.find("more than 100000 bytes"), std::string::npos) << error;
}

}  // namespace
