#include "png_file.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace artgen {

std::vector<std::uint8_t> encodePng(const Image& image) {
  const std::vector<std::uint8_t> rgba = image.toRgba8();
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width());
  header.height = static_cast<png_uint_32>(image.height());
  header.format = PNG_FORMAT_RGBA;

  // Encoding into a buffer of the largest possible size takes one pass, not two.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&header, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("PNG encoding failed: ") + header.message);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace artgen
