// State of one load: the file being read, the JSON key path being filled (for error messages), the
// object holding the component being filled (for relative paths), and the reference resolutions that wait
// until the whole scene is built (so a field may name an object defined further down the file).
//
// Error convention inside codecs: a codec returns false with a message in `error`; the caller that owns
// the key reports it with Report(). An empty `error` on failure means "already reported".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class AssetCatalog;
class Scene;
class GameObject;

class LoadContext {
 public:
  enum class Mode {
    Deferred,   // scene load: references resolve in Finish()
    Immediate,  // run-time set: references resolve at once, in the live scenes
    CheckOnly,  // validation of constants: references are checked for form only
  };

  LoadContext(std::string file, const AssetCatalog* assets, Scene* scene, Mode mode = Mode::Deferred);
  // Immediate mode against the engine's live scenes and the global asset catalogue.
  static LoadContext Runtime(GameObject* self = nullptr);

  const std::string& file() const { return file_; }
  // While a base scene or an included part is read, errors name the chain of files that led to it
  // ("CasualMode.json > contest/ContestBase.json") and key paths start again inside that file.
  struct FileScope {
    LoadContext& ctx;
    std::string savedFile;
    std::vector<std::string> savedKeys;
    FileScope(LoadContext& c, std::string file);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;
  };
  const AssetCatalog* assets() const { return assets_; }
  Scene* scene() const { return scene_; }
  Mode mode() const { return mode_; }
  GameObject* self() const { return self_; }
  void SetSelf(GameObject* self) { self_ = self; }

  // ---- key path: "objects[2].components[0].dressScroller" ----
  void PushKey(std::string_view key);
  void PushIndex(size_t index);
  void Pop();
  std::string KeyPath() const;
  struct Scope {
    LoadContext& ctx;
    Scope(LoadContext& c, std::string_view key) : ctx(c) { ctx.PushKey(key); }
    Scope(LoadContext& c, size_t index) : ctx(c) { ctx.PushIndex(index); }
    ~Scope() { ctx.Pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

  // Records "file: key.path: message".
  void Report(std::string_view message);
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }

  // A resolution step run once every object exists. Runs at once in Immediate mode, never in CheckOnly.
  using Resolver = std::function<bool(LoadContext& ctx, std::string& error)>;
  void Defer(Resolver resolver);
  // Runs the deferred steps (each reported under the key it came from). Returns ok().
  bool Finish();

  // Scene paths: "/Canvas/A/B" from the scene root, "A/B" below `base` (".." steps up), "@self" = base.
  GameObject* ResolveObject(std::string_view path, GameObject* base, std::string& error) const;
  // Splits "path:TypeName" (no colon: type empty).
  static void SplitTypeSuffix(std::string_view ref, std::string_view& path, std::string_view& type);

 private:
  struct Pending {
    std::vector<std::string> keys;
    GameObject* self;
    Resolver fn;
  };
  std::string file_;
  const AssetCatalog* assets_;
  Scene* scene_;
  Mode mode_;
  GameObject* self_ = nullptr;
  std::vector<std::string> keys_;
  std::vector<std::string> errors_;
  std::vector<Pending> pending_;
};

}  // namespace sd
