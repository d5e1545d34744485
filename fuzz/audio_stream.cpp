// Streamed sounds reading their blocks: the input is a zip archive whose entries are read as a
// stream (ZipArchive::openEntry) and decoded in blocks, forward, far ahead and back; anything
// else is one sound read in blocks from memory. Property: an entry read through its stream,
// in pieces and out of order, gives the bytes the archive reads for it.

#include "engine/bundles/zip_archive.h"
#include "engine/decoders.h"

#include "fuzz_support.h"

#include <algorithm>
#include <cstdlib>

namespace {

void readBlocks(std::unique_ptr<engine::ByteSource> source) {
  std::string error;
  auto stream = engine::AudioStream::open(std::move(source), error);
  if (!stream) return;
  std::vector<float> block(std::size_t(1024) * std::size_t(stream->channels()));
  const std::int64_t frames = stream->frames();
  for (std::int64_t first :
       {std::int64_t{0}, std::int64_t{1024}, frames / 2, frames - 1, std::int64_t{0}, frames}) {
    if (stream->read(first, block) > 1024) std::abort();
  }
}

void compare(const engine::ZipArchive& archive, const engine::ZipArchive::Entry& entry) {
  // (A declared size far beyond the input would only spend the run allocating it.)
  if (entry.size > (std::uint64_t{1} << 20)) return;
  std::string error;
  auto whole = archive.read(entry, error);
  auto source = archive.openEntry(entry, error);
  if (!whole || !source) return;
  if (source->size() != whole->size()) std::abort();
  std::vector<std::uint8_t> piece(777);
  for (std::uint64_t offset : {std::uint64_t{0}, std::uint64_t{1000}, whole->size() / 2,
                               std::uint64_t{10}, whole->size()}) {
    const std::int64_t got = source->readAt(offset, piece);
    if (got < 0) return;  // damaged data, which read() found whole
    const std::uint64_t expected =
        std::min<std::uint64_t>(piece.size(), offset < whole->size() ? whole->size() - offset : 0);
    if (std::uint64_t(got) != expected ||
        !std::equal(
            piece.begin(), piece.begin() + got,
            whole->begin() + std::ptrdiff_t(std::min<std::uint64_t>(offset, whole->size()))))
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quiet();
  std::string error;
  auto archive = engine::ZipArchive::openBytes(
      std::make_shared<const std::vector<std::uint8_t>>(data, data + size), error);
  if (!archive) {
    readBlocks(std::make_unique<engine::MemoryBytes>(std::vector<std::uint8_t>(data, data + size)));
    return 0;
  }
  std::size_t opened = 0;
  for (const auto& entry : archive->entries()) {
    if (entry.directory() || ++opened > 4) continue;
    compare(*archive, entry);
    if (auto source = archive->openEntry(entry, error)) readBlocks(std::move(source));
  }
  return 0;
}
