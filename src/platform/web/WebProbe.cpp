// What a page's test may ask of the running game (tests/web drive it by real touch): where an object is on
// the page, whether it shows, and which scene is open. Read-only; nothing here changes the game.
#include <SDL.h>
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/sdk/SimulatedAdNetwork.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Language.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

sd::GameObject* FindObject(std::string_view path) {
  if (!sd::Engine::Exists()) return nullptr;
  sd::SceneManager& scenes = sd::Engine::Get().scenes();
  for (sd::Scene* s : {scenes.ActiveScene(), scenes.PersistentScene()})
    if (s)
      if (sd::GameObject* o = s->Find(path)) return o;
  return nullptr;
}

}  // namespace

// {"scene": name, "language": the tag of the texts' language, "ad": a full-screen test ad shows, "frame": [x, y, w, h]
// the game's 1080x1920 frame on the page, "banners": [[x, y, w, h]...] the test banners showing, "found": bool,
// "active": bool, "x": , "y": } with the object's centre, and "shown" what its label (its own or its first child's)
// reads; page pixels (CSS) throughout. An object with a picture adds "picture": its id, and "drawn": whether the
// renderer has it to draw (false: it draws the missing picture's placeholder).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_web_probe(const char* path) {
  static std::string out;
  nlohmann::json j;
  const sd::Scene* scene = sd::Engine::Exists() ? sd::Engine::Get().scenes().ActiveScene() : nullptr;
  j["scene"] = scene ? scene->name() : "";
  j["language"] = sd::Language::Current().tag;
  bool ad = false;
  for (sd::sdk::AdSdkId sdk : {sd::sdk::AdSdkId::Admob, sd::sdk::AdSdkId::Max})
    if (const auto* net = sd::sdk::SimulatedAdNetwork::Installed(sdk)) ad = ad || net->HasFullScreen();
  j["ad"] = ad;
  // Logical points to the window's pixels (the letterboxed frame), then to the page's pixels.
  SDL_Window* window = SDL_GetWindowFromID(1);  // the page has one window
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  const SDL_FRect fit = sd::FitCanvas(w, h);
  const double ratio = emscripten_get_device_pixel_ratio();
  j["frame"] = {fit.x / ratio, fit.y / ratio, fit.w / ratio, fit.h / ratio};
  // The visible test banners' pictures, [x, y, w, h] each.
  j["banners"] = nlohmann::json::array();
  for (sd::sdk::AdSdkId sdk : {sd::sdk::AdSdkId::Admob, sd::sdk::AdSdkId::Max})
    if (const auto* net = sd::sdk::SimulatedAdNetwork::Installed(sdk))
      for (const sd::Rect& b : net->VisibleBanners()) {
        const sd::Vec2 p = sd::WorldToScreenPoint({b.x, b.y + b.h});  // its top left
        j["banners"].push_back({(fit.x + p.x * fit.w / sd::kScreenWidth) / ratio,
                                (fit.y + p.y * fit.h / sd::kScreenHeight) / ratio,
                                b.w * fit.w / sd::kScreenWidth / ratio, b.h * fit.h / sd::kScreenHeight / ratio});
      }
  sd::GameObject* o = path && *path ? FindObject(path) : nullptr;
  j["found"] = o != nullptr;
  if (o) {
    j["active"] = o->activeInHierarchy();
    sd::Vec2 c[4];
    o->WorldCorners(c);
    const sd::Vec2 p =
        sd::WorldToScreenPoint({(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4});
    j["x"] = (fit.x + p.x * fit.w / sd::kScreenWidth) / ratio;
    j["y"] = (fit.y + p.y * fit.h / sd::kScreenHeight) / ratio;
    if (sd::Text* label = o->GetComponentInChildren<sd::Text>()) j["shown"] = label->Shown();
    const auto* image = o->GetComponent<sd::Image>();
    sd::Renderer* r = sd::Engine::Get().backend().renderer();
    if (image && !image->sprite.empty() && r) {
      j["picture"] = image->sprite.id;
      j["drawn"] = r->PictureSize(image->sprite.id).x > 0;
    }
  }
  out = j.dump();
  return out.c_str();
}

// The next frame is drawn and presented whole, as after the window was uncovered: what the page shows then is
// what the game's frame and its overlays are, whatever the presents before it sent. Changes nothing in the game.
extern "C" EMSCRIPTEN_KEEPALIVE void sd_web_redraw_whole() {
  if (!sd::Engine::Exists()) return;
  if (auto* r = dynamic_cast<sd::SdlRenderer*>(sd::Engine::Get().backend().renderer())) r->ForgetLastFrame();
}
