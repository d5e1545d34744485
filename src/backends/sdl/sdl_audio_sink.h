#pragma once
// Sound out through an SDL audio device: float stereo at 48000 Hz, fed by SDL_QueueAudio.
// The queue is kept short (at most 150 ms) so sound stays in step with the picture: what would
// go past that is dropped.

#include "backends/sdl/sdl_subsystem.h"
#include "engine/audio/audio_sink.h"

#include <memory>

namespace engine::sdl {

class SdlAudioSink final : public AudioSink {
 public:
  static constexpr int kRate = 48000;
  static constexpr double kMaxQueuedSeconds = 0.15;

  // The default output device; nullptr (after one information line) when there is none.
  static std::unique_ptr<SdlAudioSink> open();
  ~SdlAudioSink() override;
  SdlAudioSink(const SdlAudioSink&) = delete;
  SdlAudioSink& operator=(const SdlAudioSink&) = delete;

  int sampleRate() const override { return kRate; }
  void submit(std::span<const float> stereo) override;
  // Sound handed over but not yet played.
  double queuedSeconds() const;

 private:
  SdlAudioSink(SdlSubsystem audio, SDL_AudioDeviceID device, int deviceBufferFrames);

  SdlSubsystem audio_;
  SDL_AudioDeviceID device_;
  // Silence put ahead of the first sound (and after the queue ran dry), so that a frame
  // that comes a little late does not leave the device without sound.
  int leadFrames_;
};

}  // namespace engine::sdl
