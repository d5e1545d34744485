#pragma once
// Bytes read at any offset, wherever they are kept: in memory, or in an archive's entry that
// is inflated as it is read (see ZipArchive::openEntry). Streamed sounds read through one, so
// a long clip in a bundle never holds its whole file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Up to out.size() bytes from `offset` into `out`: the number read (fewer only at the end),
  // or -1 when the data cannot be read.
  virtual std::int64_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) = 0;
  // What it keeps in memory to read from.
  virtual std::size_t heldBytes() const = 0;
};

class MemoryBytes : public ByteSource {
 public:
  explicit MemoryBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::int64_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) override;
  std::size_t heldBytes() const override { return bytes_.size(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
