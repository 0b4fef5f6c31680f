// Style Duel on the desktop: services, the window, the first scene, then frames until the window closes.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/engine/AppEvents.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

#ifndef STYLEDUEL_VERSION
#define STYLEDUEL_VERSION "0"
#endif

namespace {

const char* kUsage =
    "usage: styleduel [--help] [--version] [--frames N] [--open FILE]\n"
    "\n"
    "A dress-up contest game. The window is portrait; the mouse stands in for a finger.\n"
    "\n"
    "  --help       print this and exit\n"
    "  --version    print the version and exit\n"
    "  --frames N   run N frames at the display's rate (about 60 a second), then close as if the window had\n"
    "               been closed (a start-up check); a still screen does not pause the count\n"
    "  --open FILE  a picture of the game: once a contest of its style opens, offer to wear its look\n"
    "\n"
    "The game's pictures, sounds, fonts and scenes are in the folder STYLEDUEL_ASSETS names (when set, the\n"
    "only place it looks), else in assets/ beside the program, else in ../share/styleduel from its folder.\n"
    "The save, the log and the preferences go to the XDG data and config folders (StyleDuel/).\n";

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;  // run until the window closes
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::cout << kUsage;
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::cout << "styleduel " << STYLEDUEL_VERSION << "\n";
      return 0;
    }
    if (!std::strcmp(argv[i], "--open") && i + 1 < argc) {
      sd::AppEvents::PostOpenFile(argv[++i]);
      continue;
    }
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      char* end = nullptr;
      frames = std::strtol(argv[++i], &end, 10);
      if (*end == '\0' && frames >= 0) continue;
    }
    std::cerr << kUsage;
    return 2;
  }

  // Without its assets the game has nothing to show: it says where it looked before a window opens (and logs
  // it, for a game started from the desktop's menu).
  if (std::error_code ec; !std::filesystem::is_regular_file(sd::AssetFiles::PathOf("build.json"), ec)) {
    const char* env = std::getenv("STYLEDUEL_ASSETS");
    const std::string error = sd::AssetFiles::MissingError(sd::AssetFiles::ExecutableDir(), env ? env : "");
    auto services = sd::Services::Desktop(sd::Paths::Desktop());  // opens the log
    sd::Log::Error("Style Duel cannot start: " + error);
    std::cerr << "Style Duel cannot start: " << error << "\n";
    return 1;
  }

  // The asset catalogue (a quarter of a megabyte of JSON) parses while the services start and SDL opens the
  // window; the first scene waits for it only if it is not done by then.
  std::jthread catalogue([] { sd::AssetCatalog::Global(); });
  auto services = sd::Services::Desktop(sd::Paths::Desktop());
  services->Install();

  std::string error;
  sd::SdlBackend::Options window;
  window.pictures = sd::app::PictureFiles();
  window.sounds = sd::app::SoundFiles();
  auto backend = sd::SdlBackend::Create(std::move(window), error);
  if (!backend) {
    sd::Log::Error("Style Duel cannot start: " + error);
    std::cerr << "Style Duel cannot start: " << error << "\n";
    return 1;
  }
  sd::app::BootOptions boot;
  boot.systemLanguage = sd::Language::FromEnvironment();
  auto game = sd::app::Game::Boot(*backend, boot, error);
  if (!game) {
    sd::Log::Error("Style Duel cannot start: " + error);
    std::cerr << "Style Duel cannot start: " << error << "\n";
    return 1;
  }
  for (long n = 0;; ++n) {
    if (n == frames) {
      sd::Log::Info("Style Duel: ran " + std::to_string(frames) + " frames as asked, closing");
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);  // the next frame sees the window close, and saves on the way out
    }
    // A counted frame is one refresh of the window (about 60 a second), changed or not: the loop does not sit
    // out a still screen, or --frames 60 would take as long as sixty of its waits for a touch or a timer.
    if (frames >= 0) game->engine().WantNextFrame();
    if (!game->RunFrame()) break;
  }
  game.reset();
  sd::Prefs::Get().Save();
  // Everything is saved: the process's end stops the sound and gives back the window, the pictures and the
  // fonts at once. Closing the audio device waits 30 ms for its thread to drain, and freeing a screen's
  // textures one by one takes about 5 ms. The log is written as it goes.
  std::cout.flush();
  std::_Exit(0);
}
