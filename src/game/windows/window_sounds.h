#pragma once
// The sounds of the game's windows, played through the framework's sound manager (which keeps
// them quiet while sound is off).

#include "engine/component.h"

enum class WindowSound { Button, Open, Close };

void PlayWindowSound(WindowSound sound);

// On a button of the game's screens (the windows' buttons sound through their window): its
// click sounds as the windows' buttons do. It goes after the button on the object.
class ButtonSound : public engine::Component {
  ENGINE_COMPONENT(ButtonSound)

 protected:
  void onCreate() override;
};
