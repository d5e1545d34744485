#pragma once
// Sprites of the game's UI atlases (loaded on first use), the unlock background pictures, and
// a number taken out of a string.

#include "engine/assets.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Game::UI {

class UIHelper {
 public:
  enum class AtlasType : std::int32_t {
    GameMainWindow = 0,
    Maps = 1,
    MansChoosed = 2,
    MansNormal = 3,
  };
  enum class Language : std::int32_t { English = 0, Chinese = 1 };

  using Atlas = std::shared_ptr<const engine::SpriteAtlas>;
  using Sprite = std::shared_ptr<const engine::Sprite>;

  static Atlas GameMainAtlas();
  static Atlas MapsAtlas();
  static Atlas MansNormalAtlas();
  static Atlas MansChoosedAtlas();

  // (Re)loads one atlas from the resource store; a value naming no atlas does nothing.
  static void SetUIAtlas(AtlasType atlasType);
  // The sprite of that name in the atlas, or nullptr (also when the atlas is missing).
  static Sprite GetSprite(const std::string& spriteName,
                          AtlasType tarAtlas = AtlasType::GameMainWindow);
  static Sprite GetUnlockBG(const std::string& spriteName);

  // The decimal number left when everything but digits and points is dropped ("提取123.11abc"
  // gives 123.11); 0 when what is left is no number (two points, or nothing).
  static float GetFloat(const std::string& str);

 private:
  static Atlas& slot(AtlasType type);
  static Atlas get(AtlasType type);

  static inline Atlas m_GameMainAtlas, m_MapsAtlas, m_MansNormalAtlas, m_MansChoosedAtlas;
};

}  // namespace Game::UI
