/*
 * Queues each quad as four vertices and six indices, and hands the whole queue to SDL when the
 * texture changes or flush() is called.
 */
#include "backends/sdl/geometry_batch.h"

#include "engine/log.h"

namespace engine::sdl {

void GeometryBatch::add(SDL_Texture* texture, const std::array<SDL_Vertex, 4>& quad) {
  if (texture != texture_) {
    flush();
    texture_ = texture;
  }
  const int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  // Two triangles per quad, sharing the diagonal from corner 0 to 2: the second quad starts at
  // vertex 4 and adds 4, 5, 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void GeometryBatch::flush() {
  if (!vertices_.empty()) ++drawCalls_;
  if (!vertices_.empty() &&
      SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size())) != 0 &&
      !failureReported_) {
    failureReported_ = true;
    log::errorf("SDL could not draw {} quads: {}", vertices_.size() / 4, SDL_GetError());
  }
  vertices_.clear();
  indices_.clear();
  texture_ = nullptr;
}

}  // namespace engine::sdl
