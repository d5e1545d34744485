#include "board_templates.h"

#include "scene_object.h"
#include "ui_parts.h"

#include <string>

namespace content {

namespace {

// A tile's collider lies this far in front of the board, nearer the camera than anything
// behind the tile.
constexpr float kTileColliderZ = -1;

// "不同类别1": a tappable tile; the board tags it and puts the picture on child 0.
Json answerTile() {
  IdSource ids;
  SceneObject root(ids, "不同类别1");
  rect(root, kTileSize);
  image(root, "UI/tile", {.raycastTarget = true});
  collider(root, kTileSize, kTileColliderZ);
  SceneObject& picture = root.addChild("Picture");
  stretch(picture, 34);
  image(picture, "", {.preserveAspect = true});
  return templateFile(root);
}

// "不同类别": one of the pictures the count board scatters; the picture is its own image.
Json scatteredPicture() {
  IdSource ids;
  SceneObject root(ids, "不同类别");
  rect(root, kScatteredSize);
  image(root, "", {.preserveAspect = true});
  return templateFile(root);
}

// A card lying face down. The root is the card itself, cream like a card's face; the face
// "正面" (child 0) shows the picture on it and the back "背面" covers it. The card turns by
// turning those two, so a matched card, whose face and back are hidden, stays a blank card.
Json card(const std::string& name, const std::string& behaviour, engine::Vec2 size) {
  IdSource ids;
  SceneObject root(ids, name);
  rect(root, size);
  image(root, "UI/card_face", {.raycastTarget = true});
  root.add(behaviour);
  SceneObject& face = root.addChild("正面").setActive(false);
  stretch(face, size.x * 0.12f);
  image(face, "", {.preserveAspect = true});
  SceneObject& back = root.addChild("背面");
  stretch(back);
  image(back, "UI/card_back");
  return templateFile(root);
}

// A right or wrong mark, shown for a second where the answer is announced (in the clocks'
// strip, clear of the run bar below it).
Json mark(const std::string& name, const std::string& sprite) {
  IdSource ids;
  SceneObject root(ids, name);
  rect(root, {170, 170});
  image(root, sprite);
  root.add("WrongOrRight");
  return templateFile(root);
}

}  // namespace

void writeBoardTemplates(ContentWriter& writer) {
  writer.writeTemplate("Prefab/不同类别1", answerTile());
  writer.writeTemplate("Prefab/不同类别", scatteredPicture());
  writer.writeTemplate("Prefab/翻牌子", card("翻牌子", "RotateCard", kCardSize));
  writer.writeTemplate("Prefab/翻牌子版本2", card("翻牌子版本2", "RotateVerson2", kSmallCardSize));
  writer.writeTemplate("Prefab/圈", mark("圈", "UI/circle"));
  writer.writeTemplate("Prefab/叉", mark("叉", "UI/cross"));
}

}  // namespace content
