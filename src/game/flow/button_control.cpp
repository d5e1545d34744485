#include "game/flow/button_control.h"

#include "ads/ad_placements.h"
#include "ads/ad_requests.h"
#include "ads/dadian_script.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/panels.h"
#include "game/flow/save.h"
#include "game/modes/game_ct.h"
#include "game/modes/game_jz.h"
#include "game/modes/game_zbt.h"

#include <limits>

// The names are strings that scene bindings and invoke() use, so renaming a handler means changing
// them too.
ENGINE_DESCRIBE(ButtonControl) {
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (ButtonControl::*)()>>{
           {"Click_Start", &ButtonControl::Click_Start},
           {"IsStart", &ButtonControl::IsStart},
           {"RandomLevel", &ButtonControl::RandomLevel},
           {"PlayJLGG", &ButtonControl::PlayJLGG},
           {"Click_CT", &ButtonControl::Click_CT},
           {"Click_Sy", &ButtonControl::Click_Sy},
           {"Click_Sytip", &ButtonControl::Click_Sytip},
           {"Click_Return", &ButtonControl::Click_Return},
           {"Click_Replay", &ButtonControl::Click_Replay},
           {"ClickNextLevel", &ButtonControl::ClickNextLevel},
           {"Click_Back", &ButtonControl::Click_Back},
           {"Click_Xyx", &ButtonControl::Click_Xyx},
           {"Click_SelectLevel", &ButtonControl::Click_SelectLevel}}) {
    t.method(name, fn);
  }
  // These two take the level number, so their pointers don't fit the table of handlers without
  // arguments above.
  t.method("Click_LoadLevel", &ButtonControl::Click_LoadLevel);
  t.method("Click_Level", &ButtonControl::Click_Level);
}

ENGINE_DESCRIBE(Button_ZBT) {
  t.method("Click_Start", &Button_ZBT::Click_Start);
  t.method("IsStart", &Button_ZBT::IsStart);
}

namespace {

// May return null when no manager is alive, which is why the handlers test the result before using
// it.
GameManager* game() {
  return GameManager::instance.get();
}

std::string singleLevelPath(int level) {
  return "GameObject/Level/" + std::to_string(level);
}

}  // namespace

void ButtonControl::Click_Start() {
  if (GameManager* gm = game()) {
    ShowPanelObject(gm->startPanel, false);
    ShowPanelObject(gm->ctPanel, false);
    ShowPanelObject(gm->syPanel, false);
    ShowPanelObject(gm->mainPanel, false);
  }
  IsStart();
}

void ButtonControl::IsStart() {
  GameManager* gm = game();
  if (!gm) return;
  lastRunLevel = isclickLevel ? nowlevel : (Save::instance ? Save::instance->data.GetLevel() : 0);
  lastRunChosen = isclickLevel;
  ShowPanelObject(gm->loadPanel, false);
  gm->SetTime();
  gm->ShowDjs();
  invoke("RandomLevel", 5);
  // Guessed now and again a second before the choice, in case something drew from the random
  // source meanwhile (an advert's load, say).
  gm->ForeseeNextPicture();
  gm->invoke("ForeseeNextPicture", 4);
}

void ButtonControl::RandomLevel() {
  // A run left during its countdown (back to the menu) brings no picture when it would have
  // started.
  if (GameManager* gm = game(); gm && gm->CountdownCurrent()) gm->RandomLevelMain(0);
}

void ButtonControl::PlayJLGG() {
  if (auto* analytics = DadianScript::instance.get()) analytics->MD_JL("s_user_clickvideo");
  if (IsRewardedAdReady(JL::adUnitId)) {
    ShowRewardedAd(JL::adUnitId);
    return;
  }
  if (auto* analytics = DadianScript::instance.get()) analytics->MD_JL("s_user_clickvideo_fail");
  engine::log::error("没有找到插屏");
}

// Click_LoadLevel relies on isct being set here: it doesn't set the flag itself, and without it
// Click_Right and Click_Wrong would neither redraw the progress nor end the play.
void ButtonControl::Click_CT() {
  GameManager* gm = game();
  if (!gm) return;
  gm->isct = true;
  ShowPanelObject(gm->ctPanel, true);
  ShowPanelObject(gm->mainPanel, false);
}

void ButtonControl::Click_Sy() {
  GameManager* gm = game();
  if (!gm) return;
  gm->isnotct = true;
  gm->ShowRunLevel();
  ShowPanelObject(gm->mainPanel, false);
  ShowPanelObject(gm->syPanel, true);
}

void ButtonControl::Click_Sytip() {
  GameManager* gm = game();
  if (!gm) return;
  ShowPanelObject(gm->sytipPanel, true);
  ShowPanelObject(gm->syPanel, false);
}

void ButtonControl::Click_Xyx() {
  GameManager* gm = game();
  if (!gm) return;
  ShowPanelObject(gm->mainPanel, false);
  ShowPanelObject(gm->xyxPanel, true);
  // The odd-one-out board was cleared on the way out: its cloud and start button come back.
  ShowPanelObject(gm->startPanel, true);
  // The sum question is answered where it stands, a new one on every visit.
  gm->isxyx = true;
  gm->isstart = true;
  if (gm->xyxPanel) {
    if (auto* sum = gm->xyxPanel->getComponentInChildren<Game_JZ>()) sum->LoadLevel();
  }
}

void ButtonControl::Click_SelectLevel() {
  GameManager* gm = game();
  if (!gm) return;
  // The locks are refreshed at each opening, because a win since the last one may have raised the
  // saved level.
  gm->ShowCanPlay();
  ShowPanelObject(gm->selectLevel, true);
}

void ButtonControl::Click_Level(int level) {
  // Both values must be in place before IsStart below, which reads them to fix the run's level.
  isclickLevel = true;
  nowlevel = level;
  if (GameManager* gm = game()) {
    ShowPanelObject(gm->selectLevel, false);
    ShowPanelObject(gm->mainPanel, false);
  }
  IsStart();
}

void ButtonControl::Click_Return() {
  GameManager* gm = game();
  if (!gm) return;
  ShowPanelObject(gm->gamebgPanel, false);
  // Clears the counters and the mode flags, so the next choice in the main menu starts with
  // neither mode set.
  gm->ResetGame();
  ShowPanelObject(gm->mainPanel, true);
  ShowPanelObject(gm->gameoverPanel, false);
  gm->ClearLoadLevel();
}

void ButtonControl::Click_Back() {
  Click_Return();
  if (GameManager* gm = game()) {
    ShowPanelObject(gm->ctPanel, false);
    ShowPanelObject(gm->syPanel, false);
    ShowPanelObject(gm->sytipPanel, false);
    ShowPanelObject(gm->selectLevel, false);
  }
}

void ButtonControl::Click_Replay() {
  PlayJLGG();
  GameManager* gm = game();
  if (!gm) return;
  ShowPanelObject(gm->gamebgPanel, false);
  if (gm->isct && !gm->isnotct) {
    playSingleLevel(*gm, singleLevel);
    return;
  }
  if (gm->isnotct) {
    gm->ResetGame();
    // The replay plays the level of the run just played, not the one last picked in the list.
    isclickLevel = true;
    nowlevel = lastRunLevel;
    IsStart();
    ShowPanelObject(gm->gameoverPanel, false);
  }
}

void ButtonControl::ClickNextLevel() {
  GameManager* gm = game();
  if (!gm) return;
  gm->guanggao += 1;
  if (gm->guanggao >= 3) {
    DadianScript* analytics = DadianScript::instance.get();
    if (analytics) analytics->MD_CP("s_user_trigger_insert");
    if (IsInterstitialReady(Ads_CP::adUnitId)) {
      ShowInterstitial(Ads_CP::adUnitId);
    } else if (analytics) {
      analytics->MD_CP("s_user_trigger_insert_fail");
    }
    gm->guanggao = 0;
  }
  ShowPanelObject(gm->gamebgPanel, false);
  if (gm->isct && !gm->isnotct) {
    // After the last level comes the first again.
    const int next = singleLevel + 1;
    const bool exists =
        engine().resources().load<engine::Template>(singleLevelPath(next)) != nullptr;
    playSingleLevel(*gm, exists ? next : 1);
    return;
  }
  if (gm->isnotct) {
    // After a run chosen in the level list the next one is the level after it (the same again
    // when it was lost); otherwise the saved level decides.
    const bool won = gm->win && gm->win->activeSelf();
    const bool chosen = lastRunChosen;
    gm->ResetGame();
    if (chosen) {
      isclickLevel = true;
      nowlevel =
          won && lastRunLevel < std::numeric_limits<int>::max() ? lastRunLevel + 1 : lastRunLevel;
    }
    IsStart();
    ShowPanelObject(gm->gameoverPanel, false);
  }
}

void ButtonControl::playSingleLevel(GameManager& gm, int level) {
  ShowPanelObject(gm.gameoverPanel, false);
  gm.ResetGame();
  gm.isct = true;
  Click_LoadLevel(level);
}

void ButtonControl::Click_LoadLevel(int level) {
  GameManager* gm = game();
  if (!gm) return;
  gm->ClearLoadLevel();
  ShowPanelObject(gm->ctPanel, false);
  const std::string path = singleLevelPath(level);
  auto level_template = engine().resources().load<engine::Template>(path);
  if (!level_template) {
    // Nothing to play: back to the list of levels, with the reason in the log.
    engine::log::errorf("single-picture level {} has no template \"{}\"", level, path);
    ShowPanelObject(gm->ctPanel, true);
    return;
  }
  singleLevel = level;
  gm->isstart = true;
  gm->ShowSingleProgress();
  engine::GameObject& clone = engine().scene().instantiate(*level_template);
  if (auto* differences = clone.getComponent<RandomDifferent>()) differences->setEnabled(false);
  clone.transform().setParent(gm->picPos.get(), false);
  clone.transform().setAsFirstSibling();
}

void Button_ZBT::Click_Start() {
  if (GameManager* gm = game()) {
    ShowPanelObject(gm->startPanel, false);
    // The finger that pressed Start is not an answer on the tiles dealt under it.
    gm->isstart = false;
  }
  invoke("IsStart", 1);
  if (auto* zbt = Game_ZBT::instance.get()) {
    zbt->LoadLevel();
    // The stand-alone board names its category as the run's does.
    ShowPanelObject(zbt->jsText, true);
  }
}

void Button_ZBT::IsStart() {
  if (GameManager* gm = game()) gm->isstart = true;
}
