/*
 * Names the backup, and sets a damaged save aside by renaming it within its own folder, then thins
 * out the older copies there. Only the rename decides the result: when it fails, no copy is
 * removed and the reason is returned. Once it has succeeded, a failure to list the folder or
 * delete an old copy is ignored, since the save is already kept.
 */
#include "game/flow/save_copies.h"

#include "engine/log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

namespace save_copies {

std::filesystem::path backupPath(const std::filesystem::path& save) {
  return save.string() + ".bak";
}

std::optional<std::filesystem::path> keepDamaged(const std::filesystem::path& save,
                                                 std::string& error) {
  const std::string prefix = save.filename().string() + ".damaged-";
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const std::string stem =
      save.string() + fmt::format(".damaged-{:%Y%m%d-%H%M%S}", fmt::gmtime(now));
  std::filesystem::path kept = stem;
  std::error_code ec;
  // The status is that of the name itself, not of a link's target, so a dangling link also counts
  // as taken.
  for (int n = 2;
       std::filesystem::symlink_status(kept, ec).type() != std::filesystem::file_type::not_found;
       ++n) {
    kept = fmt::format("{}-{}", stem, n);
  }
  std::filesystem::rename(save, kept, ec);
  if (ec) {
    error = fmt::format("{} cannot be moved aside: {}", engine::log::clipped(save.string()),
                        ec.message());
    return std::nullopt;
  }
  // Names sort as their times do (a "-2" after its first), so the first ones are the oldest.
  std::vector<std::filesystem::path> copies;
  // A bare file name has an empty parent path, so the current folder is listed instead.
  const auto folder = save.parent_path().empty() ? std::filesystem::path(".") : save.parent_path();
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (it->path().filename().string().starts_with(prefix)) copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  // With five copies and a limit of three, i stops at 2 and the first two go. Subtracting the
  // limit from the unsigned size would wrap around when there are fewer copies.
  for (std::size_t i = 0; i + kMaxDamagedKept < copies.size(); ++i) {
    std::error_code ignored;
    std::filesystem::remove(copies[i], ignored);
  }
  return kept;
}

}  // namespace save_copies
