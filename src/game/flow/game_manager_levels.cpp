// The level progression of GameManager: the mode of every picture, the pictures that win the
// run, the time per picture, and the loaders that build each mode's board.

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_table.h"
#include "game/flow/panels.h"
#include "game/flow/save.h"
#include "game/flow/timer.h"
#include "game/modes/game_ct.h"
#include "game/modes/game_fpz.h"
#include "game/modes/game_sm.h"
#include "game/modes/game_zbt.h"
#include "localization/localization_mgr.h"
#include "localization/localization_text.h"

#include <string>
#include <string_view>

namespace {

struct ModeEntry {
  const char* loader;
  const char* hintKey;
};

// Loader and hint key of each mode index; mode 0's loader depends on the saved level.
constexpr ModeEntry kModes[7] = {
    {"ChangePicture", "Find a different place in the picture "},
    {"LoadLevel", "Follow the prompts to find the different categories of pictures"},
    {"LoadLevel_SM", "Find the different number of pictures"},
    {"LoadLevel_Fpz", "Turn over the cards and match the same pattern "},
    {"FzChangePicture", "Find a different place in the picture "},
    {"ZDChangePicture", "Find a different place in the picture "},
    {"LoadLevel_Fpz2", "cards_odd_hint"},
};

// The folder of easy pictures: "level1" at saved level 0 and "Level2" at saved level 1. A run
// chosen in the level list at level 0 or 1 takes that level's folder instead.
std::string easyFolder() {
  int level = ButtonControl::isclickLevel ? ButtonControl::nowlevel
                                          : (Save::instance ? Save::instance->level : 0);
  return level <= 0 ? "level1" : "Level2";
}

// The loaders that place a random level of Game_CT.
bool isLevelLoader(std::string_view loader) {
  return loader == "ChangePicture" || loader == "FzChangePicture" || loader == "ZDChangePicture";
}

// The picture-difference loaders place a level of Game_CT: it is chosen now, when the loader is
// scheduled, and made ready in the frames before it runs.
void prepareLevelFor(std::string_view loader) {
  Game_CT* ct = Game_CT::instance.get();
  if (!ct) return;
  if (isLevelLoader(loader)) ct->PrepareLevel();
  if (loader == "ChangeEasyPicture") ct->PrepareEasyLevel(easyFolder());
}

// The loader of a mode index (0 to 6); nullptr for any other.
const char* loaderOf(int modeIndex) {
  if (modeIndex < 0 || modeIndex > 6) return nullptr;
  if (modeIndex == 0) {
    int saved = Save::instance ? Save::instance->level : 0;
    return saved > 1 ? "ChangePicture" : "ChangeEasyPicture";
  }
  return kModes[modeIndex].loader;
}

}  // namespace

int GameManager::drawMode(engine::Random& draws) {
  const LevelRow& row = LevelRowFor(runLevel());
  int mode = row.modes[0];
  if (row.modes.size() != 1) {
    int r = draws.range(0, static_cast<int>(row.modes.size()));
    mode = row.modes[static_cast<std::size_t>(r)];
  }
  return forcedMode ? *forcedMode : mode;
}

void GameManager::ForeseeNextPicture() {
  // The draws RandomLevelMain will make, made now from a copy of the random source: the real
  // source is untouched, so whatever draws in between only makes the guess wrong, and a wrong
  // guess is dropped when the real choice is made.
  engine::Random draws = engine().random();
  const char* loader = loaderOf(drawMode(draws));
  Game_CT* ct = Game_CT::instance.get();
  if (!loader || !ct) return;
  if (isLevelLoader(loader)) ct->ForeseeLevel(draws);
  if (std::string_view(loader) == "ChangeEasyPicture") ct->ForeseeEasyLevel(easyFolder());
}

void GameManager::RandomLevelMain(float time) {
  hideCountdownMark();
  const LevelRow& row = LevelRowFor(runLevel());
  randomIndex = drawMode(engine().random());
  Randomlevel(time);
  wincount = row.pictures;
  smallTime = bigerTime / static_cast<float>(row.pictures);
  if (Timer* timer = Timer::instance.get()) timer->small_Time = smallTime;
}

void GameManager::Randomlevel(float time) {
  ShowPanelObject(gamebgPanel, true);
  if (auto* zbt = Game_ZBT::instance.get()) ShowPanelObject(zbt->jsText, false);
  if (auto* sm = Game_SM::instance.get(); sm && sm->jsText) {
    sm->jsText->gameObject().setActive(false);
  }
  ShowPanelObject(zhedangPre, false);
  const char* loader = loaderOf(randomIndex);
  if (!loader) return;
  const ModeEntry& mode = kModes[randomIndex];
  prepareLevelFor(loader);
  invoke(loader, time);
  if (engine::Text* tip = tipText.get()) {
    if (auto* localized = tip->getComponent<LocalizationText>()) {
      localized->setKeyString(mode.hintKey);
    }
  }
  LocalizationMgr::CheckSystemLanguage(true);
}

int GameManager::runLevel() {
  if (ButtonControl::isclickLevel) return ButtonControl::nowlevel;
  return Save::instance ? Save::instance->data.GetLevel() : 0;
}

namespace {

// The first steps of the picture-difference loaders.
void beginPicture(GameManager& gm) {
  gm.ShowPanel("");
  if (Timer* timer = Timer::instance.get()) timer->small_Time = gm.smallTime;
  gm.ClearLoadLevel();
  gm.ShowTipPanel();
}

}  // namespace

void GameManager::ChangePicture() {
  beginPicture(*this);
  if (auto* ct = Game_CT::instance.get()) ct->LoadLevel();
}

void GameManager::ChangeEasyPicture() {
  beginPicture(*this);
  if (Game_CT* ct = Game_CT::instance.get()) ct->LoadEasyLevel(easyFolder());
}

void GameManager::FzChangePicture() {
  beginPicture(*this);
  Game_CT* ct = Game_CT::instance.get();
  engine::GameObject* clone = ct ? ct->LoadLevel() : nullptr;
  if (!clone) return;
  if (engine::Transform* first = clone->transform().child(0)) {
    first->setLocalScale({-1, 1, 1});
  }
}

void GameManager::ZDChangePicture() {
  ChangePicture();
}

void GameManager::LoadLevel() {
  ClearLoadLevel();
  ShowTipPanel();
  ShowPanel("");
  if (auto* zbt = Game_ZBT::instance.get()) zbt->LoadLevel();
}

void GameManager::LoadLevel_SM() {
  ClearLoadLevel();
  ShowPanel("");
  ShowTipPanel();
  if (auto* sm = Game_SM::instance.get()) sm->LoadLevel();
}

void GameManager::LoadLevel_Fpz() {
  ClearLoadLevel();
  ShowTipPanel();
  ShowPanel("");
  if (auto* fpz = Game_Fpz::instance.get()) fpz->LoadLevels(2, 2);
}

void GameManager::LoadLevel_Fpz2() {
  ClearLoadLevel();
  ShowTipPanel();
  ShowPanel("");
  if (auto* fpz2 = Fpz_Version2::instance.get()) fpz2->LoadLevels(2, 4);
}
