/*
 * Sets the volume before the track starts, so its first notes already have it; onStart checks the
 * player's music setting, Play() doesn't.
 */
#include "game/flow/background_music.h"

#include "core/music_mgr.h"
#include "engine/type_builder.h"
#include "game/windows/game_settings.h"

ENGINE_DESCRIBE(BackgroundMusic) {
  t.field("track", &BackgroundMusic::track);
  t.field("volume", &BackgroundMusic::volume);
}

void BackgroundMusic::Play() {
  MusicMgr::GetInstance()->ChangeBKValue(volume);
  MusicMgr::GetInstance()->PlayBkMusic(track);
}

void BackgroundMusic::onStart() {
  if (GameSettings::MusicOn()) Play();
}
