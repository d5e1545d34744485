#pragma once
// Turning file bytes into pixels and samples, and pixels into PNG files. Each returns nothing
// and fills `error` when the data is not a picture or sound it can read (or write).

#include "engine/assets.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

std::optional<Sprite::Pixels> decodePng(std::span<const std::uint8_t> bytes, std::string& error);
// Width and height from the PNG's header, without decoding its pixels.
struct PictureSize {
  int width = 0, height = 0;
};
std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> bytes, std::string& error);
// 8-bit RGBA rows from the top. The file carries no time stamp or other varying data, so the
// same pixels always give the same bytes.
std::optional<std::vector<std::uint8_t>> encodePng(int width, int height,
                                                   std::span<const std::uint8_t> rgba,
                                                   std::string& error);

struct DecodedAudio {
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;
};
// WAV or OGG Vorbis.
std::optional<DecodedAudio> decodeAudio(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
