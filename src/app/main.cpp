// Style Duel on the desktop: services, the window, the first scene, then frames until the window closes.
#include <iostream>
#include <string>

#include "app/Boot.h"
#include "platform/engine/AppEvents.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

int main(int argc, char** argv) {
  // `styleduel --open FILE`: a picture whose look the game offers to wear once a contest opens.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--open" && i + 1 < argc) {
      sd::AppEvents::PostOpenFile(argv[++i]);
    } else {
      std::cerr << "usage: styleduel [--open FILE]\n";
      return 2;
    }
  }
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
  auto game = sd::app::Game::Boot(*backend, {}, error);
  if (!game) {
    sd::Log::Error("Style Duel cannot start: " + error);
    std::cerr << "Style Duel cannot start: " << error << "\n";
    return 1;
  }
  while (game->RunFrame()) {
  }
  game.reset();
  sd::Prefs::Get().Save();
  return 0;
}
