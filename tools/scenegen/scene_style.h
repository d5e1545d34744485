#pragma once
// The look of the game scene: colours of its texts and veils, and the text styles used on
// its panels and buttons.

#include "engine/math.h"
#include "scene_object.h"
#include "ui_parts.h"

namespace content::style {

inline const engine::Color kInk = hex(0x4A3470);         // text on the light panels
inline const engine::Color kSoftInk = hex(0x7A6498);     // secondary text on them
inline const engine::Color kWhite = hex(0xFFFFFF);       // text on buttons and dark ground
inline const engine::Color kWon = hex(0x2DB24B);         // the results' words for a won run
inline const engine::Color kLost = hex(0xE0503A);        // and for a lost one
inline const engine::Color kVeil = hex(0x1E1238, 0.6f);  // dims what lies under a dialog

inline TextStyle title(int size = 84) {
  return {.fontSize = size, .color = kWhite, .bold = true};
}
inline TextStyle heading(int size = 60) {
  return {.fontSize = size, .color = kInk, .bold = true};
}
inline TextStyle body(int size = 40) {
  return {.fontSize = size, .color = kSoftInk};
}
inline TextStyle onButton(int size = 56) {
  return {.fontSize = size, .color = kWhite, .bold = true};
}

// Button pictures and the size they are drawn at (their own 480 x 150 proportions).
inline constexpr engine::Vec2 kButtonSize{600, 188};
inline constexpr engine::Vec2 kSmallButtonSize{420, 131};
inline constexpr const char* kGreen = "UI/button_green";
inline constexpr const char* kOrange = "UI/button_orange";
inline constexpr const char* kBlue = "UI/button_blue";
inline constexpr const char* kRed = "UI/button_red";
inline constexpr const char* kGrey = "UI/button_grey";

}  // namespace content::style
