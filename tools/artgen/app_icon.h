#pragma once
// The game's icon for desktop menus and launchers: the main menu's star on the main menu's sky,
// in a rounded square.

#include "image.h"

#include <array>

namespace artgen {

// The sizes of the icon theme's folders ("16x16" ... "512x512") the icon is drawn for.
inline constexpr std::array<int, 9> kAppIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// The icon at its largest size, 512 x 512; the smaller ones are scaled from it.
Image drawAppIcon();

}  // namespace artgen
