#pragma once
// The player's choices, kept across restarts: music (the save file's music flag), sound
// effects (the stored setting "UI_SoundOff", shared with the framework's sound manager), the
// language (the stored setting "UI_Language", a language code of the language table), and
// resetting the saved level.
//
// Music plays until the player switches it off: save files written before the switch existed
// carry a music flag that nobody set, so the flag counts only once the player has used the
// switch ("UI_MusicChosen").

#include "localization/language_name.h"

#include <string>

class GameSettings {
 public:
  static constexpr const char* kLanguageKey = "UI_Language";
  static constexpr const char* kMusicChosenKey = "UI_MusicChosen";

  static bool MusicOn();
  // Starts or stops the game's music now and keeps the choice in the save file.
  static void SetMusicOn(bool on);

  static bool SoundOn();
  // Silences (or brings back) the game's tap sounds and the framework's effects.
  static void SetSoundOn(bool on);
  // Gives the effects the stored volume; called when the game starts.
  static void ApplySound();

  // Switches the game to the language now (every open window and screen refreshes) and keeps
  // the choice.
  static void ChooseLanguage(LanguageName language);
  // At start, after the system language was applied: the stored choice wins, unless the
  // command line named a language. A stored code the table does not know is one warning.
  static void ApplyStoredLanguage();
  // Set by the player when --lang names the language for this run.
  static inline bool languageFromCommandLine = false;

  // Sets the saved level to 0 and writes the save file (atomically, like every save).
  static void ResetProgress();
};
