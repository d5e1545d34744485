#include "game/windows/game_windows.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/screen_report.h"
#include "engine/type_builder.h"
#include "engine/ui/button.h"
#include "game/flow/button_control.h"
#include "game/flow/game_manager.h"
#include "game/windows/confirm_window.h"
#include "game/windows/game_settings.h"
#include "game/windows/pause_window.h"
#include "game/windows/settings_window.h"
#include "ui/core/ui_tools.h"
#include "ui/ui_manager.h"

#include <nlohmann/json.hpp>

ENGINE_DESCRIBE(GameWindows) {
  t.method("OpenSettings", &GameWindows::OpenSettings);
  t.method("OpenPause", &GameWindows::OpenPause);
}

using Game::UI::BaseWindow;
using Game::UI::UIManager;

namespace {

// The advert SDK's full-screen overlay and its close button.
constexpr const char* kAdvertOverlay = "[AdOverlay]";
constexpr const char* kAdvertClose = "Close";

bool shown(const engine::Ref<engine::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// The screen's own back button: the button named "Button back" on the panel.
bool pressBackButton(const engine::Ref<engine::GameObject>& panel) {
  if (!shown(panel)) return false;
  auto* back = Game::UI::Core::UITools::FindDeepChild<engine::Button>(panel.get(), "Button back");
  if (!back) return false;
  back->click();
  return true;
}

nlohmann::json windowsReport() {
  auto* ui = UIManager::InstanceNotAutoCreate();
  auto out = nlohmann::json::array();
  if (!ui) return out;
  auto windows = ui->GetAllShownWindows();
  if (!windows) return out;
  std::stable_sort(windows->begin(), windows->end(), [](BaseWindow* a, BaseWindow* b) {
    return a->MinPanelDepth() < b->MinPanelDepth();
  });
  for (BaseWindow* w : *windows) {
    out.push_back({{"class", w->typeInfo().name()},
                   {"type", Game::UI::windowTypeName(w->WindowProperty().windowType)},
                   {"depth", w->MinPanelDepth()}});
  }
  return out;
}

nlohmann::json topWindowReport() {
  auto* ui = UIManager::InstanceNotAutoCreate();
  BaseWindow* top = ui ? ui->GetCurrentTopWindow() : nullptr;
  return top ? nlohmann::json(top->typeInfo().name()) : nlohmann::json(nullptr);
}

}  // namespace

void GameWindows::onCreate() {
  // The player's choices apply before the first frame (the system language is already set).
  GameSettings::ApplyStoredLanguage();
  GameSettings::ApplySound();
  // Made now, so that the manager's per-frame hook runs after this component's.
  UIManager::Instance();
  engine().screenReport().setSection("windows", windowsReport);
  engine().screenReport().setSection("topWindow", topWindowReport);
}

void GameWindows::onDestroy() {
  engine().screenReport().setSection("windows", {});
  engine().screenReport().setSection("topWindow", {});
}

void GameWindows::OpenSettings() {
  UIManager::Instance()->ShowWindow<SettingsWindow>();
}

void GameWindows::OpenPause() {
  UIManager::Instance()->ShowWindow<PauseWindow>();
}

void GameWindows::onUpdate() {
  auto* ui = UIManager::InstanceNotAutoCreate();
  hadWindow_ = ui && ui->GetCurrentTopWindow();
}

void GameWindows::onLateUpdate() {
  if (!hadWindow_ && engine().input().keyDown(engine::Key::Back)) backWithoutWindow();
}

void GameWindows::backWithoutWindow() {
  // An advert on screen takes the key: a closable one closes, one that is not yet waits.
  if (engine::GameObject* advert = engine().scene().find(kAdvertOverlay)) {
    if (advert->activeInHierarchy()) {
      auto* close = Game::UI::Core::UITools::FindDeepChild<engine::Button>(advert, kAdvertClose);
      if (close && close->gameObject().activeInHierarchy() && close->interactable) {
        close->click();
      }
      return;
    }
  }
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // The results go back to the menu, as their menu button does.
  if (shown(gm->gameoverPanel)) {
    if (auto* control = engine().scene().findComponent<ButtonControl>()) control->Click_Return();
    return;
  }
  // "Get Ready" and the hints belong to the run: the key pauses it there too.
  const bool timedRun =
      shown(gm->djsPanel) || shown(gm->tipPanel) || (gm->isnotct && shown(gm->gamebgPanel));
  const bool findTen = gm->isct && !shown(gm->ctPanel) && !shown(gm->mainPanel);
  if (timedRun || findTen) {
    OpenPause();
    return;
  }
  // The level list lies over the main menu; the single-picture list and the timed-run panels
  // replace it.
  if (pressBackButton(gm->selectLevel) || pressBackButton(gm->ctPanel) ||
      pressBackButton(gm->sytipPanel) || pressBackButton(gm->syPanel)) {
    return;
  }
  if (shown(gm->mainPanel)) {
    engine::Engine* e = &engine();
    UIManager::Instance()->ShowWindow<ConfirmWindow>(
        ConfirmWindow::Ask("confirm_quit_title", "confirm_quit_body", [e] { e->requestQuit(); }));
    return;
  }
  // "More games" lies under the menus: its back button brings the main menu over it.
  pressBackButton(gm->xyxPanel);
}
