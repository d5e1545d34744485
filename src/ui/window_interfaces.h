#pragma once
// What a window or a component inside it may add to the window contract.

#include "ui/ui_window_context_data.h"

#include <functional>
#include <memory>

namespace Game::UI {

using WindowData = std::shared_ptr<UIWindowContextData>;

// A window that animates its own entry and exit; the manager finishes the show or hide when
// the animation calls onComplete.
class IWindowAnimation {
 public:
  virtual ~IWindowAnimation() = default;
  virtual void EnterAnimation(const WindowData& showData, std::function<void()> onComplete) = 0;
  virtual void ExitAnimation(const WindowData& hideData, std::function<void()> onComplete) = 0;
};

// Any active component in a window's hierarchy hears that the window finished initialising.
class IWindowInit {
 public:
  virtual ~IWindowInit() = default;
  virtual void OnWindowInitEnd() = 0;
};

}  // namespace Game::UI
