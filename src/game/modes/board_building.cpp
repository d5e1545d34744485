/*
 * Shared steps of the board builders: drawing numbers, finding and emptying panels, loading
 * pictures, and checking templates. A TemplateCheck loads or takes a template, records the first
 * need that is not met, and hands the template out through passed() only if there was none.
 * Failures are logged here and come back as nullptr or nullopt, so a builder has only to test its
 * results before it clones.
 */
#include "game/modes/board_building.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"

#include <functional>

namespace modes {

int drawBetween(int lowest, int highest) {
  // The engine's range leaves its upper bound out, hence the + 1: drawBetween(0, 4) asks for
  // range(0, 5) and can give 4.
  return engine::Engine::current().random().range(lowest, highest + 1);
}

engine::Transform* findPanel(std::string_view owner, std::string_view name) {
  if (engine::GameObject* panel = engine::Engine::current().scene().find(name))
    return &panel->transform();
  engine::log::errorf("{}: the scene has no active object named \"{}\" to hold its board", owner,
                      name);
  return nullptr;
}

void destroyChildren(engine::Transform* parent) {
  if (!parent) return;
  // Counting upward works because a destroyed child keeps its index until the frame ends; if it
  // left at once, every second child would be skipped.
  for (int i = 0; i < parent->childCount(); ++i) {
    // Children destroyed earlier in this frame still count but read as absent.
    if (engine::Transform* child = parent->child(i))
      engine::Engine::current().scene().destroy(child->gameObject());
  }
}

std::optional<Pictures> loadPictures(std::string_view folder, std::size_t needed) {
  auto pictures = engine::Engine::current().resources().loadAll<engine::Sprite>(folder);
  // Having more pictures than needed is fine: the whole folder is returned, so the caller draws
  // from all of it.
  if (pictures.size() >= needed) return pictures;
  engine::log::errorf("the picture folder \"{}\" holds {} pictures; the board needs {}", folder,
                      pictures.size(), needed);
  return std::nullopt;
}

TemplateCheck::TemplateCheck(std::string_view path)
    : path_(path), template_(engine::Engine::current().resources().load<engine::Template>(path)) {
  expect(template_ != nullptr, "is not in the resource store");
}

// The path is read before the pointer is moved from, because members are initialised in the order
// the class declares them and path_ comes before template_. Swapping the two declarations would
// read an emptied pointer.
TemplateCheck::TemplateCheck(std::shared_ptr<const engine::Template> loaded)
    : path_(loaded ? loaded->path() : ""), template_(std::move(loaded)) {}

const engine::GameObject* TemplateCheck::object(int child) const {
  if (!template_) return nullptr;
  const engine::GameObject& root = template_->root();
  // Any negative index means the root itself, which is what the default of -1 in component()
  // relies on.
  if (child < 0) return &root;
  engine::Transform* c = root.transform().child(child);
  return c ? &c->gameObject() : nullptr;
}

TemplateCheck& TemplateCheck::require(bool ok, std::string_view componentName, int child) {
  if (ok) return *this;
  if (child < 0) {
    expect(false, fmt::format("has no {} on its root", componentName));
  } else {
    expect(false, fmt::format("has no {} on its child {}", componentName, child));
  }
  return *this;
}

TemplateCheck& TemplateCheck::childNamed(int index, std::string_view name) {
  const engine::GameObject* at = object(index);
  return expect(at && at->name() == name, fmt::format("has no child {} named \"{}\"", index, name));
}

TemplateCheck& TemplateCheck::child(std::string_view name) {
  // A template that failed to load passes here, as in tagged(), since there is no root to search;
  // the failed load is already the recorded problem.
  return expect(!template_ || template_->root().transform().find(name),
                fmt::format("has no child named \"{}\"", name));
}

TemplateCheck& TemplateCheck::tagged(std::string_view tag) {
  if (!template_) return *this;
  // Held in a std::function because the search calls itself for each child. It goes depth first
  // from the root and stops at the first object with the tag.
  std::function<bool(const engine::Transform&)> carries = [&](const engine::Transform& t) {
    if (t.gameObject().compareTag(tag)) return true;
    for (int i = 0; i < t.childCount(); ++i) {
      if (const engine::Transform* c = t.child(i); c && carries(*c)) return true;
    }
    return false;
  };
  return expect(carries(template_->root().transform()),
                fmt::format("has no object tagged \"{}\"", tag));
}

TemplateCheck& TemplateCheck::expect(bool ok, std::string_view problem) {
  // Later problems are dropped, so a chain can run to its end after a failure. When a load fails,
  // component() fails too, but the error still says that the template is not in the store.
  if (!ok && problem_.empty()) problem_ = problem;
  return *this;
}

std::shared_ptr<const engine::Template> TemplateCheck::passed() const {
  if (problem_.empty()) return template_;
  engine::log::errorf("the template \"{}\" {}; nothing is built from it", path_, problem_);
  return nullptr;
}

void showPicture(engine::Transform* holder, std::shared_ptr<const engine::Sprite> sprite) {
  if (!holder) return;
  if (auto* image = holder->gameObject().getComponent<engine::Image>()) {
    image->sprite = std::move(sprite);
  }
}

}  // namespace modes
