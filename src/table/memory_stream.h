#pragma once
// A read position over bytes owned by someone else. A DataReader and every sub-reader made
// from it share one stream, so they all advance the same position.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace tabfile {

static_assert(std::endian::native == std::endian::little,
              "the table format is little-endian and is read by plain copies");

class MemoryStream {
 public:
  explicit MemoryStream(std::span<const std::uint8_t> bytes) noexcept : m_bytes(bytes) {}

  std::int64_t Length() const noexcept { return static_cast<std::int64_t>(m_bytes.size()); }
  std::int64_t Position() const noexcept { return static_cast<std::int64_t>(m_position); }
  std::span<const std::uint8_t> Bytes() const noexcept { return m_bytes; }

  // Reads one little-endian number; throws EndOfData when fewer bytes are left.
  template <typename V>
  requires std::is_arithmetic_v<V> &&(!std::is_same_v<V, bool>)V Read() {
    V value;
    std::memcpy(&value, Take(sizeof(V)).data(), sizeof(V));
    return value;
  }

  // The next `count` bytes, consumed; throws EndOfData when fewer are left.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (m_bytes.size() - m_position < count) {
      ThrowEndOfData(count);
    }
    const auto taken = m_bytes.subspan(m_position, count);
    m_position += count;
    return taken;
  }

 private:
  [[noreturn]] void ThrowEndOfData(std::size_t count) const;

  std::span<const std::uint8_t> m_bytes;
  std::size_t m_position = 0;
};

}  // namespace tabfile
