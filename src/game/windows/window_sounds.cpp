/*
 * Picks a sound name for a window event and plays it; a value other than Open or Close gets the
 * button sound.
 */
#include "game/windows/window_sounds.h"

#include "sound/sound_define.h"
#include "sound/sound_manager.h"

void PlayWindowSound(WindowSound sound) {
  std::string_view name = Game::SoundDefine::button;
  if (sound == WindowSound::Open) name = Game::SoundDefine::popup_open;
  if (sound == WindowSound::Close) name = Game::SoundDefine::popup_close;
  Game::SoundManager::Instance()->PlaySound2D(name);
}
