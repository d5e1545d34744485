/*
 * Reads whole files and replaces them atomically through POSIX calls, reporting failure by return
 * value and an optional message. A save locks the target's folder, fills a temporary file beside
 * the target, flushes it and renames it over the old one, so a reader finds either the old content
 * or the new. Removing leftover temporaries takes the same kind of lock, which keeps it away from
 * a save in progress. The injected failure, the lock wait and the after-replace hook are shared by
 * the whole process.
 */
#include "engine/file_io.h"

#include "engine/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

#include <fmt/format.h>

namespace engine::files {

namespace {

// The WriteStep that is made to fail, as an integer; -1 for none.
std::atomic<int> injectedFailure{-1};

// Set once before the first write (writes may come from worker threads).
std::function<void(const std::filesystem::path&)>& afterReplace() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

bool failsAt(WriteStep step) {
  return injectedFailure.load() == static_cast<int>(step);
}

// An `err` of 0 means there is no system error to quote, and the message ends in "failed". A null
// `error` means the caller wants no message.
void setError(std::string* error, const std::filesystem::path& path, std::string_view what,
              int err) {
  if (error) {
    *error = fmt::format("{}: {}: {}", log::clipped(path.string()), what,
                         err ? std::strerror(err) : "failed");
  }
}

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  // Takes ownership of `fd`. A failed open's -1 is accepted, so callers check get() before using
  // it.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A bare name such as "save.json" has an empty parent, which cannot be opened as a folder; "."
// stands for it.
std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.parent_path().empty() ? "." : path.parent_path();
}

// Milliseconds to wait for a folder lock; negative means kLockWaitMilliseconds.
std::atomic<int> lockWaitOverride{-1};

// Writes every byte to an open descriptor.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, int& err) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    // write() may take fewer bytes than offered: if 4 of 10 are taken, the next turn offers the
    // remaining 6.
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Shared by writeAtomically, which names its files with it, and removeLeftoverTemporaries, which
// finds them by it.
constexpr std::string_view kTemporaryMark = ".tmp";

}  // namespace

// Ends in one of three states: held, folder open but not locked, or folder not opened (fd below
// 0); the last two set a reason. The lock belongs to this opening of the folder, so two
// FolderLocks exclude each other even within one process, and taking a second one on the same
// folder while holding the first waits until the deadline and fails.
FolderLock::FolderLock(const std::filesystem::path& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) {
    reason_ = fmt::format("{}: cannot be opened: {}", log::clipped(folder.string()),
                          std::strerror(errno));
    return;
  }
  const int override = lockWaitOverride.load();
  const auto wait = std::chrono::milliseconds(override >= 0 ? override : kLockWaitMilliseconds);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    // Tried without blocking, because a blocking flock() could not be given a deadline. The try
    // comes before the deadline check, so a wait of 0 still gets one attempt.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno == EINTR) continue;
    // Only a lock held elsewhere is worth waiting for; other errors end the attempt at once.
    if (errno != EWOULDBLOCK) {
      reason_ = fmt::format("{}: cannot be locked: {}", log::clipped(folder.string()),
                            std::strerror(errno));
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      reason_ = fmt::format(
          "{}: another program has kept it locked for {} ms (one stopped in the middle of a "
          "save?)",
          log::clipped(folder.string()), wait.count());
      return;
    }
    std::this_thread::sleep_for(pause);
    // Pauses grow 1, 2, 4, 8, 16, 32 and then stay at 50 ms: quick for a short save, cheap for a
    // long wait.
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
}

FolderLock::~FolderLock() {
  // Unlocked explicitly, since closing alone would not release the lock while a forked child still
  // has the same descriptor open.
  if (held_) ::flock(fd_, LOCK_UN);
  if (fd_ >= 0) ::close(fd_);
}

void setLockWait(std::optional<int> milliseconds) {
  lockWaitOverride.store(milliseconds.value_or(-1));
}

std::filesystem::path pathFromUtf8(std::string_view text) {
  // A char8_t string tells the path that the text is UTF-8, whatever the native encoding.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

void failWriteStepForTesting(std::optional<WriteStep> step) {
  // Stays in force for every later write until called again with no step.
  injectedFailure.store(step ? static_cast<int>(*step) : -1);
}

std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path,
                                                 std::string* error, std::uintmax_t maxBytes) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    setError(error, path, "cannot open", errno);
    return std::nullopt;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the checks below concern the very file that
  // is read, even if the name is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) {
    setError(error, path, "cannot open", errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    setError(error, path, "is a folder, not a file", 0);
    return std::nullopt;
  }
  constexpr auto kUnlimited = std::numeric_limits<std::uintmax_t>::max();
  if (!S_ISREG(info.st_mode)) {
    // A FIFO can wait for ever, a device (/dev/zero) never ends: neither is read at all.
    if (error) {
      *error = fmt::format("{}: is not a regular file (a device, a FIFO or a socket), which {}",
                           log::clipped(path.string()),
                           maxBytes == kUnlimited
                               ? std::string("could never end")
                               : fmt::format("could give more than {} bytes", maxBytes));
    }
    return std::nullopt;
  }
  auto tooLarge = [&] {
    if (error)
      *error = fmt::format("{}: more than {} bytes", log::clipped(path.string()), maxBytes);
    return std::nullopt;
  };
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  // Read straight into the result, in one read for the size it had at opening (a file growing
  // meanwhile gives that much). A file that says 0 (some system files do) is read in blocks up
  // to the limit.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    // A full buffer ends the read if the size was known. Otherwise it grows by 64 KiB: 100000
    // bytes from a file that says 0 take two blocks, 131072 bytes, trimmed at the end.
    if (filled == bytes.size()) {
      if (info.st_size > 0) break;
      bytes.resize(bytes.size() + (std::size_t{1} << 16));
    }
    ssize_t n = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, path, "read error", errno);
      return std::nullopt;
    }
    // End of file, which comes early if the file shrank after its size was taken.
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    // Matters for files that say 0; one with a known size has already passed the limit check.
    if (filled > maxBytes) return tooLarge();
  }
  // An empty file gives an empty vector, which callers can tell from the nullopt of a failure.
  bytes.resize(filled);
  return bytes;
}

bool writeAtomically(const std::filesystem::path& given, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  std::filesystem::path path = given;
  struct stat info {};
  // Renaming onto a symbolic link would replace the link itself, so the path is resolved first and
  // the temporary file is made beside the file it points to.
  if (::lstat(given.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::error_code ec;
    path = std::filesystem::weakly_canonical(given, ec);
    if (ec) {
      setError(error, given, "the file it links to cannot be found", ec.value());
      return false;
    }
  }
  // A rename would put an ordinary file in place of a device or FIFO. A path that does not exist
  // yet passes.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    setError(error, path,
             "is not a regular file (a folder, a device or a FIFO), so it is not replaced", 0);
    return false;
  }
  // Held until return, so it covers the temporary file's whole life, the rename and the hook.
  FolderLock lock(folderOf(path));
  // Without a folder to lock, the write goes on and fails at its own first step.
  if (!lock.held() && lock.fd() >= 0) {
    if (error) *error = lock.reason();
    return false;
  }
  // Kept in the target's folder because rename() cannot cross file systems. mkostemp overwrites
  // the six X's in place with the name it chose, which is why `temp` is set again after it.
  std::string pattern = path.string() + std::string(kTemporaryMark) + "-XXXXXX";
  std::filesystem::path temp = pattern;

  int fd = failsAt(WriteStep::CreateTemporary) ? -1 : ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    setError(error, temp, "cannot create", failsAt(WriteStep::CreateTemporary) ? 0 : errno);
    return false;
  }
  temp = pattern;
  // mkostemp makes the file readable by its owner only; a save is an ordinary file. A failure
  // here only leaves it private.
  [[maybe_unused]] int madeReadable = ::fchmod(fd, 0644);

  // Common exit for failures after the temporary file exists: it is removed and the target stays
  // as it was. Callers pass errno in, before close and unlink can change it.
  auto abandon = [&](std::string_view what, int err) {
    setError(error, temp, what, err);
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };

  int err = 0;
  if (failsAt(WriteStep::Write)) return abandon("write failed", 0);
  if (!writeAll(fd, bytes, err)) return abandon("write failed", err);
  // Flushed before the rename; otherwise a crash could leave the target's name on a file whose
  // data never reached the disk.
  if (failsAt(WriteStep::Flush) || ::fsync(fd) != 0) {
    return abandon("flush to disk failed", failsAt(WriteStep::Flush) ? 0 : errno);
  }
  int closeResult = failsAt(WriteStep::Close) ? -1 : ::close(fd);
  // Cleared so that abandon() does not close the same number again, which by then might belong to
  // another thread's file.
  fd = -1;
  if (closeResult != 0) return abandon("close failed", failsAt(WriteStep::Close) ? 0 : errno);

  if (failsAt(WriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    return abandon("cannot replace the old file", failsAt(WriteStep::Rename) ? 0 : errno);
  }

  // Make the rename itself durable; a failure here cannot lose data any more.
  if (lock.fd() >= 0) ::fsync(lock.fd());
  // Runs on the writing thread with the folder still locked, so a hook that saves into the same
  // folder would wait for the lock and fail. It receives the resolved path, not the link.
  if (afterReplace()) afterReplace()(path);
  return true;
}

void setAfterReplace(std::function<void(const std::filesystem::path&)> hook) {
  afterReplace() = std::move(hook);
}

bool writeOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                 std::string* error) {
  struct stat info {};
  // Missing paths, regular files and folders go to writeAtomically, which refuses the folder with
  // its own message. Others, such as a terminal or a pipe, are written in place, without lock or
  // temporary file.
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
    return writeAtomically(path, bytes, error);
  }
  // Opening does not wait (a FIFO without a reader refuses at once); writing then may.
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    setError(error, path, errno == ENXIO ? "is a FIFO that nobody reads" : "cannot be opened",
             errno == ENXIO ? 0 : errno);
    return false;
  }
  ::fcntl(fd.get(), F_SETFL, 0);
  int err = 0;
  // The descriptor is back in blocking mode here, so a slow reader makes the write wait instead of
  // failing with EAGAIN, which writeAll would report as an error.
  if (!writeAll(fd.get(), bytes, err)) {
    setError(error, path, "write failed", err);
    return false;
  }
  return true;
}

std::optional<std::string> unwritableOutputReason(const std::filesystem::path& path) {
  struct stat info {};
  // A path that cannot be examined, usually one not created yet, counts as no objection; the write
  // itself may still fail.
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return fmt::format("{} is a folder", log::clipped(path.string()));
  if (S_ISSOCK(info.st_mode)) return fmt::format("{} is a socket", log::clipped(path.string()));
  return std::nullopt;
}

// Creates the folder, parents included, when it is missing, then tests it by making and deleting a
// uniquely named file. Returns nothing when the folder can be used.
std::optional<std::string> unusableFolderReason(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (std::filesystem::is_directory(folder, ec)) {
    // Permissions alone do not tell (a read-only file system, an administrator): try.
    std::string probe = (folder / ".write-test-XXXXXX").string();
    int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return fmt::format("no file can be created in it ({})", std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
  }
  if (std::filesystem::exists(folder, ec)) return std::string("it is a file, not a folder");
  return fmt::format("it cannot be made ({})", ec ? ec.message() : "a file is in its way");
}

std::optional<std::string> removeLeftoverTemporaries(const std::filesystem::path& path) {
  // A save holds this lock from before its temporary file is made until after the rename, so a
  // matching file seen under the lock is one that a stopped save left behind.
  FolderLock lock(folderOf(path));
  // (Without a folder there is nothing to remove.)
  if (!lock.held()) return lock.fd() < 0 ? std::nullopt : std::optional(lock.reason());
  // For "save.json" the stem is "save.json.tmp", 13 characters; a leftover has either exactly that
  // name or 20 characters, the extra 7 being the dash and mkostemp's six.
  const std::string stem = path.filename().string() + std::string(kTemporaryMark);
  std::error_code ec;
  // Errors go to `ec` and end the walk instead of throwing. Cleaning up is best effort: only a
  // lock that could not be taken is reported.
  for (auto it = std::filesystem::directory_iterator(folderOf(path), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    // "NAME.tmp-XXXXXX" from writeAtomically, and "NAME.tmp" from earlier versions.
    bool leftover = name == stem || (name.size() == stem.size() + 7 &&
                                     name.compare(0, stem.size() + 1, stem + "-") == 0);
    std::error_code ignored;
    if (leftover && it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
  return std::nullopt;
}

}  // namespace engine::files
