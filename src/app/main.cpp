// Style Duel on the desktop: services, the window, the first scene, then frames until the window closes.
#include <iostream>

#include "app/Boot.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

int main() {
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
