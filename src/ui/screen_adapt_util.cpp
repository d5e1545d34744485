/*
 * Compares the screen's aspect with the designed one and stretches a length by their quotient when
 * the screen's ratio is the smaller; otherwise the length passes through unchanged. The integer
 * overloads go through the float ones and round only at the end.
 */
#include "ui/screen_adapt_util.h"

#include "engine/platform.h"

#include <cmath>

namespace Game::UI {

namespace {

// The factor does not drop below 1: a 4:3 screen against a 16:9 design gives 1.778 / 1.333, so 90
// becomes 120.
float widen(float length, float screenRatio, float designRatio) {
  return screenRatio < designRatio ? (designRatio / screenRatio) * length : length;
}

// The nearest integer, halves to the even one.
int nearest(float v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

float ScreenAdaptUtil::LengthFromHeight(float length) {
  auto screen = engine::platform::screenSize();
  return widen(length, float(screen.width) / float(screen.height),
               float(width_designed) / float(height_designed));
}

int ScreenAdaptUtil::LengthFromHeight(int length) {
  return nearest(LengthFromHeight(static_cast<float>(length)));
}

float ScreenAdaptUtil::LengthFromWidth(float length) {
  auto screen = engine::platform::screenSize();
  return widen(length, float(screen.height) / float(screen.width),
               float(height_designed) / float(width_designed));
}

int ScreenAdaptUtil::LengthFromWidth(int length) {
  return nearest(LengthFromWidth(static_cast<float>(length)));
}

}  // namespace Game::UI
