#pragma once
// What the engine needs from a platform: input events in, a frame's drawing and sound out.
// The null backend (tests, --headless) does nothing but keep the clocks; the SDL backend opens
// a window and an audio device.

#include "engine/draw_list.h"
#include "engine/fwd.h"
#include "engine/input.h"

#include <filesystem>

namespace engine {

class Backend {
 public:
  virtual ~Backend() = default;
  // Turns pending platform events into this frame's input. Returns false once the player has
  // asked to quit (window closed).
  virtual bool pumpEvents(Input& input) = 0;
  // Before the first frame, with what it will most likely show (the scene as loaded, before
  // its first frame runs) and, as comingTextures, every texture the load brought: the backend
  // makes ready what that frame shows (waiting for those decodes, rendering its texts) and
  // readies its drawing path, without showing anything, so that the first frame costs what
  // any other does; the other textures come ahead like any coming texture. Later loads reach
  // the backend with each frame's draw list. Nothing by default.
  virtual void prepare(const DrawList& firstFrame) { (void)firstFrame; }
  // Shows one frame.
  virtual void present(const DrawList& frame) = 0;
  // False for a backend whose present() shows nothing, so no draw list is made for it.
  virtual bool showsFrames() const { return true; }
  // The window is in the background (minimised, hidden or without the input focus), as of
  // the last pumpEvents(): the player pauses the application meanwhile.
  virtual bool inBackground() const { return false; }
  // Where sound goes; nullptr when nothing is played. Waits for the audio device while it is
  // still being opened (see audioSinkReady()).
  virtual AudioSink* audioSink() = 0;
  // False while the audio device is still being opened, off the path to the first frame:
  // audioSink() would wait for it.
  virtual bool audioSinkReady() const { return true; }
  // Writes what the last present() showed as a PNG. False (after logging) on failure.
  virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
