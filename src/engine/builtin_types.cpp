/*
 * Adds the audio, collider and camera components to the registry behind types(), then leaves the
 * interface's types to registerUiTypes().
 */
#include "engine/builtin_types.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/camera.h"
#include "engine/type_info.h"
#include "engine/ui/ui_types.h"

namespace engine {

void registerBuiltinTypes() {
  types().add<AudioListener>();
  types().add<AudioSource>();
  types().add<BoxCollider>();
  types().add<Camera>();
  registerUiTypes();
}

}  // namespace engine
