/*
 * Gathers raw pointer, touch and key events into one frame's state; beginFrame() has to run before
 * the frame's events, as it would wipe their flags.
 */
#include "engine/input.h"

#include <algorithm>

namespace engine {

void Input::beginFrame() {
  pressed_ = released_ = false;
  wheel_ = 0;
  keysDown_.fill(false);
  // An ended touch stays readable until here. It must go before the next line, which would turn it
  // Stationary and keep it in the list.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
}

void Input::pointerMoved(Vec2 position) {
  pointer_ = position;
}

void Input::pointerPressed(Vec2 position) {
  pointer_ = position;
  held_ = true;
  pressed_ = true;
}

void Input::pointerReleased(Vec2 position) {
  pointer_ = position;
  held_ = false;
  released_ = true;
}

void Input::touchEvent(int fingerId, Vec2 position, Touch::Phase phase) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == fingerId; });
  if (it == touches_.end()) {
    touches_.push_back({fingerId, position, phase});
  } else {
    it->position = position;
    it->phase = phase;
  }
}

void Input::keyPressed(Key key) {
  keysDown_[static_cast<int>(key)] = true;
}

}  // namespace engine
