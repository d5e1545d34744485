#pragma once
// What UI draws: images and texts. Each sits on an object with a RectTransform; a graphic
// that is a raycast target can be hit by the pointer (see ui_system.h).

#include "engine/component.h"
#include "engine/fwd.h"
#include "engine/math.h"
#include "engine/ui/text_align.h"

#include <memory>
#include <string>

namespace engine {

class Graphic : public Component {
  ENGINE_COMPONENT(Graphic)

 public:
  Color color;
  bool raycastTarget = true;

  // Adds what this graphic shows this frame, in design-screen pixels.
  virtual void draw(DrawList&) {}

 protected:
  // Where a world point of this graphic shows on the screen: through the camera of the
  // canvas it is drawn on, if that canvas has one.
  Vec2 toScreen(Vec3 world) const;

 private:
  friend class UiSystem;
  // The root canvas of the frame's UI pass that draws this graphic.
  class Canvas* drawingRoot_ = nullptr;
};

class Image : public Graphic {
  ENGINE_COMPONENT(Image)

 public:
  enum class Type { Simple, Filled };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  // With Type::Filled: the part shown, from the left edge (0 to 1).
  float fillAmount = 1;
  // Keeps the sprite's proportions inside the rectangle.
  bool preserveAspect = false;

  void draw(DrawList& list) override;
};

class Text : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  int fontSize = 40;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool bold = false;

  // The string shown. Classes that take it from elsewhere (localized texts) override both.
  virtual std::string text();
  virtual void setText(std::string value);
  // What drawing shows; by default the text itself.
  virtual std::string drawnText() { return text(); }

  void draw(DrawList& list) override;

 protected:
  std::string text_;
};

}  // namespace engine
