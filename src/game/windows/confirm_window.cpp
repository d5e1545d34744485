/*
 * Asks a yes-or-no question and runs an action on yes. Ask packs two text keys and the action into
 * the show data, OnBeforeShow unpacks them when the window opens, and OnButton runs or drops the
 * action as the window hides.
 */
#include "game/windows/confirm_window.h"

#include "engine/type_builder.h"
#include "localization/localization_text.h"
#include "ui/core/ui_tools.h"
#include "ui/ui_res_path_attribute.h"

#include <any>

ENGINE_DESCRIBE(ConfirmWindow) {}

namespace {
const Game::UI::UIResPathAttribute kConfirmWindowResPath(ConfirmWindow::staticType(),
                                                         "UIPrefabs/ConfirmWindow");

// Leaves the text as it is when the child or the key is missing or the value is not exactly a
// std::string; the type test keeps any_cast from throwing.
void setKey(engine::GameObject& window, const char* child, const std::any* key) {
  auto* text = Game::UI::Core::UITools::FindDeepChild<LocalizationText>(&window, child);
  if (text && key && key->type() == typeid(std::string)) {
    text->setKeyString(std::any_cast<std::string>(*key));
  }
}
}  // namespace

Game::UI::WindowData ConfirmWindow::Ask(const std::string& titleKey, const std::string& bodyKey,
                                        std::function<void()> onYes) {
  auto data = std::make_shared<Game::UI::UIWindowContextData>("confirm");
  data->Set("title", titleKey);
  data->Set("body", bodyKey);
  data->AddAction("yes", std::move(onYes));
  return data;
}

void ConfirmWindow::OnInitProperty(Game::UI::UIWindowProperty& property) {
  property.windowType = Game::UI::UIWindowType::Popup2;
  property.bgMaskMode = Game::UI::UIWindowBgMaskMode::Black;
  property.bgMaskAlpha = 0.6f;
}

void ConfirmWindow::OnBeforeShow(const Game::UI::WindowData& showData) {
  // Replaced on every show, even one without data, so an earlier question's action cannot carry
  // over.
  onYes_ = showData ? showData->GetAction("yes") : nullptr;
  if (showData) {
    setKey(gameObject(), "Title", (*showData)["title"]);
    setKey(gameObject(), "Body", (*showData)["body"]);
  }
}

void ConfirmWindow::OnButton(const std::string& name) {
  if (name == "ConfirmYes") {
    // onYes_ is emptied before the action runs, so a second click finds nothing to run, and an
    // action that asks a new question does not have its onYes_ cleared afterwards.
    auto answer = std::exchange(onYes_, nullptr);
    Hide();
    if (answer) answer();
  } else if (name == "ConfirmNo" || name == "CloseButton") {
    onYes_ = nullptr;
    Hide();
  }
}
