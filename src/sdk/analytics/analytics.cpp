#include "sdk/analytics/analytics.h"

#include "core/loop/main_loop.h"
#include "engine/file_rotation.h"
#include "engine/log.h"
#include "engine/ordered_jobs.h"
#include "engine/platform.h"
#include "engine/workers.h"
#include "sdk/analytics/event_file.h"
#include "sdk/analytics/event_line.h"
#include "sdk/per_engine.h"

#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace sdk::analytics {

namespace {

constexpr const char* kEventsFileName = "analytics.jsonl";
// Past this size the events file is moved to "analytics.jsonl.1" (one old file is kept), as
// the log is.
constexpr std::uintmax_t kMaxEventsFileBytes = 1 << 20;

// The events file and what is known about writing it. The file is chosen on the main thread
// and written by the writes' line and the dependency check; the writers' lock is never taken
// on the main thread, so a write under way holds up no frame.
struct Output {
  std::mutex mutex;  // the choice
  std::filesystem::path chosenFile;
  std::mutex writing;  // the file's appends and the failure below
  // The file whose failure has been reported, so a broken folder is one error, not one per tap.
  std::filesystem::path failingFile;
};

Output& output() {
  static Output o;
  return o;
}

// A failure to write into a data folder that the engine has already said cannot be used goes
// to the log only; the terminal has heard why once.
engine::LogLevel failureLevel(const std::filesystem::path& file, engine::LogLevel level) {
  return engine::platform::inUnusableDataFolder(file) ? engine::LogLevel::Info : level;
}

std::filesystem::path currentFile(const Output& o) {
  return o.chosenFile.empty() ? engine::platform::persistentDataPath() / kEventsFileName
                              : o.chosenFile;
}

void writeLine(std::string_view name, std::span<const Parameter> parameters) {
  if (name.empty()) {
    engine::log::error("analytics: an event without a name was not logged");
    return;
  }
  std::filesystem::path file;
  {
    Output& o = output();
    std::lock_guard lock(o.mutex);
    file = currentFile(o);
  }
  // The event and its file are taken now; the file is written off the frame, in order.
  const engine::LogLevel failure = failureLevel(file, engine::LogLevel::Error);
  engine::fileWrites().post(
      [file = std::move(file), line = formatEventLine(name, parameters), failure] {
        Output& o = output();
        std::lock_guard lock(o.writing);
        std::string error;
        engine::rotateFile(file, kMaxEventsFileBytes);
        if (appendEventLine(file, line, &error)) {
          o.failingFile.clear();
          return;
        }
        if (o.failingFile != file) {
          o.failingFile = file;
          engine::log::write(failure, fmt::format("analytics: events are lost until the events "
                                                  "file can be written: {}",
                                                  error));
        }
      });
}

// The folder is made when missing; opening the file for appending proves it can be written.
DependencyStatus checkDependencies(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  bool writable;
  {
    std::lock_guard lock(output().writing);
    writable = appendEventLine(file, "", &error);
  }
  if (!writable) {
    engine::log::write(failureLevel(file, engine::LogLevel::Warning),
                       fmt::format("analytics: dependencies unavailable: {}", error));
    return DependencyStatus::Unavailable;
  }
  return DependencyStatus::Available;
}

// The dependency checks of one engine. Their results come back to the main thread through
// the game's main-thread queue, which goes away with the engine's scene: a result that
// arrives after that is dropped.
struct Session {
  explicit Session(engine::Engine&) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    for (const auto& check : checks) check.wait();
  }

  // Waited for (or run, when no worker has taken them yet) when the session ends.
  std::vector<engine::Task<void>> checks;
};

PerEngine<Session>& sessions() {
  static PerEngine<Session> s;
  return s;
}

}  // namespace

void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  Session& session = sessions().get();
  std::filesystem::path file;
  {
    Output& o = output();
    std::lock_guard lock(o.mutex);
    file = currentFile(o);
  }
  // The queue must exist before the worker hands its result to it.
  Game::Loop::MainLoop::instance();
  session.checks.push_back(engine::workers().run(
      [file = std::move(file), continuation = std::move(continuation)]() mutable {
        const DependencyStatus status = checkDependencies(file);
        Game::Loop::MainLoop::DispatchMainQueue(
            [status, continuation = std::move(continuation)] { continuation(status); });
      }));
}

void logEvent(std::string_view name) {
  writeLine(name, {});
}

void logEvent(std::string_view name, std::span<const Parameter> parameters) {
  writeLine(name, parameters);
}

void flush() {
  engine::fileWrites().waitForAll();
}

std::filesystem::path eventsFile() {
  Output& o = output();
  std::lock_guard lock(o.mutex);
  return currentFile(o);
}

void setEventsFile(std::filesystem::path file) {
  Output& o = output();
  std::lock_guard lock(o.mutex);
  o.chosenFile = std::move(file);
}

}  // namespace sdk::analytics
