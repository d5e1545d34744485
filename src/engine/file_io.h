#pragma once
// Whole-file reads and crash-safe file replacement.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The file name a UTF-8 text names ("找分类/00_apple"), whatever the platform's own encoding.
std::filesystem::path pathFromUtf8(std::string_view text);

// Reads a whole regular file. Anything else (a folder, a FIFO, a device such as /dev/zero) is
// refused without waiting or reading it, and a file of more than `maxBytes` bytes is a failure
// found before that much is held (also for a file that grows while it is read). On failure
// returns nothing and, when given, fills `error` with a message naming the path and the reason.
std::optional<std::vector<std::uint8_t>> readAll(
    const std::filesystem::path& path, std::string* error = nullptr,
    std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// Replaces `path` with `bytes` so that a crash or a failure at any point leaves either the
// old file or the new one, never a mix or an empty file: the bytes go to a temporary file
// of a name no other write uses ("NAME.tmp-XXXXXX") in the same folder, which is flushed to
// disk and then renamed over the old file. A symbolic link is followed: the file it names is
// replaced and the link stays. Anything at the path that is not a regular file (a device, a
// FIFO, a folder) is refused, never replaced. Writers in one folder, in this process or others,
// take turns through an advisory lock on the folder, so two programs saving at once each leave
// a whole file; a write that cannot have the lock within kLockWait fails. Returns false (with
// `error` filled) on failure; the old file is then untouched.
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

// Called after every replacement writeAtomically made, with the file's path: where the
// platform keeps files elsewhere than on a disk (the browser's storage), it carries the change
// there. Nothing by default. Set once, before the first write: writes may come from any thread.
void setAfterReplace(std::function<void(const std::filesystem::path&)> hook);

// For files the user names on a command line: writes straight into an existing target that is
// not a regular file (/dev/stdout, a FIFO, a device), as a shell's redirection would, and
// replaces anything else with writeAtomically. False (with `error` filled) when any of it
// fails, a short write to a device included.
bool writeOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                 std::string* error = nullptr);

// Why `path` cannot take a command line's output at all (it is a folder or a socket), or
// nothing when it can.
std::optional<std::string> unwritableOutputReason(const std::filesystem::path& path);

// How long a write or a clean-up waits for another writer in the same folder: far longer than
// a write takes, short enough that a program stopped in the middle of one (or one that hangs)
// holds up nobody for long.
inline constexpr int kLockWaitMilliseconds = 2000;

// The advisory lock of a folder, held while it lives if it could be had within the wait (flock
// locks are per open file, so threads of one process wait for each other as other processes
// do).
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return held_; }
  // Why it is not held.
  const std::string& reason() const { return reason_; }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  std::string reason_;
};

// Makes every lock wait at most this long (nothing: kLockWaitMilliseconds again).
void setLockWait(std::optional<int> milliseconds);

// The wait of the build's content writers: many of them write into one folder at once, each
// file with its syncs, and a loaded build machine can keep one waiting for seconds; nobody
// waits for a build's step the way a player waits for a game.
inline constexpr int kBuildToolLockWaitMilliseconds = 120'000;

// Why nothing can be saved in `folder` (it cannot be made, it is a file, or a file cannot be
// created in it), or nothing when it is usable. Makes the folder when it is missing.
std::optional<std::string> unusableFolderReason(const std::filesystem::path& folder);

// Removes the temporary files that writes of `path` killed before their rename left behind.
// Holds the folder's lock meanwhile, so a write in progress elsewhere keeps its file; when the
// lock cannot be had within the wait, nothing is removed and the reason is returned.
std::optional<std::string> removeLeftoverTemporaries(const std::filesystem::path& path);

// The steps of writeAtomically, in order. Tests make one of them fail to check that every
// failure leaves the previous file readable.
enum class WriteStep { CreateTemporary, Write, Flush, Close, Rename };

// Makes the given step of the next writeAtomically calls fail (nothing: no failure).
void failWriteStepForTesting(std::optional<WriteStep> step);

}  // namespace engine::files
