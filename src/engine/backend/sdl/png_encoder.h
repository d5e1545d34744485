#pragma once
// PNG encoding of a window's pixels, for screenshots.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::sdl {

// 8-bit RGBA rows from the top. Nothing (with `error` filled) when libpng refuses.
std::optional<std::vector<std::uint8_t>> encodePng(int width, int height,
                                                   std::span<const std::uint8_t> rgba,
                                                   std::string& error);

}  // namespace engine::sdl
