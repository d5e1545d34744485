#include "game/flow/save.h"

#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/type_builder.h"
#include "game/flow/save_file_format.h"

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

void Save::ReadGame() {
  engine::log::info(engine::platform::persistentDataPath().string());
  engine::files::removeLeftoverTemporaries(filePath());
  std::string error;
  auto bytes = engine::files::readAll(filePath(), &error, kMaxFileBytes);
  if (!bytes) {
    engine::log::info(error);
    return;
  }
  GameDataDecodeResult result = DecodeGameData(*bytes);
  if (!result.data) {
    engine::log::infof("{}: {}", filePath().string(), result.error);
    return;
  }
  if (!result.note.empty()) engine::log::infof("{}: {}", filePath().string(), result.note);
  data = *result.data;
}

void Save::SaveGame() {
  GameData next = data;
  next.SetIsFirstGame(isFristGame);
  next.SetIsMusicOn(isMusicOn);
  next.SetLevel(level);
  std::vector<std::uint8_t> bytes = EncodeGameData(next);
  std::string error;
  // The previous file stays whole until the new one is safely on disk.
  if (!engine::files::writeAtomically(filePath(), bytes, &error)) {
    // Progress the player has won is being lost: worth a line on the terminal, not only in
    // the log file, unless the start already said the data folder cannot keep it.
    engine::log::write(engine::platform::inUnusableDataFolder(filePath())
                           ? engine::LogLevel::Info
                           : engine::LogLevel::Warning,
                       fmt::format("progress not saved: {}", error));
    return;
  }
  data = next;
}
