#pragma once
// Turning file bytes into pixels and samples, and pixels into PNG files. Each returns nothing
// and fills `error` when the data is not a picture or sound it can read (or write).

#include "engine/assets.h"
#include "engine/byte_source.h"

#include <filesystem>
#include <memory>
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
  AudioClip::Samples samples;
};
// WAV or OGG Vorbis.
std::optional<DecodedAudio> decodeAudio(std::span<const std::uint8_t> bytes, std::string& error);

// A WAV or OGG Vorbis file read in pieces: its header on opening, its samples as asked for.
class AudioStream : public SampleStream {
 public:
  // Nothing, with `error` filled, when the bytes are no sound it can read.
  static std::unique_ptr<AudioStream> open(std::vector<std::uint8_t> bytes, std::string& error);
  static std::unique_ptr<AudioStream> open(std::unique_ptr<ByteSource> source, std::string& error);
  ~AudioStream() override;
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t frames() const { return frames_; }
  std::int64_t read(std::int64_t first, std::span<float> out) override;
  std::size_t heldBytes() const override;
  // Every sample from the start (a short clip decoded whole); nothing when the data is damaged.
  std::optional<AudioClip::Samples> readAll(std::string& error);

 private:
  struct File;
  explicit AudioStream(std::unique_ptr<File> file);
  std::unique_ptr<File> file_;
  int channels_ = 0, sampleRate_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace engine
