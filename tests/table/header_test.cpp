/*
 * Checks DataReader::ReadHeader, which reads the leading tag, the version, the build id and the
 * digest of the body, and answers with a FileState. A complete but wrong header gives a state that
 * names the failed check, while a header that is cut off throws. Most tests take a valid file from
 * tableFile, spoil one part and look at the state; some also look at the stream position to see
 * how far reading went.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "table/data_reader.h"
#include "table/table_error.h"
#include "table_bytes.h"

namespace {

using tabletest::Bytes;
using tabletest::tableFile;

constexpr std::string_view kBuild = "0123456789abcdef0123456789abcdef";

// One row of 21 bytes: row tag, row length 13, ID tag, text length 5 and "start".
Bytes body() {
  return tabletest::row(Bytes().field(tabletest::kIdTag, "start"));
}

// Each call reads from the start of a new stream. The position is written only when ReadHeader
// returns, so it keeps its old value if an exception is thrown.
tabfile::FileState readHeader(const Bytes& file, std::optional<std::string_view> expect,
                              std::int64_t* position = nullptr) {
  tabfile::MemoryStream stream(file.data);
  tabfile::DataReader reader(stream);
  const tabfile::FileState state = reader.ReadHeader(expect);
  if (position != nullptr) {
    *position = stream.Position();
  }
  return state;
}

// Written out byte by byte: the layout and the digest do not depend on any writer.
TEST(ReadHeader, AcceptsAHandWrittenHeaderAndStopsAtTheFirstBodyField) {
  Bytes file;
  file.raw({0x02, 0, 0, 0, 'T', 'T'}).raw({0x04, 0, 0, 0}).raw({0x01, 0, 0, 0, 'b'});
  file.raw({0x20, 0, 0, 0});
  for (const char c : std::string_view("d41d8cd98f00b204e9800998ecf8427e")) {  // MD5 of nothing
    file.data.push_back(static_cast<std::uint8_t>(c));
  }
  std::int64_t position = 0;
  EXPECT_EQ(readHeader(file, "b", &position), tabfile::FileState::OK);
  EXPECT_EQ(position, static_cast<std::int64_t>(file.data.size()));

  const Bytes withBody = tableFile(kBuild, body());
  EXPECT_EQ(readHeader(withBody, kBuild, &position), tabfile::FileState::OK);
  // With a 32-character build id the header takes 6 + 4 + 36 + 36 = 82 bytes. Checking the digest
  // has to look at the body, yet the stream must stand at 82 afterwards, ready for the first row.
  EXPECT_EQ(position, static_cast<std::int64_t>(withBody.data.size() - body().data.size()));
}

TEST(ReadHeader, WrongTagIsInvalidTagAndNothingAfterItIsRead) {
  Bytes file = Bytes().string("TX");
  file.raw({0xFF});  // not even a whole version follows
  std::int64_t position = 0;
  EXPECT_EQ(readHeader(file, kBuild, &position), tabfile::FileState::InvalidTag);
  // The tag takes a 4-byte length and 2 letters. Going on to the version would have thrown, as
  // only one byte is left.
  EXPECT_EQ(position, 6);
}

TEST(ReadHeader, VersionOtherThanFourIsInvalidVersionEvenWhenTheRestIsValid) {
  for (const std::int32_t version : {3, 5, -4}) {
    EXPECT_EQ(readHeader(tableFile(kBuild, body(), version), kBuild),
              tabfile::FileState::InvalidVersion)
        << version;
  }
}

TEST(ReadHeader, BuildIdIsCheckedOnlyWhenOneIsExpected) {
  const Bytes file = tableFile(kBuild, body());
  EXPECT_EQ(readHeader(file, "ffffffffffffffffffffffffffffffff"), tabfile::FileState::InvalidType);
  EXPECT_EQ(readHeader(file, std::nullopt), tabfile::FileState::OK);

  tabfile::MemoryStream stream(file.data);
  tabfile::DataReader reader(stream);
  std::string fileBuild;
  // The file's own build id is handed out even when it does not match, so a caller can tell which
  // build the file came from.
  EXPECT_EQ(reader.ReadHeader("other", &fileBuild), tabfile::FileState::InvalidType);
  EXPECT_EQ(fileBuild, kBuild);
}

TEST(ReadHeader, DigestMismatchIsInvalidDataEvenWithoutAnExpectedBuildId) {
  Bytes changed = tableFile(kBuild, body());
  changed.data.back() ^= 0x01;
  EXPECT_EQ(readHeader(changed, std::nullopt), tabfile::FileState::InvalidData);

  Bytes appended = tableFile(kBuild, body());
  // The body still begins with the same valid row; one extra byte behind it is enough to change
  // the digest.
  appended.data.push_back(0);
  EXPECT_EQ(readHeader(appended, kBuild), tabfile::FileState::InvalidData);

  // The digest is compared exactly: upper-case hexadecimal is another digest.
  Bytes upper;
  std::string digest = tabfile::md5Hex(body().data);
  for (char& c : digest) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  upper.string("TT").int32(4).string(kBuild).string(digest).append(body());
  EXPECT_EQ(readHeader(upper, kBuild), tabfile::FileState::InvalidData);
}

TEST(ReadHeader, DigestCoversTheWholeStreamWhateverTheReadersBound) {
  const Bytes file = tableFile(kBuild, body());
  tabfile::MemoryStream stream(file.data);
  // The reader may not read past byte 82, so the whole body lies beyond its bound. The digest must
  // still be taken over it.
  const std::int64_t headerEnd = static_cast<std::int64_t>(file.data.size() - body().data.size());
  tabfile::DataReader reader(stream, headerEnd);
  EXPECT_EQ(reader.ReadHeader(kBuild), tabfile::FileState::OK);
}

TEST(ReadHeader, CutOffHeaderIsAReadError) {
  const Bytes file = tableFile(kBuild, body());
  // The cuts fall before anything, inside the tag's length, inside the version (bytes 6 to 9) and
  // inside the build id's text, which starts at byte 14.
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{3}, std::size_t{9}, std::size_t{20}}) {
    Bytes cut;
    cut.data.assign(file.data.begin(), file.data.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(readHeader(cut, kBuild), tabfile::OutOfStructBound) << length << " bytes";
  }
}

}  // namespace
