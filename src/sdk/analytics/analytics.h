#pragma once
// The analytics SDK stand-in. Events go, one JSON line each, to the events file
// ("analytics.jsonl" in the persistent data folder unless set otherwise), where tests and
// tools read them back (event_file.h).

#include "sdk/analytics/parameter.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace sdk::analytics {

enum class DependencyStatus { Available, Unavailable };

// Checks on a background thread what the SDK needs — a writable events file, its folder made
// when missing — and then calls `continuation` on the main thread, during a later frame of the
// running engine (never inside this call). When the engine ends first, the continuation is
// dropped. An unavailable result is also logged as a warning with its reason.
void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

// Logs an event by name, without parameters or with them in the given order. An empty name is
// an error line and nothing is written. The line is appended off the frame, through
// engine::fileWrites() (flush() waits for it). A file that cannot be
// written is an error line, once until writing works again; those events are lost.
void logEvent(std::string_view name);
void logEvent(std::string_view name, std::span<const Parameter> parameters);
// Returns once every event logged so far is in its file (or has failed to be).
void flush();

// Where events go now.
std::filesystem::path eventsFile();
// Sends events to `file` from now on; an empty path goes back to the default.
void setEventsFile(std::filesystem::path file);

}  // namespace sdk::analytics
