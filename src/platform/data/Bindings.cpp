/*
 * Loads lists of calls from JSON, ties each to a component operation, and runs them later.
 * LoadBoundCalls checks the shape of each entry at once and leaves finding the target to a
 * deferred step, which records the component's address, its object's path and its type name.
 * RunBoundCall uses those three to find the component again on each run, because the address alone
 * may be stale by then. The codecs at the end connect the three list types to this shared code,
 * differing only in the kind of value a list passes on.
 */
#include "platform/data/Bindings.h"

#include <algorithm>
#include <functional>

#include "platform/data/LoadContext.h"
#include "platform/data/RegistryImpl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

// Picks the component of `obj` that runs `op`: the named type, or the first that has the operation.
Component* PickTarget(GameObject* obj, std::string_view type, std::string_view op, std::string& error) {
  // With a type given, the operation is not checked here; the deferred step in LoadBoundCalls does
  // that. Without one, the first component in order that has the operation wins.
  if (!type.empty()) {
    Component* c = detail::FindComponentByType(obj, type);
    if (!c) error = "no " + std::string(type) + " on '" + obj->Path() + "'";
    return c;
  }
  for (auto& c : obj->Components())
    if (c->typeInfo() && c->typeInfo()->FindOperation(op)) return c.get();
  error = "no component on '" + obj->Path() + "' has an operation '" + std::string(op) + "'";
  return nullptr;
}

// Compares addresses only and never follows `c`, which may point to a component that no longer
// exists.
bool HoldsComponent(const GameObject* obj, const Component* c) {
  for (auto& own : obj->Components())
    if (own.get() == c) return true;
  return false;
}

GameObject* FindHolder(GameObject* obj, const Component* c) {
  // A destroyed object is skipped together with everything below it, so a component there counts
  // as gone.
  if (!obj || obj->IsDestroyed()) return nullptr;
  if (HoldsComponent(obj, c)) return obj;
  for (size_t i = 0; i < obj->ChildCount(); ++i)
    if (GameObject* found = FindHolder(obj->GetChild(i), c)) return found;
  return nullptr;
}

std::vector<Scene*> ScenesToSearch(GameObject* from) {
  std::vector<Scene*> out;
  // Order matters: the caller's own scene comes first, so it wins when several scenes have an
  // object at the same path. A null or repeated scene is dropped.
  auto add = [&](Scene* s) {
    if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  if (from) add(from->GetScene());
  if (Engine::Exists()) {
    add(Engine::Get().scenes().ActiveScene());
    add(Engine::Get().scenes().PersistentScene());
  }
  return out;
}

GameObject* FindPath(Scene* s, const std::string& path) {
  LoadContext ctx("", nullptr, s, LoadContext::Mode::Immediate);
  // The error text is thrown away: not finding the path in one scene is normal while several are
  // tried.
  std::string e;
  return ctx.ResolveObject(path, nullptr, e);
}

}  // namespace

namespace detail {

void RunBoundCall(const BoundCall& call, GameObject* from, const Json* value) {
  // The component pointer taken at load is used only once it is found alive in a scene: first at its
  // path, then anywhere (it may have moved); a replacement at the same path (a new copy of a service)
  // takes the call otherwise.
  Component* target = nullptr;
  auto scenes = ScenesToSearch(from);
  for (Scene* s : scenes) {
    // The cheap attempt first: one path lookup per scene instead of a walk through whole object
    // trees.
    GameObject* obj = FindPath(s, call.objectPath);
    if (obj && !obj->IsDestroyed() && HoldsComponent(obj, call.component)) {
      target = call.component;
      break;
    }
  }
  if (!target)
    for (Scene* s : scenes) {
      for (auto& root : s->Roots())
        if (FindHolder(root.get(), call.component)) {
          target = call.component;
          break;
        }
      // The break above leaves only the loop over roots; this one ends the search over scenes.
      if (target) break;
    }
  if (!target)
    for (Scene* s : scenes)
      if (GameObject* obj = FindPath(s, call.objectPath); obj && !obj->IsDestroyed()) {
        // A replacement has another address, so it is matched by type name. An object at the path
        // without that type does not end the search; the next scene is tried.
        target = FindComponentByType(obj, call.typeName);
        if (target) break;
      }
  const TypeInfo* type = target ? target->typeInfo() : nullptr;
  if (!type) {
    Log::Warning("Bound call " + call.objectPath + ":" + call.typeName + "." + call.op + " skipped: target is gone");
    // Only this call is dropped; the rest of the list still runs.
    return;
  }
  Json args = call.args.get();
  // The live value becomes the only argument, so 0.5 is passed as [0.5]. Without a value the
  // stored arguments are used.
  if (call.passValue && value) args = Json::array({*value});
  std::string error;
  if (!type->Invoke(type->cast_(target), call.op, args, error)) Log::Error("Bound call failed: " + error);
}

bool LoadBoundCalls(std::vector<BoundCall>& calls, const Json& j, LoadContext& ctx, std::string& error,
                    const char* valueKind) {
  const bool valueList = valueKind != nullptr;
  const std::string kind = valueKind ? valueKind : "";
  // Cleared before the null test, so a null in the data means an empty list rather than keeping
  // the old calls.
  calls.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) {
    error = "expected a list of {\"target\", \"op\", \"args\"} calls, got " + Brief(j);
    return false;
  }
  // Every call is checked before any is kept, so the list's size never changes after the load (the
  // deferred steps below hold its elements' addresses).
  calls.resize(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope scope(ctx, i);
    const Json& e = j[i];
    BoundCall& call = calls[i];
    if (!e.is_object()) {
      ctx.Report("expected a call object, got " + Brief(e));
      ok = false;
      // Goes on to the next entry, so one load reports the faults of the whole list.
      continue;
    }
    bool entryOk = true;
    for (auto& [k, v] : e.items()) {
      if (k == "target" && v.is_string() && !v.get_ref<const std::string&>().empty()) call.target = v.get<std::string>();
      else if (k == "op" && v.is_string() && !v.get_ref<const std::string&>().empty()) call.op = v.get<std::string>();
      else if (k == "args" && v.is_array()) call.args = v;
      else {
        LoadContext::Scope ks(ctx, k);
        ctx.Report(k == "target" || k == "op" || k == "args" ? "bad value " + Brief(v) : "unknown key '" + k + "'");
        entryOk = false;
      }
    }
    if (call.target.empty() || call.op.empty()) {
      // Said only when nothing was reported for this entry: an empty "target" has already been
      // named as a bad value and would otherwise be reported twice.
      if (entryOk) ctx.Report("a call needs a \"target\" and an \"op\"");
      entryOk = false;
    }
    // In a value list, leaving out "args" asks for the live value, while "args": [] is a fixed
    // call without arguments. A click list has no value to pass, so this stays false there.
    call.passValue = valueList && !e.contains("args");
    if (!entryOk) {
      ok = false;
      continue;
    }
    BoundCall* slot = &call;
    // Captures the element's address and a copy of `kind`, since the step may run after this
    // function's locals are gone.
    ctx.Defer([slot, kind](LoadContext& c, std::string& err) {
      std::string_view path, type;
      LoadContext::SplitTypeSuffix(slot->target, path, type);
      GameObject* obj = c.ResolveObject(path, c.self(), err);
      if (!obj) return false;
      Component* comp = PickTarget(obj, type, slot->op, err);
      if (!comp) return false;
      const TypeInfo* t = comp->typeInfo();
      const OperationInfo* op = t ? t->FindOperation(slot->op) : nullptr;
      if (!op) {
        err = (t ? t->name() : std::string("the component")) + " has no operation '" + slot->op + "'";
        return false;
      }
      if (slot->passValue) {
        // The arity test comes first so that paramTypes[0] exists. A number list needs a float or
        // double parameter, so an operation taking one integer is refused.
        bool fits = op->arity == 1 && (kind == "string" ? op->paramTypes[0] == "string"
                                                         : op->paramTypes[0] == "float" || op->paramTypes[0] == "double");
        if (!fits) {
          err = t->name() + "." + slot->op + " does not take one " + kind + " (give \"args\" for a fixed call)";
          return false;
        }
      } else if (!op->check(slot->args.get(), err)) {
        // Fixed arguments are checked during the load, so a mismatch shows up there and not when
        // the control is used.
        err = t->name() + "." + slot->op + ": " + err;
        return false;
      }
      slot->component = comp;
      // The object's own path is kept in place of the written target, which was resolved from
      // c.self(); FindPath has no such starting object at run time.
      slot->objectPath = obj->Path();
      slot->typeName = t->name();
      return true;
    });
  }
  if (!ok) error.clear();  // reported per call
  return ok;
}

Json GetBoundCalls(const std::vector<BoundCall>& calls) {
  Json a = Json::array();
  for (auto& c : calls) {
    // objectPath stays empty until the deferred step succeeds, and until then the target is
    // written back as it was given.
    Json o = {{"target", c.objectPath.empty() ? c.target : c.objectPath + ":" + c.typeName}, {"op", c.op}};
    // Leaving "args" out is what marks a value call, so the list loads back with the same
    // passValue.
    if (!c.passValue) o["args"] = c.args.get();
    a.push_back(std::move(o));
  }
  return a;
}

}  // namespace detail

void FloatCallList::Invoke(GameObject* from, float value) const {
  // Converted once for the whole list; RunBoundCall copies it into each call's arguments.
  Json v = value;
  for (auto& c : calls) detail::RunBoundCall(c, from, &v);
}

void StringCallList::Invoke(GameObject* from, const std::string& value) const {
  Json v = value;
  for (auto& c : calls) detail::RunBoundCall(c, from, &v);
}

// ---- the call lists' codecs and nodes ----

namespace {
// Named arrays because a string literal cannot be a template argument.
constexpr char kClickList[] = "ClickList", kFloatCallList[] = "FloatCallList", kStringCallList[] = "StringCallList";
constexpr char kNumber[] = "number", kString[] = "string";
// A call list by its name and the kind of value it passes (nullptr: a click list, constants only).
template <class L, const char* kName, const char* kValueKind>
struct CallListCodec {
  static std::string Name() { return kName; }
  static Json Get(const L& l) { return detail::GetBoundCalls(l.calls); }
  static bool Load(L& l, const Json& j, LoadContext& ctx, std::string& e) {
    return detail::LoadBoundCalls(l.calls, j, ctx, e, kValueKind);
  }
  static size_t Size(L& l) { return l.calls.size(); }
};
}  // namespace

// These specialisations must stand before the NodeMaker functions below, whose CodecNodeFor calls
// use them.
template <>
struct Codec<ClickList> : CallListCodec<ClickList, kClickList, nullptr> {};
template <>
struct Codec<FloatCallList> : CallListCodec<FloatCallList, kFloatCallList, kNumber> {};
template <>
struct Codec<StringCallList> : CallListCodec<StringCallList, kStringCallList, kString> {};

namespace detail {
const NodePtr& NodeMaker<ClickList>::Get() { return CodecNodeFor<ClickList>(); }
const NodePtr& NodeMaker<FloatCallList>::Get() { return CodecNodeFor<FloatCallList>(); }
const NodePtr& NodeMaker<StringCallList>::Get() { return CodecNodeFor<StringCallList>(); }
}  // namespace detail

}  // namespace sd
