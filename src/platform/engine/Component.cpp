// Component lifecycle helpers and routines. Delayed calls (which need the registry) live in
// ComponentCalls.cpp.

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/services/Log.h"

namespace sd {

Component::~Component() {
  // The scheduler knows this component by raw pointer, so its entries must go before the memory
  // does.
  if (Engine::Exists()) Engine::Get().scheduler().Forget(this);
}

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  GameObject* go = gameObject_;
  // Without a live, active object only the flag changes and no hook runs.
  if (!go || !go->liveActive() || go->IsDestroyed()) return;
  if (e) {
    // enabledCalled keeps OnEnable and OnDisable in strict pairs. It is set before the hook runs,
    // so a component that disables itself inside OnEnable still gets its OnDisable.
    if (!enabledCalled) {
      enabledCalled = true;
      OnEnable();
    }
  } else if (enabledCalled) {
    enabledCalled = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  if (!routine.valid()) return 0;
  if (!Engine::Exists()) {
    Log::Error("StartCoroutine: no engine is running");
    return 0;
  }
  // A refused start returns 0, which StopCoroutine ignores, so callers may keep and pass back the
  // result unchecked.
  if (!gameObject_ || gameObject_->IsDestroyed() || !gameObject_->liveActive()) {
    Log::Warning("StartCoroutine: \"" + (gameObject_ ? gameObject_->Path() : std::string("(no object)")) +
                 "\" is inactive, so the routine was not started");
    return 0;
  }
  return Engine::Get().scheduler().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineId id) {
  if (!Engine::Exists() || id == 0) return;
  Engine::Get().scheduler().StopOwned(this, id);
}

void Component::StopAllCoroutines() {
  if (Engine::Exists()) Engine::Get().scheduler().StopAll(this);
}

}  // namespace sd
