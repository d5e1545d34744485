#pragma once
// A canvas groups the UI graphics under it for drawing and hit-testing. The topmost canvas of
// a hierarchy covers the design screen (its object is placed at the screen centre, so UI world
// coordinates are design-screen pixels). A nested canvas draws with its parent unless it
// overrides sorting; canvases are drawn in ascending sorting order, ties in hierarchy order.

#include "engine/component.h"

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)

 public:
  bool overrideSorting = false;
  int sortingOrder = 0;

  // The topmost canvas above (or at) this one.
  Canvas* rootCanvas();
  bool isRoot();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
