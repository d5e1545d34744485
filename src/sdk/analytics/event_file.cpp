/*
 * Appends event lines to a file and reads them back, coping with lines a crash cut short. The
 * writer opens and closes the file for each line and first ends an unfinished last line; the
 * reader can then skip that piece and go on with the events after it.
 */
#include "sdk/analytics/event_file.h"

#include "engine/file_io.h"
#include "sdk/analytics/event_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace sdk::analytics {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Returns false so callers can return it directly. Call it straight after the failure, as errno
// may be overwritten by later calls.
bool fail(std::string* error, const std::filesystem::path& file, std::string_view what) {
  if (error)
    *error = "\"" + file.string() + "\": " + std::string(what) + ": " + std::strerror(errno);
  return false;
}

// True when the file is empty or ends with a line end.
bool endsCleanly(std::FILE* f) {
  // Stepping back one byte from the end fails on an empty file, which needs no repair.
  if (std::fseek(f, -1, SEEK_END) != 0) return true;
  int last = std::fgetc(f);
  return last == EOF || last == '\n';
}

}  // namespace

bool appendEventLine(const std::filesystem::path& file, std::string_view line, std::string* error) {
  FilePtr f(std::fopen(file.c_str(), "a+b"));
  if (!f) return fail(error, file, "cannot open");
  const bool repair = !endsCleanly(f.get());
  // Writes go to the end in append mode; the seek only switches the stream from reading.
  std::fseek(f.get(), 0, SEEK_END);
  if (repair && std::fputc('\n', f.get()) == EOF) return fail(error, file, "cannot write");
  if (std::fwrite(line.data(), 1, line.size(), f.get()) != line.size())
    return fail(error, file, "cannot write");
  if (std::fflush(f.get()) != 0) return fail(error, file, "cannot write");
  // Released first so that FilePtr does not close the file again; closing by hand lets a failure
  // be reported.
  if (std::fclose(f.release()) != 0) return fail(error, file, "cannot close");
  return true;
}

std::vector<LoggedEvent> readEvents(const std::filesystem::path& file) {
  std::string reason;
  auto bytes = engine::files::readAll(file, &reason);
  if (!bytes) throw EventFileError(reason);
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::vector<LoggedEvent> events;
  int lineNumber = 0;
  for (std::size_t start = 0; start < text.size();) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) break;
    ++lineNumber;
    auto line = text.substr(start, end - start);
    // Moved on before parsing, so the continues below cannot meet the same line again.
    start = end + 1;
    if (line.empty()) continue;
    try {
      events.push_back(parseEventLine(line));
    } catch (const EventLineError& e) {
      if (e.cutShort()) continue;
      throw EventFileError("\"" + file.string() + "\" line " + std::to_string(lineNumber) + ": " +
                           e.what());
    }
  }
  return events;
}

}  // namespace sdk::analytics
