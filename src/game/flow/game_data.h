#pragma once
// The player's saved progress: the one record the save file holds.

#include <cstdint>

class GameData {
 public:
  void SetIsFirstGame(bool value);
  void SetIsMusicOn(bool value);
  void SetLevel(std::int32_t value);
  bool GetIsFirstGame() const;
  bool GetIsMusicOn() const;
  std::int32_t GetLevel() const;

  bool operator==(const GameData&) const = default;

 private:
  // Declaration order is the member order of the save file.
  bool isFirstGame = false;
  bool isMusicOn = false;
  std::int32_t level = 0;
};
