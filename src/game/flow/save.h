#pragma once
// The player's saved progress: the GameData record, read from "/GameData.data" in the
// persistent data folder when the scene starts and written back whenever a won run raises the
// level. The file is replaced atomically, so a failed write keeps the previous progress; a
// backup of the last good save is kept beside it, and a file that cannot be read is moved
// aside, never written over (see save_copies.h). The writes and their flushes to disk run on
// the worker pool, one save after another (engine::fileWrites()): the record in `data` follows
// the fields as soon as SaveGame is called, whatever the disk says later.

#include "engine/component.h"
#include "game/flow/game_data.h"

#include <atomic>
#include <filesystem>
#include <memory>

class Save : public engine::Component {
  ENGINE_COMPONENT(Save)

 public:
  GameData data;
  static inline engine::Ref<Save> instance;
  bool isFristGame = false;
  bool isMusicOn = false;
  int level = 0;

  void InitGame();
  void ReadGame();
  void SaveGame();

  static std::filesystem::path filePath();
  // A save holds one small record; anything bigger is not a save file.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

 protected:
  void onCreate() override;

 private:
  // The file could not be read, nor moved aside at once: the next save's write moves it first.
  std::shared_ptr<std::atomic<bool>> damagedNotKept_ = std::make_shared<std::atomic<bool>>(false);
};
