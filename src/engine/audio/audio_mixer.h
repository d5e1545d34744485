#pragma once
// The engine's one mixer. Every frame, in the LateUpdate stage, it advances the channel of
// every audio source by the frame's unscaled delta and, when a sink is set, mixes what they
// play over that time into interleaved stereo at the sink's rate. Without a sink it only keeps
// the clocks, so playback state is the same with or without a sound card.

#include "engine/audio/audio_channel.h"
#include "engine/audio/spatial.h"
#include "engine/fwd.h"

#include <memory>
#include <vector>

namespace engine {

class AudioMixer {
 public:
  // Where the mix goes; nullptr to only keep the clocks. Not owned: the backend that owns the
  // sink clears it before the sink goes. A sink without a positive rate is refused (logged).
  void setSink(AudioSink* sink);
  AudioSink* sink() const { return sink_; }

  // Mixes `channel` from now on, until its owner lets it go.
  void add(std::weak_ptr<AudioChannel> channel);

  // Where 3D sources are heard from; none (every source heard as 2D) by default. The scene's
  // AudioListener keeps it up to date.
  void setListener(std::optional<ListenerPose> listener) { listener_ = listener; }
  const std::optional<ListenerPose>& listener() const { return listener_; }

  // Engine side: `seconds` of real time have passed.
  void advance(double seconds);

 private:
  std::vector<std::weak_ptr<AudioChannel>> channels_;
  AudioSink* sink_ = nullptr;
  std::optional<ListenerPose> listener_;
  int rate_ = 0;
  // What rounding to whole output frames has left over (within half a frame either way), so
  // the frames handed to the sink keep pace with the clock however the deltas fall.
  double owedFrames_ = 0;
  std::vector<float> buffer_;
};

}  // namespace engine
