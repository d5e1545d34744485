#pragma once
// The interface pictures under "UI/": buttons, panels, cards, marks and backgrounds.

#include "picture_list.h"
#include "ui_style.h"

namespace artgen {

// Adds every "UI/..." sprite to the list.
void addUiPictures(PictureList& list);

// ui_buttons.cpp
Image drawButton(const Candy& colours);  // 480 x 150
Image drawLevelButton();                 // 160 x 160
Image drawGearIcon();                    // 160 x 160, the settings button
Image drawPauseIcon();                   // 160 x 160, the pause button
Image drawSwitch(bool on);               // 200 x 110

// ui_marks.cpp
Image drawRightMark();           // "circle", 200 x 200
Image drawWrongMark();           // "cross", 200 x 200
Image drawFoundMark();           // "found", 160 x 160
Image drawStar(int size = 256);  // size x size
Image drawSadFace();             // 256 x 256
Image drawLock();                // 128 x 128
Image drawHeart();               // 128 x 128

// ui_surfaces.cpp
Image drawPanel();     // 512 x 512
Image drawTile();      // 256 x 256
Image drawCardBack();  // 240 x 320
Image drawCardFace();  // 240 x 320
Image drawBarBack();   // 800 x 48
Image drawBarFill();   // 800 x 48
Image drawCover();     // 400 x 300
Image drawWhite();     // 8 x 8

// ui_scenery.cpp
Image drawMenuBackground();  // 1080 x 1920
Image drawGameBackground();  // 1080 x 1920
Image drawCurtainTop();      // 1080 x 960
Image drawCurtainBottom();   // 1080 x 960

}  // namespace artgen
