#include "platform/web/WebAssets.h"

#include <emscripten.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/ScreenOverlay.h"
#include "platform/services/Log.h"

extern "C" {
int sd_web_asset_coming(const char* path);
int sd_web_assets_awaited();
void sd_web_assets_arrived();
}

namespace sd::web {

namespace {

// Covers the game while it waits for files (the page's loading bar is over the canvas meanwhile).
class AwaitedFiles : public ScreenOverlay {
 public:
  void Wait(Engine& engine) {
    if (engine_) return;
    engine_ = &engine;
    engine.AddOverlay(this);
    Log::Info("Assets: waiting for files still on their way");
  }
  void OverlayTick() override {
    if (!engine_ || sd_web_assets_awaited()) return;
    Engine& engine = *std::exchange(engine_, nullptr);
    engine.RemoveOverlay(this);
    // What was drawn meanwhile lacked those files: every picture is read again, the frame drawn whole.
    engine.ReloadPictures();
    sd_web_assets_arrived();
    Log::Info("Assets: the awaited files are here");
  }
  void DrawOverlay(Renderer&) override {}
  bool CoversGame() const override { return engine_ != nullptr; }

 private:
  Engine* engine_ = nullptr;
};

AwaitedFiles& Awaited() {
  static AwaitedFiles* awaited = new AwaitedFiles();  // lives as long as the page
  return *awaited;
}

}  // namespace

AssetResolver AwaitingArrival(AssetResolver files) {
  return [files = std::move(files)](std::string_view id) {
    std::filesystem::path file = files(id);
    std::error_code ec;
    if (!file.empty() && !std::filesystem::exists(file, ec) && sd_web_asset_coming(file.c_str()) && Engine::Exists())
      Awaited().Wait(Engine::Get());
    return file;
  };
}

}  // namespace sd::web
