#pragma once
// What one frame shows, in drawing order: the engine's UI makes it, a backend consumes it.
// Coordinates are design-screen pixels (1080 x 1920 in the game), origin at the bottom left,
// y up. Backends scale the design screen into their window.

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/ui/text_align.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sprite (or a plain colour when `sprite` is empty) drawn into a quad. The corners are
// bottom-left, bottom-right, top-right, top-left of the sprite as it is authored; mirroring and
// turns about the vertical axis simply move the corners.
struct DrawQuad {
  std::shared_ptr<const Sprite> sprite;
  Vec2 corners[4];
  Color color;
  // Horizontal fill from the left edge, 0 to 1 (1: whole picture).
  float fillAmount = 1;
};

struct DrawText {
  std::string text;  // UTF-8, any of the game's scripts
  int fontSize = 32;
  Color color;
  TextAlign align = TextAlign::MiddleCenter;
  bool bold = false;
  // The text's box; the text is laid out in it (wrapped at its width, unless wrap is off) as
  // if unturned, and the corners place that box on screen like a quad's.
  bool wrap = true;
  float width = 0, height = 0;
  Vec2 corners[4];
};

struct DrawItem {
  enum class Kind { Quad, Text } kind = Kind::Quad;
  DrawQuad quad;
  DrawText text;
};

struct DrawList {
  Color clearColor{0, 0, 0, 1};
  std::vector<DrawItem> items;
  // What is coming: the textures of the sprites loaded since the last frame, each listed in
  // one frame only, their pixels being decoded on worker threads meanwhile (a picture's
  // sprites load before it opens). They are likely drawn soon but need not be drawn in this
  // frame. A backend that keeps textures in video memory uploads them ahead, a little each
  // frame within a budget of its own and only once decoded, so that the frame that first
  // draws one finds it resident; one drawn before its turn is uploaded there and then. A
  // backend without video memory (or that draws nothing) ignores them.
  std::vector<std::shared_ptr<const Sprite::Source>> comingTextures;
};

}  // namespace engine
