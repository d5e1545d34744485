#pragma once
// Counts the area a frame fills, in window pixels: each quad, copy and rectangle drawn adds
// the part of it inside the clip rectangle in force (a turned quad, its share of its bounds).
// The clear that starts a frame does not count: a GPU clears a whole target at once (a
// phone's tiled GPU starts its tiles from it instead of reading them back), it fills nothing
// pixel by pixel.

#include <SDL.h>

#include <array>

namespace engine::sdl {

class FillMeter {
 public:
  // Starts a frame in an output of `width` x `height` pixels, without a clip.
  void beginFrame(int width, int height);
  void setClip(const SDL_Rect* clip);
  void addQuad(const std::array<SDL_Vertex, 4>& quad);
  void addRect(const SDL_FRect& rect);
  // What the frame filled so far, in areas of its output.
  double outputAreas() const;

 private:
  void addBounds(float left, float top, float right, float bottom, double share);

  double pixels_ = 0;
  SDL_FRect output_{}, clip_{};
};

}  // namespace engine::sdl
