/*
 * Runs the game's window through SDL: it turns events into input in design coordinates and draws
 * frames of quads and texts. The constructor brings up video, window and renderer in turn, then
 * leaves the audio device to a worker task. present() draws a frame, shows it and does the texture
 * work afterwards, while prepare() and saveScreenshot() use the same draw() without showing the
 * result. Inside draw(), quads are collected in a batch or, with the software renderer, copied
 * directly; clip changes and copies flush the batch first, which keeps the drawing order.
 */
#include "backends/sdl/sdl_backend.h"

#include "backends/sdl/first_window.h"
#include "backends/sdl/piece_clips.h"
#include "backends/sdl/quad_copy.h"
#include "backends/sdl/quad_vertices.h"
#include "backends/sdl/video_driver.h"
#include "engine/decoders.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/platform.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

namespace {

// The smallest window in which the screens' texts stay readable: a quarter of the design
// screen's width and height.
constexpr int kMinimumWidth = 270, kMinimumHeight = 480;

sdl::SdlSubsystem startVideo() {
  // Android's back button arrives as a key (AC_BACK) instead of ending the program.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // A windowed game should not switch off the desktop's compositor.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  auto video = sdl::SdlSubsystem::start(SDL_INIT_VIDEO);
  if (!video) {
    throw SdlBackendError(std::string("no display to open a window on: SDL could not start its "
                                      "video subsystem (") +
                          SDL_GetError() + ")");
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER
  // SDL can start successfully with a driver that shows nothing. That counts as a failure unless
  // the driver was asked for through the hint.
  if (driver && sdl::isUnrequestedInvisibleDriver(driver, requested ? requested : "")) {
    throw SdlBackendError(std::string("no display to open a window on: SDL found only its \"") +
                          driver + "\" driver (SDL_VIDEODRIVER=" + driver +
                          " draws without a display)");
  }
  return std::move(*video);
}

Vec2 designSize() {
  const auto screen = platform::screenSize();
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

sdl::WindowPtr createWindow(const SdlBackend::Options& options, Vec2 design) {
  int width = options.windowWidth, height = options.windowHeight;
  // One missing dimension is enough to replace both, so a requested width without a height is
  // ignored.
  if (width <= 0 || height <= 0) {
    const auto size = sdl::firstWindowSize(design.x, design.y);
    width = size.width;
    height = size.height;
  }
  sdl::WindowPtr window(SDL_CreateWindow("picpuzzle", SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, width, height, sdl::kWindowFlags));
  if (!window) {
    throw SdlBackendError(std::string("the window could not be opened: ") + SDL_GetError());
  }
  // A window asked for smaller (a tiny display, a test) may stay that small, but no smaller.
  SDL_SetWindowMinimumSize(window.get(), std::min(width, kMinimumWidth),
                           std::min(height, kMinimumHeight));
  return window;
}

// Falls back to software drawing when the first attempt fails, and throws only when that fails
// too.
sdl::RendererPtr createRenderer(SDL_Window* window) {
  sdl::RendererPtr renderer(SDL_CreateRenderer(window, -1, sdl::kRendererFlags));
  if (!renderer) {
    log::infof("no accelerated renderer ({}); drawing in software", SDL_GetError());
    renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer) {
    throw SdlBackendError(std::string("the window cannot be drawn in: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer.get(), &info) == 0)
    log::infof("drawing with SDL's {} renderer", info.name);
  return renderer;
}

}  // namespace

// Each step needs the one before: the window needs video and the design size, the renderer needs
// the window, and the textures, texts and batch need the renderer. C++ initialises members in the
// order the class declares them, so the declarations must keep this order.
SdlBackend::SdlBackend(Options options)
    : design_(designSize()),
      video_(startVideo()),
      window_(createWindow(options, design_)),
      renderer_(createRenderer(window_.get())),
      textures_(renderer_.get()),
      uploads_(textures_, sdl::UploadAhead::kBytesPerFrame),
      texts_(renderer_.get(), fonts_),
      batch_(renderer_.get(), &fill_) {
  SDL_RendererInfo info;
  // If the query fails, the name is not read and quads are drawn as geometry.
  copiesUpright_ =
      SDL_GetRendererInfo(renderer_.get(), &info) == 0 && std::string_view(info.name) == "software";
  // The audio device opens on the pool once the window and renderer are made: SDL's list of
  // hints has no lock, and the device's thread reads it while making a window adds to it.
  audioOpening_ = workers().run([opener = std::this_thread::get_id()] {
    auto sink = sdl::SdlAudioSink::open();
    // What SDL kept for a worker thread (its error text) goes with it; the main thread's (an
    // inline pool runs the job there) stays.
    if (std::this_thread::get_id() != opener) SDL_TLSCleanup();
    return sink;
  });
}

SdlBackend::~SdlBackend() {
  // A device still being opened is taken here, so that it closes on this thread with the rest.
  if (audioOpening_.valid()) audio_ = audioOpening_.get();
}

// Takes the sink from the opening task the first time it is needed and keeps it in audio_. The
// result is nullptr when the game plays without sound. Ask audioSinkReady() first to avoid waiting
// for the device.
AudioSink* SdlBackend::audioSink() {
  if (audioOpening_.valid()) audio_ = audioOpening_.get();
  return audio_.get();
}

bool SdlBackend::audioSinkReady() const {
  return !audioOpening_.valid() || audioOpening_.ready();
}

// A quit does not stop the loop: the events queued behind it are still handled. The flag is not
// cleared here, so later calls return false as well.
bool SdlBackend::pumpEvents(Input& input) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      quitRequested_ = true;
    } else {
      handleEvent(event, input);
    }
  }
  return !quitRequested_;
}

// Minimised and unfocused are tracked apart, because a window can be visible without having the
// focus.
void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      unfocused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      break;
    default:
      break;
  }
}

void SdlBackend::handleEvent(const SDL_Event& event, Input& input) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    // A phone's app going behind another one, and coming back.
    case SDL_APP_WILLENTERBACKGROUND:
      minimised_ = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimised_ = false;
      break;
    case SDL_MOUSEMOTION:
      input.pointerMoved(designPoint(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_MOUSEWHEEL: {
      // "Natural" scrolling reports the wheel the other way round.
      const float notches = float(event.wheel.y);
      input.wheelTurned(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other mouse buttons do nothing.
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const Vec2 at = designPoint(float(event.button.x), float(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.pointerPressed(at);
      } else {
        input.pointerReleased(at);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touches SDL makes up from the mouse would press the pointer twice.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int w = 0, h = 0;
      SDL_GetWindowSize(window_.get(), &w, &h);
      // SDL gives touch positions as fractions of the window: 0.5 in a window 800 wide is 400.
      const Vec2 at = designPoint(event.tfinger.x * float(w), event.tfinger.y * float(h));
      const auto phase = event.type == SDL_FINGERDOWN ? Touch::Phase::Began
                         : event.type == SDL_FINGERUP ? Touch::Phase::Ended
                                                      : Touch::Phase::Moved;
      // A lifted finger still reports its own slot with the Ended phase; the slot becomes free for
      // the next finger.
      input.touchEvent(fingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERUP), at, phase);
      break;
    }
    case SDL_KEYDOWN:
      // A key held down sends repeats; only the first press is passed on.
      if (event.key.repeat) break;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          input.keyPressed(Key::Back);
          break;
        case SDLK_SPACE:
          input.keyPressed(Key::Space);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          input.keyPressed(Key::Enter);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// Mouse events come in window units, so the box is fitted to the window's size here. draw() fits
// its own to the renderer's output size, which differs on a high-density display.
Vec2 SdlBackend::designPoint(float windowX, float windowY) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return sdl::Letterbox::fit(float(w), float(h), design_.x, design_.y).toDesign({windowX, windowY});
}

// Gives each finger on the screen a small number that stays the same until it is lifted, as SDL's
// finger ids can be arbitrary values.
int SdlBackend::fingerSlot(SDL_FingerID finger, bool release) {
  auto it = fingers_.find(finger);
  int slot = 0;
  if (it != fingers_.end()) {
    slot = it->second;
  } else {
    // Finds the lowest number not in use: with 0 and 2 taken, a new finger gets 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == slot; })) {
      ++slot;
    }
    it = fingers_.emplace(finger, slot).first;
  }
  // The slot was copied out above, so erasing the entry does not affect the result. A release from
  // an unknown finger takes a slot and frees it at once.
  if (release) fingers_.erase(it);
  return slot;
}

void SdlBackend::prepare(const DrawList& firstFrame) {
  uploads_.add(firstFrame.comingTextures);
  // Drawn for real but not shown: what it shows is decoded and uploaded, its texts rendered,
  // and the renderer's first draws (where a driver compiles its shaders) done here instead of
  // in the first frame. The first present stays the first frame's.
  draw(firstFrame);
  // SDL may hold drawing commands back in its own queue; the flush makes the renderer carry them
  // out now.
  SDL_RenderFlush(renderer_.get());
}

void SdlBackend::present(const DrawList& frame) {
  // Kept so that saveScreenshot() can draw the frame again later.
  lastFrame_ = frame;
  uploads_.add(frame.comingTextures);
  lastFill_ = draw(frame);
  SDL_RenderPresent(renderer_.get());
  // In the frame's time left, after it is shown.
  uploads_.run();
  textures_.dropUnused();
  texts_.endFrame();
}

// Draws a whole frame from the clear to the last flush without presenting it, so callers decide
// whether it is shown. The result is fill_'s figure for this frame, which present() stores.
double SdlBackend::draw(const DrawList& frame) {
  SDL_Renderer* r = renderer_.get();
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(r, &outputWidth, &outputHeight);
  const auto box =
      sdl::Letterbox::fit(float(outputWidth), float(outputHeight), design_.x, design_.y);
  fill_.beginFrame(outputWidth, outputHeight);

  // The bars lie outside the design screen, so no clip may be set while they are filled.
  setClip(nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const Color c = frame.clearColor;
  // The bars take the clear colour at half brightness: a channel of 0.8 becomes 0.4.
  const SDL_Color bars = sdl::toSdlColor({c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1});
  if (box.scale <= 0) {  // a minimised window
    SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(r);
    return fill_.outputAreas();
  }
  // The clear paints the design screen's colour; only the bars beside it are filled on top.
  const SDL_Color screen = sdl::toSdlColor({c.r, c.g, c.b, 1});
  SDL_SetRenderDrawColor(r, screen.r, screen.g, screen.b, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawColor(r, bars.r, bars.g, bars.b, 255);
  const float right = box.left + box.width(), bottom = box.top + box.height();
  const SDL_FRect barRects[] = {
      {0, 0, float(outputWidth), box.top},
      {0, bottom, float(outputWidth), float(outputHeight) - bottom},
      {0, box.top, box.left, box.height()},
      {right, box.top, float(outputWidth) - right, box.height()},
  };
  for (const SDL_FRect& bar : barRects) {
    // Bars without extent are skipped: a 1080x1920 design in a 1920x1080 output leaves 656.25
    // pixels on the left and right, and nothing above or below.
    if (bar.w <= 0 || bar.h <= 0) continue;
    SDL_RenderFillRectF(r, &bar);
    fill_.addRect(bar);
  }
  // Nothing drawn past the design screen's edge shows over the bars.
  const SDL_Rect screenClip{
      static_cast<int>(std::lround(box.left)), static_cast<int>(std::lround(box.top)),
      static_cast<int>(std::lround(box.width())), static_cast<int>(std::lround(box.height()))};
  setClip(&screenClip);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  shown_.find(frame, design_);
  const std::size_t firstShown = shown_.firstShown();
  // Items before firstShown are left out of both loops. This one does not ask hidden(), so a
  // hidden text further on is prepared too.
  for (std::size_t i = firstShown; i < frame.items.size(); ++i) {
    if (frame.items[i].kind == DrawItem::Kind::Text) texts_.prepare(frame.items[i].text, box);
  }
  for (std::size_t i = firstShown; i < frame.items.size(); ++i) {
    if (shown_.hidden(i)) continue;
    const auto pieces = shown_.pieces(i);
    // Drawing the item whole is the fallback when there are no pieces or when clipping would
    // change its picture. What covers it comes later in the list and is drawn over it.
    if (pieces.empty() || !clipsExactly(frame.items[i].quad, box)) {
      drawItem(frame.items[i], box);
      continue;
    }
    sdl::pieceClips(pieces, box, pieceClips_);
    for (const SDL_Rect& pieceClip : pieceClips_) {
      SDL_Rect clip{};
      // Piece clips can reach past the quad's own edges, so they are cut to the design screen to
      // keep them off the bars. A piece with nothing left is skipped.
      if (!SDL_IntersectRect(&pieceClip, &screenClip, &clip)) continue;
      setClip(&clip);
      // The full item is drawn once per piece with the same geometry; only the clip differs.
      drawItem(frame.items[i], box);
    }
    // Also flushes the last piece while its own clip is still set, before the next item is drawn.
    setClip(&screenClip);
  }
  // Quads still collected at this point would otherwise be missing from the frame.
  batch_.flush();
  setClip(nullptr);
  return fill_.outputAreas();
}

void SdlBackend::drawItem(const DrawItem& item, const sdl::Letterbox& box) {
  if (item.kind == DrawItem::Kind::Text) {
    texts_.draw(item.text, box, batch_);
    return;
  }
  const DrawQuad& quad = item.quad;
  if (quad.fillAmount <= 0) return;
  SDL_Texture* texture = nullptr;
  sdl::UvRect uv;
  if (quad.sprite) {
    texture = textures_.textureFor(quad.sprite->texture());
    // A sprite whose texture cannot be had is left out. Going on with a null texture would draw it
    // as a flat rectangle, which is meant for quads without a sprite.
    if (!texture) return;
    uv = sdl::spriteUv(*quad.sprite);
  }
  const auto vertices = sdl::quadVertices(quad.corners, uv, quad.color, quad.fillAmount, box);
  // A refused copy has drawn nothing, so the quad can still go into the batch.
  if (copiesUpright_ && drawAsCopy(texture, quad, vertices)) return;
  batch_.add(texture, vertices);
}

// Tells whether a quad may be drawn piece by piece without its picture changing. Only sprites on
// the software renderer are in question, since a clipped scaled copy rounds its edges anew; they
// pass as long as they are not enlarged. A sprite 100 texels wide and 150 design units across
// passes at scale 0.5 (75 pixels) but not at scale 1 (150 pixels).
bool SdlBackend::clipsExactly(const DrawQuad& quad, const sdl::Letterbox& box) const {
  if (!copiesUpright_ || !quad.sprite) return true;
  const auto& pixels = quad.sprite->texture();
  if (!pixels) return true;
  const sdl::UvRect uv = sdl::spriteUv(*quad.sprite);
  const float texelsWide = (uv.right - uv.left) * float(pixels->width);
  const float texelsHigh = (uv.bottom - uv.top) * float(pixels->height);
  // Taking the smallest and largest corner keeps the extents positive for mirrored quads too.
  const auto [left, right] = std::minmax({quad.corners[0].x, quad.corners[1].x, quad.corners[2].x});
  const auto [bottom, top] = std::minmax({quad.corners[0].y, quad.corners[2].y, quad.corners[3].y});
  return (right - left) * box.scale <= texelsWide && (top - bottom) * box.scale <= texelsHigh;
}

// The flush has to come first: collected quads belong to the old clip, and SDL would draw them
// under the new one. fill_ is given the same clip so that both agree.
void SdlBackend::setClip(const SDL_Rect* clip) {
  batch_.flush();
  SDL_RenderSetClipRect(renderer_.get(), clip);
  fill_.setClip(clip);
}

// Returns false before touching the renderer when the quad is partly filled or not upright;
// drawItem() then uses geometry instead.
bool SdlBackend::drawAsCopy(SDL_Texture* texture, const DrawQuad& quad,
                            const std::array<SDL_Vertex, 4>& vertices) {
  if (quad.fillAmount < 1) return false;
  const auto& pixels = quad.sprite ? quad.sprite->texture() : nullptr;
  const auto copy =
      sdl::uprightCopy(vertices, pixels ? pixels->width : 0, pixels ? pixels->height : 0);
  if (!copy) return false;
  batch_.flush();  // what came before is drawn first
  SDL_Renderer* r = renderer_.get();
  // quadVertices() gives all four corners the same tint, so the first one speaks for the quad.
  const SDL_Color tint = vertices[0].color;
  if (!texture) {
    SDL_SetRenderDrawColor(r, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(r, &copy->target);
    fill_.addRect(copy->target);
    return true;
  }
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyExF(r, texture, &copy->source, &copy->target, 0, nullptr, copy->flip);
  fill_.addRect(copy->target);
  // The geometry path tints through its vertices: the texture itself stays untinted.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  // The colour and alpha settings stay with the texture between draws, so leaving them would tint
  // its next use.
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

bool SdlBackend::saveScreenshot(const std::filesystem::path& file) {
  if (!lastFrame_) {
    log::errorf("no screenshot written to \"{}\": nothing has been shown yet", file.string());
    return false;
  }
  // Drawn again because SDL does not promise that the back buffer keeps its contents after a
  // present. This drawing is not shown.
  draw(*lastFrame_);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  // A negative size would turn into a huge unsigned number, so it is raised to 0; the empty buffer
  // then ends in the error below.
  std::vector<std::uint8_t> rgba(std::size_t(std::max(width, 0)) *
                                 std::size_t(std::max(height, 0)) * 4);
  if (rgba.empty() || SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                           rgba.data(), width * 4) != 0) {
    log::errorf("no screenshot written to \"{}\": the window's pixels could not be read ({})",
                file.string(), SDL_GetError());
    return false;
  }
  // The window is opaque, whatever alpha the renderer leaves behind.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  std::string error;
  auto png = encodePng(width, height, rgba, error);
  // Nothing is written when encoding failed, and both steps report through the same error text.
  if (!png || !files::writeOutput(file, *png, &error)) {
    log::errorf("no screenshot written to \"{}\": {}", file.string(), error);
    return false;
  }
  return true;
}

}  // namespace engine
