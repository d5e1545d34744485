#pragma once
// One clip sounding from a position: what the mixer clocks and mixes.

#include "engine/assets.h"
#include "engine/audio/spatial.h"

#include <memory>
#include <span>

namespace engine {

struct Voice {
  // Never null and never empty: sources refuse to start a voice without sound.
  std::shared_ptr<const AudioClip> clip;
  // Seconds into the clip.
  double position = 0;
  // A one-shot's volume scale; 1 for a source's own clip.
  float gain = 1;

  // Moves on by `seconds`: a looping voice wraps, any other ends at the clip's length.
  // Returns false once the voice has ended.
  bool advance(double seconds, bool loop);

  // Adds the clip from the current position onwards, resampled linearly to `rate`, to the
  // interleaved stereo frames of `out`. Each side is scaled by the voice's gain and a level
  // that moves in a straight line from `from` (just before the first frame) to `to` (at the
  // last), so that a change of volume or place never jumps. A mono clip goes to both sides;
  // of a clip with more channels the first two are heard.
  void mixInto(std::span<float> out, int rate, StereoGains from, StereoGains to, bool loop) const;
};

}  // namespace engine
