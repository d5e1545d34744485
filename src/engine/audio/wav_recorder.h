#pragma once
// A sink that records everything the mixer hands over into a WAV file, 16-bit stereo at
// 48000 Hz, and passes it on to another sink (the sound card) when given one. The file's
// header is brought up to date after every block, so even a run that is killed leaves a file
// that plays up to its last frame.

#include "engine/audio/audio_sink.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sf_private_tag;

namespace engine {

class WavRecorder final : public AudioSink {
 public:
  static constexpr int kRate = 48000;

  // Creates (or replaces) the file. Nothing, with `error` naming the file and the reason, when
  // it cannot be written.
  static std::unique_ptr<WavRecorder> open(const std::filesystem::path& file, std::string& error);
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  // Where the sound goes on to; nullptr: only recorded. A sink with another rate is refused
  // (logged), since the recording and the device would then drift apart.
  void passOnTo(AudioSink* next);

  int sampleRate() const override { return kRate; }
  // Samples beyond full scale are clipped. A failed write is logged once; recording stops
  // there, and the sound still goes on to the next sink.
  void submit(std::span<const float> stereo) override;

  std::int64_t framesWritten() const { return frames_; }

 private:
  WavRecorder(sf_private_tag* file, std::filesystem::path path);

  sf_private_tag* file_;
  std::filesystem::path path_;
  AudioSink* next_ = nullptr;
  std::int64_t frames_ = 0;
  bool failed_ = false;
};

}  // namespace engine
