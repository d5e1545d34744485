#pragma once
// The kinds of window: the layer a window lives in (each value is also the layer's lowest
// sorting order), its background mask, and the property record a window fills when it is
// initialised.

#include <cstdint>
#include <string>

namespace Game::UI {

enum class UIWindowType : std::int32_t {
  Bottom = 2,
  Fixed = 10,
  Normal = 100,
  Normal2 = 200,
  Popup = 300,
  Popup2 = 400,
  Top = 600,
  Top2 = 800,
};

// Every window type, in ascending order.
inline constexpr UIWindowType kAllWindowTypes[] = {
    UIWindowType::Bottom, UIWindowType::Fixed,  UIWindowType::Normal, UIWindowType::Normal2,
    UIWindowType::Popup,  UIWindowType::Popup2, UIWindowType::Top,    UIWindowType::Top2};

// "Normal", "Popup2", ...; "" for a value that names no type.
std::string windowTypeName(UIWindowType type);

enum class UIWindowBgMaskMode : std::int32_t {
  None = 0,
  // Fully transparent, but it still takes clicks.
  Normal = 1,
  // Black, with the property's bgMaskAlpha as opacity.
  Black = 2,
};

struct UIWindowProperty {
  UIWindowType windowType = UIWindowType::Normal;
  UIWindowBgMaskMode bgMaskMode = UIWindowBgMaskMode::None;
  float bgMaskAlpha = 0.6f;
  // The window survives DestroyAllWindow.
  bool dontDestroy = false;
};

}  // namespace Game::UI
