/*
 * Reads, changes and applies the player's choices, each kept by its own holder: the music flag in
 * Save, the sound flag in the sound manager, the language in the engine's settings. The setters
 * store a choice and put it into effect at once, while ApplySound and ApplyStoredLanguage apply
 * what is already stored.
 */
#include "game/windows/game_settings.h"

#include "core/music_mgr.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "game/flow/background_music.h"
#include "game/flow/save.h"
#include "localization/localization_mgr.h"
#include "sound/sound_manager.h"
#include "ui/ui_manager.h"

namespace {

engine::Settings& stored() {
  return engine::Engine::current().settings();
}

}  // namespace

bool GameSettings::MusicOn() {
  // Until SetMusicOn has written this key, the flag in Save is not consulted and music counts as
  // on.
  if (!stored().hasKey(kMusicChosenKey)) return true;
  Save* save = Save::instance.get();
  return save ? save->isMusicOn : true;
}

void GameSettings::SetMusicOn(bool on) {
  stored().setInt(kMusicChosenKey, 1);
  if (Save* save = Save::instance.get()) {
    save->isMusicOn = on;
    save->SaveGame();
  }
  if (!on) {
    MusicMgr::GetInstance()->StopBKMusic();
  } else if (auto* music = BackgroundMusic::instance.get()) {
    music->Play();
  }
}

bool GameSettings::SoundOn() {
  return !Game::SoundManager::Instance()->soundOff();
}

void GameSettings::SetSoundOn(bool on) {
  // The framework's sound manager keeps the flag; the game's own tap sounds follow it.
  if (on) {
    Game::SoundManager::Instance()->OpenSound();
  } else {
    Game::SoundManager::Instance()->CloseSound();
  }
  // Has to follow the switch above, since ApplySound reads the flag back through SoundOn.
  ApplySound();
}

void GameSettings::ApplySound() {
  MusicMgr::GetInstance()->ChangeSoundValue(SoundOn() ? 1.0f : 0.0f);
}

void GameSettings::ChooseLanguage(LanguageName language) {
  stored().setString(kLanguageKey, toString(language));
  LocalizationMgr::SetPlayerLanguage(language);
  // Raised after the language is set, so listeners that look up texts get the new one.
  LocalizationMgr::OnLocalLize().raise();
  if (auto* ui = Game::UI::UIManager::InstanceNotAutoCreate()) ui->RefreshAllWindowsLanguage();
}

void GameSettings::ApplyStoredLanguage() {
  // A language given on the command line wins over the stored one.
  if (languageFromCommandLine || !stored().hasKey(kLanguageKey)) return;
  const std::string code = stored().getString(kLanguageKey);
  auto language = languageNamed(code);
  if (!language) {
    engine::log::warningf(
        "the stored language \"{}\" is not one of the language table's; the system language is "
        "used",
        code);
    return;
  }
  LocalizationMgr::SetPlayerLanguage(*language);
  LocalizationMgr::OnLocalLize().raise();
}

void GameSettings::ResetProgress() {
  Save* save = Save::instance.get();
  if (!save) return;
  // Only the level goes back to 0; the music flag in the same Save is kept.
  save->level = 0;
  save->SaveGame();
}
