#include "level_template.h"

#include "picture_shelf.h"
#include "screen_layout.h"
#include "ui_parts.h"

#include <algorithm>
#include <vector>

namespace levelgen {

namespace {

using content::SceneObject;

// How far in front of the picture each kind of tappable object lies.
constexpr float kLandscapeZ = 0;
constexpr float kObjectZ = -1;
constexpr float kDifferenceZ = -2;

constexpr float kFrameWidth = 8;
// The found ring reaches this far past the place it marks.
constexpr float kFoundMargin = 36;

void addShape(SceneObject& landscape, const Shape& shape) {
  const bool squashed = !(shape.squash == engine::Vec2{1, 1});
  SceneObject& holder = landscape.addChild(shape.name);
  content::rect(holder, shape.size, shape.centre);
  SceneObject* drawn = &holder;
  if (squashed) {
    // Turned first, then squashed by the holder: a square on its corner becomes a low hill.
    holder.setScale({shape.squash.x, shape.squash.y, 1});
    drawn = &holder.addChild("Slope");
    content::rect(*drawn, shape.size);
  }
  drawn->setRotation({0, 0, shape.degrees});
  content::fill(*drawn, shape.color);
}

// One picture of the level; its difference objects are appended to `differences` in order.
void addPicture(SceneObject& picture, const LevelPlan& plan, bool upper,
                std::vector<SceneObject*>& differences) {
  const engine::Vec2 size = content::layout::kPictureSize;
  SceneObject& frame = picture.addChild("Frame");
  content::rect(frame, {size.x + 2 * kFrameWidth, size.y + 2 * kFrameWidth});
  content::fill(frame, content::hex(0xFFFFFF));

  SceneObject& landscape = picture.addChild("Background").setTag("Wrong");
  content::rect(landscape, size);
  content::collider(landscape, size, kLandscapeZ);
  for (const Shape& shape : plan.scenery) addShape(landscape, shape);

  for (const Piece& piece : plan.pieces) {
    const Look& look = upper ? piece.upper : piece.lower;
    // A difference can be tapped over the whole place it takes in either picture.
    const float place = piece.difference ? std::max(piece.upper.size, piece.lower.size) : look.size;
    const bool shown = !look.sprite.empty();
    // Where nothing is shown, the gap is as large as what the other picture shows there.
    const float drawn = shown ? look.size : place;
    SceneObject& object = picture.addChild(shown ? content::pictureName(look.sprite) : "Gap");
    content::rect(object, {drawn, drawn}, piece.centre);
    if (shown) content::image(object, look.sprite, {.color = look.tint, .preserveAspect = true});
    object.setTag(piece.difference ? "Right" : "Wrong");
    content::collider(object, {place, place}, piece.difference ? kDifferenceZ : kObjectZ);
    if (piece.difference) {
      SceneObject& found = object.addChild("Found").setActive(false);
      content::rect(found, {place + kFoundMargin, place + kFoundMargin});
      content::image(found, "UI/found");
      differences.push_back(&object);
    }
  }
}

}  // namespace

content::Json levelTemplate(const std::string& name, const LevelPlan& plan) {
  using content::layout::kPictureOffset;
  using content::layout::kPictureSize;
  content::IdSource ids;
  SceneObject root(ids, name);
  content::rect(root, {kPictureSize.x, 2 * kPictureOffset + kPictureSize.y});
  std::vector<SceneObject*> upper, lower;
  SceneObject& top = root.addChild("Upper");
  content::rect(top, kPictureSize, {0, kPictureOffset});
  addPicture(top, plan, true, upper);
  SceneObject& bottom = root.addChild("Lower");
  content::rect(bottom, kPictureSize, {0, -kPictureOffset});
  addPicture(bottom, plan, false, lower);
  root.add("RandomDifferent", {{"updifferentList", content::refs(upper)},
                               {"downdifferentList", content::refs(lower)}});
  return content::templateFile(root);
}

}  // namespace levelgen
