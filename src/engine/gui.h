#pragma once
// The immediate-mode GUI: what components draw from their onGui() hook, frame by frame. A
// label drawn in one GUI pass shows in that frame only, on top of every canvas. Rectangles are
// in design-screen pixels (engine::platform::screenSize()) from the top left, y down.

#include "engine/draw_list.h"

#include <string>
#include <vector>

namespace engine {

// From the top left of the screen, y down.
struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// How a label draws its text. There is no background.
struct GuiStyle {
  Color textColor{1, 1, 1, 1};
  int fontSize = 32;
  TextAlign alignment = TextAlign::UpperLeft;
  bool bold = false;
  // Off: one line that runs past the rectangle's right edge when it is longer.
  bool wordWrap = false;
};

class Gui {
 public:
  // Draws `text` in `rect` in this frame's GUI pass.
  void label(const GuiRect& rect, std::string text, const GuiStyle& style = {});

  // Engine side: the labels of the pass about to run replace the last frame's.
  void beginPass() { items_.clear(); }
  // Adds this frame's labels after what the canvases draw.
  void appendTo(DrawList& list) const;

 private:
  std::vector<DrawItem> items_;
};

}  // namespace engine
