// The texts of a table file through the text segmentation and line breaking that lay them
// out, each by the rules of its column's language. Property: the clusters cover every character
// of a text once, in order, and a line may start at a character but never before the first.

#include "backends/sdl/line_breaks.h"
#include "backends/sdl/text_segments.h"

#include "fuzz_support.h"
#include "table_read.h"

#include <cstdlib>

namespace {

void segment(const std::string& text,
             engine::sdl::BreakLanguage language = engine::sdl::BreakLanguage::Other) {
  const auto segmented = engine::sdl::segmentText(text);
  const auto starts = engine::sdl::lineStarts(segmented.codepoints, language);
  if (starts.size() != segmented.codepoints.size() || (!starts.empty() && starts[0])) std::abort();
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
  using engine::sdl::BreakLanguage;
  auto languageOf = [](std::string_view column) {
    if (column == "c_chs" || column == "c_cht") return BreakLanguage::Chinese;
    if (column == "c_japanese") return BreakLanguage::Japanese;
    if (column == "c_korean") return BreakLanguage::Korean;
    return BreakLanguage::Other;
  };
  for (const auto& row : table->language) {
    for (const auto& field : table::languageDefineFields) {
      segment(row.*field.member, languageOf(field.name));
    }
  }
  return 0;
}
