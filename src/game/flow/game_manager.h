#pragma once
// The state of a run: which kind of play is on, whether a picture is in play, the counters of
// right and wrong answers, the run and picture times, and the panels and texts of the game
// screen. It counts answers, schedules the next picture or the results, fills the results
// panel and plays the hint sequence that opens every picture. The level progression (which
// mode each picture is, and the loaders that build it) is part of it too
// (game_manager_levels.cpp).

#include "engine/component.h"
#include "engine/fwd.h"
#include "engine/game_object.h"
#include "engine/ui/graphic.h"

#include <optional>
#include <string>
#include <vector>

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)

 public:
  bool isct = false;     // single-picture play is on
  bool isnotct = false;  // timed run is on
  bool isxyx = false;    // "More games" is on: its answers ask the next question
  bool isstart = false;  // a picture is in play: taps count and the clocks run
  std::vector<engine::Ref<engine::GameObject>> uiPanel;
  engine::Ref<engine::GameObject> tipPanel;
  engine::Ref<engine::GameObject> selectLevel;
  engine::Ref<engine::Text> tipText;  // carries a LocalizationText
  engine::Ref<engine::Text> gamestarttipText;
  static inline engine::Ref<GameManager> instance;
  engine::Ref<engine::GameObject> gameoverPanel;
  engine::Ref<engine::GameObject> startPanel, loadPanel;
  engine::Ref<engine::GameObject> win, lose;
  engine::Ref<engine::GameObject> ctPanel;
  engine::Ref<engine::GameObject> syPanel, sytipPanel;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> xyxPanel;
  std::vector<engine::Ref<engine::GameObject>> canPlay;
  engine::Ref<engine::GameObject> djsPanel;
  engine::Ref<engine::GameObject> gamebgPanel;
  engine::Ref<engine::GameObject> zhedangPre;
  int pic_index = 0;
  int rightcount = 0;
  int wrongcount = 0;
  int maxrightCount = 0;
  int savemaxCount = 0;
  // The best streak of this play alone (cleared by ResetGame).
  int playBestStreak = 0;
  engine::Ref<engine::Transform> picPos;
  int guanggao = 0;
  float smallTime = 0;
  float bigerTime = 0;
  int wincount = 0;
  int clickCount = 0;
  engine::Ref<engine::Text> rightcountText;
  engine::Ref<engine::Text> rightText;
  engine::Ref<engine::Text> usetimeText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> maxCountText;
  engine::Ref<engine::Text> winCountText;
  // "−10" beside the run clock, shown for a second after a wrong tap of a timed run.
  engine::Ref<engine::GameObject> penaltyMark;
  // The level a timed run plays, as the player counts (saved level 0 is level 1): on the
  // timed-run panel before it, and on the results after it (the results' text sits on the
  // line it shares with its label, which shows for timed runs only).
  engine::Ref<engine::Text> runLevelText;
  engine::Ref<engine::Text> resultLevelText;
  // Single-picture play's progress in its header: the differences found ("3/10") and a heart
  // for each wrong tap it allows, greyed as they are used up.
  static constexpr int kSingleDifferences = 10, kSingleWrongTaps = 3;
  static constexpr int kCountdownSeconds = 5;
  engine::Ref<engine::Text> ctFoundText;
  std::vector<engine::Ref<engine::Image>> ctHearts;
  // The seconds left on "Get Ready" (5 to 1), and the level in the clock strip during play.
  engine::Ref<engine::Text> countdownText;
  engine::Ref<engine::Text> hudLevelText;
  // "Time's up", shown for a moment over the play area when a picture's clock runs out.
  engine::Ref<engine::GameObject> timesUpMark;

  void ResetGame();
  void SetTime();
  void ShowDjs();
  // The end of "Get Ready": the first hint, unless the run was left meanwhile.
  void EndCountdown();
  // Whether the countdown started last belongs to the run still on (none was left since).
  bool CountdownCurrent() const { return countdownRun_ == run_; }
  void ShowPanel(const std::string& name);
  void ClearLoadLevel();
  void ShowTipPanel();
  void HideTipPanelAni();
  void HideTipPanel();
  void Click_Right();
  void Click_Wrong();
  // A card board turned over to its last pair: one right answer, with a sound of its own.
  void BoardSolved();
  static constexpr const char* kBoardSolvedSound = "翻牌完成";
  static constexpr const char* kWinSound = "胜利";
  static constexpr const char* kLossSound = "失败";
  void HidePenaltyMark();
  // A picture's clock ran out: "Time's up", and the differences it still hid are shown.
  void PictureTimedOut();
  void HideTimesUp();
  // Seconds the missed differences stay in sight before the next picture.
  static constexpr float kRevealSeconds = 1.2f;
  // Shows the differences of the picture-difference level in play that were not found.
  void RevealMissed();
  // Writes the level the next timed run plays on the timed-run panel.
  void ShowRunLevel();
  void ShowSingleProgress();
  void CreatNewLevel();
  void GameOver();
  void Show_GameOver();
  void ShowCanPlay();

  // Level progression and mode dispatch.
  // Gets the level of the picture the next RandomLevelMain will choose ready ahead, as far as
  // it can be told now (see Game_CT::ForeseeLevel): when a run's countdown starts, and when a
  // picture's hint curtain opens (its own draws made), for the picture after it.
  void ForeseeNextPicture();
  void RandomLevelMain(float time);
  void Randomlevel(float time);
  void ChangePicture();
  void ChangeEasyPicture();
  void FzChangePicture();
  void ZDChangePicture();
  void LoadLevel();
  void LoadLevel_SM();
  void LoadLevel_Fpz();
  void LoadLevel_Fpz2();

  // The mode index of the current picture (0 to 6), kept between pictures and runs.
  static int currentModeIndex() { return randomIndex; }
  // When set, every picture is of this mode whatever the level says (for demos, automated
  // play and tests of one mode).
  static inline std::optional<int> forcedMode;
  // The level whose row the run's pictures follow: the one chosen in the level list, or the
  // saved one.
  static int runLevel();
  // The run time a saved level gives (seconds).
  static float runTimeForLevel(int savedLevel);

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  // The two halves of the curtain of "HintPage1" (children 0 and 1 of its child 0).
  bool curtainHalves(engine::Transform*& upper, engine::Transform*& lower);
  void hideCountdownMark();
  // The counting of a right answer, whatever gave it.
  void countRight();
  // Writes how many of the run's pictures are still to solve on the clock card.
  void ShowPicturesToSolve();

  // The mode the saved (or chosen) level's row gives the next picture, drawn from `draws`.
  int drawMode(engine::Random& draws);

  static inline int randomIndex = 0;
  // Every ResetGame starts a new run number; the countdown remembers the one it opened, and
  // when it ends.
  int run_ = 0, countdownRun_ = -1;
  double countdownEndsAt_ = 0;
  engine::Ref<engine::Transform> curtainUpper_, curtainLower_;
};
