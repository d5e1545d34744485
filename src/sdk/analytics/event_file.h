#pragma once
// The events file: one event per line (see event_line.h), appended as events happen.

#include "sdk/analytics/parameter.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::analytics {

// Appends one line and flushes it to the operating system, so a crash of the game loses at
// most the line being written. A file whose last line was cut short by such a crash gets the
// new line on a line of its own. Returns false (with `error` filled) when the file cannot be
// opened or written.
bool appendEventLine(const std::filesystem::path& file, std::string_view line, std::string* error);

class EventFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every event of the file, in order. Lines a crash cut short are left out: the last line when
// it has no end, and any line holding the beginning of an event's JSON (a later run appended
// after it). Throws EventFileError naming the file and line when the file cannot be read or a
// line is not an event.
std::vector<LoggedEvent> readEvents(const std::filesystem::path& file);

}  // namespace sdk::analytics
