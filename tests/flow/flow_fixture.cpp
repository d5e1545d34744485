/*
 * Builds the screen the flow tests play on and gives them short ways into it. The constructor puts
 * the game's components on one root object, hangs the panels below it, wires them into the manager
 * and the timer by hand and runs one step. From then on a test adds objects with panel(), puts a
 * run in play with startTimedRun() and reads back what was logged through events().
 */
#include "flow_fixture.h"

engine::testing::Harness::Options gameResources() {
  engine::testing::Harness::Options o;
  o.resourceRoots = {PICPUZZLE_BUILD_RESOURCES};
  return o;
}

FlowFixture::FlowFixture(int levelButtons) {
  // These are static and outlive the fixture, so a level picked in one test would otherwise carry
  // over into the next.
  ButtonControl::isclickLevel = false;
  ButtonControl::nowlevel = 0;
  sdk::analytics::setEventsFile(h.dataDir() / "analytics.jsonl");
  auto& scene = h.scene();
  root_ = &scene.createObject("GameManager");
  save = &root_->addComponent<Save>();
  timer = &root_->addComponent<Timer>();
  root_->addComponent<DadianScript>();
  buttons = &root_->addComponent<ButtonControl>();
  gm = &root_->addComponent<GameManager>();

  auto text = [&](const char* name) -> engine::Text* {
    return &panel(name).addComponent<engine::Text>();
  };
  for (const char* name : {"Main", "Sy", "Ct"}) gm->uiPanel.emplace_back(&panel(name));
  gm->mainPanel = gm->uiPanel[0];
  gm->syPanel = gm->uiPanel[1];
  gm->ctPanel = gm->uiPanel[2];
  gm->tipPanel = &panel("Tip");
  gm->selectLevel = &panel("Levels");
  gm->tipText = &panel("TipText").addComponent<LocalizationText>();
  gm->gameoverPanel = &panel("GameOver");
  gm->startPanel = &panel("Start");
  gm->loadPanel = &panel("Load");
  gm->win = &panel("Win");
  gm->lose = &panel("Lose");
  gm->sytipPanel = &panel("SyTip");
  gm->xyxPanel = &panel("Xyx");
  gm->djsPanel = &panel("Djs");
  gm->gamebgPanel = &panel("GameBg");
  gm->zhedangPre = &panel("Cover");
  gm->picPos = &panel("PicPos").transform();
  h.scene().createObject("Panel", gm->picPos.get());
  gm->rightcountText = text("RightCount");
  gm->rightText = text("Accuracy");
  gm->usetimeText = text("Average");
  gm->timeText = text("Clock");
  gm->maxCountText = text("Streak");
  gm->winCountText = text("ToSolve");
  for (int i = 0; i < levelButtons; ++i) {
    auto& b = panel("Level" + std::to_string(i));
    b.addComponent<engine::Button>();
    // The lock is added first and so stays child 0 of its button, which is where the tests look
    // for it.
    h.scene().createObject("Lock", &b.transform());
    gm->canPlay.emplace_back(&b);
  }
  timer->small_Djs = &panel("Mark").addComponent<engine::Image>();
  timer->biger_Djs = &panel("Bar").addComponent<engine::Image>();
  // Hidden before the first step, so a test that finds one of these shown knows it was opened
  // later.
  for (auto* p :
       {&gm->tipPanel, &gm->selectLevel, &gm->gameoverPanel, &gm->win, &gm->lose, &gm->sytipPanel,
        &gm->xyxPanel, &gm->djsPanel, &gm->gamebgPanel, &gm->zhedangPre}) {
    (*p)->setActive(false);
  }
  h.step();
}

engine::GameObject& FlowFixture::panel(const std::string& name) {
  return h.scene().createObject(name, &root_->transform());
}

std::vector<sdk::analytics::LoggedEvent> FlowFixture::events() const {
  // Flushed first so that events still waiting are in the file; no file means no events yet.
  sdk::analytics::flush();
  if (!std::filesystem::exists(sdk::analytics::eventsFile())) return {};
  return sdk::analytics::readEvents(sdk::analytics::eventsFile());
}

std::vector<std::string> FlowFixture::eventNames() const {
  std::vector<std::string> names;
  for (auto& e : events()) names.push_back(e.name);
  return names;
}

void FlowFixture::startTimedRun(int wincount, float runTime) {
  gm->isnotct = true;
  gm->isstart = true;
  gm->wincount = wincount;
  gm->bigerTime = runTime;
  // The run time is shared out evenly: 60 s for 5 pictures gives 12 s each. wincount must not be
  // zero. The answer counters are not reset here.
  gm->smallTime = runTime / static_cast<float>(wincount);
  timer->biger_Time = runTime;
  timer->small_Time = gm->smallTime;
}
