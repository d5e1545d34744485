// Reading save files that other writers produced, and refusing damaged or foreign ones.

#include <gtest/gtest.h>

#include <string>

#include "game/flow/save_file_format.h"
#include "save_file_fixtures.h"

namespace {

using namespace save_fixtures;

GameData Record(bool firstGame, bool music, std::int32_t level) {
  GameData data;
  data.SetIsFirstGame(firstGame);
  data.SetIsMusicOn(music);
  data.SetLevel(level);
  return data;
}

// A BinaryLibrary record whose name fits a one-byte length prefix (under 128 bytes).
Bytes Library(std::uint8_t id, std::string_view name) {
  // The id goes into the lowest of four little-endian bytes, so it has to stay under 256; the
  // uint8_t parameter sees to that.
  return Bytes{0x0C, id, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(name.size())} + Chars(name);
}

// One message the reader has to take, with the record it should yield. The name doubles as the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct Accepted {
  std::string name;
  Bytes bytes;
  GameData expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of dumping the
// bytes of the message.
void PrintTo(const Accepted& c, std::ostream* os) {
  *os << c.name;
}

class SaveFileReaderAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(SaveFileReaderAccepts, TheRecordItHolds) {
  const GameDataDecodeResult result = DecodeGameData(GetParam().bytes);
  // Stops here on a refusal, since the lines below dereference the result.
  ASSERT_TRUE(result.data) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.data->GetIsFirstGame(), GetParam().expected.GetIsFirstGame());
  EXPECT_EQ(result.data->GetIsMusicOn(), GetParam().expected.GetIsMusicOn());
  EXPECT_EQ(result.data->GetLevel(), GetParam().expected.GetLevel());
}

std::vector<Accepted> AcceptedMessages() {
  // Cases that touch one piece go through DotNetWith; those where several pieces have to agree
  // edit a DotNetMessage and join it.
  std::vector<Accepted> cases;
  cases.push_back({"DotNetFormatterOutput", DotNetMessage{}.Join(), Record(true, false, 42)});
  // Values are one byte per Boolean, then the level in four: music on, level 0.
  cases.push_back({"DotNetMusicOnLevelZero",
                   DotNetWith(&DotNetMessage::values, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00}),
                   Record(false, true, 0)});
  // 0x7FFFFFFF, lowest byte first, is 2147483647.
  cases.push_back({"DotNetLargestLevel",
                   DotNetWith(&DotNetMessage::values, {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F}),
                   Record(false, false, 2147483647)});
  // Four 0xFF bytes are -1 in two's complement: a negative level is read as it stands, not
  // refused.
  cases.push_back({"DotNetNegativeLevel",
                   DotNetWith(&DotNetMessage::values, {0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}),
                   Record(true, true, -1)});
  {
    DotNetMessage m;  // Root object 7 in library 9.
    // The root id in the header and the object id in the class record both become 7, and the
    // library record and the class's library id both become 9. Changing one of a pair alone is
    // refused, as the cases ObjectIdNotTheRoot and LibraryIdMismatch show.
    m.header = {0x00, 0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    m.library = Library(9, kDotNetLibrary);
    m.classStart = {0x05, 0x07, 0x00, 0x00, 0x00};
    m.classLibraryId = {0x09, 0x00, 0x00, 0x00};
    cases.push_back({"OtherIds", m.Join(), Record(true, false, 42)});
  }
  {
    DotNetMessage m;  // Object ids and library ids are counted apart by some writers.
    // Library 1 and object 1 in one message must not count as a clash.
    m.library = Library(1, kDotNetLibrary);
    m.classLibraryId = {0x01, 0x00, 0x00, 0x00};
    cases.push_back({"LibraryIdEqualToObjectId", m.Join(), Record(true, false, 42)});
  }
  // Neither this name nor the empty and the 200-letter ones below stop the record from being read.
  cases.push_back({"GameLibraryName", DotNetWith(&DotNetMessage::library, Library(2, kGameLibrary)),
                   Record(true, false, 42)});
  cases.push_back({"EmptyLibraryName", DotNetWith(&DotNetMessage::library, Library(2, "")),
                   Record(true, false, 42)});
  // The prefix holds seven bits per byte, lowest first: 0xC8 gives 72 and asks for another byte,
  // 0x01 adds 128, so 200.
  cases.push_back({"LibraryNameWithTwoByteLength",
                   DotNetWith(&DotNetMessage::library,
                              Bytes{0x0C, 0x02, 0x00, 0x00, 0x00, 0xC8, 0x01} +  // length 200
                                  Chars(std::string(200, 'x'))),
                   Record(true, false, 42)});
  cases.push_back(
      {"HeaderIdZero",
       DotNetWith(&DotNetMessage::header, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
       Record(true, false, 42)});
  {
    DotNetMessage m;  // The class's library is the second of two.
    // The class names library 3, so the reader has to remember each library record it passes, not
    // just the first.
    m.library = Library(2, "Other, Version=1.0.0.0") + Library(3, kGameLibrary);
    m.classLibraryId = {0x03, 0x00, 0x00, 0x00};
    cases.push_back({"SecondOfTwoLibraries", m.Join(), Record(true, false, 42)});
  }
  {
    DotNetMessage m;  // Members by name, whatever order the writer chose.
    m.memberNames = Bytes{0x05} + Chars("level") + Bytes{0x09} + Chars("isMusicOn") + Bytes{0x0B} +
                    Chars("isFirstGame");
    // Types and values follow the order of the names: the Int32 code 8 comes first, and so do the
    // level's four bytes.
    m.primitiveTypes = {0x08, 0x01, 0x01};
    m.values = {0x07, 0x00, 0x00, 0x00, 0x01, 0x00};  // level 7, music on, not first game
    cases.push_back({"MembersInAnotherOrder", m.Join(), Record(false, true, 7)});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Messages, SaveFileReaderAccepts, ::testing::ValuesIn(AcceptedMessages()),
                         [](const auto& instance) { return instance.param.name; });

// One message the reader has to refuse. The reason is a fragment, so a case can leave out offsets
// or wording it does not care about.
struct Refused {
  std::string name;
  Bytes bytes;
  std::string reason;  // part of the error message
};

void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.name;
}

class SaveFileReaderRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(SaveFileReaderRefuses, WithAClearReason) {
  const GameDataDecodeResult result = DecodeGameData(GetParam().bytes);
  EXPECT_FALSE(result.data);
  // A refusal alone is not enough: a message turned down for another cause would hide that the
  // intended check is not reached.
  EXPECT_NE(result.error.find(GetParam().reason), std::string::npos)
      << "error: " << result.error << "\nexpected it to contain: " << GetParam().reason;
}

std::vector<Refused> RefusedMessages() {
  using M = DotNetMessage;
  const Bytes good = M{}.Join();
  // Offsets in the reasons count from the start of the message. The class name starts at 98: 17
  // header bytes, 76 for the library record (1 + 4 + 1 + 70) and 5 for the record type and object
  // id. The version starts at 9, after the type byte and two four-byte ids. Text is refused by its
  // first byte, since 'l' is 0x6C. Lengths have three limits: the prefix may take up to five
  // bytes, the value may reach 2^31 - 1, and the text has to fit in what is left.
  std::vector<Refused> cases = {
      {"Empty", {}, "empty"},
      {"Text", Chars("level=3\n"),
       "not an MS-NRBF message: it starts with unknown record type 0x6C"},
      {"NoHeader", M{}.library + M{}.classStart, "starts with BinaryLibrary (12)"},
      {"OtherVersion",
       DotNetWith(&M::header, {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
       "unsupported format version 2.0 (expected 1.0) (at offset 9)"},
      {"RootIdZero",
       DotNetWith(&M::header, {0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
       "the root id 0 is not positive"},
      {"HeaderArrayNamed",
       DotNetWith(&M::header, {0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
       "the header id 2 names a header array"},
      {"LibraryIdNegative",
       DotNetWith(&M::library, Bytes{0x0C, 0xFE, 0xFF, 0xFF, 0xFF, 0x01} + Chars("x")),  // id -2
       "the library id -2 is not positive"},
      {"LibraryDefinedTwice", DotNetWith(&M::library, Library(2, "a") + Library(2, "b")),
       "library id 2 is defined twice"},
      {"NoObject", M{}.header + M{}.library + M{}.messageEnd, "the message holds no object"},
      {"ClassRecordWithoutTypes", DotNetWith(&M::classStart, {0x03, 0x01, 0x00, 0x00, 0x00}),
       "expected the GameData record (ClassWithMembersAndTypes), found ClassWithMembers (3)"},
      {"SystemClassRecord", DotNetWith(&M::classStart, {0x04, 0x01, 0x00, 0x00, 0x00}),
       "found SystemClassWithMembersAndTypes (4)"},
      {"ObjectIdNotTheRoot", DotNetWith(&M::classStart, {0x05, 0x03, 0x00, 0x00, 0x00}),
       "the object id 3 is not the root id 1"},
      {"OtherClass", DotNetWith(&M::className, Bytes{0x07} + Chars("Options")),
       "the root object is of class \"Options\", not \"GameData\" (at offset 98)"},
      {"ClassInANamespace", DotNetWith(&M::className, Bytes{0x0D} + Chars("Game.GameData")),
       "of class \"Game.GameData\""},
      {"ClassNameWithControlBytes", DotNetWith(&M::className, Bytes{0x03, 'G', 0x00, '"'}),
       "of class \"G\\x00\\\"\""},
      {"LongClassName",
       DotNetWith(&M::className, Bytes{0xC8, 0x01} + Chars(std::string(200, 'x'))),  // 200 bytes
       "(first 40 of 200 bytes)"},
      {"MissingMember",
       [] {
         // Count, names, types and values are shortened together, so the message is well formed
         // and the absent level is its one fault.
         M m;
         m.memberCount = {0x02, 0x00, 0x00, 0x00};
         m.memberNames = Bytes{0x0B} + Chars("isFirstGame") + Bytes{0x09} + Chars("isMusicOn");
         m.memberTypes = {0x00, 0x00};
         m.primitiveTypes = {0x01, 0x01};
         m.values = {0x01, 0x00};
         return m.Join();
       }(),
       "missing member \"level\" in GameData"},
      {"NoMembers",
       [] {
         // With several members absent, the one reported is isFirstGame.
         M m;
         m.memberCount = {0x00, 0x00, 0x00, 0x00};
         m.memberNames = m.memberTypes = m.primitiveTypes = m.values = {};
         return m.Join();
       }(),
       "missing member \"isFirstGame\""},
      {"ExtraMember",
       [] {
         // A complete fourth member, from its name to its value, so the refusal is about the
         // unknown name and not about misread bytes.
         M m;
         m.memberCount = {0x04, 0x00, 0x00, 0x00};
         m.memberNames = m.memberNames + Bytes{0x05} + Chars("score");
         m.memberTypes = {0x00, 0x00, 0x00, 0x00};
         m.primitiveTypes = {0x01, 0x01, 0x08, 0x08};
         m.values = m.values + Bytes{0x00, 0x00, 0x00, 0x00};
         return m.Join();
       }(),
       "unexpected member \"score\" in GameData"},
      {"MemberTwice",
       [] {
         // Types and values stay at three members, so the repeated name has to be caught before
         // the types are read; otherwise the first primitive code, 0x01, would be taken as the
         // fourth member's type.
         M m;
         m.memberCount = {0x04, 0x00, 0x00, 0x00};
         m.memberNames = m.memberNames + Bytes{0x05} + Chars("level");
         return m.Join();
       }(),
       "member \"level\" appears twice"},
      {"MemberNameInAnotherCase",
       DotNetWith(&M::memberNames, Bytes{0x0B} + Chars("isFirstGame") + Bytes{0x09} +
                                       Chars("isMusicOn") + Bytes{0x05} + Chars("Level")),
       "unexpected member \"Level\""},
      {"HugeMemberCount", DotNetWith(&M::memberCount, {0xFF, 0xFF, 0xFF, 0x7F}),
       "unexpected member \"\" in GameData"},  // the type bytes read as a fourth, empty name
      {"NegativeMemberCount", DotNetWith(&M::memberCount, {0xFF, 0xFF, 0xFF, 0xFF}),
       "the member count -1 is negative"},
      {"LevelIsAString", DotNetWith(&M::memberTypes, {0x00, 0x00, 0x01}),
       "wrong member type: level is String, expected primitive Int32"},
      {"UnknownMemberType", DotNetWith(&M::memberTypes, {0x09, 0x00, 0x00}),
       "wrong member type: isFirstGame is unknown type 9, expected primitive Boolean"},
      {"LevelIsInt64", DotNetWith(&M::primitiveTypes, {0x01, 0x01, 0x09}),
       "wrong member type: level is Int64, expected Int32"},
      {"MusicIsByte", DotNetWith(&M::primitiveTypes, {0x01, 0x02, 0x08}),
       "wrong member type: isMusicOn is Byte, expected Boolean"},
      {"UnknownPrimitiveType", DotNetWith(&M::primitiveTypes, {0x01, 0x01, 0x04}),
       "level is unknown primitive type 4, expected Int32"},
      {"LibraryIdMismatch", DotNetWith(&M::classLibraryId, {0x03, 0x00, 0x00, 0x00}),
       "GameData names library 3, which no library record before it defines"},
      {"BooleanOutOfRange", DotNetWith(&M::values, {0x01, 0x02, 0x2A, 0x00, 0x00, 0x00}),
       "isMusicOn holds 2, which is not a Boolean (0 or 1)"},
      {"RecordBeforeMessageEnd", DotNetWith(&M::messageEnd, {0x0A, 0x0B}),
       "expected MessageEnd after the GameData values, found ObjectNull (10)"},
      {"LibraryAfterTheValues", DotNetWith(&M::messageEnd, Library(5, "late") + Bytes{0x0B}),
       "found BinaryLibrary (12)"},
      {"SixByteLengthPrefix",
       DotNetWith(&M::className, Bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x00} + Chars("GameData")),
       "the length prefix of the class name is longer than 5 bytes (at offset 98)"},
      {"LengthOver2To31",
       DotNetWith(&M::className, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F} + Chars("GameData")),
       "the length of the class name (4294967295) exceeds 2^31 - 1"},
      {"LengthBeyondTheEnd",
       DotNetWith(&M::library,
                  Bytes{0x0C, 0x02, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}),  // 2^31-1
       "truncated: the library name is 2147483647 bytes long"},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Messages, SaveFileReaderRefuses, ::testing::ValuesIn(RefusedMessages()),
                         [](const auto& instance) { return instance.param.name; });

// A reader of the format reads one message: what follows its end is left unread, and noted.
TEST(SaveFileReader, ReadsTheMessageAndLeavesWhatFollowsItsEndUnread) {
  const Bytes good = DotNetMessage{}.Join();
  // The message is 17 + 76 + 5 + 9 + 4 + 28 + 3 + 3 + 4 + 6 + 1 = 156 bytes, so what follows
  // starts at offset 156. The second case appends a whole further message, which has to stay
  // unread too; the extra bytes go into the note, and error stays empty.
  for (const auto& [after, note] : std::vector<std::pair<Bytes, std::string>>{
           {Bytes{0x00}, "1 byte after MessageEnd (at offset 156) left unread"},
           {good, "156 bytes after MessageEnd (at offset 156) left unread"}}) {
    const GameDataDecodeResult result = DecodeGameData(good + after);
    ASSERT_TRUE(result.data) << result.error;
    EXPECT_EQ(result.data->GetLevel(), 42);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.note, note);
  }
  EXPECT_EQ(DecodeGameData(good).note, "") << "nothing to note without extra bytes";
}

// Every cut of a good message is refused as truncated; the cut copy lives in an allocation
// of exactly its size, so the sanitizer catches any read past the end.
TEST(SaveFileReader, RefusesTheMessageCutShortAtEveryLength) {
  const Bytes full = DotNetMessage{}.Join();
  // Starts at 1 because an empty input gets its own reason, "empty". The longest cut, 155 bytes,
  // lacks just the MessageEnd byte, so a full set of values is not enough without it.
  for (std::size_t length = 1; length < full.size(); ++length) {
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    const GameDataDecodeResult result = DecodeGameData(cut);
    EXPECT_FALSE(result.data) << "cut at " << length;
    // rfind from position 0 can match at the very start alone, which makes this a prefix check.
    EXPECT_EQ(result.error.rfind("truncated: ", 0), 0u)
        << "cut at " << length << ": " << result.error;
  }
}

TEST(SaveFileReader, NamesTheFieldAndOffsetOfATruncation) {
  const Bytes full = DotNetMessage{}.Join();
  // Three bytes are the record type and half of the root id: the field starts at offset 1 and has
  // 2 of its 4 bytes.
  const Bytes cut(full.begin(), full.begin() + 3);
  EXPECT_EQ(DecodeGameData(cut).error,
            "truncated: the root id needs 4 bytes, 2 left (at offset 1)");
}

}  // namespace
