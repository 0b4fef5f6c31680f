// The yardsticks of the performance table: the least a plain SDL window of the game's size costs, with nothing of
// the game linked (SDL alone), on whatever display SDL is given.
//
//   yardstick_window W H once          one frame shown, then out (the cold start's yardstick)
//   yardstick_window W H memory        a few frames shown; prints its peak resident memory (MB)
//   yardstick_window W H pulse SECONDS a button-sized rectangle redrawn and sent every frame near 60 Hz for that
//                                      long; prints the share of one core it took
//
// The window keeps its own pixels (no GL texture behind them, which is SDL's default and on a display without a
// GPU a GL on the processor), as the game's software window does.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: yardstick_window W H once|memory|pulse SECONDS\n");
    return 2;
  }
  const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
  const std::string mode = argv[3];
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("yardstick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s) return 1;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 120, 160));
  SDL_UpdateWindowSurface(window);
  SDL_PumpEvents();
  if (mode == "memory") {
    for (int i = 0; i < 30; ++i) {
      SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 120, static_cast<Uint8>(i)));
      SDL_UpdateWindowSurface(window);
      SDL_PumpEvents();
    }
    std::printf("%.1f\n", PeakRssMb());
  } else if (mode == "pulse" && argc >= 5) {
    // A Play button's size on the game's canvas, scaled to the window, drawn in a colour that changes every frame.
    const SDL_Rect button{w * 290 / 1080, h * 1300 / 1920, w * 500 / 1080, h * 190 / 1920};
    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    const double cpu0 = CpuMs(), seconds = std::atof(argv[4]);
    Uint64 last = start;
    for (int i = 0; static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(freq) < seconds;
         ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
      SDL_FillRect(s, &button, SDL_MapRGB(s->format, 200, static_cast<Uint8>(i), 160));
      SDL_UpdateWindowSurfaceRects(window, &button, 1);
      // Near 60 Hz, as the game's loop paces its frames.
      const double ms = static_cast<double>(SDL_GetPerformanceCounter() - last) * 1000.0 / static_cast<double>(freq);
      if (ms < 15.0) SDL_Delay(static_cast<Uint32>(15.0 - ms));
      last = SDL_GetPerformanceCounter();
    }
    const double wallMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / static_cast<double>(freq);
    std::printf("%.4f\n", (CpuMs() - cpu0) / wallMs);
  } else if (mode != "once") {
    return 2;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
