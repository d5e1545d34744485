#pragma once
// An orthographic camera. The view is centred on the camera's world position and looks along
// its forward axis (+z unturned); orthographicSize is half the view's height in world units,
// and the view's width follows the screen's aspect. Screen points are in design-screen pixels
// (engine::platform::screenSize()), origin at the bottom left, y up; a screen point's z is
// the distance in front of the camera. The camera's scale plays no part.
//
// The game's main camera sits at (540, 960, -100) with orthographicSize 960, which maps the
// world 1:1 onto the 1080 x 1920 design screen.

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/ray.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  // The first enabled camera on an active object tagged "MainCamera", in hierarchy order, of
  // the running engine's scene; nullptr when there is none.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  // Refuses (with a warning) a size that is not a positive number, keeping the old one.
  void setOrthographicSize(float size);

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // From the camera's plane through `screen`, along the camera's forward axis.
  Ray screenPointToRay(Vec2 screen) const;

 private:
  // Half the view's size in world units.
  Vec2 halfExtent() const;

  float orthographicSize_ = 960;
};

}  // namespace engine
