/*
 * Keeps rendering and clock apart: mixInto() is const and walks a local copy of the position, and
 * only advance() moves the voice. Each block derives its source frame afresh from the position in
 * seconds, so rounding in the resampling steps does not build up across blocks.
 */
#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame deltas are floats summed in double; without some slack a clip exactly as long as a
// whole number of frames would sound for one frame too many. Far below one sample.
constexpr double kEndTolerance = 1e-6;

}  // namespace

bool Voice::advance(double seconds, bool loop) {
  double length = clip->length();
  position += seconds;
  if (loop) {
    // fmod also copes with a delta longer than the clip: position 7 in a 2 second loop becomes 1.
    if (position >= length) position = std::fmod(position, length);
    return true;
  }
  return position < length - kEndTolerance;
}

void Voice::mixInto(std::span<float> out, int rate, StereoGains from, StereoGains to,
                    bool loop) const {
  const std::int64_t frames = clip->frames();
  const int channels = clip->channels();
  const AudioClip& source = *clip;
  const std::size_t outFrames = out.size() / 2;
  const float leftStep = outFrames ? (to.left - from.left) / float(outFrames) : 0;
  const float rightStep = outFrames ? (to.right - from.right) / float(outFrames) : 0;
  const int right = std::min(channels, 2) - 1;
  auto sample = [&](std::int64_t frame, int channel) { return source.sample(frame, channel); };

  // Source frames per output frame: a 24000 Hz clip mixed at 48000 moves on by 0.5 each time.
  const double step = double(clip->sampleRate()) / rate;
  double at = position * clip->sampleRate();
  for (std::size_t i = 0; i + 1 < out.size(); i += 2, at += step) {
    const auto n = float(i / 2 + 1);
    const float leftGain = gain * (from.left + leftStep * n);
    const float rightGain = gain * (from.right + rightStep * n);
    if (at >= double(frames)) {
      if (!loop) return;
      at = std::fmod(at, double(frames));
    }
    auto first = static_cast<std::int64_t>(at);
    auto fraction = static_cast<float>(at - double(first));
    std::int64_t next = first + 1;
    // The last frame has no successor: a loop blends towards frame 0 for a seamless wrap, any
    // other voice holds the last frame.
    if (next >= frames) next = loop ? 0 : first;
    out[i] += leftGain * lerp(sample(first, 0), sample(next, 0), fraction);
    out[i + 1] += rightGain * lerp(sample(first, right), sample(next, right), fraction);
  }
}

}  // namespace engine
