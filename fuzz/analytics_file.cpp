// The analytics events file's reader and its repair of a line a crash cut short, on a file in
// memory whose bytes are the input. Property: when the file still reads after an event is
// appended, that event is its last.

#include "sdk/analytics/event_file.h"
#include "sdk/analytics/event_line.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::memoryFile(fuzz::bytesOf(data, size));
  try {
    sdk::analytics::readEvents(file);
  } catch (const sdk::analytics::EventFileError&) {
  }
  const std::string line = sdk::analytics::formatEventLine("level_start", {});
  std::string error;
  if (!sdk::analytics::appendEventLine(file, line, &error)) std::abort();
  std::vector<sdk::analytics::LoggedEvent> events;
  try {
    events = sdk::analytics::readEvents(file);
  } catch (const sdk::analytics::EventFileError&) {
    return 0;  // a line that is no event stays one
  }
  if (events.empty() || events.back().name != "level_start") std::abort();
  return 0;
}
