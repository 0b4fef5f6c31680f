// Style Duel in a browser: the page's folder read from IndexedDB, the services, the SDL window on the page's
// canvas, the first scene, then a frame on each of the browser's frames (platform/web/WebPage.h).
#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/web/WebAssets.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebServices.h"

namespace {

// The folder kept in the browser's storage: the save, preferences, lookbook and its pictures, the log.
constexpr const char* kHome = "/home/web";
// The assets: the page mounts them there from their packs (web/page.js).
constexpr const char* kAssets = "/assets";

struct Page {
  std::unique_ptr<sd::Services> services;
  std::unique_ptr<sd::SdlBackend> backend;
  std::unique_ptr<sd::app::Game> game;
};
Page* g_page = nullptr;

bool Start() {
  g_page = new Page();  // lives as long as the page
  sd::AssetFiles::SetRoot(kAssets);
  g_page->services = sd::web::MakeServices(kHome);
  // The page's address may fix the seed of the draws (?seed=N), as the runner's --seed does: the same draws
  // again, for checking a contest by hand or in the browser tests.
  const double seed = EM_ASM_DOUBLE({
    var m = /[?&]seed=([0-9]{
      1, 15})(&|$)/.exec(location.search);
    return m ? Number(m[1]) : -1;
  });
  if (seed >= 0) g_page->services->random->Seed(static_cast<std::uint64_t>(seed));
  g_page->services->Install();
  std::string error;
  sd::SdlBackend::Options window;
  // The files come in packs: a screen whose pictures are still on their way waits for them behind the page's
  // loading bar.
  window.pictures = sd::web::AwaitingArrival(sd::app::PictureFiles());
  window.sounds = sd::web::AwaitingArrival(sd::app::SoundFiles());
  g_page->backend = sd::SdlBackend::Create(std::move(window), error);
  if (g_page->backend) sd::web::FillPage(g_page->backend->window());
  // The browser's languages, the player's order ("hi-IN:hi:en-US"), read as the system's LANGUAGE list is: the
  // first one the game has, else English.
  char languages[256] = {};
  EM_ASM(
      {
        var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
        stringToUTF8(Array.prototype.join.call(list, ":"), $0, $1);
      },
      languages, sizeof languages);
  const std::string browserLanguages = languages;
  sd::app::BootOptions boot;
  boot.systemLanguage = sd::Language::FromEnvironment(
      [&](const char* name) { return std::string_view(name) == "LANGUAGE" ? browserLanguages.c_str() : nullptr; });
  if (g_page->backend) g_page->game = sd::app::Game::Boot(*g_page->backend, boot, error);
  if (!g_page->game) {
    sd::Log::Error("Style Duel cannot start: " + error);
    return false;
  }
  return true;
}

bool Frame() { return g_page->game->RunFrame(); }

}  // namespace

int main() {
  sd::web::RunPage(kHome, {Start, Frame});
  return 0;  // the page goes on: the runtime stays for the browser's callbacks
}
