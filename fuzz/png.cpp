// The PNG decoder, as the resource store calls it for sprites.

#include "engine/decoders.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto pixels = engine::decodePng(fuzz::bytesOf(data, size), error);
  if (pixels && pixels->rgba.size() != std::size_t(pixels->width) * std::size_t(pixels->height) * 4)
    std::abort();
  return 0;
}
