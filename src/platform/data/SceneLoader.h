// Builds scenes from assets/scenes/<Name>.json and reads the build list assets/build.json.
//
// build.json:  { "scenes": ["Concent", "Splash", ...], "first": "Concent" }   (build index = position)
//
// A scene file:
//   { "templates": { "ItemCard": <object> , ... },
//     "objects":   [ <entry>, ... ] }                       root objects, in drawing order
//
// An object:
//   { "name": "Play", "active": true,
//     "rect": [x, y, w, h],          x, y = anchored position of the pivot; w, h = size ([x, y] keeps the size)
//     "anchor": [0.5, 0.5], "pivot": [0.5, 0.5],
//     "scale": 1 | [sx, sy] | [sx, sy, sz], "rotation": degrees | [rx, ry, rz],
//     "components": [ { "type": "Image", "enabled": true, <field>: <value>, ... } ],
//     "children": [ <entry>, ... ] }
// Keys starting with "_" are comments. Field values go through the component registry (see Registry.h).
//
// An entry is an object, or a template use, or a repeat:
//   { "template": "ItemCard", "name": "Buy", <override keys> }
//   { "repeat": 15, "template": "ItemCard", "name": "Dress{i}", "start": 0, "var": "i",
//     "step": [dx, dy], "wrap": 5, "rowStep": [dx, dy],
//     "overrides": { "3": <override>, ... } }
// A repeat makes copies i = start .. start+repeat-1 of the template (or of the entry's own object keys when
// it names no template). "{i}" in any string of a copy becomes i ("{i}" alone: the number i), "{i:02}" i
// padded to two digits ("var" renames the placeholder for nested repeats). Copy k sits at
// rect + (k % wrap) * step + (k / wrap) * rowStep (no "wrap": one row).
// "overrides" are keyed by i. An override (also the extra keys of a template use) holds:
//   object keys ("name", "active", "rect", ...)      replace the template's;
//   "<ComponentType>": { field: value }              merge into that component (added when missing);
//   "<childName>": <override>                        applies to the named child;
//   "components" / "children": [ ... ]               are appended.
//
// A component field value { "repeat": 15, "each": "casual/dress/{i:02}" } ("start", "var" as above) is the
// list of the copies of "each".
//
// Bases, parts and variables (pieces live in subfolders of scenes/ and are not scenes of the build list):
//   { "base": "contest/ContestBase",                        inherit that file's objects and templates
//     "vars": { "Controller": "CasualMode", "Count": 3 },   values for "${name}" in this file and below
//     "overrides": { "/Canvas/Panel": <override>,          by object path (paths may use variables)
//                    "${MakeUpHalf}/Tabs": { "children": [ ... ] } },
//     "templates": { ... }, "objects": [ ... ] }           own templates win; own root objects follow the base's
//   { "include": "parts/LoadingPanel", "vars": { ... },     an entry: the part's objects go here, with these
//     <override keys> }                                      variables for the part only; the keys override
//                                                            a part of one object
// Below the files' own variables are the game's (SceneLoader::SetGameVariable).
// "${name}" alone in a string is the variable's value as it is (a number, a list); inside a text it is
// put in as text. A file sees the variables of its base chain and of the files that build on it; the
// most derived file wins. A base's or part's templates are usable in the file that names it. Variables
// are put in before anything else, so "{i}" inside a value still works for repeats.
// Missing or unreadable bases and parts, cycles and variables that put in more than kMaxExpansion values
// and bytes fail the load; so does a scene file that is a link leading outside scenes/. Unknown variables
// and override paths that name no object are errors like any other key. Errors inside a base or a part
// name the chain of files ("CasualMode.json > contest/ContestBase.json: objects[0]...: unknown variable
// 'X'"); errors found while building name the scene file and the key path in the composed tree (the
// base's objects first).
//
// Scene references resolve after the whole scene is built, so fields may name objects further down.
// Every error names the file and the JSON key path: "CasualMode.json: objects[2].components[0].content:
// no object '/Canvas/X'". Loading never throws; bad JSON is an error like any other.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/AssetCatalog.h"
#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace sd {

// What a compose step (SceneLoader::AddComposeStep) sees of a scene: its objects once every file is in (bases,
// parts and path overrides applied), before anything is built, with the variables of the scene's own file.
class ComposedScene {
 public:
  ComposedScene(Json& objects, const Json& vars, LoadContext& ctx) : objects_(objects), vars_(vars), ctx_(ctx) {}
  const Json& vars() const { return vars_; }
  LoadContext& ctx() { return ctx_; }
  // The entry at an object path from the root ("/Canvas/Panel"), following each entry's own children (a
  // template use's children are those it adds to its template's); nullptr when there is none.
  Json* Find(std::string_view path);
  // The component entry of type `type` on the object entry `entry`, or nullptr.
  static Json* FindComponent(Json& entry, std::string_view type);

 private:
  Json& objects_;
  const Json& vars_;
  LoadContext& ctx_;
};

struct BuildList {
  std::vector<std::string> scenes;
  std::string first;
};

class SceneLoader {
 public:
  // `assetsDir` holds build.json and scenes/; the catalogue checks picture and sound ids (nullptr: the
  // global catalogue).
  explicit SceneLoader(std::filesystem::path assetsDir = DefaultAssetsDir(), const AssetCatalog* assets = nullptr);
  static std::filesystem::path DefaultAssetsDir();  // AssetFiles::Root()

  bool ReadBuildList(BuildList& out, std::string& error) const;

  // Builds scene `name` from scenes/<name>.json. Returns nullptr when the file cannot be read or parsed
  // (or the name is not a plain scene name); otherwise the scene, with `errors` listing every bad key
  // (those keys are left at their defaults).
  std::unique_ptr<Scene> Load(const std::string& name, int buildIndex, std::vector<std::string>& errors) const;
  // Same, from text; `fileLabel` prefixes the errors ("CasualMode.json").
  std::unique_ptr<Scene> LoadText(std::string_view text, const std::string& fileLabel, const std::string& name,
                                  int buildIndex, std::vector<std::string>& errors) const;
  std::unique_ptr<Scene> LoadJson(const Json& doc, const std::string& fileLabel, const std::string& name,
                                  int buildIndex, std::vector<std::string>& errors) const;

  // Loads every scene of the build list; returns all errors (empty when every scene is clean).
  std::vector<std::string> LoadAll() const;

  // Variables every scene file sees, below its own and its bases' (which win): values the game derives
  // from what it registered ("${ModeCount}"). Set during start-up registration, before any scene loads.
  static void SetGameVariable(const std::string& name, Json value);
  static const Json& GameVariables();
  // Scenes the game registered (an outfit mode's contest, by its table): Boot adds those the build list
  // does not name after the listed ones, so their build indices follow.
  static void AddGameScene(const std::string& name);
  static const std::vector<std::string>& GameScenes();
  // A step the game adds to every scene's load, run once its files are composed and before anything is
  // built: it may fill in values the scene data leaves to what the game registered, and report errors
  // through the scene's context (they name the scene's file). Added during start-up registration.
  using ComposeStep = void (*)(ComposedScene& scene);
  static void AddComposeStep(ComposeStep step);

  // Limits against runaway data.
  static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;
  static constexpr int kMaxDepth = 64;
  static constexpr int kMaxRepeat = 10000;
  static constexpr size_t kMaxObjects = 200000;
  static constexpr size_t kMaxFileChain = 16;  // a scene, its base, the base's base, an included part...
  static constexpr size_t kMaxFiles = 256;     // files read for one scene
  // Values and bytes of text that variables may put into one scene (the game's own scenes put in a few
  // thousand); past it the scene is refused with an error naming the chain of files.
  static constexpr size_t kMaxExpansion = 1u << 21;

  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  const AssetCatalog& assets() const;

  // A second assets folder whose scenes/ lends the bases and parts this loader's own scenes/ lacks (a
  // folder of fixture scenes built on the game's contest base). Each folder's files stay inside it.
  void LendPiecesFrom(std::filesystem::path assetsDir) { lenderDir_ = std::move(assetsDir); }

 private:
  std::filesystem::path assetsDir_;
  std::filesystem::path lenderDir_;
  const AssetCatalog* assets_;
};

// Whether `name` is a plain scene name (letters, digits, '_', '-'), so it can never leave scenes/.
bool IsPlainSceneName(std::string_view name);
// Whether `path` names a scene or a piece below scenes/ ("contest/ContestBase"): up to four plain names
// joined by '/'.
bool IsPiecePath(std::string_view path);

// A builder for SceneManager::SetBuilder. Field errors are logged (the scene still opens, with those
// keys at their defaults); an unreadable file fails the load.
SceneBuilder MakeSceneBuilder(SceneLoader loader = SceneLoader());

}  // namespace sd
