#pragma once
// Audio clips made in code for the audio tests.

#include "engine/assets.h"

#include <cmath>
#include <memory>
#include <vector>

namespace enginetest {

inline std::shared_ptr<const engine::AudioClip> clipOf(std::vector<float> samples, int rate,
                                                       int channels = 1) {
  return std::make_shared<engine::AudioClip>(
      "clip", "", channels, rate, engine::AudioClip::Samples(samples.begin(), samples.end()));
}

// `seconds` of one mono sample value at `rate` frames per second.
inline std::shared_ptr<const engine::AudioClip> constantClip(double seconds, float value = 0.5f,
                                                             int rate = 1000) {
  auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  return clipOf(std::vector<float>(frames, value), rate);
}

}  // namespace enginetest
