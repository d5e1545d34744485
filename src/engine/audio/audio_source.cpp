/*
 * Passes settings and play calls on to a channel shared with the mixer, and itself keeps only the
 * clip to start and the playOnCreate flag. Both ways of starting a sound first pass canPlay() and
 * then refresh the position, so that the first mixed block already uses the object's current
 * place. Late updates keep that position current while something sounds.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_DESCRIBE(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.property<float>("volume", &AudioSource::volume, &AudioSource::setVolume);
  t.property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop);
  t.field("playOnCreate", &AudioSource::playOnCreate);
  t.property<float>("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend);
  t.property<float>("minDistance", &AudioSource::minDistance, &AudioSource::setMinDistance);
  t.property<float>("maxDistance", &AudioSource::maxDistance, &AudioSource::setMaxDistance);
  t.method("Play", &AudioSource::play);
  t.method("Pause", &AudioSource::pause);
  t.method("UnPause", &AudioSource::unPause);
  t.method("Stop", &AudioSource::stop);
}

AudioSource::AudioSource() : channel_(std::make_shared<AudioChannel>()) {}

void AudioSource::setSpatialBlend(float blend) {
  SpatialPlacement placement = channel_->placement();
  // The comparison is false for NaN, which therefore becomes 0 like any negative value; 1.7
  // becomes 1.
  placement.blend = blend > 0 ? std::min(blend, 1.0f) : 0.0f;
  channel_->setPlacement(placement);
}

// Infinity and NaN are refused along with zero and negative values. On false the setters return
// early, so the previous distance stays in force.
bool AudioSource::acceptDistance(float distance, const char* which) const {
  if (distance > 0 && std::isfinite(distance)) return true;
  log::warningf("the audio source on \"{}\" cannot have a {} distance of {}", name(), which,
                distance);
  return false;
}

void AudioSource::setMinDistance(float distance) {
  if (!acceptDistance(distance, "minimum")) return;
  SpatialPlacement placement = channel_->placement();
  placement.minDistance = distance;
  channel_->setPlacement(placement);
}

void AudioSource::setMaxDistance(float distance) {
  if (!acceptDistance(distance, "maximum")) return;
  SpatialPlacement placement = channel_->placement();
  placement.maxDistance = distance;
  channel_->setPlacement(placement);
}

void AudioSource::updatePosition() {
  // A 2D source can skip this because spatialGains() ignores its position. If the blend rises
  // above 0 during playback, the next late update brings the position in.
  if (channel_->placement().blend <= 0) return;
  SpatialPlacement placement = channel_->placement();
  placement.position = transform().position();
  channel_->setPlacement(placement);
}

void AudioSource::play() {
  if (!canPlay()) return;
  updatePosition();
  channel_->play(clip);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!canPlay()) return;
  updatePosition();
  channel_->playOneShot(std::move(oneShot), volumeScale);
}

bool AudioSource::canPlay() const {
  if (isActiveAndEnabled() && alive()) return true;
  log::warningf("the audio source on \"{}\" cannot play: it is disabled, inactive or destroyed",
                name());
  return false;
}

void AudioSource::onCreate() {
  // The mixer holds the channel only weakly, so it drops out of the mix once its last owner lets
  // go.
  gameObject().scene()->engine().audio().add(channel_);
  // Testing enabled() first lets a source created disabled stay quiet without the warning from
  // canPlay().
  if (playOnCreate && enabled()) play();
}

void AudioSource::onDisable() {
  // This discards the voices and clears a pause, so enabling the source again does not resume what
  // was playing.
  channel_->stop();
}

void AudioSource::onLateUpdate() {
  // A paused source is not followed; after unPause() the next late update catches up with the
  // object.
  if (channel_->isPlaying()) updatePosition();
}

}  // namespace engine
