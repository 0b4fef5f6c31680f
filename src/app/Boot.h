// The boot shared by the game and the headless runner: the build list, the scene loader as the scene
// builder, the engine on a given backend, and the first scene. The services must be installed first
// (Services::Desktop for the game, Services::ForTests for the runner). The game's components register
// themselves from static initialisers, so boot needs no list of them.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/SceneLoader.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/SdlRenderer.h"  // AssetResolver

namespace sd::app {

// The asset folder (build.json, scenes/, catalog.json and what it lists): see AssetFiles.h.
std::filesystem::path SourceAssetsDir();
// Files of the generated pictures and sounds, by id (through the asset catalogue).
AssetResolver PictureFiles();
AssetResolver SoundFiles();

struct BootOptions {
  std::filesystem::path assets = SourceAssetsDir();
  std::string firstScene;                  // empty: build.json's "first"
  // A folder like the assets one (build.json, scenes/) whose scenes join the end of the build list and
  // are built from there: fixture screens of tests. Empty: none.
  std::filesystem::path extraScenes;
  std::function<void()> beforeFirstScene;  // runs once the engine stands, before the first scene opens
  // The language while the player has chosen none in the settings: the game's own programs pass the system's
  // (Language::FromEnvironment; in a browser, the browser's); the runner and the tests keep English, so what
  // they see does not depend on the machine's locale.
  std::string systemLanguage = "en";
};

class Game {
 public:
  // nullptr and `error` when assets/build.json or the first scene cannot be loaded.
  static std::unique_ptr<Game> Boot(Backend& backend, const BootOptions& options, std::string& error);
  ~Game();

  Engine& engine() { return *engine_; }
  const BuildList& build() const { return build_; }
  // One frame of the loop; false when the player closed the window.
  bool RunFrame() { return engine_->RunFrame(); }

 private:
  Game() = default;
  std::unique_ptr<Engine> engine_;
  BuildList build_;
};

}  // namespace sd::app
