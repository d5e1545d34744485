#pragma once
// Save-file messages laid out by hand from the published MS-NRBF record layouts, one record
// (or one field group) per piece, so tests can damage a single piece. They never come from the
// game's own writer. All integers are little-endian.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace save_fixtures {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The text's bytes alone; every fixture writes the length prefix before it by hand.
inline Bytes Chars(std::string_view text) {
  return {text.begin(), text.end()};
}

constexpr std::string_view kDotNetLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
static_assert(kDotNetLibrary.size() == 0x46);
constexpr std::string_view kGameLibrary =
    "picpuzzle, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
static_assert(kGameLibrary.size() == 0x40);

// What the .NET runtime's binary formatter writes for a GameData of Assembly-CSharp holding
// isFirstGame true, isMusicOn false, level 42.
struct DotNetMessage {
  // SerializedStreamHeader: RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0.
  Bytes header = {0x00,                     // record type
                  0x01, 0x00, 0x00, 0x00,   // RootId
                  0xFF, 0xFF, 0xFF, 0xFF,   // HeaderId
                  0x01, 0x00, 0x00, 0x00,   // MajorVersion
                  0x00, 0x00, 0x00, 0x00};  // MinorVersion
  // BinaryLibrary: LibraryId 2, LibraryName.
  Bytes library = Bytes{0x0C,                    // record type
                        0x02, 0x00, 0x00, 0x00,  // LibraryId
                        0x46} +                  // name length 70
                  Chars(kDotNetLibrary);
  // ClassWithMembersAndTypes, ClassInfo: ObjectId 1, Name, MemberCount, MemberNames.
  Bytes classStart = {0x05,                     // record type
                      0x01, 0x00, 0x00, 0x00};  // ObjectId
  Bytes className = Bytes{0x08} + Chars("GameData");
  Bytes memberCount = {0x03, 0x00, 0x00, 0x00};
  Bytes memberNames = Bytes{0x0B} + Chars("isFirstGame") +  //
                      Bytes{0x09} + Chars("isMusicOn") +    //
                      Bytes{0x05} + Chars("level");
  // MemberTypeInfo: BinaryTypeEnums (Primitive x3), then AdditionalInfos (Boolean, Boolean, Int32).
  Bytes memberTypes = {0x00, 0x00, 0x00};
  Bytes primitiveTypes = {0x01, 0x01, 0x08};
  Bytes classLibraryId = {0x02, 0x00, 0x00, 0x00};
  // Member values: true, false, 42.
  Bytes values = {0x01, 0x00, 0x2A, 0x00, 0x00, 0x00};
  Bytes messageEnd = {0x0B};

  Bytes Join() const {
    return header + library + classStart + className + memberCount + memberNames + memberTypes +
           primitiveTypes + classLibraryId + values + messageEnd;
  }
};

// The .NET formatter's message with one piece replaced.
inline Bytes DotNetWith(Bytes DotNetMessage::*piece, Bytes replacement) {
  DotNetMessage message;
  message.*piece = std::move(replacement);
  return message.Join();
}

}  // namespace save_fixtures
