#include "game/flow/save.h"

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/ordered_jobs.h"
#include "engine/platform.h"
#include "engine/type_builder.h"
#include "game/flow/save_copies.h"
#include "game/flow/save_file_format.h"

#include <fmt/format.h>

#include <atomic>
#include <memory>

ENGINE_DESCRIBE(Save) {
  t.field("isFristGame", &Save::isFristGame);
  t.field("isMusicOn", &Save::isMusicOn);
  t.field("level", &Save::level);
  t.method("InitGame", &Save::InitGame);
  t.method("ReadGame", &Save::ReadGame);
  t.method("SaveGame", &Save::SaveGame);
}

std::filesystem::path Save::filePath() {
  return engine::platform::persistentDataPath().string() + "/GameData.data";
}

void Save::onCreate() {
  InitGame();
  instance = this;
}

void Save::InitGame() {
  ReadGame();
  isFristGame = false;  // a record is always held: the new one when nothing could be read
  isMusicOn = data.GetIsMusicOn();
  level = data.GetLevel();
}

namespace {

// The record in `file`; nothing, with `error` filled, when it cannot be read.
std::optional<GameData> readRecord(const std::filesystem::path& file, std::string& error) {
  auto bytes = engine::files::readAll(file, &error, Save::kMaxFileBytes);
  if (!bytes) return std::nullopt;
  GameDataDecodeResult result = DecodeGameData(*bytes);
  if (!result.data) {
    error = fmt::format("{}: {}", file.string(), result.error);
    return std::nullopt;
  }
  if (!result.note.empty()) engine::log::infof("{}: {}", file.string(), result.note);
  return result.data;
}

}  // namespace

void Save::ReadGame() {
  // A save still under way is read back, not the file before it.
  engine::fileWrites().waitForAll();
  engine::log::info(engine::platform::persistentDataPath().string());
  const std::filesystem::path file = filePath();
  if (auto busy = engine::files::removeLeftoverTemporaries(file)) {
    engine::log::infof("leftover temporary files are kept for now: {}", *busy);
  }
  std::string error;
  if (auto record = readRecord(file, error)) {
    data = *record;
    return;
  }
  auto missing = [&] {
    std::error_code ec;
    return std::filesystem::symlink_status(file, ec).type() ==
           std::filesystem::file_type::not_found;
  };
  if (missing()) {
    engine::log::info(error);  // a first start
    return;
  }
  const auto backup = save_copies::backupPath(file);
  auto readBackup = [&] {
    std::string backupError;
    if (auto record = readRecord(backup, backupError)) {
      data = *record;
      engine::log::warningf("the saved progress is read from its backup {} (level {})",
                            backup.string(), data.GetLevel());
    } else {
      engine::log::infof("no backup of the saved progress: {}", backupError);
    }
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    // A folder or a device in the file's place is no save to keep; writes refuse it too.
    engine::log::info(error);
    return readBackup();
  }
  // Read again under the folder's lock before it is moved: another game may have just saved.
  engine::files::FolderLock lock(file.parent_path());
  if (lock.held()) {
    if (auto record = readRecord(file, error)) {
      data = *record;
      return;
    }
    if (missing()) {
      engine::log::info(error);
      return;
    }
  }
  // Progress that cannot be read is never written over: kept aside now, or before the next
  // save when another program holds the folder.
  if (lock.held()) {
    std::string why;
    if (auto kept = save_copies::keepDamaged(file, why)) {
      engine::log::warningf("the saved progress cannot be read ({}); it is kept as {}", error,
                            kept->string());
    } else {
      engine::log::warningf("the saved progress cannot be read ({}), and {}", error, why);
      damagedNotKept_->store(true);
    }
  } else {
    engine::log::warningf(
        "the saved progress cannot be read ({}); it is kept aside before the next save ({})", error,
        lock.reason());
    damagedNotKept_->store(true);
  }
  readBackup();
}

namespace {

// One save, taken on the main thread, written on the worker pool.
struct PendingSave {
  std::filesystem::path file;
  std::vector<std::uint8_t> bytes;
  // The start already said the data folder cannot keep progress: a failure is an info line.
  bool folderUnusable = false;
  std::shared_ptr<std::atomic<bool>> damagedNotKept;
};

void writeSave(const PendingSave& save) {
  // Progress the player has won is being lost: worth a line on the terminal, not only in the
  // log file, unless the start already said the data folder cannot keep it.
  auto notSaved = [&](const std::string& why) {
    engine::log::write(save.folderUnusable ? engine::LogLevel::Info : engine::LogLevel::Warning,
                       fmt::format("progress not saved: {}", why));
  };
  std::string error;
  if (save.damagedNotKept->load()) {
    engine::files::FolderLock lock(save.file.parent_path());
    std::optional<std::filesystem::path> kept;
    if (lock.held()) kept = save_copies::keepDamaged(save.file, error);
    if (!kept) return notSaved(lock.held() ? error : lock.reason());
    engine::log::warningf("the saved progress that could not be read is kept as {}",
                          kept->string());
    save.damagedNotKept->store(false);
  }
  // The previous file stays whole until the new one is safely on disk.
  if (!engine::files::writeAtomically(save.file, save.bytes, &error)) return notSaved(error);
  // The backup follows: should the save ever be damaged, the start reads this copy.
  if (!engine::files::writeAtomically(save_copies::backupPath(save.file), save.bytes, &error)) {
    engine::log::infof("the backup of the saved progress is not written: {}", error);
  }
}

}  // namespace

void Save::SaveGame() {
  data.SetIsFirstGame(isFristGame);
  data.SetIsMusicOn(isMusicOn);
  data.SetLevel(level);
  // The record is taken now, as the game goes on changing its fields; the file, its backup and
  // their flushes to disk are written off the frame, after every earlier save.
  PendingSave save{filePath(), EncodeGameData(data), false, damagedNotKept_};
  save.folderUnusable = engine::platform::inUnusableDataFolder(save.file);
  engine::fileWrites().post([save = std::move(save)] { writeSave(save); });
}
