/*
 * Tracks the position of a load, collects its errors and turns scene paths into objects. Report
 * puts the current file and key path in front of a message, so keys must be pushed before a value
 * is read and popped after it. Defer stores, runs or drops a step depending on the mode; stored
 * steps wait for Finish, which restores the key path and object they were made under.
 * ResolveObject serves those steps and direct callers alike.
 */
#include "platform/data/LoadContext.h"

#include "platform/data/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace sd {

namespace {

// Empty segments drop out, so "/Canvas//A/" gives "Canvas" and "A". The views point into `path`,
// whose text must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return out;
}

// Skipping destroyed children lets a live one of the same name be found behind them.
GameObject* ChildNamed(const GameObject* parent, std::string_view name) {
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    if (GameObject* c = parent->GetChild(i); c && c->name == name && !c->IsDestroyed()) return c;
  return nullptr;
}

// Walks `segments` starting below `base` ("." stays, ".." steps up).
GameObject* Walk(GameObject* base, const std::vector<std::string_view>& segments, size_t from) {
  GameObject* cur = base;
  for (size_t i = from; i < segments.size() && cur; ++i) {
    if (segments[i] == ".") continue;
    cur = segments[i] == ".." ? cur->Parent() : ChildNamed(cur, segments[i]);
  }
  return cur;
}

GameObject* FindAbsolute(const Scene* scene, const std::vector<std::string_view>& segments) {
  if (!scene || segments.empty()) return nullptr;
  // Roots may share a name: when the rest of the path fails below one, the next is tried.
  for (auto& root : scene->Roots())
    if (root && root->name == segments[0] && !root->IsDestroyed())
      if (GameObject* found = Walk(root.get(), segments, 1)) return found;
  return nullptr;
}

}  // namespace

LoadContext::LoadContext(std::string file, const AssetCatalog* assets, Scene* scene, Mode mode)
    : file_(std::move(file)), assets_(assets), scene_(scene), mode_(mode) {}

LoadContext LoadContext::Runtime(GameObject* self) {
  // The null scene makes ResolveObject search the engine's active and persistent scenes.
  LoadContext ctx("", &AssetCatalog::Global(), nullptr, Mode::Immediate);
  ctx.self_ = self;
  return ctx;
}

LoadContext::FileScope::FileScope(LoadContext& c, std::string file)
    : ctx(c), savedFile(std::move(c.file_)), savedKeys(std::move(c.keys_)) {
  ctx.file_ = std::move(file);
  ctx.keys_.clear();
}

LoadContext::FileScope::~FileScope() {
  ctx.file_ = std::move(savedFile);
  ctx.keys_ = std::move(savedKeys);
}

void LoadContext::PushKey(std::string_view key) { keys_.emplace_back(key); }
void LoadContext::PushIndex(size_t index) { keys_.push_back("[" + std::to_string(index) + "]"); }
void LoadContext::Pop() {
  if (!keys_.empty()) keys_.pop_back();
}

std::string LoadContext::KeyPath() const {
  std::string s;
  for (auto& k : keys_) {
    // An index joins without a dot: the keys "objects", "[2]" and "name" give "objects[2].name".
    if (!s.empty() && k.front() != '[') s += '.';
    s += k;
  }
  return s;
}

void LoadContext::Report(std::string_view message) {
  std::string line;
  if (!file_.empty()) line += file_ + ": ";
  std::string keys = KeyPath();
  if (!keys.empty()) line += keys + ": ";
  line += message;
  errors_.push_back(std::move(line));
}

void LoadContext::Defer(Resolver resolver) {
  if (mode_ == Mode::CheckOnly) return;
  if (mode_ == Mode::Immediate) {
    std::string e;
    // The caller's key scopes are still open here, so the message gets the right position.
    if (!resolver(*this, e) && !e.empty()) Report(e);
    return;
  }
  // Keys and object are copied because both will have changed by the time Finish runs the step.
  pending_.push_back({keys_, self_, std::move(resolver)});
}

bool LoadContext::Finish() {
  // Taking the list out first keeps the loop valid if a step defers another one; that one then
  // waits for another Finish.
  auto pending = std::move(pending_);
  pending_.clear();
  auto savedKeys = keys_;
  GameObject* savedSelf = self_;
  for (auto& p : pending) {
    keys_ = p.keys;
    self_ = p.self;
    std::string e;
    if (!p.fn(*this, e) && !e.empty()) Report(e);
  }
  keys_ = std::move(savedKeys);
  self_ = savedSelf;
  // Counts all errors of this context, including those reported before Finish.
  return ok();
}

void LoadContext::SplitTypeSuffix(std::string_view ref, std::string_view& path, std::string_view& type) {
  // The last colon splits, so "/A:B:Type" gives "/A:B" and "Type". Both views point into `ref`.
  size_t colon = ref.rfind(':');
  if (colon == std::string_view::npos) {
    path = ref;
    type = {};
  } else {
    path = ref.substr(0, colon);
    type = ref.substr(colon + 1);
  }
}

GameObject* LoadContext::ResolveObject(std::string_view path, GameObject* base, std::string& error) const {
  if (path.empty()) {
    error = "empty scene path";
    return nullptr;
  }
  if (path.front() == '/') {
    auto segs = Segments(path);
    GameObject* found = nullptr;
    // A given scene confines the search; the live scenes are not tried after a miss.
    if (scene_) {
      found = FindAbsolute(scene_, segs);
    } else if (Engine::Exists()) {
      auto& scenes = Engine::Get().scenes();
      found = FindAbsolute(scenes.ActiveScene(), segs);
      if (!found) found = FindAbsolute(scenes.PersistentScene(), segs);
    }
    if (!found) error = "no object '" + std::string(path) + "'";
    return found;
  }
  std::string_view rel = path;
  if (rel.starts_with("@self")) {
    // "@self/Icon" leaves "/Icon", whose slash Segments drops; "@self" alone leaves no segments,
    // so Walk returns `base`. Text such as "@selfish" is refused.
    rel.remove_prefix(5);
    if (!rel.empty() && rel.front() != '/') {
      error = "bad scene path '" + std::string(path) + "'";
      return nullptr;
    }
  }
  if (!base) {
    error = "relative path '" + std::string(path) + "' has no object to start from";
    return nullptr;
  }
  GameObject* found = Walk(base, Segments(rel), 0);
  if (!found) error = "no object '" + std::string(path) + "' below '" + base->Path() + "'";
  return found;
}

}  // namespace sd
