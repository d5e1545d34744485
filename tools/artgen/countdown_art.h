#pragma once
// The 3-2-1 count-down marks of the picture clock.

#include "outline_font.h"
#include "picture_list.h"

namespace artgen {

// The pixel height the count-down font must be opened at.
inline constexpr int kCountdownFontSize = 190;

// One count-down mark: a big outlined digit on a round badge, 256 x 256. `digit` is 1 to 3.
Image drawCountdownDigit(const OutlineFont& font, int digit);

// Adds "Zelvane/10.9 第三 主界面/倒计时3", "…2" and "…1". The font (a bold face opened at
// kCountdownFontSize) must outlive the list.
void addCountdownPictures(PictureList& list, const OutlineFont& font);

}  // namespace artgen
