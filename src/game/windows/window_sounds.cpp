/*
 * Picks the sound name for a window event and plays it through the sound manager. ButtonSound
 * hooks into the click of the button beside it once, on creation, so the button must already be
 * there.
 */
#include "game/windows/window_sounds.h"

#include "engine/log.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "sound/sound_define.h"
#include "sound/sound_manager.h"

void PlayWindowSound(WindowSound sound) {
  // The button sound is the starting value; Open and Close replace it.
  std::string_view name = Game::SoundDefine::button;
  if (sound == WindowSound::Open) name = Game::SoundDefine::popup_open;
  if (sound == WindowSound::Close) name = Game::SoundDefine::popup_close;
  Game::SoundManager::Instance()->PlaySound2D(name);
}

ENGINE_DESCRIBE(ButtonSound) {}

void ButtonSound::onCreate() {
  auto* button = getComponent<engine::Button>();
  if (!button) {
    engine::log::errorf("ButtonSound on \"{}\" finds no button to sound", name());
    return;
  }
  button->addListener([] { PlayWindowSound(WindowSound::Button); });
}
