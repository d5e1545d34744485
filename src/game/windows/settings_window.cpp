/*
 * Shows the player's settings and passes each tap on to GameSettings or to a further window. The
 * window keeps no copy of the settings: refresh reads them again when the window is about to show,
 * after a switch is tapped and when the language changes.
 */
#include "game/windows/settings_window.h"

#include "engine/engine.h"
#include "engine/type_builder.h"
#include "engine/ui/graphic.h"
#include "game/windows/confirm_window.h"
#include "game/windows/game_settings.h"
#include "game/windows/language_window.h"
#include "localization/localization_mgr.h"
#include "localization/localization_text.h"
#include "ui/core/ui_tools.h"
#include "ui/ui_manager.h"
#include "ui/ui_res_path_attribute.h"

ENGINE_DESCRIBE(SettingsWindow) {}

namespace {
const Game::UI::UIResPathAttribute kSettingsWindowResPath(SettingsWindow::staticType(),
                                                          "UIPrefabs/SettingsWindow");
}  // namespace

using Game::UI::UIManager;
using Game::UI::Core::UITools;

void SettingsWindow::OnInitProperty(Game::UI::UIWindowProperty& property) {
  property.windowType = Game::UI::UIWindowType::Normal;
  property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
  property.bgMaskAlpha = 0.6f;
}

void SettingsWindow::OnBeforeShow(const Game::UI::WindowData&) {
  refresh();
}

void SettingsWindow::OnRefreshLanguage() {
  // The language's own name is set from code as plain text, so it has to be written again here
  // after a choice in the language list.
  refresh();
}

// "On" and "Off" are separate objects under the toggle, of which one is active at a time. Each
// part is looked up by itself, so a toggle without one of them still shows the rest.
void SettingsWindow::showSwitch(const std::string& toggle, bool on) {
  engine::GameObject* go = &gameObject();
  if (auto* knobOn = UITools::FindDeepChild(go, toggle + "/On")) knobOn->gameObject().setActive(on);
  if (auto* knobOff = UITools::FindDeepChild(go, toggle + "/Off")) {
    knobOff->gameObject().setActive(!on);
  }
  if (auto* state = UITools::FindDeepChild<LocalizationText>(go, toggle + "/State")) {
    // Hands over a key, not finished words, so the text component can find the wording in the
    // current language.
    state->setKeyString(on ? "switch_on" : "switch_off");
  }
}

void SettingsWindow::refresh() {
  showSwitch("MusicToggle", GameSettings::MusicOn());
  showSwitch("SoundToggle", GameSettings::SoundOn());
  if (auto* current = textOf("CurrentLanguage")) {
    current->setText(
        std::string(LanguageWindow::OwnName(LocalizationMgr::GetCurrentLanguageType())));
  }
}

void SettingsWindow::OnButton(const std::string& name) {
  UIManager* ui = UIManager::Instance();
  if (name == "MusicToggle") {
    GameSettings::SetMusicOn(!GameSettings::MusicOn());
    // The switch is drawn from what GameSettings now reports, not from the value just requested.
    refresh();
  } else if (name == "SoundToggle") {
    GameSettings::SetSoundOn(!GameSettings::SoundOn());
    refresh();
  } else if (name == "LanguageButton") {
    // This window is not hidden first; it stays open beneath the language list.
    ui->ShowWindow<LanguageWindow>();
  } else if (name == "ResetProgressButton") {
    // The reset is only handed over here, to be run on the player's answer. The callback captures
    // nothing, so it does not depend on this window still existing.
    ui->ShowWindow<ConfirmWindow>(ConfirmWindow::Ask("confirm_reset_title", "confirm_reset_body",
                                                     [] { GameSettings::ResetProgress(); }));
  } else if (name == "CloseButton") {
    Hide();
  }
}
