/*
 * Plays the requested presses in order through the engine's input. Each feed call counts one frame
 * and either releases the pointer, presses it or leaves it alone. A press is resolved to an object
 * only when its turn comes, so it can name something that appeared during the run. Failures are
 * printed and counted, and finish turns the count into the result.
 */
#include "app/press_driver.h"

#include "app/screen_targets.h"
#include "engine/input.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"

#include <algorithm>
#include <functional>

namespace app {

namespace {

bool namedBy(const engine::GameObject& go, const std::string& name) {
  if (go.name() == name) return true;
  // A partial path has to begin at a whole name: "Menu/Play" fits "UI/Menu/Play" but not
  // "UI/SubMenu/Play", where the character before the match is no slash.
  std::string path = hierarchyPath(go);
  return path == name || (path.size() > name.size() && path.ends_with(name) &&
                          path[path.size() - name.size() - 1] == '/');
}

bool tappable(const engine::GameObject& go) {
  if (!go.activeInHierarchy()) return false;
  for (const auto& c : go.components()) {
    if (!c->alive() || !c->enabled()) continue;
    if (auto* button = dynamic_cast<engine::Button*>(c.get())) {
      if (button->interactable) return true;
      // A button that is not interactable does not settle it; a collider or pointer handler on the
      // same object can still make it tappable.
      continue;
    }
    if (dynamic_cast<engine::BoxCollider*>(c.get()) ||
        dynamic_cast<engine::PointerClickHandler*>(c.get()) ||
        dynamic_cast<engine::PointerDownHandler*>(c.get())) {
      return true;
    }
  }
  return false;
}

}  // namespace

PressDriver::PressDriver(engine::Engine& engine, std::vector<PressRequest> presses,
                         std::ostream& errors)
    : engine_(engine), presses_(std::move(presses)), errors_(errors) {}

void PressDriver::feed(engine::Input& input) {
  int frame = frame_++;
  // The release gets a frame of its own, at the point that was pressed. After a press at frame 10
  // the release comes at 11 and the next press at 12 or later, even if it asked for an earlier
  // frame.
  if (release_) {
    input.pointerReleased(*release_);
    release_.reset();
    earliest_ = frame + 1;
    return;
  }
  // A press that finds nothing uses up no frame, so the next one is tried at once. next_ moves on
  // before the search, so a failed press is not repeated.
  while (next_ < presses_.size()) {
    const PressRequest& press = presses_[next_];
    if (frame < std::max(earliest_, press.frame.value_or(0))) return;
    ++next_;
    if (auto point = locate(press)) {
      input.pointerPressed(*point);
      release_ = point;
      return;
    }
  }
}

std::optional<engine::Vec2> PressDriver::locate(const PressRequest& press) {
  std::vector<const engine::GameObject*> named;
  std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& go) {
    if (!go.alive()) return;
    if (namedBy(go, press.name)) named.push_back(&go);
    for (int i = 0; i < go.transform().childCount(); ++i) {
      if (engine::Transform* child = go.transform().child(i)) walk(child->gameObject());
    }
  };
  for (const auto& root : engine_.scene().roots()) walk(*root);

  // Several objects can fit one name; the first in hierarchy order that is tappable and yields a
  // screen point wins.
  for (const engine::GameObject* go : named) {
    if (!tappable(*go)) continue;
    if (auto point = screenPointOf(*go)) return point;
  }
  if (named.empty()) {
    fail(press, "nothing is named \"" + press.name + "\"");
  } else {
    fail(press, "\"" + hierarchyPath(*named.front()) +
                    "\" is not an active, interactable button or tappable object");
  }
  return std::nullopt;
}

void PressDriver::fail(const PressRequest& press, const std::string& why) {
  ++failures_;
  errors_ << "picpuzzle: --press " << press.name;
  if (press.frame) errors_ << "@" << *press.frame;
  errors_ << " (frame " << frame_ - 1 << "): " << why << "\n";
}

bool PressDriver::finish() {
  // Presses still waiting count as failures. next_ ends past the last one, so a second call
  // reports nothing twice.
  for (; next_ < presses_.size(); ++next_) {
    fail(presses_[next_], "the run ended before its turn");
  }
  return failures_ == 0;
}

}  // namespace app
