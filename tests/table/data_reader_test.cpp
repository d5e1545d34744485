/*
 * Pins down how DataReader takes values from a byte stream and where it stops. Each test lays out
 * bytes by hand with the Bytes builder, puts a MemoryStream over them and reads through one or
 * more readers. Readers share the stream's position but each has its own bound, so the tests check
 * both the value or error and how far the stream moved. Two failures are kept apart:
 * OutOfStructBound when the reader's bound refuses, and EndOfData when the bound allows a read
 * that the stream cannot serve.
 */
#include "table/data_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "table/table_error.h"
#include "table_bytes.h"

namespace {

using tabletest::Bytes;

// Has no name for 7, the value the enum read below is given.
enum class Colour : std::int32_t { Red = 1, Green = 2 };

TEST(DataReader, ReadsLittleEndianPrimitives) {
  const Bytes bytes = Bytes()
                          .raw({0xFE, 0xFF, 0xFF, 0xFF})                          // int32 -2
                          .raw({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88})  // int64
                          .raw({0xFF, 0xFF, 0xFF, 0xFF})                          // uint32 max
                          .raw({0, 0, 0, 0, 0, 0, 0, 0x80})                       // uint64 2^63
                          .raw({0x00, 0x00, 0xC0, 0x3F})                          // float 1.5
                          .raw({0x00, 0x02})                                      // false, true
                          .raw({0x07, 0x00, 0x00, 0x00})                          // enum 7
                          .raw({0x03, 0, 0, 0, 0x00, 0x7F, 0xFF});                // bytes
  tabfile::MemoryStream stream(bytes.data);
  tabfile::DataReader reader(stream);
  EXPECT_EQ(reader.ReadInt32(), -2);
  // All eight bytes differ, so a swapped pair would show, and the top byte 0x88 makes the result
  // negative.
  EXPECT_EQ(reader.ReadInt64(), static_cast<std::int64_t>(0x8807060504030201ull));
  EXPECT_EQ(reader.ReadUInt32(), std::numeric_limits<std::uint32_t>::max());
  EXPECT_EQ(reader.ReadUInt64(), 1ull << 63);
  EXPECT_EQ(reader.ReadFloat(), 1.5f);
  EXPECT_FALSE(reader.ReadBool());
  EXPECT_TRUE(reader.ReadBool());
  // Any stored value is accepted, named or not.
  EXPECT_EQ(static_cast<std::int32_t>(reader.ReadEnum<Colour>()), 7);
  EXPECT_EQ(reader.ReadBytes(), (std::vector<std::uint8_t>{0x00, 0x7F, 0xFF}));
  // Everything has been consumed, and the end of the data reads as the closing tag.
  EXPECT_EQ(reader.ReadTag(), -1);
}

TEST(DataReader, ReadPastTheBoundFailsWithOutOfStructBoundAndMovesNothing) {
  const Bytes bytes = Bytes().int32(1).int32(2);
  tabfile::MemoryStream stream(bytes.data);
  // The bound cuts the second integer in half: after the first read 2 bytes remain before it,
  // although the stream still holds 4.
  tabfile::DataReader reader(stream, 6);
  EXPECT_EQ(reader.ReadInt32(), 1);
  EXPECT_TRUE(reader.IsDataEnough(2));
  EXPECT_FALSE(reader.IsDataEnough(3));
  try {
    reader.ReadInt32();
    // Leaves the test at once, so the checks below run just when the read has thrown.
    FAIL() << "read past the bound";
  } catch (const tabfile::OutOfStructBound& error) {
    EXPECT_STREQ(error.what(), "Out of struct bound");
  }
  // Still 4, where the first read ended. A failed read that had moved the stream would spoil the
  // checks that follow.
  EXPECT_EQ(stream.Position(), 4);
  EXPECT_THROW(reader.ReadInt64(), tabfile::OutOfStructBound);
  EXPECT_THROW(reader.ConsumeData(3), tabfile::OutOfStructBound);
  // Using up exactly the 2 bytes that remain is allowed; the bound itself may be reached but not
  // crossed.
  EXPECT_NO_THROW(reader.ConsumeData(2));
}

TEST(DataReader, StringLongerThanTheBytesLeftBeforeTheBoundIsOutOfStructBound) {
  const Bytes bytes = Bytes().int32(10).raw({'a', 'b', 'c'});
  tabfile::MemoryStream stream(bytes.data);
  // With no bound given the reader stops at the end of the data, so a length of 10 with 3 bytes
  // left fails the bound check and not the stream's.
  tabfile::DataReader reader(stream);
  EXPECT_THROW(reader.ReadString(), tabfile::OutOfStructBound);
}

TEST(DataReader, NegativeByteLengthIsAnInvalidArgument) {
  // The length must be refused for its sign. Compared only with the 4 bytes left, -1 would look
  // small enough.
  const Bytes bytes = Bytes().int32(-1).raw({'a', 'b', 'c', 'd'});
  for (const bool asString : {false, true}) {
    // A fresh stream for each round, since the read before it may have moved past the length.
    tabfile::MemoryStream stream(bytes.data);
    tabfile::DataReader reader(stream);
    if (asString) {
      EXPECT_THROW(reader.ReadString(), tabfile::InvalidArgument);
    } else {
      EXPECT_THROW(reader.ReadBytes(), tabfile::InvalidArgument);
    }
  }
}

// A bound beyond the data (here from a struct length that claims more bytes than there are)
// lets the bound check pass; the stream itself then refuses.
TEST(DataReader, ReadPastTheEndOfTheDataFailsWithEndOfData) {
  // The struct claims 100 bytes, so after the tag and the string length 92 seem to be left and a
  // string of 5 passes the bound. The stream has just 2 bytes to give.
  const Bytes bytes = Bytes().int32(100).int32(0x60000).raw({0x05, 0, 0, 0, 'a', 'b'});
  tabfile::MemoryStream stream(bytes.data);
  tabfile::DataReader reader(stream);
  const tabfile::DeserializeHandler<std::string> readField = [](std::string& text,
                                                                tabfile::DataReader& fields) {
    EXPECT_EQ(fields.ReadTag(), 0x60000);
    text = fields.ReadString();
  };
  EXPECT_THROW(reader.ReadStruct<std::string>(readField), tabfile::EndOfData);

  const Bytes cut = Bytes().raw({0x01, 0x00});
  tabfile::MemoryStream cutStream(cut.data);
  tabfile::DataReader beyond(cutStream, 100);
  EXPECT_THROW(beyond.ReadInt32(), tabfile::EndOfData);
}

TEST(DataReader, StructLengthIsReadFromTheDataNotAgainstTheBound) {
  const Bytes bytes = Bytes().int32(4).int32(42);
  tabfile::MemoryStream stream(bytes.data);
  // The outer bound ends before the struct's length; the struct is read all the same, with a
  // bound of its own.
  tabfile::DataReader reader(stream, 2);
  const tabfile::DeserializeHandler<std::int32_t> readValue = [](std::int32_t& value,
                                                                 tabfile::DataReader& fields) {
    value = fields.ReadInt32();
    // The struct's 4 bytes are used up by the value, so its reader reports the end of the fields.
    EXPECT_EQ(fields.ReadTag(), -1);
  };
  EXPECT_EQ(reader.ReadStruct<std::int32_t>(readValue), 42);
}

TEST(DataReader, ReadTagEndsWithFewerThanFourBytesOrAStoredMinusOne) {
  // Covers 0 to 3 leftover bytes, each count too short for a tag. The filler is not zero, so a
  // reader that used it would return something other than -1.
  for (std::size_t extra = 0; extra < 4; ++extra) {
    Bytes bytes = Bytes().int32(0x60001);
    bytes.data.resize(bytes.data.size() + extra, 0xAB);
    tabfile::MemoryStream stream(bytes.data);
    tabfile::DataReader reader(stream);
    EXPECT_EQ(reader.ReadTag(), 0x60001);
    EXPECT_EQ(reader.ReadTag(), -1) << extra << " bytes left";
    EXPECT_EQ(stream.Position(), 4) << "ReadTag must not consume the bytes it leaves";
  }
  // Here a whole tag follows the -1, so it is the stored value that ends the fields and not a lack
  // of bytes.
  const Bytes stored = Bytes().int32(-1).int32(0x60001);
  tabfile::MemoryStream stream(stored.data);
  tabfile::DataReader reader(stream);
  EXPECT_EQ(reader.ReadTag(), -1);
}

TEST(DataReader, CountStructFieldsWalksTheFieldsAheadWithoutMoving) {
  constexpr std::int32_t kList = 0xa0000;
  struct Case {
    std::string name;
    Bytes bytes;
    std::size_t count;
  };
  // The second case traces as follows: list tag, length 4, jump over the 4 bytes although they
  // look like a list tag, pass 0x60001, then list tag with length 0, giving 2. A struct counts
  // once its whole length field is there, even when its content is cut short, and the walk then
  // ends.
  const Case cases[] = {
      {"nothing", Bytes(), 0},
      {"two structs and stray tags",
       Bytes().int32(kList).structure(Bytes().int32(kList)).int32(0x60001).int32(kList).int32(0),
       2},
      {"stops at a stored -1", Bytes().int32(kList).int32(0).int32(-1).int32(kList).int32(0), 1},
      {"negative length counts as empty", Bytes().int32(kList).int32(-8).int32(kList).int32(0), 2},
      {"length cut off by the end of the data", Bytes().int32(kList).raw({0x01, 0x00}), 0},
      {"length beyond the data", Bytes().int32(kList).int32(1000).int32(kList).int32(0), 1},
      // Found by fuzzing the table body: 4 + this length overflowed a 32-bit sum.
      {"the largest length", Bytes().int32(kList).int32(0x7fffffff).int32(kList).int32(0), 1},
  };
  for (const Case& c : cases) {
    tabfile::MemoryStream stream(c.bytes.data);
    tabfile::DataReader reader(stream);
    EXPECT_EQ(reader.CountStructFields(kList), c.count) << c.name;
    // The count is a look ahead; the caller still has to read the same fields from the start.
    EXPECT_EQ(stream.Position(), 0) << c.name;
  }
  const Bytes bounded = Bytes().int32(kList).int32(0).int32(kList).int32(0);
  tabfile::MemoryStream stream(bounded.data);
  // The first tag and its length fill the 8 bytes exactly, so the second struct lies outside the
  // bound and is not counted.
  EXPECT_EQ(tabfile::DataReader(stream, 8).CountStructFields(kList), 1u);
}

TEST(DataReader, ConvertNewLineTurnsBackslashNIntoANewlineOnlyWhenSet) {
  struct Case {
    std::string_view stored;
    std::string_view converted;
  };
  // A backslash does not escape another one: in the third case the first backslash stays and the
  // second joins the n to make a newline. A backslash at the end, or before another letter, is
  // kept.
  const Case cases[] = {
      {R"(a\nb)", "a\nb"},    {R"(\n\n)", "\n\n"},    {R"(a\\nb)", "a\\\nb"},
      {R"(end\)", R"(end\)"}, {R"(a\tb)", R"(a\tb)"}, {"", ""},
  };
  for (const Case& c : cases) {
    const Bytes bytes = Bytes().string(c.stored);
    for (const bool convert : {false, true}) {
      tabfile::MemoryStream stream(bytes.data);
      tabfile::DataReader reader(stream);
      reader.SetConvertNewLine(convert);
      EXPECT_EQ(reader.ReadString(), convert ? c.converted : c.stored)
          << c.stored << (convert ? " converted" : " kept");
    }
  }
}

TEST(DataReader, SubReadersShareTheStreamAndInheritConvertNewLine) {
  const Bytes bytes = Bytes().structure(Bytes().string(R"(x\ny)")).int32(7);
  tabfile::MemoryStream stream(bytes.data);
  tabfile::DataReader reader(stream);
  reader.SetConvertNewLine(true);
  const tabfile::DeserializeHandler<std::string> readText = [](std::string& text,
                                                               tabfile::DataReader& fields) {
    EXPECT_TRUE(fields.ConvertNewLine());
    text = fields.ReadString();
  };
  EXPECT_EQ(reader.ReadStruct<std::string>(readText), "x\ny");
  // The struct was read through a reader of its own, yet the outer one goes on right behind it
  // because both move the same stream.
  EXPECT_EQ(reader.ReadInt32(), 7);

  tabfile::DataReader sub(reader, 2);
  EXPECT_TRUE(sub.ConvertNewLine());
  // The stream is already past position 2, so a reader bounded there has not even one byte left.
  EXPECT_FALSE(sub.IsDataEnough(1));
}

}  // namespace
