/*
 * Raises the error for a read past the data; Take calls it before advancing, so the reported
 * position is where the refused read began.
 */
#include "table/memory_stream.h"

#include <fmt/format.h>

#include "table/table_error.h"

namespace tabfile {

void MemoryStream::ThrowEndOfData(std::size_t count) const {
  throw EndOfData(
      fmt::format("Unable to read beyond the end of the data: {} bytes wanted at position {} of {}",
                  count, m_position, m_bytes.size()));
}

}  // namespace tabfile
