/*
 * Adds mono voices into a stereo buffer, and rescales a whole sound by one common factor.
 */
#include "sound.h"

#include <algorithm>
#include <numbers>

namespace soundgen {

void mixVoice(Sound& sound, std::span<const float> voice, std::size_t start, float gain, float pan,
              bool wrap) {
  // Maps pan to an angle from 0 to pi/2, where the squares of cosine and sine sum to 1: at pan 0
  // each side gets about 0.707 of `gain`.
  const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4;
  const float leftGain = gain * std::cos(angle), rightGain = gain * std::sin(angle);
  const std::size_t n = sound.frames();
  for (std::size_t i = 0; i < voice.size(); ++i) {
    std::size_t at = start + i;
    if (at >= n) {
      if (!wrap) break;
      at %= n;
    }
    sound.left[at] += voice[i] * leftGain;
    sound.right[at] += voice[i] * rightGain;
  }
}

void normalise(Sound& sound, float peak) {
  float loudest = 0;
  for (const auto* channel : {&sound.left, &sound.right}) {
    for (float s : *channel) loudest = std::max(loudest, std::abs(s));
  }
  // Silence has no peak to scale from; dividing by zero here would turn its samples into NaN.
  if (loudest == 0) return;
  const float scale = peak / loudest;
  for (auto* channel : {&sound.left, &sound.right}) {
    for (float& s : *channel) s *= scale;
  }
}

}  // namespace soundgen
