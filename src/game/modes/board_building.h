#pragma once
// What the board builders share: panels found by name, templates and picture folders loaded
// from the resource store and checked before anything is built, pictures set on clones.
//
// A board that cannot be built is one error line naming what was wrong (the template, the
// folder or the panel) and an empty board; the run goes on.

#include "engine/assets.h"
#include "engine/game_object.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modes {

// A uniform draw from `lowest` to `highest`, both included, from the engine's random source.
int drawBetween(int lowest, int highest);

// The transform of the active scene object named `name`; nullptr, after an error naming
// `owner` and the object, when there is none.
engine::Transform* findPanel(std::string_view owner, std::string_view name);

// Destroys every child of `parent` (removed at the end of the frame).
void destroyChildren(engine::Transform* parent);

using Pictures = std::vector<std::shared_ptr<const engine::Sprite>>;

// The sprites of a resource folder in the store's order; nothing, after an error naming the
// folder, when it holds fewer than `needed`.
std::optional<Pictures> loadPictures(std::string_view folder, std::size_t needed);

// Checks what a board needs of an object template before any clone is made. The first
// missing part becomes the one error line naming the template.
class TemplateCheck {
 public:
  // Loads the template; a template that is not in the store fails the check.
  explicit TemplateCheck(std::string_view path);
  explicit TemplateCheck(std::shared_ptr<const engine::Template> loaded);

  // A component of type C on the root (child -1) or on the root's child `child`.
  template <typename C>
  TemplateCheck& component(int child = -1) {
    return require(holds<C>(child), C::staticType().name(), child);
  }
  // The root's child `index` is named `name`.
  TemplateCheck& childNamed(int index, std::string_view name);
  // The root has a child named `name`.
  TemplateCheck& child(std::string_view name);
  // Some object of the template carries `tag`.
  TemplateCheck& tagged(std::string_view tag);
  // Any other need; `problem` completes "the template ... " when `ok` is false.
  TemplateCheck& expect(bool ok, std::string_view problem);

  // The template when every check passed; nullptr (after the error) otherwise.
  std::shared_ptr<const engine::Template> passed() const;

 private:
  template <typename C>
  bool holds(int child) const {
    const engine::GameObject* at = object(child);
    return at && at->getComponent<C>();
  }
  const engine::GameObject* object(int child) const;
  TemplateCheck& require(bool ok, std::string_view componentName, int child);

  std::string path_;
  std::shared_ptr<const engine::Template> template_;
  std::string problem_;
};

// Sets the sprite of the image on `holder`; nothing when there is no holder or image.
void showPicture(engine::Transform* holder, std::shared_ptr<const engine::Sprite> sprite);

}  // namespace modes
