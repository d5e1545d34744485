// In the browser stderr is the page's console, and the audio libraries print nothing there
// worth keeping from the player: the capture does nothing (redirecting the console through a
// temporary file there leaves every later log line out of it).

#include "backends/sdl/stderr_capture.h"

namespace engine::sdl {

StderrCapture::StderrCapture() = default;

StderrCapture::~StderrCapture() = default;

std::string StderrCapture::finish() {
  return {};
}

}  // namespace engine::sdl
