/*
 * Advances the clocks of a run by one frame's time per LoseTime call, and only while GameManager
 * has isstart set. In the isnotct mode the picture's and the run's time count down together, Djs
 * redraws the mark and the bar, and running out leads to the next picture or to GameOver. In the
 * isct mode a single clock counts up and nothing ends the run here.
 */
#include "game/flow/timer.h"

#include "ads/dadian_script.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/type_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/number_text.h"

ENGINE_DESCRIBE(Timer) {
  t.field("biger_Time", &Timer::biger_Time);
  t.field("small_Time", &Timer::small_Time);
  t.field("ct_time", &Timer::ct_time);
  t.field("small_Djs", &Timer::small_Djs);
  t.field("biger_Djs", &Timer::biger_Djs);
  t.method("LoseTime", &Timer::LoseTime);
  t.method("Djs", &Timer::Djs);
}

void Timer::onCreate() {
  instance = this;
}

void Timer::LoseTime() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || !gm->isstart) return;
  float delta = engine().time().deltaTime();
  if (gm->isnotct) {
    small_Time -= delta;
    biger_Time -= delta;
    Djs();
    // When both times run out in the same frame this branch is skipped, so GameOver runs without
    // another picture being scheduled. Clearing isstart stops both countdowns during the reveal,
    // as later calls return early until it is set again.
    if (small_Time <= 0 && biger_Time > 0) {
      gm->isstart = false;
      small_Time = gm->smallTime;
      gm->wrongcount += 1;
      if (auto* analytics = DadianScript::instance.get()) analytics->MD_SmallLevel(false, true);
      gm->PictureTimedOut();
      // Long enough to see what was missed before the next picture replaces it.
      gm->RandomLevelMain(GameManager::kRevealSeconds);
    }
    if (biger_Time <= 0) gm->GameOver();
    if (auto* text = gm->timeText.get()) text->setText(CountdownText(biger_Time));
  }
  if (gm->isct) {
    ct_time += delta;
    if (auto* text = gm->timeText.get()) text->setText(ElapsedText(ct_time));
  }
}

void Timer::Djs() {
  if (engine::Image* mark = small_Djs.get()) {
    mark->gameObject().setActive(small_Time <= 3);
    const char* sprite = nullptr;
    // With 2.4 seconds left the picture ending in 3 is loaded, with 1.4 the one ending in 2. On an
    // exact whole second no range matches and the mark keeps the sprite it has.
    if (small_Time > 2 && small_Time < 3) sprite = "Zelvane/10.9 第三 主界面/倒计时3";
    if (small_Time > 1 && small_Time < 2) sprite = "Zelvane/10.9 第三 主界面/倒计时2";
    if (small_Time > 0 && small_Time < 1) sprite = "Zelvane/10.9 第三 主界面/倒计时1";
    if (sprite) mark->sprite = engine().resources().load<engine::Sprite>(sprite);
  }
  GameManager* gm = GameManager::instance.get();
  // The full run time is the divisor, so the bar is left alone while it is zero; 30 seconds left
  // of 120 fill a quarter.
  if (engine::Image* bar = biger_Djs.get(); bar && gm && gm->bigerTime != 0) {
    bar->fillAmount = biger_Time / gm->bigerTime;
  }
}
