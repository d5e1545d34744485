#pragma once
// The handlers the scene binds to the buttons of the main menu, the mode panels, the level
// list and the results panel. They switch panels, start, replay or advance a run, load a level
// of single-picture play, open the level list, and offer adverts.

#include "engine/component.h"

class GameManager;

class ButtonControl : public engine::Component {
  ENGINE_COMPONENT(ButtonControl)

 public:
  // True while the current run was chosen in the level list or replayed; GameOver clears it.
  static inline bool isclickLevel = false;
  // The level last chosen in the level list.
  static inline int nowlevel = 0;
  // The level the latest run plays; a replay plays it again.
  static inline int lastRunLevel = 0;
  // Whether the latest run was chosen in the level list (or replayed): its next level is the
  // one after it, not the saved level.
  static inline bool lastRunChosen = false;
  // The Find 10 level played last; its results replay it or open the one after it.
  static inline int singleLevel = 0;

  void Click_Start();
  void IsStart();
  void RandomLevel();
  void PlayJLGG();
  void Click_CT();
  void Click_Sy();
  void Click_Sytip();
  void Click_Return();
  void Click_Replay();
  void ClickNextLevel();
  void Click_LoadLevel(int level);
  void Click_Back();
  void Click_Xyx();
  void Click_Level(int level);
  void Click_SelectLevel();

 private:
  // A Find 10 level from its start, over the results of the one before.
  void playSingleLevel(GameManager& gm, int level);
};

// The start button of a stand-alone category-hunt board.
class Button_ZBT : public engine::Component {
  ENGINE_COMPONENT(Button_ZBT)

 public:
  void Click_Start();
  void IsStart();
};
