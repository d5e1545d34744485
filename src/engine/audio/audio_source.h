#pragma once
// A component that plays audio clips. Its clock is the engine's: positions advance by the
// unscaled frame delta in the LateUpdate stage (frame_order.h), so a clip ends at the same
// frame with or without a sound card.
//
// isPlaying() counts one-shots: a source whose own clip is not playing still reads as playing
// while a one-shot sounds, so code that removes sources that are not playing never cuts an
// effect off. A paused source is not playing, and keeps its positions until unPause().
//
// Only an enabled source on an active object plays: play() and playOneShot() elsewhere are
// refused with a warning, and disabling the source or deactivating its object stops it.
// A destroyed source falls silent at the end of the frame it was destroyed in.
//
// A source with a spatial blend above 0 is heard from its object's world position, relative
// to the scene's AudioListener, by the pan and roll-off rules of spatial.h; the position is
// taken when the source starts and again after every frame's late updates, so a moving source
// is followed.

#include "engine/assets.h"
#include "engine/audio/audio_channel.h"
#include "engine/component.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)

 public:
  AudioSource();

  // The clip play() starts. Changing it leaves what already plays alone. Null plays nothing
  // and is no error.
  std::shared_ptr<const AudioClip> clip;
  // Plays the clip when the source comes alive (once; reactivation does not replay it).
  bool playOnCreate = true;

  float volume() const { return channel_->volume(); }
  // 0 to 1; other values are clamped. Applies at once to the clip and to one-shots.
  void setVolume(float volume) { channel_->setVolume(volume); }
  bool loop() const { return channel_->loop(); }
  void setLoop(bool loop) { channel_->setLoop(loop); }
  // 0 = 2D, 1 = 3D at the source's position; clamped to 0..1.
  float spatialBlend() const { return channel_->placement().blend; }
  void setSpatialBlend(float blend);
  // The roll-off of a 3D source (spatial.h), in world units. A distance that is not a positive
  // number is refused with a warning; a maximum below the minimum counts as the minimum.
  float minDistance() const { return channel_->placement().minDistance; }
  void setMinDistance(float distance);
  float maxDistance() const { return channel_->placement().maxDistance; }
  void setMaxDistance(float distance);

  // Starts the clip from its beginning, replacing what the clip played; ends a pause.
  void play();
  // Sounds `clip` once on top of whatever plays, without changing the source's clip; its
  // loudness is the source's volume times `volumeScale` (0 to 1).
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void pause() { channel_->pause(); }
  void unPause() { channel_->unPause(); }
  // Ends the clip and every one-shot.
  void stop() { channel_->stop(); }

  bool isPlaying() const { return channel_->isPlaying(); }
  // Seconds into the clip; 0 when it is not playing.
  double time() const { return channel_->time(); }

 protected:
  void onCreate() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  bool canPlay() const;
  // Hands the object's world position to the channel (for 3D sources).
  void updatePosition();
  bool acceptDistance(float distance, const char* which) const;

  std::shared_ptr<AudioChannel> channel_;
};

}  // namespace engine
