/*
 * Registers the component types that the game's windows are built from with the engine's type
 * registry. A new window or part that scene or template files name needs its own line here.
 */
#include "game/windows/window_types.h"

#include "engine/type_info.h"
#include "game/windows/confirm_window.h"
#include "game/windows/game_windows.h"
#include "game/windows/language_item.h"
#include "game/windows/language_window.h"
#include "game/windows/pause_window.h"
#include "game/windows/scroll_list.h"
#include "game/windows/settings_window.h"
#include "game/windows/window_sounds.h"
#include "ui/ui_event_listener.h"
#include "ui/ui_manager.h"

void registerWindowTypes() {
  auto& t = engine::types();
  t.add<GameWindows>();
  t.add<ButtonSound>();
  t.add<SettingsWindow>();
  t.add<LanguageWindow>();
  t.add<LanguageItem>();
  t.add<ConfirmWindow>();
  t.add<PauseWindow>();
  t.add<ScrollList>();
  // These two belong to the window framework, not to the game's own windows.
  t.add<Game::UI::UIManager>();
  t.add<Game::UI::UIEventListener>();
}
