#pragma once
// Whole-file reads and crash-safe file replacement.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::files {

// The most readAll takes unless told otherwise; callers that know their kind of file pass a
// smaller limit.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;

// Reads a whole regular file of at most `maxBytes` bytes. Anything else (a folder, a FIFO, a
// device such as /dev/zero, a bigger file) is refused without waiting or reading it. On failure
// returns nothing and, when given, fills `error` with a message naming the path and the reason.
std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path,
                                                 std::string* error = nullptr,
                                                 std::size_t maxBytes = kDefaultReadLimit);

// Replaces `path` with `bytes` so that a crash or a failure at any point leaves either the
// old file or the new one, never a mix or an empty file: the bytes go to a temporary file
// of a name no other write uses ("NAME.tmp-XXXXXX") in the same folder, which is flushed to
// disk and then renamed over the old file. Writers in one folder, in this process or others,
// take turns through an advisory lock on the folder, so two programs saving at once each leave
// a whole file. Returns false (with `error` filled) on failure; the old file is then untouched.
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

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
