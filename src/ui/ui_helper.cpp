/*
 * Keeps one shared atlas per type in static fields and answers sprite lookups from them; it also
 * loads single background sprites by path and parses a number out of mixed text. The atlas
 * accessors go through one getter that loads while the slot is empty, so a slot still empty after
 * a load is tried again on the next request.
 */
#include "ui/ui_helper.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

#include <cstdlib>
#include <regex>

namespace Game::UI {

namespace {

const char* atlasPath(UIHelper::AtlasType type) {
  switch (type) {
    case UIHelper::AtlasType::GameMainWindow:
      return "UIPrefabs/Atlas/GameMainWindowAtlas";
    case UIHelper::AtlasType::Maps:
      return "UIPrefabs/Atlas/Maps";
    case UIHelper::AtlasType::MansChoosed:
      return "UIPrefabs/Atlas/MansChoosed";
    case UIHelper::AtlasType::MansNormal:
      return "UIPrefabs/Atlas/MansNormal";
  }
  // Reached by an integer cast to no listed enumerator; isAtlasType relies on this null to reject
  // it.
  return nullptr;
}

bool isAtlasType(UIHelper::AtlasType type) {
  return atlasPath(type) != nullptr;
}

}  // namespace

UIHelper::Atlas& UIHelper::slot(AtlasType type) {
  switch (type) {
    case AtlasType::Maps:
      return m_MapsAtlas;
    case AtlasType::MansChoosed:
      return m_MansChoosedAtlas;
    case AtlasType::MansNormal:
      return m_MansNormalAtlas;
    case AtlasType::GameMainWindow:
      break;
  }
  // An unknown value would land here as well as GameMainWindow, so SetUIAtlas and GetSprite test
  // isAtlasType before they get this far.
  return m_GameMainAtlas;
}

// Hands out a copy of the shared pointer, so a caller's atlas stays alive when SetUIAtlas later
// replaces the slot.
UIHelper::Atlas UIHelper::get(AtlasType type) {
  if (!slot(type)) SetUIAtlas(type);
  return slot(type);
}

UIHelper::Atlas UIHelper::GameMainAtlas() {
  return get(AtlasType::GameMainWindow);
}
UIHelper::Atlas UIHelper::MapsAtlas() {
  return get(AtlasType::Maps);
}
UIHelper::Atlas UIHelper::MansNormalAtlas() {
  return get(AtlasType::MansNormal);
}
UIHelper::Atlas UIHelper::MansChoosedAtlas() {
  return get(AtlasType::MansChoosed);
}

void UIHelper::SetUIAtlas(AtlasType atlasType) {
  if (!isAtlasType(atlasType)) return;
  slot(atlasType) =
      engine::Engine::current().resources().load<engine::SpriteAtlas>(atlasPath(atlasType));
}

UIHelper::Sprite UIHelper::GetSprite(const std::string& spriteName, AtlasType tarAtlas) {
  if (!isAtlasType(tarAtlas)) return nullptr;
  Atlas atlas = get(tarAtlas);
  return atlas ? atlas->sprite(spriteName) : nullptr;
}

UIHelper::Sprite UIHelper::GetUnlockBG(const std::string& spriteName) {
  return engine::Engine::current().resources().load<engine::Sprite>("UIUnlockBG/" + spriteName);
}

float UIHelper::GetFloat(const std::string& str) {
  // Signs and letters go alike, and the digits around them join up: "-3.5" reads as 3.5 and "1a2"
  // as 12.
  static const std::regex notDigitOrPoint(R"([^\d.\d])");
  static const std::regex oneNumber(R"(^[+-]?\d*[.]?\d*$)");
  const std::string rest = std::regex_replace(str, notDigitOrPoint, "");
  if (!std::regex_match(rest, oneNumber)) return 0;
  // The program keeps the C locale, so the decimal point is ".".
  char* end = nullptr;
  const float value = std::strtof(rest.c_str(), &end);
  // An empty remainder or a lone point passes the pattern but is no number.
  if (end != rest.c_str() + rest.size() || end == rest.c_str()) return 0;
  engine::log::infof("{}", value);
  return value;
}

}  // namespace Game::UI
