// The bare page the web benchmark sets beside the game: SDL's window on the page's canvas in software, a fill
// of the whole window each frame, built with the game's flags and libraries (bench/web_bench.mjs).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static SDL_Window* window;
static Uint8 shade;

static void Frame(void) {
  static int first = 1;
  double start = emscripten_get_now();
  SDL_Surface* s = SDL_GetWindowSurface(window);
  SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 250, 220, shade++));
  SDL_UpdateWindowSurface(window);
  EM_ASM({ (Module.frameTimes = Module.frameTimes || []).push($0); }, emscripten_get_now() - start);
  if (first) {
    first = 0;
    EM_ASM({ if (Module['onGameStarted']) Module['onGameStarted'](); });
  }
}

int main(void) {
  SDL_Init(SDL_INIT_VIDEO);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = EM_ASM_INT({ return window.innerWidth; }), h = EM_ASM_INT({ return window.innerHeight; });
  window = SDL_CreateWindow("bare", 0, 0, (int)(w * ratio), (int)(h * ratio), 0);
  emscripten_set_element_css_size("#canvas", w, h);
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
