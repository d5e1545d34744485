#pragma once
// The player's saved progress: the GameData record, read from "/GameData.data" in the
// persistent data folder when the scene starts and written back whenever a won run raises the
// level. The file is replaced atomically, so a failed write keeps the previous progress.

#include "engine/component.h"
#include "game/flow/game_data.h"

#include <filesystem>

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
};
