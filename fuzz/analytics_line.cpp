// The analytics events file's line reader. Property: an event it reads is written as a line
// that reads back to the same event.

#include "sdk/analytics/event_line.h"

#include "fuzz_support.h"

#include <cmath>
#include <cstdlib>

namespace {

bool hasNaN(const sdk::analytics::LoggedEvent& event) {
  for (const auto& p : event.parameters) {
    if (auto* d = std::get_if<double>(&p.value()); d && std::isnan(*d)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sdk::analytics::LoggedEvent event;
  try {
    event = sdk::analytics::parseEventLine(fuzz::textOf(data, size));
  } catch (const sdk::analytics::EventLineError&) {
    return 0;
  }
  std::string line = sdk::analytics::formatEventLine(event.name, event.parameters);
  if (line.empty() || line.back() != '\n') std::abort();
  line.pop_back();
  auto again = sdk::analytics::parseEventLine(line);
  // NaN never equals itself; such events are compared by their lines instead.
  if (hasNaN(event) ? sdk::analytics::formatEventLine(again.name, again.parameters) != line + "\n"
                    : !(again == event))
    std::abort();
  return 0;
}
