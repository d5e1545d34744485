#pragma once
// The sounds of the game's windows, played through the framework's sound manager (which keeps
// them quiet while sound is off).

enum class WindowSound { Button, Open, Close };

void PlayWindowSound(WindowSound sound);
