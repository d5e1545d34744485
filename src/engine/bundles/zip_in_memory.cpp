/*
 * Reads a plain zip archive straight from memory, using zlib only to inflate and to compute
 * checksums. readDirectory finds the end record, then walks the central directory up to it, and
 * returns nothing for any form it does not take, so that the caller can turn to another reader.
 * readEntry decodes one of those records from the same bytes. It allocates the declared size
 * unasked, so the caller must have limited that size beforehand.
 */
#include "engine/bundles/zip_in_memory.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace engine::zip_in_memory {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kRecordSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22, kRecordSize = 46, kLocalSize = 30;
constexpr std::size_t kMaxComment = 0xFFFF;
// General-purpose flags: encrypted (bit 0) and strongly encrypted (bit 6).
constexpr std::uint16_t kEncrypted = 0x41;

// Zip numbers are little-endian and may lie at odd addresses, hence the assembly byte by byte. The
// caller makes sure the bytes exist.
std::uint16_t u16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}
// Each byte is widened first: a top byte of 0x80 or more shifted by 24 would not fit in an int.
std::uint32_t u32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

}  // namespace

std::optional<std::vector<Record>> readDirectory(std::span<const std::uint8_t> archive,
                                                 std::uint64_t maxRecords) {
  if (archive.size() < kEndSize) return std::nullopt;
  // The end record sits last, after a comment of at most 64 KB.
  const std::size_t lowest =
      archive.size() > kEndSize + kMaxComment ? archive.size() - kEndSize - kMaxComment : 0;
  std::size_t end = archive.size() - kEndSize;
  // Searches backwards for a signature whose comment ends exactly at the archive's end, so that
  // stray signature bytes inside a comment are passed over. With 1000 bytes and a 10-byte comment
  // it starts at 978 and stops at 968, as 968 + 22 + 10 = 1000.
  while (u32(archive.data() + end) != kEndSignature ||
         end + kEndSize + u16(archive.data() + end + 20) != archive.size()) {
    if (end == lowest) return std::nullopt;
    --end;
  }
  const std::uint8_t* e = archive.data() + end;
  const std::uint16_t disk = u16(e + 4), directoryDisk = u16(e + 6);
  const std::uint16_t onDisk = u16(e + 8), count = u16(e + 10);
  // The directory must end exactly where the end record begins, which also refuses archives with
  // data put in front without adjusted offsets. The sum is made in 64 bits because two 32-bit
  // values could wrap.
  const std::uint32_t directorySize = u32(e + 12), directoryStart = u32(e + 16);
  // A ZIP64 archive marks these fields as too small; a split one names other disks.
  if (disk != 0 || directoryDisk != 0 || onDisk != count || count == 0xFFFF ||
      directoryStart == 0xFFFFFFFF || directorySize == 0xFFFFFFFF || count > maxRecords ||
      std::uint64_t(directoryStart) + directorySize != end) {
    return std::nullopt;
  }
  std::vector<Record> records;
  records.reserve(count);
  std::size_t at = directoryStart;
  for (std::uint16_t i = 0; i < count; ++i) {
    // at never passes end, so subtracting cannot wrap, and the fixed part is known to be there
    // before its fields are read.
    if (end - at < kRecordSize) return std::nullopt;
    const std::uint8_t* r = archive.data() + at;
    if (u32(r) != kRecordSignature || (u16(r + 8) & kEncrypted) != 0) return std::nullopt;
    const std::size_t nameLength = u16(r + 28);
    // A name of 8 bytes, an extra field of 4 and no comment make 46 + 8 + 4 = 58 bytes.
    const std::size_t recordSize = kRecordSize + nameLength + u16(r + 30) + u16(r + 32);
    if (end - at < recordSize || nameLength == 0 || u16(r + 34) != 0) return std::nullopt;
    Record rec;
    rec.method = u16(r + 10);
    rec.crc = u32(r + 16);
    rec.compressedSize = u32(r + 20);
    rec.size = u32(r + 24);
    // The local header has to lie before the directory; a field of all ones says that the real
    // value is in a ZIP64 extra field.
    rec.localHeader = u32(r + 42);
    if (rec.compressedSize == 0xFFFFFFFF || rec.size == 0xFFFFFFFF ||
        rec.localHeader == 0xFFFFFFFF || rec.localHeader >= directoryStart) {
      return std::nullopt;
    }
    rec.name.assign(reinterpret_cast<const char*>(r + kRecordSize), nameLength);
    // libzip reads a name that is not marked UTF-8 as it guesses; only plain ASCII ones are
    // taken here as they stand.
    if (std::any_of(rec.name.begin(), rec.name.end(), [](char c) { return c & 0x80; })) {
      return std::nullopt;
    }
    records.push_back(std::move(rec));
    at += recordSize;
  }
  // Bytes left over mean that the count and the directory's size disagree.
  if (at != end) return std::nullopt;
  return records;
}

std::optional<std::vector<std::uint8_t>> readEntry(std::span<const std::uint8_t> archive,
                                                   const Record& record, std::string& error) {
  const auto damaged = [&](const char* why) {
    error = "\"" + record.name + "\" is damaged (" + why + ")";
    return std::nullopt;
  };
  // The size is compared first so that the subtraction cannot wrap; afterwards all 30 header bytes
  // are known to be inside.
  if (archive.size() < kLocalSize || archive.size() - kLocalSize < record.localHeader) {
    return damaged("its header lies outside the archive");
  }
  const std::uint8_t* local = archive.data() + record.localHeader;
  if (u32(local) != kLocalSignature) return damaged("no header where the directory points");
  // The lengths come from the local header, whose extra field may differ from the directory's. A
  // header at 100 with an 8-byte name and 20 extra bytes puts the data at 158.
  const std::uint64_t dataStart =
      record.localHeader + kLocalSize + u16(local + 26) + std::uint64_t(u16(local + 28));
  if (dataStart > archive.size() || archive.size() - dataStart < record.compressedSize) {
    return damaged("its data runs past the archive");
  }
  const std::uint8_t* data = archive.data() + dataStart;
  std::vector<std::uint8_t> out(record.size);
  // Anything not stored is inflated, so callers pass only stored and deflated records.
  if (record.method == kStored) {
    if (record.compressedSize != record.size) {
      error = "\"" + record.name + "\" holds another size than it declares";
      return std::nullopt;
    }
    std::copy(data, data + record.size, out.begin());
  } else {
    z_stream z{};
    // Negative window bits select raw deflate data, since zip entries carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return damaged("no memory to inflate it");
    // Every size fits in 32 bits here: larger ones make an archive this reader does not take.
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(record.compressedSize);
    std::uint8_t extra = 0;
    // zlib refuses a null output pointer, which an empty vector may give. The spare byte stands
    // in, and an entry that fills it fails the size checks below.
    z.next_out = out.empty() ? &extra : out.data();
    z.avail_out = out.empty() ? 1 : uInt(out.size());
    // All input and output room is given at once, so one call must reach the end of the stream.
    // Data longer than declared runs out of room and does not.
    const int status = inflate(&z, Z_FINISH);
    const std::uint64_t produced = z.total_out;
    inflateEnd(&z);
    if (status != Z_STREAM_END) {
      if (status == Z_DATA_ERROR || status == Z_NEED_DICT) return damaged("bad deflated data");
      error = "\"" + record.name + "\" holds another size than it declares";
      return std::nullopt;
    }
    // A stream that ends early still reports Z_STREAM_END, so a shortfall shows only here.
    if (produced != record.size) {
      error = "\"" + record.name + "\" holds another size than it declares";
      return std::nullopt;
    }
  }
  // Computed over the uncompressed bytes on both routes, so stored data is verified as well.
  const std::uint32_t crc = std::uint32_t(crc32_z(crc32(0, nullptr, 0), out.data(), out.size()));
  if (crc != record.crc) return damaged("wrong checksum");
  return out;
}

}  // namespace engine::zip_in_memory
