// Preloaded into both programs the cold-start benchmark launches: at every SDL_RenderPresent it
// reads one pixel back (so the frame's drawing is really done), presents, and writes the
// monotonic clock's time in nanoseconds, 8 bytes, to the descriptor named by
// PICPUZZLE_FIRST_PRESENT_FD. The benchmark keeps the last: a one-frame run's last present is
// its frame, whatever the program presented before it (a window readied with a frame of its
// own first, say).

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

void reportNow() {
  const char* fd = std::getenv("PICPUZZLE_FIRST_PRESENT_FD");
  if (!fd) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t ns = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  [[maybe_unused]] const auto written = write(std::atoi(fd), &ns, sizeof ns);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  using Present = void (*)(SDL_Renderer*);
  static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  next(renderer);
  reportNow();
}
