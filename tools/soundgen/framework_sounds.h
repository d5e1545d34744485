#pragma once
// The framework's own sounds, one for every name its sound manager knows: a calm music loop
// for the map and short effects for tiles, buttons, popups and stars.

#include <string_view>
#include <vector>

#include "sound.h"

namespace soundgen {

struct NamedSound {
  std::string_view name;  // the sound name callers play it by
  Sound sound;
  bool music;  // looped music (stored as Ogg Vorbis) rather than a short effect
};

// Every sound, in a fixed order.
std::vector<NamedSound> frameworkSounds();

}  // namespace soundgen
