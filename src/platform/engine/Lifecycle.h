// Engine-internal lifecycle helpers shared by GameObject, SceneManager and the loop.
#pragma once

#include <memory>

namespace sd {

class GameObject;
class Scene;

namespace detail {

// Destroys `obj` and its tree now: OnDisable, OnDestroy, routines, delayed calls, tweens and input
// references dropped, then the object is deleted by its owner (parent or scene). An object nobody
// owns (never added to a scene) gets the calls but stays allocated with its owner.
void DestroyNow(GameObject* obj);

// Gives a component made without the registry's factory its registered type (by its C++ type), so
// that delayed calls and look-ups by type name work for `AddComponent<T>()` too.
void ResolveTypeInfo(class Component* c);

// Tears a whole scene down: OnDisable for every object, then OnDestroy, then deletes it.
void UnloadScene(std::unique_ptr<Scene> scene);

}  // namespace detail
}  // namespace sd
