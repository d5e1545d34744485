#pragma once
// The menu screens: the main menu, the timed-run panel and its rules, the single-picture
// level list, the level list of timed runs and the "more games" panel. Their buttons call
// ButtonControl on the game manager's object.

#include "game_content.h"
#include "scene_object.h"

#include <string>
#include <vector>

namespace content {

// `pictures`: four sprites to scatter round the title.
SceneObject& addMainMenu(SceneObject& canvas, const SceneObject& manager,
                         const std::vector<std::string>& pictures);
struct TimedRunPanel {
  SceneObject* panel;
  SceneObject* levelNumber;  // the level the run will play, written by the game
};
TimedRunPanel addTimedRunPanel(SceneObject& canvas, const SceneObject& manager);
// `pictures`: four sprites shown under the rules.
SceneObject& addTimedRunRules(SceneObject& canvas, const SceneObject& manager,
                              const std::vector<std::string>& pictures);
SceneObject& addSinglePictureLevels(SceneObject& canvas, const SceneObject& manager);

struct LevelList {
  SceneObject* panel;
  // Index = level; each button's child 0 is its lock mark.
  std::vector<SceneObject*> buttons;
};
LevelList addLevelList(SceneObject& canvas, const SceneObject& manager);

struct MoreGames {
  SceneObject* panel;
  // The cover over the category-hunt board until its start button is pressed.
  SceneObject* startPanel;
};
MoreGames addMoreGames(SceneObject& canvas, const SceneObject& manager);

// A loading screen; nothing shows it, a run's start hides it.
SceneObject& addLoadPanel(SceneObject& canvas);

}  // namespace content
