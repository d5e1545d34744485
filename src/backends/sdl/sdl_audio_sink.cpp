/*
 * Plays stereo float sound by pushing it into an SDL device's queue. open() makes the sink or
 * returns nullptr, and submit() then feeds the queue, with silence first whenever it has run
 * empty.
 */
#include "backends/sdl/sdl_audio_sink.h"

#include "backends/sdl/stderr_capture.h"
#include "engine/log.h"

#include <algorithm>
#include <vector>

namespace engine::sdl {

namespace {

constexpr int kChannels = 2;
constexpr Uint32 kFrameBytes = kChannels * sizeof(float);

}  // namespace

std::unique_ptr<SdlAudioSink> SdlAudioSink::open() {
  // What the audio libraries print while SDL looks for a device goes to the log only.
  StderrCapture noise;
  auto audio = SdlSubsystem::start(SDL_INIT_AUDIO);
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec obtained{};
  if (audio) {
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  }
  // Logged before either failure returns, so the captured output is kept in every case.
  logLines("audio: ", noise.finish());
  if (!audio) {
    log::infof("playing without sound: SDL found no audio output ({})", SDL_GetError());
    return nullptr;
  }
  if (device == 0) {
    log::infof("playing without sound: the audio device could not be opened ({})", SDL_GetError());
    return nullptr;
  }
  // SDL opens a device paused; until this call the queue would not drain.
  SDL_PauseAudioDevice(device, 0);
  // The lead is two device buffers: 1024 samples obtained give 2048 frames, about 43 ms.
  return std::unique_ptr<SdlAudioSink>(
      new SdlAudioSink(std::move(*audio), device, 2 * static_cast<int>(obtained.samples)));
}

SdlAudioSink::SdlAudioSink(SdlSubsystem audio, SDL_AudioDeviceID device, int deviceBufferFrames)
    : audio_(std::move(audio)), device_(device), leadFrames_(deviceBufferFrames) {}

SdlAudioSink::~SdlAudioSink() {
  // Runs before audio_ is destroyed, so the device closes while its subsystem is still held.
  SDL_CloseAudioDevice(device_);
}

void SdlAudioSink::submit(std::span<const float> stereo) {
  // 0.15 s is 7200 frames of 8 bytes, so 57600 bytes.
  const Uint32 limit = static_cast<Uint32>(kMaxQueuedSeconds * kRate) * kFrameBytes;
  Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued == 0 && !stereo.empty()) {
    const std::vector<float> silence(std::size_t(leadFrames_) * kChannels, 0.0f);
    const Uint32 bytes = std::min(static_cast<Uint32>(silence.size() * sizeof(float)), limit);
    // The silence counts towards the limit: a lead of 2048 frames takes 16384 bytes and leaves
    // room for 5152 frames.
    if (SDL_QueueAudio(device_, silence.data(), bytes) == 0) queued = bytes;
  }
  // Rounded down to whole frames, since half a frame would swap left and right from there on. When
  // room is short, the end of the sound is dropped.
  const Uint32 room = queued < limit ? (limit - queued) / kFrameBytes * kFrameBytes : 0;
  const Uint32 whole = static_cast<Uint32>(stereo.size() / kChannels) * kFrameBytes;
  const Uint32 bytes = std::min(whole, room);
  if (bytes > 0) SDL_QueueAudio(device_, stereo.data(), bytes);
}

double SdlAudioSink::queuedSeconds() const {
  return double(SDL_GetQueuedAudioSize(device_)) / (double(kFrameBytes) * kRate);
}

}  // namespace engine::sdl
