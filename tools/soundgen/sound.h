#pragma once
// A stereo sound being mixed, and the notes and noise it is built from.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Samples in floats, full scale at +-1.
struct Sound {
  explicit Sound(std::size_t frames) : left(frames), right(frames) {}
  std::size_t frames() const { return left.size(); }

  std::vector<float> left, right;
};

inline std::size_t framesFor(double seconds) {
  return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// The frequency of a MIDI note number (69 is the A at 440 Hz).
inline float noteFrequency(int note) {
  return 440.f * std::exp2(static_cast<float>(note - 69) / 12.f);
}

// Adds a mono voice into `sound` from frame `start` on, scaled by `gain` and placed at
// `pan` (-1 left, 0 centre, 1 right) with equal loudness everywhere. A looping sound
// passes `wrap`: what runs past the end then rings on from the start, so that the loop's
// seam cannot be heard. Without it, the overhang is dropped.
void mixVoice(Sound& sound, std::span<const float> voice, std::size_t start, float gain, float pan,
              bool wrap);

// Scales the sound so that its loudest sample is at `peak`.
void normalise(Sound& sound, float peak);

// Deterministic white noise, -1 to 1 (xorshift32).
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.f - 1.f;
  }

 private:
  std::uint32_t state_;
};

// A one-pole low-pass filter with its corner at `cutoff` hertz.
class LowPass {
 public:
  explicit LowPass(float cutoff)
      : k_(1.f -
           std::exp(-2.f * std::numbers::pi_v<float> * cutoff / static_cast<float>(kSampleRate))) {}
  float process(float x) { return state_ += k_ * (x - state_); }

 private:
  float k_;
  float state_ = 0;
};

}  // namespace soundgen
