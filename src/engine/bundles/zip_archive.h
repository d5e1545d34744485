#pragma once
// Read-only zip archives (libzip), from bytes in memory or from a file. Opening reads the
// central directory only (a local header is checked when its entry is read); an entry's data is
// read when asked for, and never more than the archive's declared sizes allow, so a damaged or
// hostile archive cannot make it allocate beyond them.

#include "engine/bundles/zip_in_memory.h"
#include "engine/byte_source.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct zip zip_t;

namespace engine {

class ZipArchive {
 public:
  struct Entry {
    std::string name;
    std::uint64_t index = 0;
    std::uint64_t size = 0;            // declared uncompressed size
    std::uint64_t compressedSize = 0;  // declared size inside the archive
    bool stored = false;               // kept as it is (not compressed)
    bool deflated = false;
    bool directory() const { return !name.empty() && name.back() == '/'; }
  };

  // Limits checked before anything is allocated for an entry.
  static constexpr std::uint64_t kMaxEntrySize = 256ull << 20;
  static constexpr std::uint64_t kMaxEntries = 1u << 16;

  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // nullptr with `error` filled when the bytes are not a readable zip archive, or one holding
  // two entries of one name (which of them a reader takes differs from tool to tool). The archive
  // keeps the bytes alive and reads nothing outside them.
  static std::unique_ptr<ZipArchive> openBytes(
      std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string& error);
  static std::unique_ptr<ZipArchive> openFile(const std::filesystem::path& file,
                                              std::string& error);

  // In the archive's order.
  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* find(std::string_view name) const;

  // Whether the entry's declared sizes are within the limits and could be true for the
  // archive; `error` names the problem when not.
  bool plausible(const Entry& entry, std::string& error) const;

  // The entry's bytes; nothing with `error` filled when its data is damaged (a wrong checksum,
  // fewer or more bytes than declared) or its declared size breaks the limits.
  std::optional<std::vector<std::uint8_t>> read(const Entry& entry, std::string& error) const;

  // The entry's bytes as they are read, holding none of them but a small buffer: an entry
  // kept as it is seeks, a compressed one inflates on (and starts again for an offset behind
  // the last read). It opens the archive again, so it can be read on another thread than the
  // archive's. Nothing with `error` filled when the entry breaks the limits or cannot be opened.
  std::unique_ptr<ByteSource> openEntry(const Entry& entry, std::string& error) const;

 private:
  ZipArchive(zip_t* zip, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
             std::uint64_t archiveSize);
  static std::unique_ptr<ZipArchive> adopt(zip_t* zip,
                                           std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                           std::uint64_t archiveSize, std::string& error);
  // Fills entries_ from records_ or from zip_; false with `error` filled when two share a name
  // or an entry lacks its name or sizes.
  bool listEntries(std::string& error);
  bool add(Entry entry, std::string& error);
  // A zip_t of its own on the same bytes or file, for a reader of one entry.
  zip_t* reopen(std::string& error) const;

  // Closed when the archive's bytes were read as they are in memory.
  zip_t* zip_;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  // The directory as read from the bytes in memory, beside entries_ (empty otherwise).
  std::vector<zip_in_memory::Record> records_;
  std::filesystem::path file_;  // when it was opened from a file
  std::uint64_t archiveSize_;
  std::vector<Entry> entries_;
  // Views of the entries' names (entries_ never grows once read).
  std::unordered_map<std::string_view, std::size_t> byName_;
};

}  // namespace engine
