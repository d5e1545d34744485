/*
 * Demonstrates the sound manager: on start the component fades the map music in and launches a
 * routine that steps through the effect names, alternating 2D and 3D playback.
 */
#include "sound/sound_sample.h"

#include "engine/type_builder.h"
#include "engine/type_info.h"
#include "sound/sound_define.h"
#include "sound/sound_manager.h"

namespace Game {

ENGINE_DESCRIBE(SoundSample) {
  t.field("fadeIn", &SoundSample::fadeIn);
  t.field("musicVolume", &SoundSample::musicVolume);
  t.field("interval", &SoundSample::interval);
}

void SoundSample::onStart() {
  SoundManager::Instance()->PlayBGMFadeIn(SoundDefine::bgm_Game, fadeIn, musicVolume);
  startRoutine(PlayEffects());
}

engine::Routine SoundSample::PlayEffects() {
  // Lets the music reach full volume first. With the default times, select_tile1 plays in 2D at
  // about 1.5 s and select_tile2 in 3D at about 2 s.
  co_yield engine::waitSeconds(fadeIn);
  // The left edge of the 1080-wide design screen, level with the camera.
  constexpr engine::Vec3 kLeftEdge{0, 960, 0};
  bool threeD = false;
  for (std::string_view name : SoundDefine::allSounds) {
    // Skipped before the wait and the toggle, so the music entry costs no interval.
    if (name == SoundDefine::bgm_Game) continue;
    co_yield engine::waitSeconds(interval);
    if (threeD) {
      SoundManager::Instance()->PlaySound3D(name, kLeftEdge);
    } else {
      SoundManager::Instance()->PlaySound2D(name);
    }
    threeD = !threeD;
  }
}

void registerSoundTypes() {
  engine::types().add<SoundManager>();
  engine::types().add<SoundSample>();
}

}  // namespace Game
