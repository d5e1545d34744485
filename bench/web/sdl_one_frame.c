// The web figures' baseline: the least an SDL page does before it shows something, one
// frame drawn through SDL's renderer into the canvas. scripts/web-test.sh times it beside the
// game's first menu in the same browser. It goes on drawing that frame at the browser's
// refresh, noting each frame's time in window.baselineFrames: the pace of a page that does
// nothing else, beside the game's frame intervals.
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;

static void draw(void) {
  SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box = {95, 322, 200, 200};
  SDL_SetRenderDrawColor(renderer, 250, 250, 250, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
  EM_ASM({
    const frames = window.baselineFrames || (window.baselineFrames = []);
    if (frames.length < 100000) frames.push(performance.now());
  });
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        390, 844, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : NULL;
  if (!renderer) return 1;
  draw();
  EM_ASM(requestAnimationFrame(function() { window.baselineDrawn = true; }););
  emscripten_set_main_loop(draw, 0, 0);
  return 0;
}
