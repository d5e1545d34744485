/*
 * Plain accessors for the saved values: setters store what they get, without range checks, and
 * none of them writes the save file.
 */
#include "game/flow/game_data.h"

void GameData::SetIsFirstGame(bool value) {
  isFirstGame = value;
}
void GameData::SetIsMusicOn(bool value) {
  isMusicOn = value;
}
void GameData::SetLevel(std::int32_t value) {
  level = value;
}
bool GameData::GetIsFirstGame() const {
  return isFirstGame;
}
bool GameData::GetIsMusicOn() const {
  return isMusicOn;
}
std::int32_t GameData::GetLevel() const {
  return level;
}
