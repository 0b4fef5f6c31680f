// The scene loader on any scene file: never crashes or hangs, and a scene it builds has a tree that a walk
// over it can visit (names, children, components).
#include "FuzzSupport.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/GameObject.h"

using namespace sd;

namespace {
size_t Walk(const GameObject& o, int depth) {
  fuzz::Check(depth <= SceneLoader::kMaxDepth + 2, "the object tree is no deeper than the file may nest");
  size_t n = 1 + o.Components().size();
  for (const auto& child : o.Children()) n += Walk(*child, depth + 1);
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static AssetCatalog assets = [] {
    AssetCatalog a;
    a.AddPicture("ui/button_pink");
    a.AddSound("click");
    return a;
  }();
  // Bases and shared parts a fuzzed scene names come from the game's own scene folder.
  static SceneLoader loader{STYLEDUEL_SOURCE_ASSETS, &assets};
  std::vector<std::string> errors;
  auto scene = loader.LoadText(fuzz::Text(data, size), "Fuzz.json", "Fuzz", 0, errors);
  if (!scene) return 0;
  for (const auto& root : scene->Roots()) Walk(*root, 0);
  return 0;
}
