/*
 * Measures real time between updates, accumulates it with a frame count, and publishes a new rate
 * whenever the interval fills. Drawing only shows the last published rate, so the label holds
 * steady between measurements.
 */
#include "core/fps.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/type_builder.h"

#include <fmt/format.h>

#include <algorithm>

namespace Game {

ENGINE_DESCRIBE(FPS) {
  t.field("timeInterval", &FPS::timeInterval);
  t.field("m_Fps", &FPS::m_Fps);
}

void FPS::onStart() {
  // Sets the baseline, so the first update measures from here and not from application start.
  m_LastRealTimeSinceStartup = static_cast<float>(engine().time().realtimeSinceStartup());
}

void FPS::onUpdate() {
  const auto now = static_cast<float>(engine().time().realtimeSinceStartup());
  m_RealDeltaTime = now - m_LastRealTimeSinceStartup;
  m_LastRealTimeSinceStartup = now;
  UpdateFPS(m_RealDeltaTime);
}

void FPS::UpdateFPS(float deltaTime) {
  ++m_FramesCount;
  m_FpsTimer += deltaTime;
  if (m_FpsTimer >= timeInterval) {
    // With timeInterval 0.5, 30 counted frames give 60. The floor of 0.001 prevents division by
    // zero.
    m_Fps = static_cast<float>(m_FramesCount) / std::max(0.001f, timeInterval);
    // Time beyond the interval is dropped, not carried into the next measurement.
    m_FpsTimer = 0;
    m_FramesCount = 0;
  }
}

void FPS::onGui() {
  m_GuiStyle.textColor = {0, 0, 0, 1};
  m_GuiStyle.fontSize = 40;
  const auto width = static_cast<float>(engine::platform::screenSize().width);
  engine().gui().label({width - 200, 0, 100, 50}, fmt::format("FPS: {:.1f}", m_Fps), m_GuiStyle);
}

}  // namespace Game
