#pragma once
// Catches what C libraries write straight to the process's stderr while a capture is alive,
// so that it can go to the engine log instead of the player's terminal: ALSA's library, which
// SDL loads, prints a page of failures there on a machine without a sound card.
//
// One capture at a time, around a short call (opening the audio device, on its own thread):
// everything written to stderr meanwhile is caught, from any thread, except the engine log's
// own lines, which still go to the terminal. Where stderr cannot be redirected the capture
// does nothing and writes go where they always went.

#include <string>

namespace engine::sdl {

class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives stderr back and returns what was written to it meanwhile.
  std::string finish();

 private:
  // Unused where stderr is not redirected (the browser's console).
  [[maybe_unused]] int saved_ = -1;
  [[maybe_unused]] int caught_ = -1;
};

// Writes each non-empty line of `text` to the engine log at information level, after
// `prefix`.
void logLines(const std::string& prefix, const std::string& text);

}  // namespace engine::sdl
