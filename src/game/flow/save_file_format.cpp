/*
 * Converts a GameData record to and from the bytes of one MS-NRBF message. Encoding writes the
 * header, a library record, the class record with member names, types and values, and the end
 * marker. Decoding walks the same sequence and throws FormatError at the first thing out of place,
 * which DecodeGameData turns into an error text for its caller. The kMembers table drives both
 * directions, so an entry there is written, required and read alike. Decoding accepts more than
 * encoding produces: members in another order, other ids, and several libraries before the class.
 */
#include "game/flow/save_file_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

#include "game/flow/nrbf.h"

namespace {

using nrbf::BinaryType;
using nrbf::Code;
using nrbf::FormatError;
using nrbf::PrimitiveType;
using nrbf::RecordType;

// Written twice, as the root id in the header and as the object id of the class record. A file may
// use another positive id, provided the two agree.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kNoHeaderArray = -1;
// Links the class record to the library record when writing; both places must carry the same id or
// the decoder refuses the file.
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::string_view kLibraryName =
    "picpuzzle, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kClassName = "GameData";

// The members of GameData as the file names and types them, in the order the game writes
// them. Values travel through an int32 so one table serves the booleans and the level.
struct Member {
  std::string_view name;
  PrimitiveType type;
  std::int32_t (*get)(const GameData&);
  void (*set)(GameData&, std::int32_t);
};

// Reordering entries changes only the order written, since files are matched by name. Adding,
// renaming or removing one makes files with the former set of names unreadable, because decoding
// demands exactly these members. A type other than Boolean or Int32 would also need its own branch
// in ReadValue and EncodeGameData.
constexpr std::array<Member, 3> kMembers = {{
    {"isFirstGame", PrimitiveType::Boolean,
     [](const GameData& d) -> std::int32_t { return d.GetIsFirstGame() ? 1 : 0; },
     [](GameData& d, std::int32_t v) { d.SetIsFirstGame(v != 0); }},
    {"isMusicOn", PrimitiveType::Boolean,
     [](const GameData& d) -> std::int32_t { return d.GetIsMusicOn() ? 1 : 0; },
     [](GameData& d, std::int32_t v) { d.SetIsMusicOn(v != 0); }},
    {"level", PrimitiveType::Int32, [](const GameData& d) { return d.GetLevel(); },
     [](GameData& d, std::int32_t v) { d.SetLevel(v); }},
}};

// The members in the order one file lists them.
using MemberOrder = std::array<const Member*, kMembers.size()>;

// Names taken from a file, made safe and short enough for a log line.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  for (char c : text.substr(0, kShown)) {
    // Through unsigned char, bytes from 0x80 up compare as large values instead of negative ones
    // and print as two hex digits. A line feed becomes \x0A, so a name cannot break the log line.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      out += fmt::format("\\x{:02X}", byte);
    } else {
      out += c;
    }
  }
  out += '"';
  if (text.size() > kShown) {
    out += fmt::format(" (first {} of {} bytes)", kShown, text.size());
  }
  return out;
}

// Reads the serialization header; returns the root id it names.
std::int32_t ReadHeader(nrbf::Reader& in) {
  const std::uint8_t record = in.ReadByte("the serialization header");
  if (record != Code(RecordType::SerializedStreamHeader)) {
    throw FormatError(0, fmt::format("not an MS-NRBF message: it starts with {}, not the "
                                     "serialization header",
                                     nrbf::DescribeRecordType(record)));
  }
  // The offset is noted before each read, so an error points at the first byte of the refused
  // value and not at the byte after it.
  std::size_t at = in.Offset();
  const std::int32_t rootId = in.ReadInt32("the root id");
  if (rootId <= 0) {
    throw FormatError(at, fmt::format("the root id {} is not positive", rootId));
  }
  at = in.Offset();
  // Writers put -1 or 0 here when the message carries no header array, as a save file never does.
  const std::int32_t headerId = in.ReadInt32("the header id");
  if (headerId != -1 && headerId != 0) {
    throw FormatError(at, fmt::format("the header id {} names a header array, which a save "
                                      "file does not hold",
                                      headerId));
  }
  // One offset serves both version numbers, as they are judged together; it points at the major
  // version.
  at = in.Offset();
  const std::int32_t major = in.ReadInt32("the major version");
  const std::int32_t minor = in.ReadInt32("the minor version");
  if (major != kMajorVersion || minor != kMinorVersion) {
    throw FormatError(at, fmt::format("unsupported format version {}.{} (expected {}.{})", major,
                                      minor, kMajorVersion, kMinorVersion));
  }
  return rootId;
}

// Reads a BinaryLibrary record after its type byte; returns its id.
std::int32_t ReadLibrary(nrbf::Reader& in, const std::unordered_set<std::int32_t>& defined) {
  const std::size_t at = in.Offset();
  const std::int32_t id = in.ReadInt32("the library id");
  if (id <= 0) {
    throw FormatError(at, fmt::format("the library id {} is not positive", id));
  }
  // The set holds the ids of the libraries read so far; the class record later looks its own
  // library up in it.
  if (defined.contains(id)) {
    throw FormatError(at, fmt::format("library id {} is defined twice", id));
  }
  in.ReadString("the library name");  // Any module may hold the class.
  return id;
}

// Reads the member count and names, and returns table entries in the file's order. Names may come
// in any order, but each must appear exactly once, so on return every slot of the result is filled
// and later steps can follow its pointers without a null check.
MemberOrder ReadMemberNames(nrbf::Reader& in) {
  std::size_t at = in.Offset();
  const std::int32_t count = in.ReadInt32("the member count");
  if (count < 0) {
    throw FormatError(at, fmt::format("the member count {} is negative", count));
  }
  // Each name is judged as soon as it is read, so a huge count fails at its first surplus
  // name rather than making the reader hold or allocate for it.
  MemberOrder order{};
  // Indexed by position in kMembers, whereas `order` is indexed by position in the file.
  std::array<bool, kMembers.size()> seen{};
  std::size_t listed = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    at = in.Offset();
    const std::string name = in.ReadString(fmt::format("the name of member {}", i + 1));
    const auto known = std::find_if(kMembers.begin(), kMembers.end(),
                                    [&](const Member& m) { return m.name == name; });
    if (known == kMembers.end()) {
      throw FormatError(at, fmt::format("unexpected member {} in GameData", Quoted(name)));
    }
    const auto index = static_cast<std::size_t>(known - kMembers.begin());
    // This also keeps `listed` within the array: once all three members are seen, a fourth name is
    // either unknown or a repeat, and both throw before the store below.
    if (seen[index]) {
      throw FormatError(at, fmt::format("member {} appears twice in GameData", Quoted(name)));
    }
    seen[index] = true;
    order[listed++] = &*known;
  }
  // Catches a count that is too small; a count of 0 skips the loop above and fails here on
  // isFirstGame.
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    if (!seen[i]) {
      throw FormatError(in.Offset(),
                        fmt::format("missing member {} in GameData", Quoted(kMembers[i].name)));
    }
  }
  return order;
}

// Takes two passes because the format lists the general type of every member first and the
// primitive types after them: in the order the game writes, 0 0 0 and then 1 1 8.
void ReadMemberTypes(nrbf::Reader& in, const MemberOrder& order) {
  for (const Member* member : order) {
    const std::size_t at = in.Offset();
    const std::uint8_t type = in.ReadByte(fmt::format("the type of {}", member->name));
    if (type != Code(BinaryType::Primitive)) {
      throw FormatError(at, fmt::format("wrong member type: {} is {}, expected primitive {}",
                                        member->name, nrbf::DescribeBinaryType(type),
                                        nrbf::DescribePrimitiveType(Code(member->type))));
    }
  }
  for (const Member* member : order) {
    const std::size_t at = in.Offset();
    const std::uint8_t type = in.ReadByte(fmt::format("the primitive type of {}", member->name));
    if (type != Code(member->type)) {
      throw FormatError(at, fmt::format("wrong member type: {} is {}, expected {}", member->name,
                                        nrbf::DescribePrimitiveType(type),
                                        nrbf::DescribePrimitiveType(Code(member->type))));
    }
  }
}

// An Int32 takes four bytes and may hold any value; the other type in the table, Boolean, takes
// one byte, which must be 0 or 1.
std::int32_t ReadValue(nrbf::Reader& in, const Member& member) {
  const std::string what = fmt::format("the value of {}", member.name);
  if (member.type == PrimitiveType::Int32) {
    return in.ReadInt32(what);
  }
  const std::size_t at = in.Offset();
  const std::uint8_t value = in.ReadByte(what);
  if (value > 1) {
    throw FormatError(
        at, fmt::format("{} holds {}, which is not a Boolean (0 or 1)", member.name, value));
  }
  return value;
}

// Reads a ClassWithMembersAndTypes record after its type byte, then the member values.
GameData ReadGameDataRecord(nrbf::Reader& in, std::int32_t rootId,
                            const std::unordered_set<std::int32_t>& libraries) {
  std::size_t at = in.Offset();
  const std::int32_t objectId = in.ReadInt32("the object id");
  if (objectId != rootId) {
    throw FormatError(at, fmt::format("the object id {} is not the root id {} the header names",
                                      objectId, rootId));
  }
  at = in.Offset();
  const std::string className = in.ReadString("the class name");
  if (className != kClassName) {
    throw FormatError(at, fmt::format("the root object is of class {}, not {}", Quoted(className),
                                      Quoted(kClassName)));
  }
  const MemberOrder order = ReadMemberNames(in);
  ReadMemberTypes(in, order);
  at = in.Offset();
  const std::int32_t libraryId = in.ReadInt32("the library id of GameData");
  // Only libraries defined before the class record count, as the set is complete by the time this
  // runs.
  if (!libraries.contains(libraryId)) {
    throw FormatError(at, fmt::format("GameData names library {}, which no library record "
                                      "before it defines",
                                      libraryId));
  }
  GameData data;
  // Values follow the order of the file's own name list, not that of kMembers. If a file lists
  // level first, its four bytes come first too, and reading in table order would take the first of
  // them for a Boolean.
  for (const Member* member : order) {
    member->set(data, ReadValue(in, *member));
  }
  return data;
}

// `trailing` is the number of bytes after the message end, which the reader leaves alone: a
// reader of the format reads one message.
GameData ReadMessage(std::span<const std::uint8_t> bytes, std::size_t& trailing) {
  nrbf::Reader in(bytes);
  const std::int32_t rootId = ReadHeader(in);

  std::unordered_set<std::int32_t> libraries;
  std::size_t at = in.Offset();
  std::uint8_t record = in.ReadByte("the next record");
  // The type byte is consumed here, so ReadLibrary starts at the id. Both `at` and `record` are
  // renewed on each turn, leaving them on the first record that is not a library for the checks
  // below.
  while (record == Code(RecordType::BinaryLibrary)) {
    libraries.insert(ReadLibrary(in, libraries));
    at = in.Offset();
    record = in.ReadByte("the next record");
  }
  // Tested apart from other unexpected records to give a message that ends too early a clearer
  // error.
  if (record == Code(RecordType::MessageEnd)) {
    throw FormatError(at, "the message holds no object");
  }
  if (record != Code(RecordType::ClassWithMembersAndTypes)) {
    throw FormatError(at, fmt::format("expected the GameData record (ClassWithMembersAndTypes), "
                                      "found {}",
                                      nrbf::DescribeRecordType(record)));
  }
  GameData data = ReadGameDataRecord(in, rootId, libraries);

  at = in.Offset();
  record = in.ReadByte("the MessageEnd record");
  if (record != Code(RecordType::MessageEnd)) {
    throw FormatError(at, fmt::format("expected MessageEnd after the GameData values, found {}",
                                      nrbf::DescribeRecordType(record)));
  }
  // Set only once the whole message has been accepted; when an error is thrown, the caller's value
  // stays as it was.
  trailing = in.Remaining();
  return data;
}

}  // namespace

// Writes the fields in the exact sequence ReadMessage consumes them. Nothing in the class record
// marks where a field starts, so a step moved or dropped here shifts everything after it.
std::vector<std::uint8_t> EncodeGameData(const GameData& data) {
  std::vector<std::uint8_t> out;
  nrbf::AppendByte(out, Code(RecordType::SerializedStreamHeader));
  nrbf::AppendInt32(out, kRootId);
  nrbf::AppendInt32(out, kNoHeaderArray);
  nrbf::AppendInt32(out, kMajorVersion);
  nrbf::AppendInt32(out, kMinorVersion);

  nrbf::AppendByte(out, Code(RecordType::BinaryLibrary));
  nrbf::AppendInt32(out, kLibraryId);
  nrbf::AppendString(out, kLibraryName);

  nrbf::AppendByte(out, Code(RecordType::ClassWithMembersAndTypes));
  nrbf::AppendInt32(out, kRootId);
  nrbf::AppendString(out, kClassName);
  nrbf::AppendInt32(out, static_cast<std::int32_t>(kMembers.size()));
  for (const Member& member : kMembers) {
    nrbf::AppendString(out, member.name);
  }
  // All the general types go out before the first primitive type, matching the two passes of
  // ReadMemberTypes.
  for (std::size_t i = 0; i < kMembers.size(); ++i) {
    nrbf::AppendByte(out, Code(BinaryType::Primitive));
  }
  for (const Member& member : kMembers) {
    nrbf::AppendByte(out, Code(member.type));
  }
  nrbf::AppendInt32(out, kLibraryId);

  for (const Member& member : kMembers) {
    // The Boolean getters give just 0 or 1, so narrowing to a byte loses nothing and the result
    // passes the range check in ReadValue.
    const std::int32_t value = member.get(data);
    if (member.type == PrimitiveType::Boolean) {
      nrbf::AppendByte(out, static_cast<std::uint8_t>(value));
    } else {
      nrbf::AppendInt32(out, value);
    }
  }
  nrbf::AppendByte(out, Code(RecordType::MessageEnd));
  return out;
}

GameDataDecodeResult DecodeGameData(std::span<const std::uint8_t> bytes) {
  // Answered here so the log says the file is empty, rather than that the serialization header is
  // truncated.
  if (bytes.empty()) {
    return {std::nullopt, "empty: no bytes to read", {}};
  }
  try {
    std::size_t trailing = 0;
    // Braced initializers run in order, and ReadMessage fills `trailing` before the test below
    // looks at it.
    GameDataDecodeResult result{ReadMessage(bytes, trailing), {}, {}};
    if (trailing != 0) {
      // Bytes after the message do not make the decode fail; they are only noted. With 200 bytes
      // of which 3 trail, the offset given is 197.
      result.note = fmt::format("{} byte{} after MessageEnd (at offset {}) left unread", trailing,
                                trailing == 1 ? "" : "s", bytes.size() - trailing);
    }
    return result;
  } catch (const FormatError& error) {
    // Only format errors become a result without data; other exceptions, such as a failed
    // allocation, pass on to the caller.
    return {std::nullopt, error.what(), {}};
  }
}
