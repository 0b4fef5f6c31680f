/*
 * Owns a scene's root objects and passes its live flag down their trees: roots added to a live
 * scene are activated at once, earlier ones when SetLive runs. Path lookup matches the root here
 * and leaves the rest to that object.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

namespace sd {

Scene::~Scene() {
  // Deleting roots without lifecycle calls: the scene manager runs OnDisable / OnDestroy before this.
  live_ = false;
  roots_.clear();
}

void Scene::SetLive(bool on) {
  live_ = on;
  // A snapshot: a root may leave for the persistent scene while it wakes.
  std::vector<GameObject*> snapshot;
  for (auto& r : roots_) snapshot.push_back(r.get());
  for (GameObject* o : snapshot)
    if (o->GetScene() == this && !o->Parent()) o->PropagateActivation(live_);
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> obj) {
  if (!obj) return nullptr;
  GameObject* raw = obj.get();
  raw->parent_ = nullptr;
  raw->SetSceneRecursive(this);
  // Listed before activation, so code run by waking already finds it among the roots.
  roots_.push_back(std::move(obj));
  raw->PropagateActivation(live_);
  return raw;
}

GameObject* Scene::CreateRoot(std::string name, bool active) {
  auto obj = std::make_unique<GameObject>(std::move(name));
  // Set before AddRoot, which propagates activation at once.
  obj->activeSelf_ = active;
  return AddRoot(std::move(obj));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  // Moved out first, as erasing a slot that still owned the object would delete it.
  std::unique_ptr<GameObject> out = std::move(*it);
  roots_.erase(it);
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name: for "A/B", an A without B is passed over and the next A tried.
    if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace sd
