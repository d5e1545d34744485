#pragma once
// Game::SoundSample: the framework's sounds, played the way a game plays them, for the scene
// "Scenes/sound_sample": the map music fades in to `musicVolume`, then every effect of SoundDefine
// sounds once, one every `interval` seconds in SoundDefine's order, the even ones 2D and the odd
// ones 3D at the left edge of the screen. Listen with the player, or record it with --audio-out.

#include "engine/component.h"

namespace Game {

class SoundSample : public engine::Component {
  ENGINE_COMPONENT(SoundSample)

 public:
  float fadeIn = 1;
  float musicVolume = 0.5f;
  float interval = 0.5f;

 protected:
  void onStart() override;

 private:
  engine::Routine PlayEffects();
};

// Makes the sound components known to scene files.
void registerSoundTypes();

}  // namespace Game
