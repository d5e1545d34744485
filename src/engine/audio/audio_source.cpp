#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/type_builder.h"

#include <algorithm>

namespace engine {

ENGINE_DESCRIBE(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.property<float>("volume", &AudioSource::volume, &AudioSource::setVolume);
  t.property<bool>("loop", &AudioSource::loop, &AudioSource::setLoop);
  t.field("playOnCreate", &AudioSource::playOnCreate);
  t.property<float>("spatialBlend", &AudioSource::spatialBlend, &AudioSource::setSpatialBlend);
  t.method("Play", &AudioSource::play);
  t.method("Pause", &AudioSource::pause);
  t.method("UnPause", &AudioSource::unPause);
  t.method("Stop", &AudioSource::stop);
}

AudioSource::AudioSource() : channel_(std::make_shared<AudioChannel>()) {}

void AudioSource::setSpatialBlend(float blend) {
  spatialBlend_ = blend > 0 ? std::min(blend, 1.0f) : 0.0f;
}

void AudioSource::play() {
  if (canPlay()) channel_->play(clip);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (canPlay()) channel_->playOneShot(std::move(oneShot), volumeScale);
}

bool AudioSource::canPlay() const {
  if (isActiveAndEnabled() && alive()) return true;
  log::warningf("the audio source on \"{}\" cannot play: it is disabled, inactive or destroyed",
                name());
  return false;
}

void AudioSource::onCreate() {
  gameObject().scene()->engine().audio().add(channel_);
  if (playOnCreate && enabled()) play();
}

void AudioSource::onDisable() {
  channel_->stop();
}

}  // namespace engine
