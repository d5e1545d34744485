#pragma once
// Whole-file reads and crash-safe file replacement.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// The file name a UTF-8 text names ("找分类/00_apple"), whatever the platform's own encoding.
std::filesystem::path pathFromUtf8(std::string_view text);

// Reads a whole file. On failure returns nothing and, when given, fills `error` with a
// message naming the path and the reason. A file of more than `maxBytes` bytes is a failure,
// found before that much is held (also for files that do not know their size, like pipes).
std::optional<std::vector<std::uint8_t>> readAll(
    const std::filesystem::path& path, std::string* error = nullptr,
    std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

// Replaces `path` with `bytes` so that a crash or a failure at any point leaves either the
// old file or the new one, never a mix or an empty file: the bytes go to a temporary file
// in the same folder, which is flushed to disk and then renamed over the old file.
// Returns false (with `error` filled) on failure; the old file is then untouched.
bool writeAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

// The steps of writeAtomically, in order. Tests make one of them fail to check that every
// failure leaves the previous file readable.
enum class WriteStep { CreateTemporary, Write, Flush, Close, Rename };

// Makes the given step of the next writeAtomically calls fail (nothing: no failure).
void failWriteStepForTesting(std::optional<WriteStep> step);

}  // namespace engine::files
