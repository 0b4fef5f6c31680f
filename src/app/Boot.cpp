#include "app/Boot.h"

#include <algorithm>

#include "platform/data/AssetCatalog.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace sd::app {

std::filesystem::path SourceAssetsDir() { return AssetFiles::Root(); }

AssetResolver PictureFiles() {
  return [](std::string_view id) { return AssetCatalog::Global().PicturePath(id); };
}

AssetResolver SoundFiles() {
  return [](std::string_view id) { return AssetCatalog::Global().SoundPath(id); };
}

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
    BuildList extra;
    if (!extraLoader.ReadBuildList(extra, error)) return nullptr;
    g->build_.scenes.insert(g->build_.scenes.end(), extra.scenes.begin(), extra.scenes.end());
    builder = [game = std::move(builder), fixtures = MakeSceneBuilder(extraLoader),
               names = std::move(extra.scenes)](const std::string& name, int index, std::string& e) {
      const bool fixture = std::find(names.begin(), names.end(), name) != names.end();
      return fixture ? fixtures(name, index, e) : game(name, index, e);
    };
  }
  g->engine_ = std::make_unique<Engine>(backend);
  SceneManager& scenes = g->engine_->scenes();
  scenes.SetBuildList(g->build_.scenes);
  scenes.SetBuilder(std::move(builder));
  // Transfers finished on other threads complete on the loop.
  g->engine_->AddFrameHook([] {
    if (Services* s = Services::Current(); s && s->http) s->http->Poll();
  });
  if (options.beforeFirstScene) options.beforeFirstScene();
  std::string first = options.firstScene.empty() ? g->build_.first : options.firstScene;
  if (!scenes.OpenNow(first)) {
    error = "the first scene \"" + first + "\" did not open (see the log)";
    return nullptr;
  }
  return g;
}

}  // namespace sd::app
