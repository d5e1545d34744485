/*
 * Passes the picture's RGBA bytes to the engine's encoder and turns a missing result into an
 * exception carrying its message.
 */
#include "png_file.h"

#include "engine/decoders.h"

#include <stdexcept>
#include <string>

namespace artgen {

std::vector<std::uint8_t> encodePng(const Image& image) {
  std::string error;
  auto bytes = engine::encodePng(image.width(), image.height(), image.toRgba8(), error);
  if (!bytes) throw std::runtime_error(error);
  return *bytes;
}

}  // namespace artgen
