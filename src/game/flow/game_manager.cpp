#include "game/flow/game_manager.h"
#include "game/flow/panels.h"

#include "ads/dadian_script.h"
#include "core/music_mgr.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "game/flow/button_control.h"
#include "game/flow/level_stars.h"
#include "game/flow/level_table.h"
#include "game/flow/locked_level.h"
#include "game/flow/number_text.h"
#include "game/flow/save.h"
#include "game/flow/timer.h"
#include "game/modes/difference_pairs.h"
#include "game/modes/game_ct.h"
#include "game/modes/game_fpz.h"
#include "game/modes/game_sm.h"
#include "game/modes/game_zbt.h"
#include "localization/localization_mgr.h"
#include "table/excel_data_mgr.h"

#include <algorithm>
#include <cmath>

ENGINE_DESCRIBE(GameManager) {
  t.field("isct", &GameManager::isct);
  t.field("isnotct", &GameManager::isnotct);
  t.field("isxyx", &GameManager::isxyx);
  t.field("isstart", &GameManager::isstart);
  t.field("uiPanel", &GameManager::uiPanel);
  t.field("tipPanel", &GameManager::tipPanel);
  t.field("selectLevel", &GameManager::selectLevel);
  t.field("tipText", &GameManager::tipText);
  t.field("gamestarttipText", &GameManager::gamestarttipText);
  t.field("gameoverPanel", &GameManager::gameoverPanel);
  t.field("startPanel", &GameManager::startPanel);
  t.field("loadPanel", &GameManager::loadPanel);
  t.field("win", &GameManager::win);
  t.field("lose", &GameManager::lose);
  t.field("ctPanel", &GameManager::ctPanel);
  t.field("syPanel", &GameManager::syPanel);
  t.field("sytipPanel", &GameManager::sytipPanel);
  t.field("mainPanel", &GameManager::mainPanel);
  t.field("xyxPanel", &GameManager::xyxPanel);
  t.field("canPlay", &GameManager::canPlay);
  t.field("djsPanel", &GameManager::djsPanel);
  t.field("gamebgPanel", &GameManager::gamebgPanel);
  t.field("zhedangPre", &GameManager::zhedangPre);
  t.field("pic_index", &GameManager::pic_index);
  t.field("rightcount", &GameManager::rightcount);
  t.field("wrongcount", &GameManager::wrongcount);
  t.field("maxrightCount", &GameManager::maxrightCount);
  t.field("savemaxCount", &GameManager::savemaxCount);
  t.field("picPos", &GameManager::picPos);
  t.field("guanggao", &GameManager::guanggao);
  t.field("smallTime", &GameManager::smallTime);
  t.field("bigerTime", &GameManager::bigerTime);
  t.field("wincount", &GameManager::wincount);
  t.field("clickCount", &GameManager::clickCount);
  t.field("rightcountText", &GameManager::rightcountText);
  t.field("rightText", &GameManager::rightText);
  t.field("usetimeText", &GameManager::usetimeText);
  t.field("timeText", &GameManager::timeText);
  t.field("maxCountText", &GameManager::maxCountText);
  t.field("winCountText", &GameManager::winCountText);
  t.field("ctFoundText", &GameManager::ctFoundText);
  t.field("ctHearts", &GameManager::ctHearts);
  t.field("penaltyMark", &GameManager::penaltyMark);
  t.field("runLevelText", &GameManager::runLevelText);
  t.field("resultLevelText", &GameManager::resultLevelText);
  t.field("countdownText", &GameManager::countdownText);
  t.field("hudLevelText", &GameManager::hudLevelText);
  t.field("timesUpMark", &GameManager::timesUpMark);
  for (auto [name, fn] : std::initializer_list<std::pair<const char*, void (GameManager::*)()>>{
           {"ResetGame", &GameManager::ResetGame},
           {"SetTime", &GameManager::SetTime},
           {"ShowDjs", &GameManager::ShowDjs},
           {"EndCountdown", &GameManager::EndCountdown},
           {"ClearLoadLevel", &GameManager::ClearLoadLevel},
           {"ShowTipPanel", &GameManager::ShowTipPanel},
           {"HideTipPanelAni", &GameManager::HideTipPanelAni},
           {"HideTipPanel", &GameManager::HideTipPanel},
           {"Click_Right", &GameManager::Click_Right},
           {"Click_Wrong", &GameManager::Click_Wrong},
           {"HidePenaltyMark", &GameManager::HidePenaltyMark},
           {"HideTimesUp", &GameManager::HideTimesUp},
           {"ShowRunLevel", &GameManager::ShowRunLevel},
           {"CreatNewLevel", &GameManager::CreatNewLevel},
           {"GameOver", &GameManager::GameOver},
           {"Show_GameOver", &GameManager::Show_GameOver},
           {"ShowCanPlay", &GameManager::ShowCanPlay},
           {"ChangePicture", &GameManager::ChangePicture},
           {"ChangeEasyPicture", &GameManager::ChangeEasyPicture},
           {"FzChangePicture", &GameManager::FzChangePicture},
           {"ZDChangePicture", &GameManager::ZDChangePicture},
           {"LoadLevel", &GameManager::LoadLevel},
           {"LoadLevel_SM", &GameManager::LoadLevel_SM},
           {"LoadLevel_Fpz", &GameManager::LoadLevel_Fpz},
           {"LoadLevel_Fpz2", &GameManager::LoadLevel_Fpz2},
           {"ForeseeNextPicture", &GameManager::ForeseeNextPicture}}) {
    t.method(name, fn);
  }
}

namespace {

// A text that isn't set or no longer exists is skipped, so a scene may leave out labels.
void setText(const engine::Ref<engine::Text>& text, std::string value) {
  if (auto* t = text.get()) t->setText(std::move(value));
}

// A locked level button is greyed, so it reads as out of reach before it is tapped.
// A tap on it reaches its LockedLevel instead of the disabled button.
void showLocked(engine::GameObject& levelButton, bool locked) {
  constexpr engine::Color kLockedTint{0.7f, 0.7f, 0.76f, 0.6f};
  if (auto* nudge = levelButton.getComponent<LockedLevel>()) nudge->setEnabled(locked);
  if (auto* face = levelButton.getComponent<engine::Image>()) {
    face->color = locked ? kLockedTint : engine::Color{1, 1, 1, 1};
  }
}

// A level as the player counts it: saved level 0 is level 1.
std::string levelAsShown(int level) {
  // Widened before adding because GameOver lets the level reach the largest int; adding 1 to that
  // as an int would overflow.
  return std::to_string(static_cast<long long>(level) + 1);
}

}  // namespace

void GameManager::onCreate() {
  instance = this;
  // The callbacks look up Save and the manager when they are called instead of capturing this, so
  // they report 0 when either is absent.
  DadianScript::setRunFacts({
      [] { return static_cast<std::int32_t>(Save::instance ? Save::instance->level : 0); },
      [] { return static_cast<std::int32_t>(instance ? instance->wrongcount : 0); },
  });
  // A damaged or missing table must not stop the game: it then shows keys instead of texts.
  try {
    ExcelDataMgr::Instance()->Init();
  } catch (const std::exception& e) {
    engine::log::errorf("the config tables could not be loaded: {}", e.what());
  }
  // Still reached when the tables failed to load, since the exception is caught and logged above.
  LocalizationMgr::CheckSystemLanguage(true);
}

// Seconds for a run, by saved level: 0 and 1 give 120, 2 to 22 give 60, 23 to 27 give 70, and 28
// upwards 80. Saved level 1 is the one the player sees as level 2.
float GameManager::runTimeForLevel(int savedLevel) {
  if (savedLevel < 2) return 120;
  if (savedLevel <= 22) return 60;
  if (savedLevel <= 27) return 70;
  return 80;
}

void GameManager::ResetGame() {
  run_ += 1;
  clickCount = 0;
  isct = isnotct = isxyx = isstart = false;
  pic_index = rightcount = wrongcount = maxrightCount = playBestStreak = 0;
  Game_CT::easyindex = 0;
  ShowPanelObject(penaltyMark, false);
  ShowPanelObject(timesUpMark, false);
  ShowSingleProgress();
  if (Timer* timer = Timer::instance.get()) {
    timer->biger_Time = bigerTime;
    timer->small_Time = smallTime;
    timer->ct_time = 0;
  }
  hideCountdownMark();
}

void GameManager::hideCountdownMark() {
  if (Timer* timer = Timer::instance.get()) {
    if (auto* mark = timer->small_Djs.get()) mark->gameObject().setActive(false);
  }
}

void GameManager::SetTime() {
  int level = Save::instance ? Save::instance->data.GetLevel() : 0;
  bigerTime = runTimeForLevel(level);
  if (Timer* timer = Timer::instance.get()) timer->biger_Time = instance->bigerTime;
  // The clock strip shows the new run from its first hint, not what the last one left.
  wincount = LevelRowFor(runLevel()).pictures;
  ShowPicturesToSolve();
  setText(timeText, CountdownText(bigerTime));
}

void GameManager::ShowDjs() {
  ShowPanelObject(djsPanel, true);
  countdownRun_ = run_;
  countdownEndsAt_ = engine().time().time() + kCountdownSeconds;
  setText(countdownText, std::to_string(kCountdownSeconds));
  setText(hudLevelText, levelAsShown(ButtonControl::lastRunLevel));
  invoke("EndCountdown", static_cast<float>(kCountdownSeconds));
}

void GameManager::EndCountdown() {
  if (CountdownCurrent()) ShowTipPanel();
}

void GameManager::onUpdate() {
  // The seconds left, counted by game time: a paused game's countdown stands still too.
  if (!djsPanel || !djsPanel->activeSelf()) return;
  const double left = countdownEndsAt_ - engine().time().time();
  const int shown = std::clamp(static_cast<int>(std::ceil(left)), 1, kCountdownSeconds);
  setText(countdownText, std::to_string(shown));
}

// Hides the whole list first, then shows the panel with the given name. A name that matches
// nothing leaves them all hidden and the tip text unchanged.
void GameManager::ShowPanel(const std::string& name) {
  for (auto& panel : uiPanel) ShowPanelObject(panel, false);
  for (auto& panel : uiPanel) {
    if (panel && panel->name() == name) {
      panel->setActive(true);
      setText(tipText, "");
    }
  }
}

void GameManager::ClearLoadLevel() {
  // A board's labels go with it: a run that ended on a category or count picture must not
  // leave them over the next screen.
  if (auto* zbt = Game_ZBT::instance.get()) ShowPanelObject(zbt->jsText, false);
  if (auto* sm = Game_SM::instance.get(); sm && sm->jsText) {
    sm->jsText->gameObject().setActive(false);
  }
  ShowPanelObject(zhedangPre, false);
  // It isn't recorded here which mode owns the current board, so every mode present is told to
  // drop its own.
  if (auto* m = Game_ZBT::instance.get()) m->ClearOldLevel();
  if (auto* m = Game_CT::instance.get()) m->ClearLoadLevel();
  if (auto* m = Game_SM::instance.get()) m->ClearOldLevel();
  if (auto* m = Game_Fpz::instance.get()) m->ClearOldLevel();
  if (auto* m = Fpz_Version2::instance.get()) m->ClearOldLevel();
}

// Gives the two halves of the hint page's curtain: children 0 and 1 of the page's first child.
// Both outputs are written even on failure and may then be null, so callers must go by the result.
// A failed search isn't remembered and is tried again on the next call.
bool GameManager::curtainHalves(engine::Transform*& upper, engine::Transform*& lower) {
  // Found once: a later hint may start while the page is hidden by an earlier one's end.
  if (!curtainUpper_ || !curtainLower_) {
    engine::GameObject* page = engine().scene().find("HintPage1");
    engine::Transform* holder = page ? page->transform().child(0) : nullptr;
    curtainUpper_ = holder ? holder->child(0) : nullptr;
    curtainLower_ = holder ? holder->child(1) : nullptr;
  }
  upper = curtainUpper_.get();
  lower = curtainLower_.get();
  if (!upper || !lower) {
    engine::log::warning("the hint page \"HintPage1\" has no curtain to open");
    return false;
  }
  return true;
}

void GameManager::ShowTipPanel() {
  ShowPanelObject(djsPanel, false);
  ShowPanelObject(tipPanel, true);
  engine::Transform *upper, *lower;
  if (curtainHalves(upper, lower)) {
    // Puts the curtain back to its closed position, because the previous hint left the halves at
    // 1600 and -1600.
    upper->setLocalPosition({0, 480, 0});
    lower->setLocalPosition({0, -480, 0});
  }
  invoke("HideTipPanelAni", 1);
}

void GameManager::HideTipPanelAni() {
  engine::Transform *upper, *lower;
  if (curtainHalves(upper, lower)) {
    // Each half travels from 480 to 1600 units off centre in one second, the same time after which
    // HideTipPanel takes the page away.
    engine().tweens().moveLocal(*upper, {0, 1600, 0}, 1.0f);
    engine().tweens().moveLocal(*lower, {0, -1600, 0}, 1.0f);
  }
  invoke("HideTipPanel", 1);
}

// Opens play. Setting isnotct here matters for a replay or next level, whose ResetGame cleared it
// before the countdown.
void GameManager::HideTipPanel() {
  isstart = true;
  isnotct = true;
  ShowPanelObject(tipPanel, false);
  ShowPicturesToSolve();
  // The labels and the cover are shown only now, with the hint page gone: index 1 goes with the
  // Game_ZBT label, 2 with the Game_SM label and 5 with zhedangPre.
  if (randomIndex == 1 && Game_ZBT::instance) ShowPanelObject(Game_ZBT::instance->jsText, true);
  if (randomIndex == 2 && Game_SM::instance && Game_SM::instance->jsText) {
    Game_SM::instance->jsText->gameObject().setActive(true);
  }
  if (randomIndex == 5) ShowPanelObject(zhedangPre, true);
  ForeseeNextPicture();
}

void GameManager::Click_Right() {
  MusicMgr::GetInstance()->PlaySound("正确", false, nullptr);
  countRight();
}

void GameManager::BoardSolved() {
  isstart = false;
  MusicMgr::GetInstance()->PlaySound(kBoardSolvedSound, false, nullptr);
  countRight();
}

void GameManager::countRight() {
  rightcount += 1;
  clickCount += 1;
  maxrightCount += 1;
  playBestStreak = std::max(playBestStreak, maxrightCount);
  if (isnotct) {
    if (maxrightCount > savemaxCount) savemaxCount = maxrightCount;
    if (Timer* timer = Timer::instance.get()) timer->small_Time = 10;
    pic_index += 1;
    // At once, so the card reads none left beside the results of a won run.
    ShowPicturesToSolve();
    if (rightcount >= wincount) {
      invoke("GameOver", 1);
      return;
    }
    invoke("CreatNewLevel", 0.2f);
  }
  if (isct) ShowSingleProgress();
  if (isct && rightcount == kSingleDifferences) {
    invoke("GameOver", 1);
  } else if (isct && !isnotct) {
    // The tap handler closes the picture before reporting; single-picture play goes on with
    // the same picture until its tenth right or third wrong answer.
    isstart = true;
  }
}

// Pictures left to solve: with wincount 8 and pic_index 3 it shows 5. Click_Right moves pic_index
// on and Click_Wrong doesn't, so a wrong answer leaves the number as it was.
void GameManager::ShowPicturesToSolve() {
  setText(winCountText, std::to_string(wincount - pic_index));
}

void GameManager::Click_Wrong() {
  MusicMgr::GetInstance()->PlaySound("错误", false, nullptr);
  Timer* timer = Timer::instance.get();
  if (isnotct) {
    ShowPanelObject(penaltyMark, true);
    invoke("HidePenaltyMark", 1);
  }
  // "More games" has no clock to take the penalty from.
  if (timer && (isnotct || isct)) {
    timer->biger_Time -= 10;
    if (timer->biger_Time < 0) {
      GameOver();
      return;
    }
    timer->small_Time = smallTime;
  }
  wrongcount += 1;
  clickCount += 1;
  maxrightCount = 0;
  if (isnotct) {
    if (pic_index >= wincount) {
      invoke("GameOver", 1);
      return;
    }
    invoke("CreatNewLevel", 0.2f);
  }
  if (isct) ShowSingleProgress();
  if (isct && wrongcount >= kSingleWrongTaps) {
    // The differences this picture still hid, in sight until the results.
    RevealMissed();
    invoke("GameOver", 1);
  } else if (isct && !isnotct) {
    isstart = true;
  }
}

// Without a Save the level counts as 0 and is shown as 1.
void GameManager::ShowRunLevel() {
  setText(runLevelText, levelAsShown(Save::instance ? Save::instance->data.GetLevel() : 0));
}

void GameManager::ShowSingleProgress() {
  // The found count is capped, so the text can't pass the full number even if more right answers
  // arrive.
  setText(ctFoundText, std::to_string(std::min(rightcount, kSingleDifferences)) + "/" +
                           std::to_string(kSingleDifferences));
  constexpr engine::Color kUsedUp{0.55f, 0.55f, 0.6f, 0.45f};
  for (std::size_t i = 0; i < ctHearts.size(); ++i) {
    if (engine::Image* heart = ctHearts[i].get()) {
      // Hearts go out from the last one: with three allowed and one wrong tap, hearts 0 and 1 stay
      // white and heart 2 turns grey. The cast keeps the comparison signed; if wrongcount passed
      // the limit, the negative difference would turn into a huge unsigned number and light every
      // heart.
      heart->color =
          static_cast<int>(i) < kSingleWrongTaps - wrongcount ? engine::Color{1, 1, 1, 1} : kUsedUp;
    }
  }
}

void GameManager::HidePenaltyMark() {
  ShowPanelObject(penaltyMark, false);
}

void GameManager::PictureTimedOut() {
  ShowPanelObject(timesUpMark, true);
  invoke("HideTimesUp", 1);
  RevealMissed();
}

void GameManager::HideTimesUp() {
  ShowPanelObject(timesUpMark, false);
}

void GameManager::RevealMissed() {
  if (!picPos) return;
  for (int i = 0; i < picPos->childCount(); ++i) {
    if (engine::Transform* level = picPos->child(i)) modes::revealMissed(level->gameObject());
  }
}

// A wrapper without arguments, so that invoke() can reach RandomLevelMain, which takes a number.
void GameManager::CreatNewLevel() {
  RandomLevelMain(1.0f);
}

void GameManager::GameOver() {
  isstart = false;
  hideCountdownMark();
  ShowPanelObject(gameoverPanel, true);
  DadianScript* analytics = DadianScript::instance.get();
  // Find 10 is won by its ten differences, whatever the last timed run left in wincount.
  const bool won = isct && !isnotct ? rightcount >= kSingleDifferences : rightcount >= wincount;
  MusicMgr::GetInstance()->PlaySound(won ? kWinSound : kLossSound, false, nullptr);
  if (!won) {
    ShowPanelObject(lose, true);
    ShowPanelObject(win, false);
    if (analytics) analytics->MD_LevelFinish(false);
  } else {
    ShowPanelObject(lose, false);
    ShowPanelObject(win, true);
    if (analytics) analytics->MD_LevelFinish(true);
    if (isnotct && !isct) {
      RecordLevelStars(ButtonControl::lastRunLevel, StarsForRun(rightcount, clickCount));
    }
    // Find 10 has levels of its own: its wins leave the timed runs' level alone.
    if (Save* save = Save::instance.get(); save && isnotct && !isct) {
      if (ButtonControl::nowlevel == save->level || !ButtonControl::isclickLevel) {
        // The level stops at the largest one it can hold rather than wrapping to a negative.
        if (save->level < std::numeric_limits<int>::max()) save->level += 1;
        save->SaveGame();
      }
    }
  }
  Show_GameOver();
  ButtonControl::isclickLevel = false;
}

void GameManager::Show_GameOver() {
  isstart = false;
  setText(rightcountText, std::to_string(rightcount));
  // With no counted answer (a run of card boards only, or of time-outs only) the share is
  // whole when something was solved and nothing otherwise.
  setText(rightText, clickCount != 0 ? AccuracyText(rightcount, clickCount)
                                     : AccuracyText(rightcount > 0 ? 1 : 0, 1));
  // Find 10's clock counts up from its start; a timed run's counts its time down.
  const Timer* timer = Timer::instance.get();
  const float left = timer ? timer->biger_Time : bigerTime;
  const int used = static_cast<int>(isct ? (timer ? timer->ct_time : 0) : bigerTime - left);
  int average = clickCount != 0 ? used / clickCount : 0;
  setText(usetimeText, std::to_string(average));
  // A timed run shows the best streak of every timed run so far; Find 10 its own.
  setText(maxCountText, std::to_string(isct ? playBestStreak : savemaxCount));
  // The line of the level (the text's parent) belongs to timed runs only.
  if (engine::Text* level = resultLevelText.get()) {
    level->setText(levelAsShown(ButtonControl::lastRunLevel));
    if (engine::Transform* line = level->transform().parent()) {
      line->gameObject().setActive(isnotct);
    }
  }
}

void GameManager::ShowCanPlay() {
  int level = Save::instance ? Save::instance->level : 0;
  int n = static_cast<int>(canPlay.size());
  for (int i = 1; i <= level && i < n; ++i) {
    if (engine::GameObject* b = canPlay[i].get()) {
      if (auto* button = b->getComponent<engine::Button>()) button->setEnabled(true);
      if (engine::Transform* lock = b->transform().child(0)) lock->gameObject().setActive(false);
      showLocked(*b, false);
    }
  }
  // The level to play next is ringed; won levels show their best stars.
  constexpr engine::Color kUnearned{0.55f, 0.55f, 0.6f, 0.35f};
  for (int i = 0; i < n; ++i) {
    engine::GameObject* b = canPlay[i].get();
    if (!b) continue;
    if (engine::Transform* current = b->transform().find("Current")) {
      current->gameObject().setActive(i == level);
    }
    engine::Transform* stars = b->transform().find("Stars");
    if (!stars) continue;
    const int earned = LevelStars(i);
    stars->gameObject().setActive(earned > 0);
    for (int s = 0; s < stars->childCount(); ++s) {
      if (auto* star = stars->child(s)->gameObject().getComponent<engine::Image>()) {
        star->color = s < earned ? engine::Color{1, 1, 1, 1} : kUnearned;
      }
    }
  }
  // Every button is open from a saved level at or past the last one.
  const int firstLocked = level < n ? std::max(level + 1, 1) : n;
  for (int i = firstLocked; i < n; ++i) {
    if (engine::GameObject* b = canPlay[i].get()) {
      if (auto* button = b->getComponent<engine::Button>()) button->setEnabled(false);
      if (engine::Transform* lock = b->transform().child(0)) lock->gameObject().setActive(true);
      showLocked(*b, true);
    }
  }
}
