// Template half of the registry (included at the end of Registry.h; do not include directly).
//
// Sections: value codecs (one per field type) · ValueRef nodes · TypeBuilder · Registry::Add · enums.
//
// A Codec<T> knows how to read a JSON value into a T (Load), write it back (Get) and, for composite
// values, how to navigate into it (Member / Index / Size / Object / AsComponent). Add a field type by
// specialising Codec.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/data/AssetCatalog.h"
#include "platform/data/LoadContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace sd {

// ---- type-erased node behind a ValueRef ----
struct ValueRef::Node {
  virtual ~Node() = default;
  virtual std::string TypeName() const = 0;
  virtual Json Get(void* p) const = 0;
  virtual bool Load(void* p, const Json& v, LoadContext& ctx, std::string& error) const = 0;
  virtual ValueRef Member(void*, std::string_view) const { return {}; }
  virtual ValueRef Index(void*, size_t) const { return {}; }
  virtual size_t Size(void*) const { return 0; }
  virtual GameObject* Object(void*) const { return nullptr; }
  virtual Component* AsComponent(void*) const { return nullptr; }
};

namespace detail {

// Short rendering of a JSON value for error messages.
std::string Brief(const Json& v);
std::string ObjectPath(const GameObject* obj);  // "" for nullptr
// Component of `obj` with registered type name `type` (nullptr when absent).
Component* FindComponentByType(GameObject* obj, std::string_view type);
// Pointer to the registered type `wanted` inside `c` (nullptr when `c` is not one).
void* CastComponent(Component* c, const TypeInfo* wanted);
// Registered name of a C++ type, or `fallback`.
std::string RegisteredName(std::type_index t, const char* fallback);
ValueRef MemberOfObject(GameObject* obj, std::string_view name);
// A type described through AsBase whose base part is not at its start: a programming error, stops the game.
[[noreturn]] void BaseNotAtStart(const std::string& type);

template <class T>
const std::shared_ptr<const ValueRef::Node>& NodeFor();

}  // namespace detail

template <class T, class Enable = void>
struct Codec;

// ---- scalars ----
template <>
struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static Json Get(const bool& v) { return v; }
  static bool Load(bool& v, const Json& j, LoadContext&, std::string& error) {
    if (!j.is_boolean()) {
      error = "expected true or false, got " + detail::Brief(j);
      return false;
    }
    v = j.get<bool>();
    return true;
  }
};

namespace detail {
template <class I>
bool LoadInteger(I& v, const Json& j, std::string& error) {
  auto fail = [&] {
    error = "expected an integer, got " + Brief(j);
    return false;
  };
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return fail();
    v = static_cast<I>(u);
    return true;
  }
  if (j.is_number_integer()) {
    auto s = j.get<int64_t>();
    if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
        s > static_cast<int64_t>(std::numeric_limits<I>::max()))
      return fail();
    v = static_cast<I>(s);
    return true;
  }
  if (j.is_number_float()) {  // 3.0 is fine, 3.5 is not
    double d = j.get<double>();
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d > static_cast<double>(std::numeric_limits<I>::max()))
      return fail();
    v = static_cast<I>(d);
    return true;
  }
  return fail();
}
template <class F>
bool LoadFloat(F& v, const Json& j, std::string& error) {
  if (!j.is_number()) {
    error = "expected a number, got " + Brief(j);
    return false;
  }
  v = static_cast<F>(j.get<double>());
  return true;
}
bool LoadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& error);
}  // namespace detail

template <>
struct Codec<int32_t> {
  static std::string Name() { return "int"; }
  static Json Get(const int32_t& v) { return v; }
  static bool Load(int32_t& v, const Json& j, LoadContext&, std::string& e) { return detail::LoadInteger(v, j, e); }
};
template <>
struct Codec<int64_t> {
  static std::string Name() { return "long"; }
  static Json Get(const int64_t& v) { return v; }
  static bool Load(int64_t& v, const Json& j, LoadContext&, std::string& e) { return detail::LoadInteger(v, j, e); }
};
template <>
struct Codec<float> {
  static std::string Name() { return "float"; }
  static Json Get(const float& v) { return v; }
  static bool Load(float& v, const Json& j, LoadContext&, std::string& e) { return detail::LoadFloat(v, j, e); }
};
template <>
struct Codec<double> {
  static std::string Name() { return "double"; }
  static Json Get(const double& v) { return v; }
  static bool Load(double& v, const Json& j, LoadContext&, std::string& e) { return detail::LoadFloat(v, j, e); }
};
template <>
struct Codec<std::string> {
  static std::string Name() { return "string"; }
  static Json Get(const std::string& v) { return v; }
  static bool Load(std::string& v, const Json& j, LoadContext&, std::string& error) {
    if (j.is_null()) {
      v.clear();
      return true;
    }
    if (!j.is_string()) {
      error = "expected a string, got " + detail::Brief(j);
      return false;
    }
    v = j.get<std::string>();
    return true;
  }
};
template <>
struct Codec<Vec2> {
  static std::string Name() { return "Vec2"; }
  static Json Get(const Vec2& v) { return Json::array({v.x, v.y}); }
  static bool Load(Vec2& v, const Json& j, LoadContext&, std::string& error) {
    float f[2];
    if (!detail::LoadFloats(j, f, 2, 2, error)) return false;
    v = {f[0], f[1]};
    return true;
  }
};
template <>
struct Codec<Vec3> {
  static std::string Name() { return "Vec3"; }
  static Json Get(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
  static bool Load(Vec3& v, const Json& j, LoadContext&, std::string& error) {
    float f[3] = {0, 0, 0};
    if (!detail::LoadFloats(j, f, 2, 3, error)) return false;  // [x, y] leaves z at 0
    v = {f[0], f[1], f[2]};
    return true;
  }
};
// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
  static std::string Name() { return "Color"; }
  static Json Get(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
  static bool Load(Color& c, const Json& j, LoadContext&, std::string& error);
};

// Raw JSON (operation arguments kept as data).
template <>
struct Codec<Json> {
  static std::string Name() { return "json"; }
  static Json Get(const Json& v) { return v; }
  static bool Load(Json& v, const Json& j, LoadContext&, std::string&) {
    v = j;
    return true;
  }
};

// ---- registered enumerations: by name or number; Get gives the name ----
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const std::vector<std::pair<std::string, int>>* Values() { return Registry::Get().EnumValues(typeid(E)); }
  static std::string Name() {
    auto* n = Registry::Get().EnumName(typeid(E));
    return n ? *n : std::string("enum");
  }
  static Json Get(const E& v) {
    if (auto* vals = Values())
      for (auto& [name, value] : *vals)
        if (value == static_cast<int>(v)) return name;
    return static_cast<int>(v);
  }
  static bool Load(E& v, const Json& j, LoadContext&, std::string& error) {
    auto* vals = Values();
    if (j.is_string()) {
      auto s = j.get<std::string>();
      if (vals)
        for (auto& [name, value] : *vals)
          if (name == s) {
            v = static_cast<E>(value);
            return true;
          }
      error = "'" + s + "' is not a value of " + Name();
      return false;
    }
    int n = 0;
    if (!detail::LoadInteger(n, j, error)) {
      error = "expected a name of " + Name() + ", got " + detail::Brief(j);
      return false;
    }
    if (vals) {
      bool known = false;
      for (auto& [name, value] : *vals) known = known || value == n;
      if (!known) {
        error = std::to_string(n) + " is not a value of " + Name();
        return false;
      }
    }
    v = static_cast<E>(n);
    return true;
  }
};

// ---- asset references ----
namespace detail {
bool LoadAssetId(std::string& id, const Json& j, LoadContext& ctx, bool picture, std::string& error);
}
template <>
struct Codec<Sprite> {
  static std::string Name() { return "Sprite"; }
  static Json Get(const Sprite& s) { return s.id.empty() ? Json(nullptr) : Json(s.id); }
  static bool Load(Sprite& s, const Json& j, LoadContext& ctx, std::string& e) {
    return detail::LoadAssetId(s.id, j, ctx, true, e);
  }
};
template <>
struct Codec<AudioClip> {
  static std::string Name() { return "AudioClip"; }
  static Json Get(const AudioClip& s) { return s.id.empty() ? Json(nullptr) : Json(s.id); }
  static bool Load(AudioClip& s, const Json& j, LoadContext& ctx, std::string& e) {
    return detail::LoadAssetId(s.id, j, ctx, false, e);
  }
};

// ---- scene references (resolved once the whole scene exists) ----
namespace detail {
// Resolves `ref` ("path" or "path:Type") and hands the object (and, when a type was named, the component)
// to `apply`, now or after the scene is built.
bool DeferReference(const Json& j, LoadContext& ctx, std::string& error,
                    std::function<bool(GameObject* obj, std::string_view type, std::string& error)> apply);
}  // namespace detail

template <>
struct Codec<GameObject*> {
  static std::string Name() { return "GameObject"; }
  static Json Get(GameObject* const& p) { return p ? Json(detail::ObjectPath(p)) : Json(nullptr); }
  static bool Load(GameObject*& p, const Json& j, LoadContext& ctx, std::string& error) {
    GameObject** slot = &p;
    if (j.is_null()) {
      p = nullptr;
      return true;
    }
    return detail::DeferReference(j, ctx, error, [slot](GameObject* obj, std::string_view type, std::string& err) {
      if (!type.empty()) {
        err = "a GameObject field takes a path without ':" + std::string(type) + "'";
        return false;
      }
      *slot = obj;
      return true;
    });
  }
  static ValueRef Member(GameObject*& p, std::string_view name) { return p ? detail::MemberOfObject(p, name) : ValueRef{}; }
  static GameObject* Object(GameObject*& p) { return p; }
};

// Any other class pointer is a component pointer; the check waits until the member functions are used, so a
// field may be declared with a forward-declared component type (include its header where it registers).
template <class T>
struct Codec<T*> {
  static std::string Name() { return detail::RegisteredName(typeid(T), "Component"); }
  static Json Get(T* const& p) { return p ? Json(detail::ObjectPath(p->gameObject())) : Json(nullptr); }
  static bool Load(T*& p, const Json& j, LoadContext& ctx, std::string& error) {
    static_assert(std::is_base_of_v<Component, T>, "pointer fields must point to GameObject or a component");
    T** slot = &p;
    if (j.is_null()) {
      p = nullptr;
      return true;
    }
    return detail::DeferReference(j, ctx, error, [slot](GameObject* obj, std::string_view type, std::string& err) {
      T* found = nullptr;
      if (type.empty()) {
        found = obj->GetComponent<T>();
      } else if (Component* c = detail::FindComponentByType(obj, type)) {
        found = dynamic_cast<T*>(c);
        if (!found) {
          err = "'" + std::string(type) + "' on '" + detail::ObjectPath(obj) + "' is not a " + Name();
          return false;
        }
      }
      if (!found) {
        err = "no " + (type.empty() ? Name() : std::string(type)) + " on '" + detail::ObjectPath(obj) + "'";
        return false;
      }
      *slot = found;
      return true;
    });
  }
  static ValueRef Member(T*& p, std::string_view name) {
    if (!p) return {};
    ValueRef self = ValueRef::OfComponent(p);
    if (ValueRef m = self.Member(name); m.valid()) return m;
    return detail::MemberOfObject(p->gameObject(), name);
  }
  static GameObject* Object(T*& p) { return p ? p->gameObject() : nullptr; }
  static Component* AsComponent(T*& p) { return p; }
};

// ---- lists ----
template <class X>
struct Codec<std::vector<X>> {
  static std::string Name() { return "list<" + Codec<X>::Name() + ">"; }
  static Json Get(const std::vector<X>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<X>::Get(e));
    return a;
  }
  static bool Load(std::vector<X>& v, const Json& j, LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
      v.clear();
      return true;
    }
    if (!j.is_array()) {
      error = "expected a list, got " + detail::Brief(j);
      return false;
    }
    v.clear();
    v.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      std::string e;
      if (!Codec<X>::Load(v[i], j[i], ctx, e)) {
        if (!e.empty()) ctx.Report(e);
        ok = false;
      }
    }
    return ok;  // every failure already reported
  }
  static ValueRef Index(std::vector<X>& v, size_t i) {
    return i < v.size() ? ValueRef(detail::NodeFor<X>(), &v[i]) : ValueRef{};
  }
  static size_t Size(std::vector<X>& v) { return v.size(); }
};

// Optional values (a key frame's "scale"): null or absent = none.
template <class X>
struct Codec<std::optional<X>> {
  static std::string Name() { return Codec<X>::Name() + "?"; }
  static Json Get(const std::optional<X>& v) { return v ? Codec<X>::Get(*v) : Json(nullptr); }
  static bool Load(std::optional<X>& v, const Json& j, LoadContext& ctx, std::string& error) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    v.emplace();  // loaded in place: deferred references keep pointing at the stored value
    return Codec<X>::Load(*v, j, ctx, error);
  }
};

// std::vector<bool> packs its bits, so its elements are reached through a small per-index node.
template <>
struct Codec<std::vector<bool>> {
  static std::string Name() { return "list<bool>"; }
  static Json Get(const std::vector<bool>& v) {
    Json a = Json::array();
    for (bool b : v) a.push_back(b);
    return a;
  }
  static bool Load(std::vector<bool>& v, const Json& j, LoadContext& ctx, std::string& error);
  static ValueRef Index(std::vector<bool>& v, size_t i);
  static size_t Size(std::vector<bool>& v) { return v.size(); }
};

// ---- registered plain records held by value (and any other class type: must be registered) ----
namespace detail {
bool LoadRecord(const TypeInfo* type, void* instance, const Json& j, LoadContext& ctx, std::string& error,
                const char* cxxName);
Json GetRecord(const TypeInfo* type, void* instance);
}  // namespace detail

template <class T, class Enable>
struct Codec {
  static_assert(std::is_class_v<T>, "no Codec for this field type");
  static const TypeInfo* Type() { return Registry::Get().Of<T>(); }
  static std::string Name() { return detail::RegisteredName(typeid(T), typeid(T).name()); }
  static Json Get(const T& v) { return detail::GetRecord(Type(), const_cast<T*>(&v)); }
  static bool Load(T& v, const Json& j, LoadContext& ctx, std::string& error) {
    return detail::LoadRecord(Type(), &v, j, ctx, error, typeid(T).name());
  }
  static ValueRef Member(T& v, std::string_view name) {
    return Type() ? ValueRef::OfInstance(Type(), &v).Member(name) : ValueRef{};
  }
};

// ---- ValueRef nodes ----
namespace detail {

template <class T>
struct CodecNode final : ValueRef::Node {
  static T& Ref(void* p) { return *static_cast<T*>(p); }
  std::string TypeName() const override { return Codec<T>::Name(); }
  Json Get(void* p) const override { return Codec<T>::Get(Ref(p)); }
  bool Load(void* p, const Json& v, LoadContext& ctx, std::string& error) const override {
    return Codec<T>::Load(Ref(p), v, ctx, error);
  }
  ValueRef Member(void* p, std::string_view name) const override {
    if constexpr (requires(T& t) { Codec<T>::Member(t, std::string_view{}); }) return Codec<T>::Member(Ref(p), name);
    else return {};
  }
  ValueRef Index(void* p, size_t i) const override {
    if constexpr (requires(T& t) { Codec<T>::Index(t, size_t{}); }) return Codec<T>::Index(Ref(p), i);
    else return {};
  }
  size_t Size(void* p) const override {
    if constexpr (requires(T& t) { Codec<T>::Size(t); }) return Codec<T>::Size(Ref(p));
    else return 0;
  }
  GameObject* Object(void* p) const override {
    if constexpr (requires(T& t) { Codec<T>::Object(t); }) return Codec<T>::Object(Ref(p));
    else return nullptr;
  }
  Component* AsComponent(void* p) const override {
    if constexpr (requires(T& t) { Codec<T>::AsComponent(t); }) return Codec<T>::AsComponent(Ref(p));
    else return nullptr;
  }
};

template <class T>
const std::shared_ptr<const ValueRef::Node>& NodeFor() {
  static const std::shared_ptr<const ValueRef::Node> node = std::make_shared<CodecNode<T>>();
  return node;
}

// Converts constant arguments (a JSON array) into a tuple of parameters.
template <class Tuple, size_t... I>
bool ConvertArgs(Tuple& out, const Json& args, LoadContext& ctx, std::string& error, std::index_sequence<I...>) {
  bool ok = true;
  auto one = [&](auto& slot, size_t i) {
    if (!ok) return;
    using V = std::remove_reference_t<decltype(slot)>;
    std::string e;
    if (!Codec<V>::Load(slot, args[i], ctx, e)) {
      error = "argument " + std::to_string(i + 1) + ": " + (e.empty() ? std::string("invalid") : e);
      ok = false;
    }
  };
  (void)one;  // unused when the operation takes no arguments
  (one(std::get<I>(out), I), ...);
  return ok;
}

template <class... A>
bool CheckArity(const Json& args, std::string& error) {
  if (!args.is_array()) {
    error = "arguments must be a list, got " + Brief(args);
    return false;
  }
  if (args.size() != sizeof...(A)) {
    error = "takes " + std::to_string(sizeof...(A)) + " argument" + (sizeof...(A) == 1 ? "" : "s") + ", got " +
            std::to_string(args.size());
    return false;
  }
  return true;
}

void StartRoutineOn(Component* owner, Routine r);  // Routine-returning operations run as routines

template <class T, class R, class... A, class Call>
OperationInfo MakeOperation(const char* name, Call call) {
  OperationInfo op;
  op.name = name;
  op.arity = sizeof...(A);
  (op.paramTypes.push_back(Codec<std::decay_t<A>>::Name()), ...);
  op.check = [](const Json& args, std::string& error) {
    if (!CheckArity<A...>(args, error)) return false;
    std::tuple<std::decay_t<A>...> vals{};
    LoadContext ctx("", &AssetCatalog::Global(), nullptr, LoadContext::Mode::CheckOnly);
    return ConvertArgs(vals, args, ctx, error, std::index_sequence_for<A...>{});
  };
  op.invoke = [call](void* instance, const Json& args, std::string& error) {
    if (!CheckArity<A...>(args, error)) return false;
    std::tuple<std::decay_t<A>...> vals{};
    GameObject* self = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) self = static_cast<T*>(instance)->gameObject();
    LoadContext ctx = LoadContext::Runtime(self);
    if (!ConvertArgs(vals, args, ctx, error, std::index_sequence_for<A...>{})) return false;
    if (!ctx.ok()) {
      error = ctx.errors().front();
      return false;
    }
    T* obj = static_cast<T*>(instance);
    if constexpr (std::is_same_v<R, Routine>) {
      Routine r = std::apply([&](auto&... v) { return call(obj, v...); }, vals);
      if constexpr (std::is_base_of_v<Component, T>) StartRoutineOn(obj, std::move(r));
    } else {
      std::apply([&](auto&... v) { call(obj, v...); }, vals);
    }
    return true;
  };
  return op;
}

void AddOrReplaceField(TypeInfo& info, FieldInfo f);
void AddOrReplaceOperation(TypeInfo& info, OperationInfo op);

}  // namespace detail

// ---- TypeBuilder ----
template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M T::*member) {
  FieldInfo f;
  f.name = name;
  f.ref = [member](void* instance) { return ValueRef(detail::NodeFor<M>(), &(static_cast<T*>(instance)->*member)); };
  f.load = [member](void* instance, const Json& value, LoadContext& ctx, std::string& error) {
    return Codec<M>::Load(static_cast<T*>(instance)->*member, value, ctx, error);
  };
  detail::AddOrReplaceField(info_, std::move(f));
  return *this;
}

template <class T>
template <class M, class C>
  requires(!std::is_same_v<C, T>)
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
  return Field<M>(name, static_cast<M T::*>(member));
}

template <class T>
template <class M, class F>
TypeBuilder<T>& TypeBuilder<T>::FieldVia(const char* name, F accessor) {
  FieldInfo f;
  f.name = name;
  f.ref = [accessor](void* instance) {
    M& m = accessor(*static_cast<T*>(instance));
    return ValueRef(detail::NodeFor<M>(), &m);
  };
  f.load = [accessor](void* instance, const Json& value, LoadContext& ctx, std::string& error) {
    return Codec<M>::Load(accessor(*static_cast<T*>(instance)), value, ctx, error);
  };
  detail::AddOrReplaceField(info_, std::move(f));
  return *this;
}

template <class T>
template <class M, class F, class Check>
TypeBuilder<T>& TypeBuilder<T>::FieldVia(const char* name, F accessor, Check check) {
  FieldInfo f;
  f.name = name;
  f.ref = [accessor](void* instance) {
    M& m = accessor(*static_cast<T*>(instance));
    return ValueRef(detail::NodeFor<M>(), &m);
  };
  f.load = [accessor, check](void* instance, const Json& value, LoadContext& ctx, std::string& error) {
    if (!Codec<M>::Load(accessor(*static_cast<T*>(instance)), value, ctx, error)) return false;
    if (ctx.mode() == LoadContext::Mode::CheckOnly) return true;
    T* obj = static_cast<T*>(instance);
    ctx.Defer([obj, accessor, check](LoadContext&, std::string& err) { return check(*obj, accessor(*obj), err); });
    return true;
  };
  detail::AddOrReplaceField(info_, std::move(f));
  return *this;
}

template <class T>
template <class R, class... A>
TypeBuilder<T>& TypeBuilder<T>::Op(const char* name, R (T::*fn)(A...)) {
  detail::AddOrReplaceOperation(
      info_, detail::MakeOperation<T, R, A...>(name, [fn](T* obj, auto&... v) -> R { return (obj->*fn)(v...); }));
  return *this;
}

template <class T>
template <class R, class C, class... A>
TypeBuilder<T>& TypeBuilder<T>::Op(const char* name, R (C::*fn)(A...)) {
  static_assert(std::is_base_of_v<C, T>, "operation of an unrelated class");
  detail::AddOrReplaceOperation(
      info_, detail::MakeOperation<T, R, A...>(name, [fn](T* obj, auto&... v) -> R { return (obj->*fn)(v...); }));
  return *this;
}

template <class T>
template <class R, class C, class... A>
TypeBuilder<T>& TypeBuilder<T>::Op(const char* name, R (C::*fn)(A...) const) {
  static_assert(std::is_base_of_v<C, T>, "operation of an unrelated class");
  detail::AddOrReplaceOperation(
      info_, detail::MakeOperation<T, R, A...>(name, [fn](T* obj, auto&... v) -> R { return (obj->*fn)(v...); }));
  return *this;
}

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
  static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of the type");
  info_.pendingBases_.push_back({std::type_index(typeid(B)), [](void* p) -> void* {
                                   return static_cast<B*>(static_cast<T*>(p));
                                 }});
  return *this;
}

template <class T>
template <class B>
TypeBuilder<B> TypeBuilder<T>::AsBase() {
  static_assert(std::is_base_of_v<B, T>, "AsBase names a base class");
  // Fields and operations described for B cast the instance pointer straight to B*.
  alignas(T) static unsigned char probe[sizeof(T)];
  T* t = reinterpret_cast<T*>(probe);
  if (static_cast<void*>(static_cast<B*>(t)) != static_cast<void*>(t)) detail::BaseNotAtStart(info_.name_);
  return TypeBuilder<B>(info_);
}

// ---- Registry::Add ----
template <class T>
const TypeInfo* Registry::Add(const char* name, void (*describe)(TypeBuilder<T>&)) {
  auto info = std::make_unique<TypeInfo>();
  info->name_ = name;
  info->type_ = std::type_index(typeid(T));
  if constexpr (std::is_base_of_v<Component, T>) {
    TypeInfo* raw = info.get();
    if constexpr (std::is_default_constructible_v<T>) {
      info->create_ = [raw]() -> std::unique_ptr<Component> {
        auto c = std::make_unique<T>();
        c->SetTypeInfo(raw);
        return c;
      };
    }
    info->cast_ = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    info->upcast_ = [](void* p) -> Component* { return static_cast<T*>(p); };
  }
  TypeBuilder<T> builder(*info);
  if (describe) describe(builder);
  return AddInfo(std::move(info));
}

// ---- enums ----
namespace detail {
template <class E>
bool RegisterEnum(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
  std::vector<std::pair<std::string, int>> v;
  for (auto& [n, e] : values) v.emplace_back(n, static_cast<int>(e));
  Registry::Get().AddEnum(typeid(E), name, std::move(v));
  return true;
}
}  // namespace detail

}  // namespace sd
