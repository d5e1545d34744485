#pragma once
// The hit-tester of a canvas: pointer events reach the graphics of a canvas through it.
// A canvas without one of its own is tested by the nearest canvas above it that has one, and
// a canvas hierarchy with none at all with the default settings, so plain canvases take taps
// as they always did. A disabled hit-tester lets no pointer event reach its canvas.

#include "engine/component.h"

namespace engine {

class GraphicRaycaster : public Component {
  ENGINE_COMPONENT(GraphicRaycaster)

 public:
  // What may stand between the canvas and the pointer: scene objects with colliders in front
  // of a canvas drawn through a camera hide its graphics from the pointer. The engine has no
  // separate 2D physics, so TwoD blocks nothing and All is ThreeD.
  enum class BlockingObjects { None, TwoD, ThreeD, All };

  // Graphics seen from behind (turned about a vertical or horizontal axis past 90 degrees)
  // take no hits.
  bool ignoreReversedGraphics = true;
  BlockingObjects blockingObjects = BlockingObjects::None;
};

}  // namespace engine
