#pragma once
// Where mixed sound goes: the SDL backend's audio device, or nowhere (null backend).

#include <span>

namespace engine {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Output rate in frames per second; the mixer mixes at this rate.
  virtual int sampleRate() const = 0;
  // Interleaved stereo float samples for the time the engine clock just advanced.
  virtual void submit(std::span<const float> stereo) = 0;
};

}  // namespace engine
