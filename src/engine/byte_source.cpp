/*
 * Serves reads from a buffer in memory, cut short at its end.
 */
#include "engine/byte_source.h"

#include <algorithm>
#include <cstring>

namespace engine {

std::int64_t MemoryBytes::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  // Checked first, so the subtraction below cannot wrap around.
  if (offset >= bytes_.size()) return 0;
  const std::size_t n = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
  std::memcpy(out.data(), bytes_.data() + offset, n);
  return static_cast<std::int64_t>(n);
}

}  // namespace engine
