/*
 * Turns a released tap into an answer by casting a ray from the main camera and reading the tag of
 * the object hit. onUpdate drops taps that began outside play, Click moves "Father" to the hit
 * point, and answerRight or answerWrong clears GameManager's isstart, tells the manager and shows
 * a mark at "Father". While isstart is false further taps are ignored. When the manager's flags
 * ask for another question, AskAgain loads it after a delay and sets isstart again.
 */
#include "game/modes/select.h"

#include "ads/dadian_script.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics/camera.h"
#include "engine/physics/raycast.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/timer.h"
#include "game/modes/board_building.h"
#include "game/modes/difference_pairs.h"
#include "game/modes/game_jz.h"
#include "game/modes/game_zbt.h"

// The names registered here are the ones invoke is given, as in askAgainAfter, so a renamed method
// has to change in both places.
ENGINE_DESCRIBE(Select) {
  t.method("Click", &Select::Click);
  t.method("AskAgain", &Select::AskAgain);
}

ENGINE_DESCRIBE(WrongOrRight) {
  t.method("Destroy", &WrongOrRight::Destroy);
}

namespace {

void sendSmallLevel(bool right) {
  if (auto* analytics = DadianScript::instance.get()) analytics->MD_SmallLevel(right, false);
}

}  // namespace

void Select::onUpdate() {
  GameManager* gm = GameManager::instance.get();
  const engine::Input& input = engine().input();
  if (input.pointerPressedThisFrame()) {
    // A press released in its own frame may have opened the picture on its way (a button
    // clicked in this frame's input step): it needs the picture in play before the frame.
    const bool oneFrameTap = input.pointerReleasedThisFrame();
    pressedInPlay_ = gm && gm->isstart && (inPlayAtFrameEnd_ || !oneFrameTap);
  }
  // pressedInPlay_ keeps its value from one press to the next: a press in frame 10 before play,
  // released in frame 14 after play began, is dropped here. Frames without a release go on to
  // Click, which returns by itself.
  if (input.pointerReleasedThisFrame() && !pressedInPlay_) return;
  Click();
}

// Stores the state as this frame leaves it, for the one-frame tap test in the next frame's
// onUpdate.
void Select::onLateUpdate() {
  GameManager* gm = GameManager::instance.get();
  inPlayAtFrameEnd_ = gm && gm->isstart;
}

void Select::Click() {
  GameManager* gm = GameManager::instance.get();
  if (!engine().input().pointerReleasedThisFrame() || !gm || !gm->isstart) return;
  // Counted before the ray is cast, so a tap that hits nothing counts too.
  clickCount += 1;
  if (auto* analytics = DadianScript::instance.get()) analytics->MD_ClickCount(clickCount);

  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::log::error("Select: there is no main camera to cast the tap from");
    return;
  }
  engine::physics::RaycastHit hit;
  if (!engine::physics::raycast(camera->screenPointToRay(engine().input().pointerPosition()),
                                hit)) {
    return;
  }
  engine::GameObject& object = hit.collider->gameObject();
  // Any hit hides this object, even one with neither tag; a miss leaves it showing.
  if (Timer* timer = Timer::instance.get(); timer && timer->small_Djs) {
    timer->small_Djs->gameObject().setActive(false);
  }
  engine::log::info(object.name());
  // Has to come before the answer methods, because showMark reads the position of "Father".
  if (object.compareTag("Right") || object.compareTag("Wrong")) PlaceMarks(hit.point);
  if (object.compareTag("Right")) answerRight(object);
  if (object.compareTag("Wrong")) answerWrong(object);
}

// Relies on Click having checked GameManager::instance, which is dereferenced here untested.
// isstart goes false before the manager is told, so no second tap is judged on this question.
void Select::answerRight(engine::GameObject& hit) {
  GameManager& gm = *GameManager::instance;
  sendSmallLevel(true);
  gm.isstart = false;
  gm.Click_Right();
  CreatePrefab("圈");
  modes::markFound(hit);
  modes::markPartnerFound(hit);
  askAgainAfter(hit);
}

void Select::answerWrong(engine::GameObject& hit) {
  GameManager& gm = *GameManager::instance;
  gm.isstart = false;
  sendSmallLevel(false);
  gm.Click_Wrong();
  CreatePrefab("叉");
  askAgainAfter(hit);
}

void Select::askAgainAfter(engine::GameObject& answered) {
  GameManager& gm = *GameManager::instance;
  // A new question follows only with isxyx set and both isnotct and isct clear; otherwise isstart
  // stays as the answer left it.
  if (!gm.isxyx || gm.isnotct || gm.isct) return;
  // "More games" goes on: the board answered gets a new question once its mark was seen.
  answered_ = &answered;
  invoke("AskAgain", kAskAgainSeconds);
}

void Select::AskAgain() {
  GameManager* gm = GameManager::instance.get();
  // isxyx is tested again because it may have changed during the 0.8 seconds of waiting.
  if (!gm || !gm->isxyx) return;
  engine::Transform* parent = answered_ ? answered_->transform().parent() : nullptr;
  // A Game_JZ board is found as the parent of the answered object, a Game_ZBT board through its
  // static instance. With answered_ empty neither gets a new question, yet taps count again.
  if (auto* sum = parent ? parent->gameObject().getComponent<Game_JZ>() : nullptr) {
    sum->LoadLevel();
  } else if (Game_ZBT* oddOneOut = Game_ZBT::instance.get(); oddOneOut && answered_) {
    oddOneOut->LoadLevel();
  }
  answered_ = nullptr;
  gm->isstart = true;
}

void Select::CreatePrefab(const std::string& name) {
  showMark(name);
}

void Select::PlaceMarks(engine::Vec3 world) {
  if (engine::GameObject* father = engine::Engine::current().scene().find("Father")) {
    // Only x and y follow the tap; "Father" keeps its own depth.
    const float depth = father->transform().position().z;
    father->transform().setPosition({world.x, world.y, depth});
  }
}

void Select::ShowMarkAt(const std::string& name, engine::Vec3 world) {
  PlaceMarks(world);
  showMark(name);
}

void Select::showMark(const std::string& name) {
  engine::Engine& e = engine::Engine::current();
  auto mark = modes::TemplateCheck("Prefab/" + name).component<WrongOrRight>().passed();
  engine::GameObject* canvas = e.scene().find("Canvas");
  engine::GameObject* father = e.scene().find("Father");
  if (!canvas || !father) {
    engine::log::errorf("Select: the mark \"{}\" needs the scene objects \"Canvas\" and \"Father\"",
                        name);
  }
  if (!mark || !canvas || !father) return;
  engine::GameObject& clone = e.scene().instantiate(*mark, &canvas->transform(), false);
  clone.transform().setPosition(father->transform().position());
  // Under the results panel, which the last answer of a run opens while its mark still shows.
  if (GameManager* gm = GameManager::instance.get()) {
    engine::Transform* results = gm->gameoverPanel ? &gm->gameoverPanel->transform() : nullptr;
    if (results && results->parent() == &canvas->transform()) {
      // Taking the panel's index pushes the panel one place on: a panel at 4 moves to 5 and the
      // mark gets 4, so the panel is drawn over it.
      clone.transform().setSiblingIndex(results->siblingIndex());
    }
  }
}

// Removes the whole mark object, not just this component.
void WrongOrRight::Destroy() {
  engine().scene().destroy(gameObject());
}
