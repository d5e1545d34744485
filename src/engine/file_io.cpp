#include "engine/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

namespace engine::files {

namespace {

std::atomic<int> injectedFailure{-1};

bool failsAt(WriteStep step) {
  return injectedFailure.load() == static_cast<int>(step);
}

void setError(std::string* error, const std::filesystem::path& path, std::string_view what,
              int err) {
  if (error) {
    *error = fmt::format("{}: {}: {}", path.string(), what, err ? std::strerror(err) : "failed");
  }
}

}  // namespace

std::filesystem::path pathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

void failWriteStepForTesting(std::optional<WriteStep> step) {
  injectedFailure.store(step ? static_cast<int>(*step) : -1);
}

std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path,
                                                 std::string* error, std::uintmax_t maxBytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    setError(error, path, "is a folder, not a file", 0);
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    setError(error, path, "cannot open", errno);
    return std::nullopt;
  }
  auto tooLarge = [&] {
    if (error) *error = fmt::format("{}: more than {} bytes", path.string(), maxBytes);
    return std::nullopt;
  };
  std::vector<std::uint8_t> bytes;
  if (auto size = std::filesystem::file_size(path, ec); !ec) {
    if (size > maxBytes) return tooLarge();
    bytes.reserve(size);
  }
  // In blocks, so that a file that grows, or has no size, stops at the limit.
  char block[1 << 16];
  while (in) {
    in.read(block, sizeof block);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > maxBytes - bytes.size()) return tooLarge();
    bytes.insert(bytes.end(), block, block + got);
  }
  if (in.bad()) {
    setError(error, path, "read error", errno);
    return std::nullopt;
  }
  return bytes;
}

bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error) {
  std::filesystem::path temp = path;
  temp += ".tmp";

  int fd = failsAt(WriteStep::CreateTemporary)
               ? -1
               : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, temp, "cannot create", failsAt(WriteStep::CreateTemporary) ? 0 : errno);
    return false;
  }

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
  std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace engine::files
