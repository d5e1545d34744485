/*
 * Appends a fixed table that pairs sprite paths with the functions that draw them. Building the
 * table draws nothing: an entry holds a callable, and an image exists once that callable runs.
 */
#include "ui_art.h"

namespace artgen {

void addUiPictures(PictureList& list) {
  // Lambdas stand in where a picture needs an argument, and also for drawStar, whose default size
  // would be lost if the bare function were stored. Two paths may share one drawing, as UI/panel
  // and UI/SampleWindow/background do.
  const PictureList ui{
      {"UI/button_green", [] { return drawButton(palette::kGreen); }},
      {"UI/button_orange", [] { return drawButton(palette::kOrange); }},
      {"UI/button_blue", [] { return drawButton(palette::kBlue); }},
      {"UI/button_red", [] { return drawButton(palette::kRed); }},
      {"UI/button_grey", [] { return drawButton(palette::kGrey); }},
      {"UI/level_button", drawLevelButton},
      {"UI/icon_gear", drawGearIcon},
      {"UI/icon_pause", drawPauseIcon},
      {"UI/switch_on", [] { return drawSwitch(true); }},
      {"UI/switch_off", [] { return drawSwitch(false); }},
      {"UI/panel", drawPanel},
      {"UI/background_menu", drawMenuBackground},
      {"UI/background_game", drawGameBackground},
      {"UI/circle", drawRightMark},
      {"UI/cross", drawWrongMark},
      {"UI/found", drawFoundMark},
      {"UI/lock", drawLock},
      {"UI/heart", drawHeart},
      {"UI/card_back", drawCardBack},
      {"UI/card_face", drawCardFace},
      {"UI/tile", drawTile},
      {"UI/bar_back", drawBarBack},
      {"UI/bar_fill", drawBarFill},
      {"UI/curtain_top", drawCurtainTop},
      {"UI/curtain_bottom", drawCurtainBottom},
      {"UI/cover", drawCover},
      {"UI/star", [] { return drawStar(); }},
      {"UI/sad", drawSadFace},
      {"UI/white", drawWhite},
      // The sample window's art, which ships in an asset bundle as well.
      {"UI/SampleWindow/background", drawPanel},
      {"UI/SampleWindow/close_button", [] { return drawButton(palette::kRed); }},
  };
  // Appending leaves earlier entries in place, but a second call would add all these paths again.
  list.insert(list.end(), ui.begin(), ui.end());
}

}  // namespace artgen
