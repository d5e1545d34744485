/*
 * Checks the pixels against the stated size, then has libpng encode them in memory.
 */
#include "engine/backend/sdl/png_encoder.h"

#include <png.h>

namespace engine::sdl {

std::optional<std::vector<std::uint8_t>> encodePng(int width, int height,
                                                   std::span<const std::uint8_t> rgba,
                                                   std::string& error) {
  // libpng is not told the length of the pixel data, so a span that is too short has to be refused
  // here. The product is taken in size_t, where int could overflow.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
    error = "the picture has no pixels";
    return std::nullopt;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Encoding into a buffer of the largest possible size takes one pass, not two.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    error = std::string("PNG encoding failed: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  // The write set `size` to the bytes used; the rest is cut off.
  bytes.resize(size);
  return bytes;
}

}  // namespace engine::sdl
