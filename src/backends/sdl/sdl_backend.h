#pragma once
// The desktop (and later Android) backend on SDL2: a window showing the design screen scaled
// to fit with bars around it, mouse, touch and keys as engine input, the audio device, and
// screenshots of what was shown.

#include "backends/backend.h"
#include "backends/sdl/font_library.h"
#include "backends/sdl/geometry_batch.h"
#include "backends/sdl/letterbox.h"
#include "backends/sdl/sdl_audio_sink.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/sdl_subsystem.h"
#include "backends/sdl/text_renderer.h"
#include "backends/sdl/texture_cache.h"
#include "backends/sdl/upload_ahead.h"
#include "engine/workers.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace engine {

// The backend could not start (no display, no renderer). The message is one line for the
// player to show.
class SdlBackendError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlBackend final : public Backend {
 public:
  struct Options {
    // The window's size in screen points; 0 x 0 fits the design screen to the display
    // (540 x 960 where there is room). The player cannot make it smaller than 270 x 480 (or
    // than it started, when it started smaller).
    int windowWidth = 0, windowHeight = 0;
  };

  // Throws SdlBackendError when no window can be shown. The audio device is opened on a
  // thread of its own meanwhile (looking for it can take a tenth of a second); a missing
  // device only turns sound off.
  explicit SdlBackend(Options options);
  SdlBackend() : SdlBackend(Options{}) {}
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool pumpEvents(Input& input) override;
  void prepare(const DrawList& firstFrame) override;
  void present(const DrawList& frame) override;
  bool inBackground() const override { return minimised_ || unfocused_; }
  AudioSink* audioSink() override;
  bool audioSinkReady() const override;
  bool saveScreenshot(const std::filesystem::path& file) override;

 private:
  void draw(const DrawList& frame);
  void handleEvent(const SDL_Event& event, Input& input);
  void handleWindowEvent(const SDL_WindowEvent& event);
  // The design point under a window point (in screen points, as events give them).
  Vec2 designPoint(float windowX, float windowY) const;
  int fingerSlot(SDL_FingerID finger, bool release);
  // Draws an upright, whole quad as a copy (or a filled rectangle); false for any other.
  bool drawAsCopy(SDL_Texture* texture, const DrawQuad& quad,
                  const std::array<SDL_Vertex, 4>& vertices);

  Vec2 design_;
  sdl::SdlSubsystem video_;
  // The audio device being opened, until audioSink() takes it (joined before video_ stops).
  Task<std::unique_ptr<sdl::SdlAudioSink>> audioOpening_;
  // Before the window: its font configuration is read while the window and renderer are made.
  sdl::FontLibrary fonts_;
  sdl::WindowPtr window_;
  sdl::RendererPtr renderer_;
  sdl::TextureCache textures_;
  // The coming textures, uploaded after each frame is shown.
  sdl::UploadAhead uploads_;
  sdl::TextRenderer texts_;
  sdl::GeometryBatch batch_;
  // SDL's software renderer: upright quads are drawn as copies (quad_copy.h).
  bool copiesUpright_ = false;
  std::unique_ptr<sdl::SdlAudioSink> audio_;
  // The last frame shown, drawn again for a screenshot: what a window shows after it is
  // presented cannot be read back.
  std::optional<DrawList> lastFrame_;
  // SDL's finger ids are large and arbitrary; the engine's are small, reused once free.
  std::map<SDL_FingerID, int> fingers_;
  bool quitRequested_ = false;
  // Known from window events only: a window that never heard of the focus (no window manager,
  // as under Xvfb) counts as in front.
  bool minimised_ = false, unfocused_ = false;
};

}  // namespace engine
