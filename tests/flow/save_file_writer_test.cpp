// The game's own save files: the exact bytes it writes, and reading them back.

#include <gtest/gtest.h>

#include <limits>

#include "game/flow/save_file_format.h"
#include "save_file_fixtures.h"

namespace {

using namespace save_fixtures;

TEST(SaveFileWriter, WritesTheMessageByteForByte) {
  GameData data;
  data.SetIsFirstGame(false);
  data.SetIsMusicOn(true);
  data.SetLevel(0x01020304);

  const Bytes expected =
      // SerializedStreamHeader: RootId 1, HeaderId -1, version 1.0.
      Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
            0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00} +
      // BinaryLibrary: LibraryId 2, name of 64 bytes.
      Bytes{0x0C, 0x02, 0x00, 0x00, 0x00, 0x40} + Chars(kGameLibrary) +
      // ClassWithMembersAndTypes: ObjectId 1, "GameData", 3 members.
      Bytes{0x05, 0x01, 0x00, 0x00, 0x00, 0x08} + Chars("GameData") +
      Bytes{0x03, 0x00, 0x00, 0x00} +              //
      Bytes{0x0B} + Chars("isFirstGame") +         //
      Bytes{0x09} + Chars("isMusicOn") +           //
      Bytes{0x05} + Chars("level") +               //
      Bytes{0x00, 0x00, 0x00, 0x01, 0x01, 0x08} +  // Primitive x3: Boolean, Boolean, Int32
      Bytes{0x02, 0x00, 0x00, 0x00} +              // LibraryId 2
      // Values: false, true, 0x01020304.
      Bytes{0x00, 0x01, 0x04, 0x03, 0x02, 0x01} +
      // MessageEnd.
      Bytes{0x0B};

  EXPECT_EQ(EncodeGameData(data), expected);
}

TEST(SaveFileWriter, WhatItWritesReadsBack) {
  for (std::int32_t level : {0, 1, 255, 256, -1, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()}) {
    for (int flags = 0; flags < 4; ++flags) {
      GameData data;
      data.SetIsFirstGame((flags & 1) != 0);
      data.SetIsMusicOn((flags & 2) != 0);
      data.SetLevel(level);
      const GameDataDecodeResult result = DecodeGameData(EncodeGameData(data));
      ASSERT_TRUE(result.data) << result.error;
      EXPECT_EQ(*result.data, data) << "level " << level << ", flags " << flags;
    }
  }
}

}  // namespace
