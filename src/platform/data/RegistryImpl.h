// The JSON half of the registry: the node behind a ValueRef and the codecs of the field types that have a node of
// their own, for the few units that read and write values (Registry.cpp, RegistryNodes.cpp, SceneLoader.cpp,
// Bindings.cpp). A unit that only registers includes Registry.h, which brings none of this.
//
// A Codec<T> knows how to read a JSON value into a T (Load) and write it back (Get); a list, an optional value,
// an enum, a record or a component pointer is read through the node its accessors make (RegistryTemplates.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/data/AssetCatalog.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"
#include "platform/engine/Math.h"

namespace sd {

// ---- type-erased node behind a ValueRef ----
struct ValueRef::Node {
  // ValueRef shares nodes through std::shared_ptr and passes the value's address into every call,
  // so a node keeps no pointer of its own and one node can serve all values of its type.
  virtual ~Node() = default;
  virtual std::string TypeName() const = 0;
  virtual Json Get(void* p) const = 0;
  virtual bool Load(void* p, const Json& v, LoadContext& ctx, std::string& error) const = 0;
  // The defaults describe a leaf value: nothing to navigate into, no length, no object behind it.
  // A node overrides only what its type supports, and callers see an invalid ValueRef, 0 or
  // nullptr for the rest.
  virtual ValueRef Member(void*, std::string_view) const { return {}; }
  virtual ValueRef Index(void*, size_t) const { return {}; }
  virtual size_t Size(void*) const { return 0; }
  virtual GameObject* Object(void*) const { return nullptr; }
  virtual Component* AsComponent(void*) const { return nullptr; }
};

namespace detail {

// Short rendering of a JSON value for error messages.
std::string Brief(const Json& v);

}  // namespace detail

// Only declared here; the primary body, which handles registered records, comes after the
// specialisations. Enable exists so that a whole family of types, such as enums, can be picked by
// a condition. A new specialisation must appear before anything instantiates Codec for that type.
template <class T, class Enable = void>
struct Codec;

// ---- scalars ----
template <>
struct Codec<bool> {
  static std::string Name() { return "bool"; }
  static Json Get(const bool& v) { return v; }
  static bool Load(bool& v, const Json& j, LoadContext&, std::string& error) {
    // Strict on purpose of type: 0, 1 and "true" are all rejected, and v keeps its old value on
    // failure.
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
  // Must come before the signed test, because is_number_integer() is also true for unsigned values
  // and reading a huge one as int64_t would wrap. For int32_t, 3000000000 arrives here, exceeds
  // 2147483647 and fails.
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return fail();
    v = static_cast<I>(u);
    return true;
  }
  // Reached by integers stored as signed, typically negative ones. Both bounds are compared in
  // int64_t, before narrowing: -5 passes for int32_t, while -3000000000 fails instead of wrapping.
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
    // NaN also fails the first comparison, since it is unequal to everything, and infinities fail
    // a bound, so neither reaches the cast.
    if (d != std::floor(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d > static_cast<double>(std::numeric_limits<I>::max()))
      return fail();
    v = static_cast<I>(d);
    return true;
  }
  return fail();
}
// Takes integers as well as fractions, so 3 loads as 3.0. Everything goes through double first; a
// float field then keeps only its own precision, so 16777217 becomes 16777216.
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
    // Null means the empty string, not an error. Numbers are not converted to text: 5 is rejected
    // where "5" is accepted.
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
    // Read into a local array first, so the vector is assigned only when the whole list has been
    // accepted.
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
    // Zeroed up front because a two-number list is allowed, and then nothing else gives the third
    // component a value.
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
  // Accepts anything, null included, and keeps it unconverted. Without this specialisation Json,
  // being a class, would fall to the record codec and need registering.
  static bool Load(Json& v, const Json& j, LoadContext&, std::string&) {
    v = j;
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
    // The flag asks for a picture id; AudioClip below passes false through the same helper.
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
    // The callback may run long after this function returns, so it holds the field's address by
    // value. The field must therefore stay where it is until the reference is resolved: moving its
    // owner or growing a list that contains it would leave the slot dangling.
    GameObject** slot = &p;
    if (j.is_null()) {
      p = nullptr;
      return true;
    }
    return detail::DeferReference(j, ctx, error, [slot](GameObject* obj, std::string_view type, std::string& err) {
      // There is no component to choose for a GameObject field, so a ":Type" suffix is reported
      // instead of being silently dropped.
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

// std::vector<bool> packs its bits, so its elements are reached through a small per-index node.
template <>
struct Codec<std::vector<bool>> {
  // A full specialisation, so it wins over the general list codec, whose Index takes the address
  // of an element and could not compile for packed bits.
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

// ---- ValueRef nodes ----
namespace detail {

// Bridges the virtual interface to the static functions of Codec<T>. The void pointer must really
// address a T, as nothing checks it; NodeFor<M>() is therefore always paired with the address of
// an M.
template <class T>
struct CodecNode final : ValueRef::Node {
  static T& Ref(void* p) { return *static_cast<T*>(p); }
  std::string TypeName() const override { return Codec<T>::Name(); }
  Json Get(void* p) const override { return Codec<T>::Get(Ref(p)); }
  bool Load(void* p, const Json& v, LoadContext& ctx, std::string& error) const override {
    return Codec<T>::Load(Ref(p), v, ctx, error);
  }
  ValueRef Member(void* p, std::string_view name) const override {
    // Optional codec functions are detected at compile time, so a codec defines only what makes
    // sense for its type. A misspelt or wrongly typed function is not an error: the test just
    // fails and the value becomes a leaf. For example, std::optional has no Member, so a reference
    // to one is read or set as a whole.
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

void AddOrReplaceField(TypeInfo& info, FieldInfo f);
bool LoadRecord(const TypeInfo* type, void* instance, const Json& j, LoadContext& ctx, std::string& error,
                const char* cxxName);
Json GetRecord(const TypeInfo* type, void* instance);

// A node of its own for a field type with a codec (the definition of its SD_REGISTRY_NODE).
template <class T>
const NodePtr& CodecNodeFor() {
  static const NodePtr node = std::make_shared<CodecNode<T>>();
  return node;
}

}  // namespace detail

}  // namespace sd
