#pragma once
// The game screen: the backdrop, the run's clocks, the board panels the modes build into, the
// count-down, the hint curtain and the results.

#include "scene_object.h"

#include <string>
#include <vector>

namespace content {

// Always shown beneath everything: the game's background with the play area, and the rules
// of single-picture play, which shows no other panel, with its progress.
struct Backdrop {
  SceneObject* foundText;            // "3/10"
  std::vector<SceneObject*> hearts;  // one per wrong tap allowed
};
// `manager`: the object whose GameWindows the pause buttons open the pause menu with.
Backdrop addBackdrop(SceneObject& canvas, const SceneObject& manager);

// The pause buttons of a run's clock strip and of Find 10's rules, at least this many design
// pixels across.
inline constexpr float kPauseButtonSize = 112;
void addPauseButton(SceneObject& parent, const std::string& name, const SceneObject& manager);

struct GameBackground {
  SceneObject* panel;
  SceneObject* timeText;       // the run clock
  SceneObject* winCountText;   // pictures still to solve
  SceneObject* countdownMark;  // the picture clock's 3-2-1
  SceneObject* runBar;         // the run clock as a filled bar
  SceneObject* penaltyMark;    // "−10" by the clock after a wrong tap
  SceneObject* levelText;      // the number of the level being played
};
// `manager`: the object whose GameWindows the pause button opens the pause menu with.
GameBackground addGameBackground(SceneObject& canvas, const SceneObject& manager);

struct Boards {
  SceneObject* picPos;         // where picture-difference levels are placed
  SceneObject* categoryLabel;  // Game_ZBT.jsText
  SceneObject* countLabel;     // Game_SM.jsText
  SceneObject* cover;          // zhedangPre
};
// The panels the modes fill, all of them empty until a board is built. They must stay
// shown: the modes find them by name when the game starts.
Boards addBoards(SceneObject& canvas);

struct CountDown {
  SceneObject* panel;
  SceneObject* hint;     // gamestarttipText
  SceneObject* seconds;  // the seconds left
};
CountDown addCountDown(SceneObject& canvas);

// "Time's up", hidden until a picture's clock runs out.
SceneObject& addTimesUp(SceneObject& canvas);

struct Hint {
  SceneObject* panel;
  SceneObject* text;  // tipText
};
Hint addHint(SceneObject& canvas);

// "Father", where the right and wrong marks of the answers appear: over the run's clocks
// (drawn after them) and over single-picture play's rules.
void addAnswerMarks(SceneObject& canvas);

struct Results {
  SceneObject* panel;
  SceneObject *win, *lose;
  SceneObject *rightCount, *accuracy, *averageTime, *bestStreak;
  SceneObject* level;  // the number of the level the run played
};
Results addResults(SceneObject& canvas, const SceneObject& manager);

}  // namespace content
