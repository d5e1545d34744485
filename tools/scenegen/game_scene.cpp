#include "game_scene.h"

#include "game_screen.h"
#include "menus.h"
#include "screen_layout.h"
#include "ui_parts.h"

#include <vector>

namespace content {

namespace {

// What a run at saved level 0 gives (120 seconds, 5 pictures of 24 seconds), so the clocks
// hold sensible values before the first run sets them: a wrong tap outside a run then costs
// time like any other instead of ending a run that never started.
constexpr float kFirstRunTime = 120;
constexpr int kFirstRunPictures = 5;
constexpr float kFirstPictureTime = kFirstRunTime / kFirstRunPictures;

// Maps the design screen 1:1 onto the world: the view's centre is the screen's, its height
// the screen's. The scene is heard from the camera: an effect at the screen's edge is heard
// on that side only.
void addCamera(SceneObject& camera) {
  camera.setTag("MainCamera");
  camera.setPosition({layout::kScreenSize.x / 2, layout::kScreenSize.y / 2, -100});
  camera.add("Camera", {{"orthographicSize", number(layout::kScreenSize.y / 2)}});
  camera.add("AudioListener", {{"halfWidth", number(layout::kScreenSize.x / 2)}});
}

}  // namespace

Json buildGameScene(const std::vector<std::string>& pictures) {
  const std::vector<std::string> menuPictures(pictures.begin(), pictures.begin() + 4);
  const std::vector<std::string> rulesPictures(pictures.begin() + 4, pictures.begin() + 8);
  IdSource ids;
  SceneObject camera(ids, "Main Camera");
  addCamera(camera);
  // Created before the canvas so its components exist when the screens come alive.
  SceneObject manager(ids, "GameManager");
  SceneObject canvas(ids, "Canvas");
  canvas.add("RectTransform");
  canvas.add("Canvas");

  // The screens in drawing order, the first at the bottom. The "more games" panel lies under
  // the boards, whose category tiles it hosts; the run's clocks lie over the hint curtain,
  // which opens on the picture below them, and the answer marks over the clocks; the menus
  // lie over all of them, so a board that is still being built when the player returns to a
  // menu stays out of sight.
  const Backdrop backdrop = addBackdrop(canvas, manager);
  const MoreGames more = addMoreGames(canvas, manager);
  const Boards boards = addBoards(canvas);
  const CountDown countDown = addCountDown(canvas);
  const Hint hint = addHint(canvas);
  const GameBackground game = addGameBackground(canvas, manager);
  SceneObject& timesUp = addTimesUp(canvas);
  addAnswerMarks(canvas);
  SceneObject& mainMenu = addMainMenu(canvas, manager, menuPictures);
  const TimedRunPanel timedRunPanel = addTimedRunPanel(canvas, manager);
  SceneObject& timedRun = *timedRunPanel.panel;
  SceneObject& timedRunRules = addTimedRunRules(canvas, manager, rulesPictures);
  SceneObject& singlePicture = addSinglePictureLevels(canvas, manager);
  const LevelList levels = addLevelList(canvas, manager);
  const Results results = addResults(canvas, manager);
  SceneObject& loading = addLoadPanel(canvas);

  manager.add("GameManager", {{"uiPanel", refs({&mainMenu, &timedRun, &timedRunRules,
                                                &singlePicture, levels.panel, more.panel})},
                              {"tipPanel", ref(*hint.panel)},
                              {"selectLevel", ref(*levels.panel)},
                              {"tipText", ref(*hint.text)},
                              {"gamestarttipText", ref(*countDown.hint)},
                              {"gameoverPanel", ref(*results.panel)},
                              {"startPanel", ref(*more.startPanel)},
                              {"loadPanel", ref(loading)},
                              {"win", ref(*results.win)},
                              {"lose", ref(*results.lose)},
                              {"ctPanel", ref(singlePicture)},
                              {"syPanel", ref(timedRun)},
                              {"sytipPanel", ref(timedRunRules)},
                              {"mainPanel", ref(mainMenu)},
                              {"xyxPanel", ref(*more.panel)},
                              {"canPlay", refs(levels.buttons)},
                              {"djsPanel", ref(*countDown.panel)},
                              {"gamebgPanel", ref(*game.panel)},
                              {"zhedangPre", ref(*boards.cover)},
                              {"picPos", ref(*boards.picPos)},
                              {"smallTime", number(kFirstPictureTime)},
                              {"bigerTime", number(kFirstRunTime)},
                              {"wincount", kFirstRunPictures},
                              {"rightcountText", ref(*results.rightCount)},
                              {"rightText", ref(*results.accuracy)},
                              {"usetimeText", ref(*results.averageTime)},
                              {"timeText", ref(*game.timeText)},
                              {"penaltyMark", ref(*game.penaltyMark)},
                              {"runLevelText", ref(*timedRunPanel.levelNumber)},
                              {"resultLevelText", ref(*results.level)},
                              {"maxCountText", ref(*results.bestStreak)},
                              {"winCountText", ref(*game.winCountText)},
                              {"ctFoundText", ref(*backdrop.foundText)},
                              {"ctHearts", refs(backdrop.hearts)},
                              {"countdownText", ref(*countDown.seconds)},
                              {"hudLevelText", ref(*game.levelText)},
                              {"timesUpMark", ref(timesUp)}});
  manager.add("Game_CT");
  manager.add("Game_ZBT", {{"jsText", ref(*boards.categoryLabel)}});
  manager.add("Game_SM", {{"jsText", ref(*boards.countLabel)}});
  manager.add("Game_Fpz");
  manager.add("Fpz_Version2");
  manager.add("Select");
  manager.add("Timer", {{"biger_Time", number(kFirstRunTime)},
                        {"small_Time", number(kFirstPictureTime)},
                        {"small_Djs", ref(*game.countdownMark)},
                        {"biger_Djs", ref(*game.runBar)}});
  manager.add("Save");
  manager.add("DadianScript");
  manager.add("ButtonControl");
  manager.add("Ads_CP");
  manager.add("JL");
  manager.add("Hengfu");
  manager.add("AnalyticsSdkStarter");
  manager.add("SocialSdkStarter");
  manager.add("BackgroundMusic");
  // After GameManager, which sets the system language that a stored choice then overrides.
  manager.add("GameWindows");

  return sceneFile({&camera, &manager, &canvas});
}

}  // namespace content
