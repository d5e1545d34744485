/*
 * Lists and reads the entries of a zip archive by one of two routes. Bytes whose directory
 * zip_in_memory::readDirectory accepts are kept without a libzip handle: zip_ stays null and
 * records_ holds the directory. Other bytes, and archives opened from a file, go through libzip.
 * Both routes fill entries_ and byName_ in listEntries, and both have an entry's declared sizes
 * checked by plausible before its data is touched. openEntry hands out a stream with a zip_t of
 * its own, independent of the archive it came from.
 */
#include "engine/bundles/zip_archive.h"

#include <zip.h>

#include <algorithm>

namespace engine {

namespace {

std::string libzipError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  // Copied into a string first, since zip_error_fini releases the text.
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

// Deflate cannot expand data by more than about 1032:1; a declared size beyond that is a lie
// that would otherwise be allocated.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

}  // namespace

ZipArchive::ZipArchive(zip_t* zip, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                       std::uint64_t archiveSize)
    : zip_(zip), bytes_(std::move(bytes)), archiveSize_(archiveSize) {}

ZipArchive::~ZipArchive() {
  // zip_discard closes the handle without writing anything back.
  if (zip_) zip_discard(zip_);
}

std::unique_ptr<ZipArchive> ZipArchive::openBytes(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string& error) {
  // No result here is not an error: it means the archive has a form the in-memory reader does not
  // take, such as ZIP64, and libzip tries it next.
  if (auto records = zip_in_memory::readDirectory(*bytes, kMaxEntries)) {
    // Taken before the call below, where bytes is moved from in the same argument list.
    const std::uint64_t size = bytes->size();
    std::unique_ptr<ZipArchive> archive(new ZipArchive(nullptr, std::move(bytes), size));
    archive->records_ = std::move(*records);
    if (!archive->listEntries(error)) return nullptr;
    return archive;
  }
  zip_error_t ze;
  zip_error_init(&ze);
  // The 0 tells libzip not to free the buffer. It stays owned by the shared pointer, which the
  // archive must keep as long as the zip_t lives.
  zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &ze);
  if (!source) {
    error = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return nullptr;
  }
  zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &ze);
  if (!zip) {
    error = std::string("not a readable zip archive (") + zip_error_strerror(&ze) + ")";
    zip_error_fini(&ze);
    // libzip takes over the source only when opening succeeds, so after a failure it is freed
    // here.
    zip_source_free(source);
    return nullptr;
  }
  zip_error_fini(&ze);
  std::uint64_t size = bytes->size();
  return adopt(zip, std::move(bytes), size, error);
}

std::unique_ptr<ZipArchive> ZipArchive::openFile(const std::filesystem::path& file,
                                                 std::string& error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    return nullptr;
  }
  int code = 0;
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!zip) {
    error = file.string() + " is not a readable zip archive (" + libzipError(code) + ")";
    return nullptr;
  }
  auto archive = adopt(zip, nullptr, size, error);
  // reopen needs the path, so openEntry works only while the file can still be opened there.
  if (archive) archive->file_ = file;
  return archive;
}

zip_t* ZipArchive::reopen(std::string& error) const {
  // Null bytes_ means the archive came from a file.
  if (!bytes_) {
    int code = 0;
    zip_t* zip = zip_open(file_.c_str(), ZIP_RDONLY, &code);
    if (!zip) error = file_.string() + " cannot be opened again (" + libzipError(code) + ")";
    return zip;
  }
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* source = zip_source_buffer_create(bytes_->data(), bytes_->size(), 0, &ze);
  // When the source could not be made, ze already holds the reason, so both failures share one
  // message below.
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &ze) : nullptr;
  if (!zip) {
    error = std::string("the archive cannot be opened again (") + zip_error_strerror(&ze) + ")";
    if (source) zip_source_free(source);
  }
  zip_error_fini(&ze);
  return zip;
}

namespace {

// Streams one entry. file_ is the open entry and position_ the offset its next zip_fread delivers;
// file_ is null before the first read and after a failure, and moveTo then opens it again. It owns
// zip_.
class EntrySource : public ByteSource {
 public:
  EntrySource(zip_t* zip, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
              const ZipArchive::Entry& entry)
      : zip_(zip), bytes_(std::move(bytes)), entry_(entry) {}
  ~EntrySource() override {
    // The entry is closed before the zip_t it belongs to; bytes_ is released only after this body,
    // so libzip never outlives its buffer.
    if (file_) zip_fclose(file_);
    zip_discard(zip_);
  }
  EntrySource(const EntrySource&) = delete;
  EntrySource& operator=(const EntrySource&) = delete;

  std::uint64_t size() const override { return entry_.size; }
  // About what libzip keeps to inflate: its window and buffers.
  std::size_t heldBytes() const override { return std::size_t{64} << 10; }

  // Returns the number of bytes read, 0 at or past the end and -1 on failure. With a size of 100,
  // an offset of 90 and room for 64 bytes, it asks for 10.
  std::int64_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) override {
    if (offset >= entry_.size || out.empty()) return 0;
    if (!moveTo(offset)) return -1;
    const std::size_t wanted = std::min<std::uint64_t>(out.size(), entry_.size - offset);
    const zip_int64_t got = zip_fread(file_, out.data(), wanted);
    if (got < 0) return fail();
    position_ += std::uint64_t(got);
    return got;
  }

 private:
  static constexpr std::size_t kSkipBuffer = 16 << 10;

  // Dropping file_ makes the next readAt start afresh instead of going on from a broken stream.
  std::int64_t fail() {
    zip_fclose(file_);
    file_ = nullptr;
    return -1;
  }
  // Brings the stream to offset. From position 5000, a compressed entry reaches 20000 by
  // discarding 15000 bytes, but reaches 1000 by opening again and discarding 1000. Reading
  // backwards in small steps is therefore costly.
  bool moveTo(std::uint64_t offset) {
    if (file_ && offset == position_) return true;
    if (file_ && entry_.stored && zip_fseek(file_, zip_int64_t(offset), SEEK_SET) == 0) {
      position_ = offset;
      return true;
    }
    // Inflated data is only read forward: from the start again for an offset behind.
    if (!file_ || offset < position_) {
      if (file_) zip_fclose(file_);
      file_ = zip_fopen_index(zip_, entry_.index, 0);
      position_ = 0;
      if (!file_) return false;
    }
    std::uint8_t skipped[kSkipBuffer];
    while (position_ < offset) {
      const zip_int64_t got =
          zip_fread(file_, skipped, std::min<std::uint64_t>(sizeof skipped, offset - position_));
      // Zero bytes before the offset means that the data ends earlier than declared, which counts
      // as a failure; going on would loop forever.
      if (got <= 0) {
        fail();
        return false;
      }
      position_ += std::uint64_t(got);
    }
    return true;
  }

  zip_t* zip_;
  // The archive's bytes, which the zip_t reads (nothing for a file).
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  ZipArchive::Entry entry_;
  zip_file_t* file_ = nullptr;
  std::uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> ZipArchive::openEntry(const Entry& entry, std::string& error) const {
  if (!plausible(entry, error)) return nullptr;
  zip_t* zip = reopen(error);
  if (!zip) return nullptr;
  // The source takes over zip, shares the bytes and copies the entry, so it may outlive this
  // archive.
  return std::make_unique<EntrySource>(zip, bytes_, entry);
}

std::unique_ptr<ZipArchive> ZipArchive::adopt(
    zip_t* zip, std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::uint64_t archiveSize,
    std::string& error) {
  // The archive owns zip from here on, so a failure in listEntries closes it too.
  std::unique_ptr<ZipArchive> archive(new ZipArchive(zip, std::move(bytes), archiveSize));
  if (!archive->listEntries(error)) return nullptr;
  return archive;
}

bool ZipArchive::listEntries(std::string& error) {
  const zip_int64_t count = zip_ ? zip_get_num_entries(zip_, 0) : zip_int64_t(records_.size());
  if (count < 0 || std::uint64_t(count) > kMaxEntries) {
    error = "it declares " + std::to_string(count) + " entries (at most " +
            std::to_string(kMaxEntries) + " are read)";
    return false;
  }
  // Reserved once: byName_ keeps views of the names where they lie.
  entries_.reserve(std::size_t(count));
  byName_.reserve(std::size_t(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    Entry e;
    // The position in the directory serves both routes: it indexes records_ and is also the index
    // given to libzip.
    e.index = std::uint64_t(i);
    if (!zip_) {
      const zip_in_memory::Record& r = records_[std::size_t(i)];
      e.name = r.name;
      e.size = r.size;
      e.compressedSize = r.compressedSize;
      e.stored = r.method == zip_in_memory::kStored;
      e.deflated = r.method == zip_in_memory::kDeflated;
      if (!add(std::move(e), error)) return false;
      continue;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, std::uint64_t(i), 0, &st) != 0) {
      error = "entry " + std::to_string(i) + " cannot be read (" + zip_strerror(zip_) + ")";
      return false;
    }
    constexpr auto kNeeded =
        ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    // A field of st means something only when its flag is set in valid.
    if ((st.valid & kNeeded) != kNeeded) {
      error = "entry " + std::to_string(i) + " lacks its name or sizes";
      return false;
    }
    e.name = st.name;
    e.size = st.size;
    e.compressedSize = st.comp_size;
    e.stored = st.comp_method == ZIP_CM_STORE;
    e.deflated = st.comp_method == ZIP_CM_DEFLATE;
    if (!add(std::move(e), error)) return false;
  }
  return true;
}

bool ZipArchive::add(Entry entry, std::string& error) {
  // Moved into place before it is indexed, because byName_ must view the stored name and not the
  // parameter's. A short name can lie inside the string object itself, so moving an entry later
  // would leave its view dangling.
  const Entry& added = entries_.emplace_back(std::move(entry));
  if (!byName_.emplace(added.name, entries_.size() - 1).second) {
    error = "it holds two entries named \"" + added.name + "\"";
    return false;
  }
  return true;
}

// The name must match exactly. The pointer stays good as long as the archive lives.
const ZipArchive::Entry* ZipArchive::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &entries_[it->second];
}

bool ZipArchive::plausible(const Entry& entry, std::string& error) const {
  // Checked first; it also keeps the multiplication below from overflowing for any realistic
  // archive size.
  if (entry.compressedSize > archiveSize_) {
    error = "\"" + entry.name + "\" declares more data than the archive holds";
    return false;
  }
  if (entry.size > kMaxEntrySize) {
    error = "\"" + entry.name + "\" declares " + std::to_string(entry.size) + " bytes (at most " +
            std::to_string(kMaxEntrySize) + " are read)";
    return false;
  }
  // Other methods (bzip2 turns a long run into a few bytes) have no bound of their own: the
  // entry limit above and the bundle's budget hold them.
  const bool bounded = entry.stored || entry.deflated;
  // 100 deflated bytes may declare up to 100 * 1032 + 1024 = 104224 bytes. A stored entry may not
  // declare more than it occupies.
  std::uint64_t bound =
      entry.stored ? entry.compressedSize : entry.compressedSize * kMaxDeflateRatio + 1024;
  if (bounded && entry.size > bound) {
    error = "\"" + entry.name + "\" declares a size its data cannot hold";
    return false;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::read(const Entry& entry,
                                                          std::string& error) const {
  // Must come first: both routes below allocate the declared size in full.
  if (!plausible(entry, error)) return std::nullopt;
  if (!zip_ && (entry.stored || entry.deflated)) {
    return zip_in_memory::readEntry(*bytes_, records_[entry.index], error);
  }
  // Other methods are libzip's to read, on a zip_t of their own when the archive has none.
  std::unique_ptr<zip_t, void (*)(zip_t*)> own(nullptr, zip_discard);
  zip_t* zip = zip_;
  if (!zip) {
    // own closes a handle opened just for this read on every return; the archive's own zip_ is
    // never put in it.
    own.reset(zip = reopen(error));
    if (!zip) return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(zip, entry.index, 0);
  if (!file) {
    error = "\"" + entry.name + "\" cannot be opened (" + zip_strerror(zip) + ")";
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(entry.size);
  zip_int64_t got = zip_fread(file, out.data(), out.size());
  std::uint8_t extra = 0;
  // Asks for one byte beyond the declared size. An entry declaring 10 bytes but holding 11 gives 1
  // here and is refused; reaching the end also lets libzip compare the checksum.
  zip_int64_t more = got == zip_int64_t(out.size()) ? zip_fread(file, &extra, 1) : 0;
  // Copied before zip_fclose, which releases the text.
  std::string fileError = zip_file_strerror(file);
  zip_fclose(file);
  if (got < 0 || more < 0) {
    error = "\"" + entry.name + "\" is damaged (" + fileError + ")";
    return std::nullopt;
  }
  if (std::uint64_t(got) != entry.size || more != 0) {
    error = "\"" + entry.name + "\" holds another size than it declares";
    return std::nullopt;
  }
  return out;
}

}  // namespace engine
