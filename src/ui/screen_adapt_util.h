#pragma once
// Scales lengths laid out for a 1920 x 1080 landscape design to the screen's aspect: a length
// measured against the height grows on screens narrower than the design, one measured against
// the width grows on screens taller than it.

namespace Game::UI {

class ScreenAdaptUtil {
 public:
  static inline int width_designed = 1920;
  static inline int height_designed = 1080;

  static float LengthFromHeight(float length);
  static int LengthFromHeight(int length);
  static float LengthFromWidth(float length);
  static int LengthFromWidth(int length);
};

}  // namespace Game::UI
