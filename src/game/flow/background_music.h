#pragma once
// Starts the game's background music loop when the scene starts, unless the player switched
// the music off.

#include "engine/component.h"

#include <string>

class BackgroundMusic : public engine::Component {
  ENGINE_COMPONENT(BackgroundMusic)

 public:
  static inline engine::Ref<BackgroundMusic> instance;

  // A clip under "Music/BK/".
  std::string track = "bgm";
  float volume = 0.6f;

  void Play();

 protected:
  void onCreate() override { instance = this; }
  void onStart() override;
};
