/*
 * Adds the game's component types to the engine's registry, one call per type, then lets
 * registerModeTypes and registerWindowTypes add theirs.
 */
#include "game/game_types.h"

#include "ads/ad_placements.h"
#include "ads/dadian.h"
#include "ads/dadian_script.h"
#include "ads/sdk_starters.h"
#include "core/fps.h"
#include "core/my_input_module.h"
#include "core/path_mark.h"
#include "core/update_mgr.h"
#include "engine/type_info.h"
#include "game/flow/background_music.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"
#include "game/flow/locked_level.h"
#include "game/flow/save.h"
#include "game/flow/timer.h"
#include "game/modes/mode_types.h"
#include "game/windows/window_types.h"
#include "localization/localization_text.h"

void registerGameTypes() {
  // Bound by reference so that the add calls reach the registry itself; a copy would be dropped on
  // return and its entries with it.
  auto& t = engine::types();
  t.add<GameManager>();
  t.add<ButtonControl>();
  t.add<Button_ZBT>();
  t.add<LockedLevel>();
  t.add<Timer>();
  t.add<BackgroundMusic>();
  t.add<Save>();
  t.add<Dadian>();
  t.add<DadianScript>();
  t.add<AnalyticsSdkStarter>();
  t.add<SocialSdkStarter>();
  t.add<Ads_CP>();
  t.add<JL>();
  t.add<Hengfu>();
  t.add<LocalizationText>();
  t.add<UpdateControl>();
  t.add<Game::FPS>();
  t.add<Game::MyInputModule>();
  t.add<Game::PathMark>();
  registerModeTypes();
  registerWindowTypes();
}
