#pragma once
// A backend that shows and plays nothing: no window, no input, no sound. The engine's clocks
// keep running without it, so tests and the headless player behave as with a screen.

#include "backends/backend.h"

namespace engine {

class NullBackend final : public Backend {
 public:
  bool pumpEvents(Input& input) override;
  void present(const DrawList& frame) override;
  bool showsFrames() const override { return false; }
  AudioSink* audioSink() override { return nullptr; }
  // Always false: nothing was shown.
  bool saveScreenshot(const std::filesystem::path& file) override;
};

}  // namespace engine
