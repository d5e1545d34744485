// The texts of a table file through the text segmentation that lays them out. Property: the
// clusters cover every character of a text once, in order.

#include "backends/sdl/text_segments.h"

#include "fuzz_support.h"
#include "table_read.h"

#include <cstdlib>

namespace {

void segment(const std::string& text) {
  const auto segmented = engine::sdl::segmentText(text);
  std::size_t next = 0;
  for (const auto& cluster : segmented.clusters) {
    if (cluster.begin != next || cluster.end <= cluster.begin) std::abort();
    next = cluster.end;
  }
  if (next != segmented.codepoints.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A table file, or (when it is none) the input as one text.
  auto table = fuzz::readTable(fuzz::bytesOf(data, size));
  if (!table) {
    segment(std::string(fuzz::textOf(data, size)));
    return 0;
  }
  for (const auto& row : table->language) {
    for (const auto& field : table::languageDefineFields) segment(row.*field.member);
  }
  return 0;
}
