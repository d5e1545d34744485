#include "engine/file_rotation.h"

#include "engine/file_io.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(FileRotation, AFileOverItsSizeMovesAsideKeepingOneOldFile) {
  fs::path dir =
      fs::temp_directory_path() /
      ("picpuzzle-rotation-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path file = dir / "events.jsonl", old = dir / "events.jsonl.1";

  EXPECT_FALSE(engine::rotateFile(file, 10)) << "no file: nothing to do";
  std::ofstream(file) << "0123456789";
  EXPECT_FALSE(engine::rotateFile(file, 10)) << "at the limit: kept";
  std::ofstream(file, std::ios::app) << "first";
  EXPECT_TRUE(engine::rotateFile(file, 10));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(fs::file_size(old), 15u);

  std::ofstream(file) << "second file, also too long";
  EXPECT_TRUE(engine::rotateFile(file, 10));
  auto kept = engine::files::readAll(old);
  ASSERT_TRUE(kept);
  EXPECT_EQ(std::string(kept->begin(), kept->end()), "second file, also too long")
      << "one old file: the older one is replaced";
  fs::remove_all(dir);
}

}  // namespace
