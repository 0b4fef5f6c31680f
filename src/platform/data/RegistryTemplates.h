// Template half of the registry (included at the end of Registry.h; do not include directly), written so that a
// unit that only registers compiles no JSON: a field's value is reached through a node of its type, and the nodes
// that read and write JSON are compiled once (RegistryNodes.cpp, RegistryImpl.h). The templates here only make the
// small accessors a node needs of a type (an enum's value, a list's size and elements, a component pointer's
// cast), once per field type, and describe fields and operations with them.
//
// Sections: value nodes by kind · fields and operations · TypeBuilder · Registry::Add · enums.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace sd {

namespace detail {

using NodePtr = std::shared_ptr<const ValueRef::Node>;

std::string ObjectPath(const GameObject* obj);  // "" for nullptr
// Component of `obj` with registered type name `type` (nullptr when absent).
Component* FindComponentByType(GameObject* obj, std::string_view type);
// Pointer to the registered type `wanted` inside `c` (nullptr when `c` is not one).
void* CastComponent(Component* c, const TypeInfo* wanted);
// Registered name of a C++ type, or `fallback`.
std::string RegisteredName(std::type_index t, const char* fallback);
ValueRef MemberOfObject(GameObject* obj, std::string_view name);

// The node of a field type T: NodeMaker<T>::Get(). The field types with a node of their own (scalars, asset
// references, scene objects, call lists) declare it with SD_REGISTRY_NODE; enums, component pointers, lists,
// optional values and registered records get one made from their accessors below.
template <class T>
struct NodeMaker;
template <class T>
const NodePtr& NodeFor() {
  return NodeMaker<T>::Get();
}

#define SD_REGISTRY_NODE(T)      \
  template <>                    \
  struct NodeMaker<T> {          \
    static const NodePtr& Get(); \
  }
SD_REGISTRY_NODE(bool);
SD_REGISTRY_NODE(int32_t);
SD_REGISTRY_NODE(int64_t);
SD_REGISTRY_NODE(float);
SD_REGISTRY_NODE(double);
SD_REGISTRY_NODE(std::string);
SD_REGISTRY_NODE(Vec2);
SD_REGISTRY_NODE(Vec3);
SD_REGISTRY_NODE(Color);
SD_REGISTRY_NODE(Json);
SD_REGISTRY_NODE(Sprite);
SD_REGISTRY_NODE(AudioClip);
SD_REGISTRY_NODE(GameObject*);
SD_REGISTRY_NODE(std::vector<bool>);

// Accessors of the kinds of values, each for a type-erased pointer to the value.
struct EnumAccess {
  std::type_index type;
  int (*get)(void* value);
  void (*set)(void* value, int number);
};
struct ComponentPointerAccess {
  std::type_index type;                       // the component type pointed at
  Component* (*get)(void* slot);              // the component the pointer holds (nullptr when unset)
  bool (*set)(void* slot, Component* value);  // false when `value` is not of the pointer's type
};
struct ListAccess {
  NodePtr element;
  size_t (*size)(void* list);
  void (*resize)(void* list, size_t n);  // 0 clears
  void* (*at)(void* list, size_t i);
};
struct OptionalAccess {
  NodePtr value;
  bool (*has)(void* opt);
  void* (*emplace)(void* opt);  // the value, made in place
  void (*reset)(void* opt);
  void* (*get)(void* opt);
};
NodePtr MakeEnumNode(EnumAccess access);
NodePtr MakeComponentPointerNode(ComponentPointerAccess access);
NodePtr MakeListNode(ListAccess access);
NodePtr MakeOptionalNode(OptionalAccess access);
NodePtr MakeRecordNode(std::type_index type, const char* cxxName);

template <class T>
struct IsList : std::false_type {};
template <class X>
struct IsList<std::vector<X>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class X>
struct IsOptional<std::optional<X>> : std::true_type {};

template <class T>
NodePtr MakeNode() {
  if constexpr (std::is_enum_v<T>) {
    return MakeEnumNode({typeid(T), [](void* p) { return static_cast<int>(*static_cast<T*>(p)); },
                         [](void* p, int n) { *static_cast<T*>(p) = static_cast<T>(n); }});
  } else if constexpr (std::is_pointer_v<T>) {
    // Any other class pointer is a component pointer; the check waits until the node is made, so a field may be
    // declared with a forward-declared component type (include its header where it registers).
    using C = std::remove_pointer_t<T>;
    static_assert(std::is_base_of_v<Component, C>, "pointer fields must point to GameObject or a component");
    return MakeComponentPointerNode({typeid(C), [](void* slot) -> Component* { return *static_cast<C**>(slot); },
                                     [](void* slot, Component* value) {
                                       C* typed = value ? dynamic_cast<C*>(value) : nullptr;
                                       if (value && !typed) return false;
                                       *static_cast<C**>(slot) = typed;
                                       return true;
                                     }});
  } else if constexpr (IsList<T>::value) {
    return MakeListNode({NodeFor<typename T::value_type>(), [](void* l) { return static_cast<T*>(l)->size(); },
                         [](void* l, size_t n) {
                           static_cast<T*>(l)->clear();
                           static_cast<T*>(l)->resize(n);
                         },
                         [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; }});
  } else if constexpr (IsOptional<T>::value) {
    return MakeOptionalNode({NodeFor<typename T::value_type>(), [](void* o) { return static_cast<T*>(o)->has_value(); },
                             [](void* o) -> void* { return &static_cast<T*>(o)->emplace(); },
                             [](void* o) { static_cast<T*>(o)->reset(); },
                             [](void* o) -> void* { return &**static_cast<T*>(o); }});
  } else {
    static_assert(std::is_class_v<T>, "no registry node for this field type");
    return MakeRecordNode(typeid(T), typeid(T).name());  // a registered plain record held by value
  }
}

template <class T>
struct NodeMaker {
  static const NodePtr& Get() {
    static const NodePtr node = MakeNode<T>();
    return node;
  }
};

// ---- fields and operations, built from nodes ----

// Adds (or replaces) field `name`, the value `access(instance)` points at; `check(instance, error)`, when given,
// runs once the scene is built.
void AddField(TypeInfo& info, const char* name, NodePtr node, std::function<void*(void*)> access,
              std::function<bool(void*, std::string&)> check = {});

// An operation's parameters: their nodes, and (in CheckArgs and ConvertArgs) pointers to the values to fill.
// CheckArgs converts constants without running anything; ConvertArgs converts them for a run on `self`'s object.
OperationInfo NewOperation(const char* name, std::vector<NodePtr> params);
bool CheckArgs(const Json& args, const std::vector<NodePtr>& params, void* const* slots, std::string& error);
bool ConvertArgs(const Json& args, const std::vector<NodePtr>& params, void* const* slots, GameObject* self,
                 std::string& error);

void StartRoutineOn(Component* owner, Routine r);  // Routine-returning operations run as routines

template <class Tuple>
auto Slots(Tuple& values) {
  return std::apply([](auto&... v) { return std::array<void*, sizeof...(v)>{static_cast<void*>(&v)...}; }, values);
}

template <class T, class R, class... A, class Call>
OperationInfo MakeOperation(const char* name, Call call) {
  using Values = std::tuple<std::decay_t<A>...>;
  std::vector<NodePtr> params{NodeFor<std::decay_t<A>>()...};
  OperationInfo op = NewOperation(name, params);
  op.check = [params](const Json& args, std::string& error) {
    Values values{};
    auto slots = Slots(values);
    return CheckArgs(args, params, slots.data(), error);
  };
  op.invoke = [params, call](void* instance, const Json& args, std::string& error) {
    Values values{};
    auto slots = Slots(values);
    GameObject* self = nullptr;
    if constexpr (std::is_base_of_v<Component, T>) self = static_cast<T*>(instance)->gameObject();
    if (!ConvertArgs(args, params, slots.data(), self, error)) return false;
    T* obj = static_cast<T*>(instance);
    if constexpr (std::is_same_v<R, Routine>) {
      Routine r = std::apply([&](auto&... v) { return call(obj, v...); }, values);
      if constexpr (std::is_base_of_v<Component, T>) StartRoutineOn(obj, std::move(r));
    } else {
      std::apply([&](auto&... v) { call(obj, v...); }, values);
    }
    return true;
  };
  return op;
}

void AddOrReplaceOperation(TypeInfo& info, OperationInfo op);
// A type described through AsBase whose base part is not at its start: a programming error, stops the game.
[[noreturn]] void BaseNotAtStart(const std::string& type);

}  // namespace detail

// ---- TypeBuilder ----
template <class T>
template <class M>
TypeBuilder<T>& TypeBuilder<T>::Field(const char* name, M T::*member) {
  detail::AddField(info_, name, detail::NodeFor<M>(),
                   [member](void* instance) -> void* { return &(static_cast<T*>(instance)->*member); });
  return *this;
}

template <class T>
template <class M, class C>
requires(!std::is_same_v<C, T>) TypeBuilder<T>
&TypeBuilder<T>::Field(const char* name, M C::*member) {
  static_assert(std::is_base_of_v<C, T>, "field of an unrelated class");
  return Field<M>(name, static_cast<M T::*>(member));
}

template <class T>
template <class M, class F>
TypeBuilder<T>& TypeBuilder<T>::FieldVia(const char* name, F accessor) {
  detail::AddField(info_, name, detail::NodeFor<M>(), [accessor](void* instance) -> void* {
    M& m = accessor(*static_cast<T*>(instance));
    return &m;
  });
  return *this;
}

template <class T>
template <class M, class F, class Check>
TypeBuilder<T>& TypeBuilder<T>::FieldVia(const char* name, F accessor, Check check) {
  detail::AddField(
      info_, name, detail::NodeFor<M>(),
      [accessor](void* instance) -> void* {
        M& m = accessor(*static_cast<T*>(instance));
        return &m;
      },
      [accessor, check](void* instance, std::string& error) {
        T& obj = *static_cast<T*>(instance);
        return check(obj, accessor(obj), error);
      });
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
  info_.pendingBases_.push_back(
      {std::type_index(typeid(B)), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }});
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
