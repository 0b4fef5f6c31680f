// Delayed calls (Component::Invoke and friends) and look-ups by registered type name: the parts of
// the component that need the registry.

#include <string>
#include <typeindex>

#include "platform/data/Registry.h"
#include "platform/data/RegistryImpl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

// Gives text such as "/Canvas/Controller MainMenu.Play" for the log messages below.
std::string Describe(const Component* c, std::string_view op) {
  std::string where = c->gameObject() ? c->gameObject()->Path() : std::string("(no object)");
  if (c->typeInfo()) where += " " + c->typeInfo()->name();
  return where + "." + std::string(op);
}

// Checks that `op` is a registered operation without arguments of the component's type.
bool Callable(const Component* c, std::string_view op) {
  const TypeInfo* t = c->typeInfo();
  const OperationInfo* info = t ? t->FindOperation(op) : nullptr;
  if (!info) {
    Log::Error("Invoke: " + Describe(c, op) + " is not a registered operation; ignored");
    return false;
  }
  if (info->arity != 0) {
    Log::Error("Invoke: " + Describe(c, op) + " takes arguments, so it cannot be a delayed call; ignored");
    return false;
  }
  return true;
}

// The checks run now, so a misspelt operation is logged where it was asked for and not when the
// delay runs out. The engine comes first because it owns the scheduler. A repeat of 0 asks for a
// single call.
void Schedule(Component* c, std::string_view op, float seconds, float repeat) {
  if (!Engine::Exists()) {
    Log::Error("Invoke: no engine is running for " + Describe(c, op));
    return;
  }
  if (c->gameObject() && c->gameObject()->IsDestroyed()) return;  // going at the end of the frame
  if (!Callable(c, op)) return;
  // op is only a view and may be gone when the delayed call runs, so the lambda keeps its own
  // copy.
  std::string name(op);
  Engine::Get().scheduler().AddDelayedCall(c, name, seconds, repeat, [c, name] {
    const TypeInfo* t = c->typeInfo();
    // Operations take a pointer to the registered type, which cast_ makes from the Component
    // pointer.
    void* self = t->cast_ ? t->cast_(c) : static_cast<void*>(c);
    std::string error;
    if (!t->Invoke(self, name, Json::array(), error)) Log::Error("Invoke: " + Describe(c, name) + " failed: " + error);
  });
}

}  // namespace

namespace detail {
// Uses the dynamic type, so it must run after construction: inside a base constructor typeid still
// names the base. An unregistered type leaves the info null.
void ResolveTypeInfo(Component* c) {
  if (c && !c->typeInfo()) c->SetTypeInfo(Registry::Get().Find(std::type_index(typeid(*c))));
}
}  // namespace detail

void Component::Invoke(std::string_view operation, float seconds) { Schedule(this, operation, seconds, 0); }

void Component::InvokeRepeating(std::string_view operation, float seconds, float repeatRate) {
  // Written as a negation so that NaN is caught as well as zero and negative rates.
  if (!(repeatRate > 0)) {
    Log::Warning("InvokeRepeating: " + Describe(this, operation) + " has no positive repeat rate; called once");
    repeatRate = 0;
  }
  Schedule(this, operation, seconds, repeatRate);
}

void Component::CancelInvoke() {
  if (Engine::Exists()) Engine::Get().scheduler().CancelDelayedCalls(this);
}

void Component::CancelInvoke(std::string_view operation) {
  if (Engine::Exists()) Engine::Get().scheduler().CancelDelayedCalls(this, operation);
}

bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Exists() && Engine::Get().scheduler().HasDelayedCall(this, operation);
}

// Matches the exact registered name only; unlike detail::FindComponentByType, a base type's name
// finds no derived component.
Component* GameObject::GetComponentByType(std::string_view registeredTypeName) const {
  for (auto& c : components_)
    if (c->typeInfo() && c->typeInfo()->name() == registeredTypeName) return c.get();
  return nullptr;
}

}  // namespace sd
