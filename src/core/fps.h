#pragma once
// Game::FPS: a frame-rate counter drawn in the top right of the screen. It counts frames of
// real time (unaffected by time scaling) and, every timeInterval seconds, shows how many
// frames that interval held per nominal second: the count divides by timeInterval, not by the
// time that actually passed, so a long frame at the end of an interval reads as a higher rate.

#include "engine/component.h"
#include "engine/gui.h"

namespace Game {

class FPS : public engine::Component {
  ENGINE_COMPONENT(FPS)

 public:
  // Seconds per measurement.
  float timeInterval = 0.5f;
  // The last measured rate.
  float m_Fps = 0;

  // Accounts one frame of `deltaTime` real seconds.
  void UpdateFPS(float deltaTime);

 protected:
  void onStart() override;
  void onUpdate() override;
  void onGui() override;

 private:
  float m_FpsTimer = 0;
  int m_FramesCount = 0;
  float m_RealDeltaTime = 0;
  float m_LastRealTimeSinceStartup = 0;
  engine::GuiStyle m_GuiStyle;
};

}  // namespace Game
