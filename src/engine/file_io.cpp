#include "engine/file_io.h"

#include "engine/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fmt/format.h>

namespace engine::files {

namespace {

std::atomic<int> injectedFailure{-1};

// Set once before the first write (writes may come from worker threads).
std::function<void(const std::filesystem::path&)>& afterReplace() {
  static std::function<void(const std::filesystem::path&)> hook;
  return hook;
}

bool failsAt(WriteStep step) {
  return injectedFailure.load() == static_cast<int>(step);
}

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

std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.parent_path().empty() ? "." : path.parent_path();
}

// The folder's advisory lock, held while it lives (flock locks are per open file, so threads
// of one process wait for each other as other processes do). Without a folder to lock, the
// write goes on unlocked and fails at its own first step.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder)
      : dir_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (dir_.get() >= 0) {
      while (::flock(dir_.get(), LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (dir_.get() >= 0) ::flock(dir_.get(), LOCK_UN);
  }
  int fd() const { return dir_.get(); }

 private:
  Descriptor dir_;
};

constexpr std::string_view kTemporaryMark = ".tmp";

}  // namespace

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

void failWriteStepForTesting(std::optional<WriteStep> step) {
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
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  // Read straight into the result, in one read for the size it had at opening (a file growing
  // meanwhile gives that much). A file that says 0 (some system files do) is read in blocks up
  // to the limit.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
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
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
    if (filled > maxBytes) return tooLarge();
  }
  bytes.resize(filled);
  return bytes;
}

bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  FolderLock lock(folderOf(path));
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

  auto abandon = [&](std::string_view what, int err) {
    setError(error, temp, what, err);
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return false;
  };

  std::size_t written = 0;
  while (written < bytes.size()) {
    if (failsAt(WriteStep::Write)) return abandon("write failed", 0);
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("write failed", errno);
    }
    written += static_cast<std::size_t>(n);
  }
  if (bytes.empty() && failsAt(WriteStep::Write)) return abandon("write failed", 0);
  if (failsAt(WriteStep::Flush) || ::fsync(fd) != 0) {
    return abandon("flush to disk failed", failsAt(WriteStep::Flush) ? 0 : errno);
  }
  int closeResult = failsAt(WriteStep::Close) ? -1 : ::close(fd);
  fd = -1;
  if (closeResult != 0) return abandon("close failed", failsAt(WriteStep::Close) ? 0 : errno);

  if (failsAt(WriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
    return abandon("cannot replace the old file", failsAt(WriteStep::Rename) ? 0 : errno);
  }

  // Make the rename itself durable; a failure here cannot lose data any more.
  if (lock.fd() >= 0) ::fsync(lock.fd());
  if (afterReplace()) afterReplace()(path);
  return true;
}

void setAfterReplace(std::function<void(const std::filesystem::path&)> hook) {
  afterReplace() = std::move(hook);
}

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

void removeLeftoverTemporaries(const std::filesystem::path& path) {
  FolderLock lock(folderOf(path));
  const std::string stem = path.filename().string() + std::string(kTemporaryMark);
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folderOf(path), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    // "NAME.tmp-XXXXXX" from writeAtomically, and "NAME.tmp" from earlier versions.
    bool leftover = name == stem || (name.size() == stem.size() + 7 &&
                                     name.compare(0, stem.size() + 1, stem + "-") == 0);
    std::error_code ignored;
    if (leftover && it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
  }
}

}  // namespace engine::files
