#pragma once
// Collects consecutive quads that use the same texture (or none) and draws them with one
// SDL_RenderGeometry call. Drawing order is kept: a quad with another texture first draws
// what was collected. One batch lives as long as its renderer, so its buffers are reused
// frame after frame.

#include <SDL.h>

#include <array>
#include <vector>

namespace engine::sdl {

class GeometryBatch {
 public:
  explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}
  GeometryBatch(const GeometryBatch&) = delete;
  GeometryBatch& operator=(const GeometryBatch&) = delete;

  // `texture` may be null for a flat colour.
  void add(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& quad);
  // Draws what was collected; call before anything else draws and at the end of the frame.
  void flush();
  // The SDL_RenderGeometry calls made so far: one per run of quads sharing a texture.
  int drawCalls() const { return drawCalls_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
  // A renderer that refuses geometry refuses it every frame: it is reported once.
  bool failureReported_ = false;
};

}  // namespace engine::sdl
