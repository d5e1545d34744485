#pragma once
// The pointer, touch and key state of the current frame. Backends (or tests) feed raw events
// in; components read the state. Positions are in design-screen pixels, origin at the bottom
// left, y up.

#include "engine/math.h"

#include <array>
#include <vector>

namespace engine {

enum class Key { Back, Space, Enter, Count };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
 public:
  // Pointer: the mouse, or the first touch on a phone. Button 0 is the primary button.
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(index); }

  bool keyDown(Key key) const { return keysDown_[static_cast<int>(key)]; }

  // The mouse wheel's turn this frame, in notches: positive away from the player (scrolling
  // up), negative towards them.
  float wheelThisFrame() const { return wheel_; }

  // Feeding side. beginFrame() clears the this-frame flags; the events then set them.
  void beginFrame();
  void pointerMoved(Vec2 position);
  void pointerPressed(Vec2 position);
  void pointerReleased(Vec2 position);
  void touchEvent(int fingerId, Vec2 position, Touch::Phase phase);
  void keyPressed(Key key);
  void wheelTurned(float notches) { wheel_ += notches; }

 private:
  Vec2 pointer_;
  bool held_ = false, pressed_ = false, released_ = false;
  float wheel_ = 0;
  std::vector<Touch> touches_;
  std::array<bool, static_cast<int>(Key::Count)> keysDown_{};
};

}  // namespace engine
