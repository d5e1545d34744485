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
// disk and then renamed over the old file. Writers in one folder, in this process or others,
// take turns through an advisory lock on the folder, so two programs saving at once each leave
// a whole file. Returns false (with `error` filled) on failure; the old file is then untouched.
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

// Called after every replacement writeAtomically made, with the file's path: where the
// platform keeps files elsewhere than on a disk (the browser's storage), it carries the change
// there. Nothing by default. Set once, before the first write: writes may come from any thread.
void setAfterReplace(std::function<void(const std::filesystem::path&)> hook);

// Why nothing can be saved in `folder` (it cannot be made, it is a file, or a file cannot be
// created in it), or nothing when it is usable. Makes the folder when it is missing.
std::optional<std::string> unusableFolderReason(const std::filesystem::path& folder);

// Removes the temporary files that writes of `path` killed before their rename left behind.
// Holds the folder's lock meanwhile, so a write in progress elsewhere keeps its file.
void removeLeftoverTemporaries(const std::filesystem::path& path);

// The steps of writeAtomically, in order. Tests make one of them fail to check that every
// failure leaves the previous file readable.
enum class WriteStep { CreateTemporary, Write, Flush, Close, Rename };

// Makes the given step of the next writeAtomically calls fail (nothing: no failure).
void failWriteStepForTesting(std::optional<WriteStep> step);

}  // namespace engine::files
