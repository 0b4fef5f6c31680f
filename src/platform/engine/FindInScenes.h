// Looks a component up among the live objects of the persistent and the active scene.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace sd {

// The first active `T` found, persistent scene first, roots in order, depth first; nullptr when none
// (or when no engine runs).
template <class T>
T* FindComponentInScenes() {
  if (!Engine::Exists()) return nullptr;
  SceneManager& scenes = Engine::Get().scenes();
  for (Scene* s : {scenes.PersistentScene(), scenes.ActiveScene()}) {
    if (!s) continue;
    for (auto& root : s->Roots()) {
      if (root->IsDestroyed()) continue;
      if (T* found = root->GetComponentInChildren<T>()) return found;
    }
  }
  return nullptr;
}

}  // namespace sd
