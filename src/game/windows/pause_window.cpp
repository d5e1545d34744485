#include "game/windows/pause_window.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "game/flow/button_control.h"
#include "ui/ui_res_path_attribute.h"

ENGINE_DESCRIBE(PauseWindow) {}

namespace {

const Game::UI::UIResPathAttribute kPauseWindowResPath(PauseWindow::staticType(),
                                                       "UIPrefabs/PauseWindow");

void pauseGame(engine::Engine& e, bool paused) {
  e.setApplicationPaused(paused, engine::PauseReason::Menu);
}

}  // namespace

void PauseWindow::OnInitProperty(Game::UI::UIWindowProperty& property) {
  property.windowType = Game::UI::UIWindowType::Popup;
  property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
  // Opaque: a paused picture is not there to be studied while its clock stands still.
  property.bgMaskAlpha = 1.0f;
}

// Not before: the entry animation is a routine, and routines stand still in a paused game.
void PauseWindow::OnAfterShow(const Game::UI::WindowData&) {
  pauseGame(engine(), true);
}

void PauseWindow::OnBeforeHide(const Game::UI::WindowData&) {
  // Lifted before the exit animation, which would stand still in a paused game just like the
  // entry.
  pauseGame(engine(), false);
}

void PauseWindow::OnDestroyWindow() {
  // Covers a window destroyed without being hidden first, which would otherwise leave the game
  // paused.
  pauseGame(engine(), false);
}

void PauseWindow::OnButton(const std::string& name) {
  if (name == "ResumeButton" || name == "CloseButton") {
    Hide();
  } else if (name == "MenuButton") {
    Hide(false);
    // Without a ButtonControl in the scene, the button only closes the window.
    if (auto* control = engine().scene().findComponent<ButtonControl>()) control->Click_Return();
  }
}
