#pragma once
// The playback state of one audio source: its own clip's voice, the one-shots sounding on top
// of it, its volume, looping, pause and place in the world. It lives apart from the component
// so the mixer can clock and mix it without knowing the scene; the source and the mixer share
// it.
//
// Volume and place are applied per mixed block: each block moves the level in a straight line
// from where the last block ended to the level of now, so a fade or a moving source never
// clicks. A clip that starts (play(), or a one-shot on a silent channel) starts at the level of
// now.

#include "engine/audio/spatial.h"
#include "engine/audio/voice.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class AudioChannel {
 public:
  // From 0 to 1; other values are clamped.
  float volume() const { return volume_; }
  void setVolume(float volume);
  // Read at every step, so turning looping off lets the clip play out to its end.
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // Where the channel is heard from (spatial.h).
  const SpatialPlacement& placement() const { return placement_; }
  void setPlacement(const SpatialPlacement& placement) { placement_ = placement; }

  // Starts `clip` from its beginning (replacing what was playing) and ends a pause. A null or
  // empty clip plays nothing.
  void play(std::shared_ptr<const AudioClip> clip);
  // Sounds `clip` once, on top of whatever plays, at the volume times `volumeScale` (0 to 1).
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale);
  // A paused channel keeps every position and advances nothing until unPause(); a one-shot
  // started meanwhile waits too.
  void pause() { paused_ = true; }
  void unPause() { paused_ = false; }
  // Ends the clip and every one-shot, and any pause.
  void stop();

  // True while the clip or a one-shot sounds (not while paused).
  bool isPlaying() const { return !paused_ && (main_ || !oneShots_.empty()); }
  // Seconds into the channel's own clip; 0 when it is not playing.
  double time() const { return main_ ? main_->position : 0; }

  // Mixer side. `place` is the gain of each side for the channel's placement now.
  void advance(double seconds);
  void mixInto(std::span<float> stereo, int rate, StereoGains place);

 private:
  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  float volume_ = 1;
  bool loop_ = false;
  bool paused_ = false;
  SpatialPlacement placement_;
  // The level the last mixed block ended at; none when that block was silent or a new clip
  // has started since.
  std::optional<StereoGains> heard_;
};

}  // namespace engine
