#pragma once
// The ears of the scene: 3D audio sources are heard relative to the object that carries this
// component (the main camera, in the game), by the rules of spatial.h. Its world position and
// right axis are handed to the mixer when it is enabled and again after every frame's late
// updates; while no listener is enabled every source is heard as 2D. A scene has one; with
// several, the one whose late update runs last is heard.

#include "engine/component.h"

namespace engine {

class AudioListener : public Component {
  ENGINE_COMPONENT(AudioListener)

 public:
  // The horizontal offset from the listener at which a source is heard fully on one side:
  // half the view's width (the 1080-wide design screen by default).
  float halfWidth = 540;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onLateUpdate() override;

 private:
  void publish();
};

}  // namespace engine
