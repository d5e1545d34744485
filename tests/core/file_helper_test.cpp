/*
 * Checks FileHelper's reads from the resource store and from plain files, its text writes, and
 * what each of them logs. The fixture builds a temporary store with one asset and gives it to a
 * harness as its resource root, while plain files go into the harness's data folder. Empty paths,
 * empty text and absent resources fail silently; a failed file read or write leaves a warning with
 * the path.
 */
#include "core/file_helper.h"
#include "engine/file_io.h"
#include "file_text.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using Game::FileHelper;
namespace fs = std::filesystem;

void writeBytes(const fs::path& p, std::string_view bytes) {
  // An output stream does not create folders, so the parent has to exist first.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A resource store with one text asset, "Texts/hello" (a UTF-8 file with a byte-order mark).
class FileHelperTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so the store is deleted while the harness
  // still exists.
  ~FileHelperTest() override { fs::remove_all(store_); }

  static fs::path makeStore() {
    // The counter separates stores within one process, and the process id separates test processes
    // running side by side.
    static int n = 0;
    fs::path root =
        fs::temp_directory_path() /
        ("picpuzzle-filehelper-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    writeBytes(root / "Texts" / "hello.txt", "\xEF\xBB\xBFhello");
    return root;
  }
  static engine::testing::Harness::Options inStore(const fs::path& root) {
    engine::testing::Harness::Options o;
    o.resourceRoots = {root};
    return o;
  }
  fs::path dir() const { return h_.dataDir(); }

  // Must stay declared before h_: members are initialised in declaration order, and the harness
  // options read this path.
  fs::path store_ = makeStore();
  engine::testing::Harness h_{inStore(store_)};
};

TEST_F(FileHelperTest, ResourcesAreReadByPathAndAMissingOneIsSilent) {
  auto bytes = FileHelper::ReadBytes("Texts/hello", FileHelper::LoadType::Resource);
  ASSERT_TRUE(bytes);
  // Three bytes of byte-order mark and five letters; the text read below drops the mark.
  EXPECT_EQ(bytes->size(), 8u) << "the bytes as they are";
  EXPECT_EQ(FileHelper::ReadText("Texts/hello", FileHelper::LoadType::Resource), "hello");
  EXPECT_FALSE(FileHelper::ReadText("Texts/absent", FileHelper::LoadType::Resource));
  EXPECT_FALSE(FileHelper::ReadBytes("", FileHelper::LoadType::Resource));
  EXPECT_TRUE(h_.log().entries().empty());
}

TEST_F(FileHelperTest, FilesAreReadWholeAsBytesOrDecodedText) {
  const fs::path file = dir() / "note.txt";
  // FF FE marks little-endian UTF-16, in which 41 00 is "A". The literal is split so that the A is
  // not read as another hex digit of the escape, and the length of 4 keeps the final zero byte.
  writeBytes(file, std::string("\xFF\xFE"
                               "A\0",
                               4));
  EXPECT_EQ(FileHelper::ReadBytes(file.string(), FileHelper::LoadType::IO)->size(), 4u);
  EXPECT_EQ(FileHelper::ReadText(file.string(), FileHelper::LoadType::IO), "A");
  EXPECT_FALSE(FileHelper::ReadText("", FileHelper::LoadType::IO));
  EXPECT_TRUE(h_.log().entries().empty());
}

TEST_F(FileHelperTest, AFailedFileReadIsOneWarningNamingThePathAndTheLoadType) {
  const std::string absent = (dir() / "absent.txt").string();
  EXPECT_FALSE(FileHelper::ReadText(absent, FileHelper::LoadType::IO));
  ASSERT_EQ(h_.log().lines(engine::LogLevel::Warning),
            std::vector<std::string>{"FileLoader : ReadText() failed! filePath = " + absent +
                                     ", loadType = IO"});
  EXPECT_FALSE(FileHelper::ReadBytes(absent, FileHelper::LoadType::IO));
  EXPECT_EQ(h_.log().count("FileLoader : ReadBytes() failed! filePath = " + absent), 1);
}

TEST_F(FileHelperTest, AnEndlessFileStopsAtTheLimit) {
  // This device never reports an end, so only a count of the bytes read can stop it; the limit is
  // 32 × 1024 × 1024 = 33554432.
  EXPECT_FALSE(FileHelper::ReadBytes("/dev/zero", FileHelper::LoadType::IO));
  EXPECT_EQ(h_.log().lines(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(h_.log().contains("more than 33554432 bytes"));
}

TEST_F(FileHelperTest, WritingReplacesTheFileAndRefusesEmptyTextOrPath) {
  const fs::path file = dir() / "out.txt";
  EXPECT_TRUE(FileHelper::WriteText("第一", file.string()));
  EXPECT_TRUE(FileHelper::WriteText("second", file.string()));
  // Each text takes six bytes in UTF-8, so appending would have left twelve.
  EXPECT_EQ(fileText(file), "second") << "no byte-order mark, nothing left of the first";
  // A refused write must not truncate what is already there.
  EXPECT_FALSE(FileHelper::WriteText("", file.string()));
  EXPECT_FALSE(FileHelper::WriteText("third", ""));
  EXPECT_EQ(fileText(file), "second");
  EXPECT_TRUE(h_.log().entries().empty());
}

TEST_F(FileHelperTest, AFailedWriteIsAWarningNamingThePath) {
  // WriteText does not create the parent folder, which is what makes this write fail.
  const std::string inMissingFolder = (dir() / "missing" / "out.txt").string();
  EXPECT_FALSE(FileHelper::WriteText("text", inMissingFolder));
  EXPECT_EQ(
      h_.log().lines(engine::LogLevel::Warning),
      std::vector<std::string>{"FileLoader : WriteText() failed! filePath = " + inMissingFolder});
}

}  // namespace
