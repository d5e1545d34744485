/*
 * Rotating the unit x axis by the object's rotation gives the right axis of the pose; disabling
 * hands over an empty pose, which clears whichever one the mixer holds.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/type_builder.h"

namespace engine {

ENGINE_DESCRIBE(AudioListener) {
  t.field("halfWidth", &AudioListener::halfWidth);
}

void AudioListener::publish() {
  const Transform& t = transform();
  engine().audio().setListener(ListenerPose{t.position(), t.rotation() * Vec3{1, 0, 0}, halfWidth});
}

void AudioListener::onEnable() {
  publish();
}

void AudioListener::onDisable() {
  engine().audio().setListener(std::nullopt);
}

void AudioListener::onLateUpdate() {
  publish();
}

}  // namespace engine
