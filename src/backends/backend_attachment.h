#pragma once
// A backend attached to an engine: the backend's event pump feeds the engine's input (and the
// application's background pause), the engine's frames go to the backend's present() and the
// engine's audio plays into the backend's sink. All three connect when the attachment is made
// (the sound, when the audio device is still being opened, at the first frame that finds it
// open, unless another sink was set meanwhile) and disconnect together when it ends. Made
// after the first scene's load, the attachment has the backend prepare the first frame and
// the textures that load brought (Backend::prepare).

#include "backends/backend.h"
#include "engine/fwd.h"

#include <functional>

namespace engine {

class BackendAttachment {
 public:
  // `moreInput` adds to each frame's input after the backend's (a player's automated drivers).
  BackendAttachment(Engine& engine, Backend& backend,
                    std::function<void(Input&)> moreInput = nullptr);
  ~BackendAttachment();
  BackendAttachment(const BackendAttachment&) = delete;
  BackendAttachment& operator=(const BackendAttachment&) = delete;

  Backend& backend() const { return backend_; }
  // The player asked to quit (closed the window) in the last frame's input.
  bool quitRequested() const { return quit_; }

 private:
  // Connects the engine's sound to the backend's sink once the backend has it.
  void connectSoundWhenReady();

  Engine& engine_;
  Backend& backend_;
  bool quit_ = false;
  bool soundPending_ = true;
};

}  // namespace engine
