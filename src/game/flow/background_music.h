#pragma once
// Starts the game's background music loop when the scene starts.

#include "engine/component.h"

#include <string>

class BackgroundMusic : public engine::Component {
  ENGINE_COMPONENT(BackgroundMusic)

 public:
  // A clip under "Music/BK/".
  std::string track = "bgm";
  float volume = 0.6f;

 protected:
  void onStart() override;
};
