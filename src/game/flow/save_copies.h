#pragma once
// The copies kept beside the save file: a backup of the last good save ("NAME.bak"), read when
// the save itself cannot be, and saves that could not be read, moved aside as
// "NAME.damaged-<UTC time>" so that nothing a player won is written over.

#include <filesystem>
#include <optional>
#include <string>

namespace save_copies {

// Damaged saves kept; the oldest go when there would be more.
inline constexpr int kMaxDamagedKept = 3;

std::filesystem::path backupPath(const std::filesystem::path& save);

// Moves `save` aside as "<save>.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3"... when that name is
// taken) and removes the oldest such copies beyond kMaxDamagedKept. The caller holds the
// folder's lock. The new path, or nothing with `error` filled.
std::optional<std::filesystem::path> keepDamaged(const std::filesystem::path& save,
                                                 std::string& error);

}  // namespace save_copies
