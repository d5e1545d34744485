#pragma once
// One event as one line of JSON: {"name":"...","params":{"key":value,...}}, parameters in
// their order, 64-bit integers as JSON integers, floats as JSON numbers, strings as strings.
// An event without parameters has "params":{}.

#include "sdk/analytics/parameter.h"

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sdk::analytics {

// The line for an event, ending in '\n'. Text that is not valid UTF-8 is written with U+FFFD
// in place of the bad bytes; a float that is not finite (no JSON number can hold it) is
// written as null. A repeated parameter name keeps its first place and its last value.
std::string formatEventLine(std::string_view name, std::span<const Parameter> parameters);

class EventLineError : public std::runtime_error {
 public:
  explicit EventLineError(const std::string& what, bool cutShort = false)
      : std::runtime_error(what), cutShort_(cutShort) {}
  // The line is the beginning of an event's JSON that ends early: a write cut off by a crash.
  bool cutShort() const { return cutShort_; }

 private:
  bool cutShort_;
};

// Reads one line back (without its '\n'); null reads as a quiet NaN. Throws EventLineError
// naming what is wrong.
LoggedEvent parseEventLine(std::string_view line);

}  // namespace sdk::analytics
