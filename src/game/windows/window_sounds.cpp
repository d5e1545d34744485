#include "game/windows/window_sounds.h"

void PlayWindowSound(WindowSound) {}
