#pragma once
// The tap handler of every board but the cards: each frame, a tap released while a picture is
// in play is cast into the physics scene from the main camera, and the object hit is judged
// by its tag. A right answer shows a circle, a wrong one a cross, at the position of "Father",
// which each answer first moves to the place the finger tapped.

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"

#include <string>

class Select : public engine::Component {
  ENGINE_COMPONENT(Select)

 public:
  void Click();
  // "More games": a new question on the board answered last, and taps count again.
  void AskAgain();
  // Shows the mark "Prefab/" + name under "Canvas", at the world position of "Father", below
  // the results panel when that is on the same canvas.
  void CreatePrefab(const std::string& name);
  // Moves "Father", where the marks show, to `world` (the board solved, the difference
  // missed): every mark appears where its answer lies.
  static void PlaceMarks(engine::Vec3 world);
  // PlaceMarks, then the mark of that name, for answers that come without a tap.
  static void ShowMarkAt(const std::string& name, engine::Vec3 world);

 protected:
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  static void showMark(const std::string& name);
  void answerRight(engine::GameObject& hit);
  void answerWrong(engine::GameObject& hit);
  void askAgainAfter(engine::GameObject& answered);

  static constexpr float kAskAgainSeconds = 0.8f;
  engine::Ref<engine::GameObject> answered_;

  // A tap counts only when it began while a picture was in play: the release of the button
  // that opens a picture is not an answer on it, even when press and release come in one
  // frame (then what counts is whether the picture was in play as the previous frame ended).
  bool pressedInPlay_ = false;
  bool inPlayAtFrameEnd_ = false;

  // Taps released while a picture was in play since the process started.
  static inline int clickCount = 0;
};

// On the mark templates: removes the mark one second after it appeared.
class WrongOrRight : public engine::Component {
  ENGINE_COMPONENT(WrongOrRight)

 public:
  void Destroy();

 protected:
  void onStart() override { invoke("Destroy", 1); }
};
