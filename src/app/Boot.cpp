#include "app/Boot.h"

#include <algorithm>
#include <memory>

#include "platform/data/AssetCatalog.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "shell/PlayerSettings.h"

namespace sd::app {

std::filesystem::path SourceAssetsDir() { return AssetFiles::Root(); }

AssetResolver PictureFiles() {
  return [](std::string_view id) { return AssetCatalog::Global().PicturePath(id); };
}

AssetResolver SoundFiles() {
  return [](std::string_view id) { return AssetCatalog::Global().SoundPath(id); };
}

namespace {

// Whether some of the object's rectangle lies on the screen (the draws wholly off it are dropped).
bool OnScreen(const GameObject& obj) {
  Vec2 c[4];
  obj.WorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c)
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return x1 > -kScreenWidth / 2.0f && x0 < kScreenWidth / 2.0f && y1 > -kScreenHeight / 2.0f &&
         y0 < kScreenHeight / 2.0f;
}

// The pictures of a scene's images that show when it opens (active objects, enabled and visible images on the
// screen).
void ShownPictures(const GameObject& obj, std::vector<std::string>& out) {
  if (!obj.activeSelf()) return;
  for (const auto& c : obj.Components())
    if (const auto* image = dynamic_cast<const Image*>(c.get());
        image && image->enabled() && !image->sprite.empty() && image->color.a > 0 && OnScreen(obj))
      out.push_back(image->sprite.id);
  for (const auto& child : obj.Children()) ShownPictures(*child, out);
}

}  // namespace

Game::~Game() {
  // The engine goes first: objects get their OnDisable / OnDestroy while the services still stand.
  engine_.reset();
}

std::unique_ptr<Game> Game::Boot(Backend& backend, const BootOptions& options, std::string& error) {
  std::unique_ptr<Game> g(new Game());
  SceneLoader loader(options.assets);
  if (!loader.ReadBuildList(g->build_, error)) return nullptr;
  SceneBuilder builder = MakeSceneBuilder(loader);
  if (!options.extraScenes.empty()) {
    SceneLoader extraLoader(options.extraScenes);
    extraLoader.LendPiecesFrom(options.assets);
    BuildList extra;
    if (!extraLoader.ReadBuildList(extra, error)) return nullptr;
    g->build_.scenes.insert(g->build_.scenes.end(), extra.scenes.begin(), extra.scenes.end());
    builder = [game = std::move(builder), fixtures = MakeSceneBuilder(extraLoader),
               names = std::move(extra.scenes)](const std::string& name, int index, std::string& e) {
      const bool fixture = std::find(names.begin(), names.end(), name) != names.end();
      return fixture ? fixtures(name, index, e) : game(name, index, e);
    };
  }
  // Scenes the game registered (each outfit mode's contest) that the lists above leave out come last.
  for (const std::string& name : SceneLoader::GameScenes())
    if (std::find(g->build_.scenes.begin(), g->build_.scenes.end(), name) == g->build_.scenes.end())
      g->build_.scenes.push_back(name);
  g->engine_ = std::make_unique<Engine>(backend);
  SceneManager& scenes = g->engine_->scenes();
  scenes.SetBuildList(g->build_.scenes);
  scenes.SetBuilder(std::move(builder));
  // Transfers finished on other threads complete on the loop.
  g->engine_->AddFrameHook([] {
    if (Services* s = Services::Current(); s && s->http) s->http->Poll();
  });
  // A screen's first frame waits for every picture it shows: they are decoded side by side just before it
  // (after its objects' Start, which may open a dialog).
  g->engine_->AddFrameHook([engine = g->engine_.get(), seen = std::make_shared<const Scene*>(nullptr)] {
    const Scene* scene = engine->scenes().ActiveScene();
    if (scene == *seen) return;
    Renderer* r = engine->backend().WantsDraw() ? engine->backend().renderer() : nullptr;
    if (!r || !scene) return;
    *seen = scene;
    std::vector<std::string> pictures;
    for (const auto& root : scene->Roots()) ShownPictures(*root, pictures);
    r->plan().PreloadPictures(pictures);
  });
  Language::Init(AssetFiles::PathOf("locale").string(), "styleduel");
  PlayerSettings::SetSystemLanguage(options.systemLanguage);
  PlayerSettings::Apply();
  if (options.beforeFirstScene) options.beforeFirstScene();
  std::string first = options.firstScene.empty() ? g->build_.first : options.firstScene;
  if (!scenes.OpenNow(first)) {
    error = "the first scene \"" + first + "\" did not open (see the log)";
    return nullptr;
  }
  return g;
}

}  // namespace sd::app
