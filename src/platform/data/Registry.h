// The component registry: each component type (and each plain record used as a field) declares once
// its fields, by the names the game's documents use, and its public operations. The scene loader fills
// fields and binds buttons through it; the headless runner reads and writes values and calls operations
// through it.
//
//   // in MainMenu.cpp
//   SD_REGISTER(MainMenu) {
//     t.Field("loadingTime", &MainMenu::loadingTime)
//      .Field("loadingPanel", &MainMenu::loadingPanel)   // GameObject*: a path in the scene data
//      .Field("fillBar", &MainMenu::fillBar)             // Image*: a path to an object with an Image
//      .Op("Play", &MainMenu::Play)                      // void Play()
//      .Op("Music", &MainMenu::Music);                   // void Music(float)
//   }
//   SD_REGISTER_ENUM(Scenes, {"Splash", Scenes::Splash}, {"MyMainMenu", Scenes::MyMainMenu});
//
// Field types that work out of the box (see Codec): bool, int32_t, int64_t, float, double, std::string,
// Vec2, Vec3, Color, registered enums (by name or number), Sprite and AudioClip asset references (by id,
// checked against the asset catalogue), GameObject* and pointers to registered components (by scene
// path, "@self" for the component's own object, optionally "path:TypeName"), std::vector and
// std::optional of any of these, raw JSON, registered plain records held by value (a nested JSON object),
// and the call lists of Bindings.h (ClickList, FloatCallList, StringCallList).
//
// Registration runs from static initialisers; the core library is an OBJECT library so every
// translation unit is linked and registers itself. This header brings no JSON: `Json` is declared, not
// defined, and a unit that reads or writes values includes <nlohmann/json.hpp> itself.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

using Json = nlohmann::ordered_json;

class LoadContext;
class TypeInfo;

// A JSON value kept by a record that need not see JSON's definition (a bound call's constant arguments):
// copied with it, an empty list until given one.
class HeldJson {
 public:
  HeldJson();
  HeldJson(const Json& value);  // NOLINT(google-explicit-constructor): `call.args = value`
  HeldJson(const HeldJson& other);
  HeldJson& operator=(const HeldJson& other);
  ~HeldJson();
  const Json& get() const { return *value_; }

 private:
  std::unique_ptr<Json> value_;
};

// A type-erased handle to one live value: a field, an element of a list, a record. Used by the
// runner's `print` / `set` and field-path targets ("CasualMode.dressList[1].isLocked").
class ValueRef {
 public:
  struct Node;  // implementation detail: knows the C++ type behind the pointer
  ValueRef() = default;
  ValueRef(std::shared_ptr<const Node> node, void* ptr) : node_(std::move(node)), ptr_(ptr) {}

  bool valid() const { return node_ && ptr_; }
  // Enums by name; objects and components by scene path (null when unset); records as objects.
  Json Get() const;
  bool Set(const Json& value, std::string& error) const;
  // A field of a record or component; on an object reference, a component by registered type name.
  ValueRef Member(std::string_view name) const;
  ValueRef Index(size_t i) const;  // element of a list (invalid when out of range)
  size_t Size() const;             // list length (0 for non-lists)
  GameObject* Object() const;      // the scene object this value is or refers to
  Component* AsComponent() const;  // the component this value is or refers to
  std::string TypeName() const;

  // Wraps a registered component or record instance.
  static ValueRef OfInstance(const TypeInfo* type, void* instance);
  // Wraps a scene object: Member(typeName) gives its component, Member(childName) a child.
  static ValueRef OfObject(GameObject* obj);
  // Wraps a component by its registered type (invalid for unregistered components).
  static ValueRef OfComponent(Component* c);

 private:
  std::shared_ptr<const Node> node_;
  void* ptr_ = nullptr;
};

struct FieldInfo {
  std::string name;
  std::function<ValueRef(void* instance)> ref;
  // Reads the JSON value into the field; references are resolved later through the context.
  std::function<bool(void* instance, const Json& value, LoadContext& ctx, std::string& error)> load;
};

struct OperationInfo {
  std::string name;
  size_t arity = 0;
  std::function<bool(void* instance, const Json& args, std::string& error)> invoke;  // args: JSON array
  // Checks that constant arguments convert to the parameters, without calling (load-time checks).
  std::function<bool(const Json& args, std::string& error)> check;
  std::vector<std::string> paramTypes;  // Codec type names: "int", "float", "string", an enum's name...
};

class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  bool isComponent() const { return bool(create_); }
  std::unique_ptr<Component> Create() const;  // nullptr for records
  const FieldInfo* FindField(std::string_view name) const;
  const OperationInfo* FindOperation(std::string_view name) const;
  const std::vector<FieldInfo>& fields() const;
  const std::vector<OperationInfo>& operations() const;
  // Runs operation `op` with constant arguments (a JSON array; numbers, strings, bools).
  bool Invoke(void* instance, std::string_view op, const Json& args, std::string& error) const;
  // Fills fields from a JSON object; an unknown key is an error naming the key.
  bool Load(void* instance, const Json& object, LoadContext& ctx, std::string& error) const;

  // Registry internals.
  std::string name_;
  std::type_index type_{typeid(void)};
  std::function<std::unique_ptr<Component>()> create_;
  std::function<void*(Component*)> cast_;  // Component* -> T* (for pointers to components)
  std::function<Component*(void*)> upcast_;  // T* -> Component* (components only)
  std::vector<FieldInfo> fields_;
  std::vector<OperationInfo> ops_;
  // Bases named with TypeBuilder::Base, merged in once every type is registered (static
  // initialisers run in no fixed order across files).
  struct PendingBase {
    std::type_index type;
    std::function<void*(void*)> toBase;
  };
  std::vector<PendingBase> pendingBases_;
};

template <class T>
class TypeBuilder {
  template <class>
  friend class TypeBuilder;

 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  template <class M>
  TypeBuilder& Field(const char* name, M T::*member);
  template <class M, class C>
    requires(!std::is_same_v<C, T>)
  TypeBuilder& Field(const char* name, M C::*member);  // a member declared in a base class
  // A field reached through an accessor, `M& accessor(T&)`, for values kept in tables rather than named
  // members (a contest mode's per-category fields). With `check`, `bool check(T&, M&, std::string& error)`
  // runs once the scene is built (references resolved): false is a load error under the field's key.
  template <class M, class F>
  TypeBuilder& FieldVia(const char* name, F accessor);
  template <class M, class F, class Check>
  TypeBuilder& FieldVia(const char* name, F accessor, Check check);
  template <class R, class... A>
  TypeBuilder& Op(const char* name, R (T::*fn)(A...));
  template <class R, class C, class... A>
  TypeBuilder& Op(const char* name, R (C::*fn)(A...));
  template <class R, class C, class... A>
  TypeBuilder& Op(const char* name, R (C::*fn)(A...) const);
  // Takes the fields and operations of a registered base type.
  template <class B>
  TypeBuilder& Base();
  // Describes this type's fields and operations as those of its base B, for a type whose B part sits at its own
  // address (single, non-virtual inheritance; checked): registration code written, and compiled, once for B
  // then serves every type derived from it, each under its own names.
  template <class B>
  TypeBuilder<B> AsBase();

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  static Registry& Get();
  template <class T>
  const TypeInfo* Add(const char* name, void (*describe)(TypeBuilder<T>&));
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index t) const;
  template <class T>
  const TypeInfo* Of() const {
    return Find(std::type_index(typeid(T)));
  }

  // Enumerations by name.
  void AddEnum(std::type_index t, std::string name, std::vector<std::pair<std::string, int>> values);
  const std::vector<std::pair<std::string, int>>* EnumValues(std::type_index t) const;

  const std::string* EnumName(std::type_index t) const;

  std::vector<const TypeInfo*> AllTypes() const;

  // Merges the fields and operations of bases into derived types (runs on first use; cheap after).
  void ResolveBases() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::type_index, std::vector<std::pair<std::string, int>>> enums_;
  std::map<std::type_index, std::string> enumNames_;
  mutable bool pendingBases_ = false;
  TypeInfo* AddInfo(std::unique_ptr<TypeInfo> info);
};

}  // namespace sd

// Template definitions (builders, the accessors of a field type's node) live beside the declarations; the JSON
// half (the nodes and codecs) is compiled once, in the few units that read and write values (RegistryImpl.h).
#include "platform/data/RegistryTemplates.h"

#define SD_REGISTER(T)                                                                          \
  static void sd_describe_##T(::sd::TypeBuilder<T>& t);                                         \
  [[maybe_unused]] static const ::sd::TypeInfo* const sd_registered_##T =                       \
      ::sd::Registry::Get().Add<T>(#T, &sd_describe_##T);                                       \
  static void sd_describe_##T([[maybe_unused]] ::sd::TypeBuilder<T>& t)

// SD_REGISTER_ENUM(Scenes, {"Splash", Scenes::Splash}, {"MyMainMenu", Scenes::MyMainMenu})
#define SD_REGISTER_ENUM(E, ...)                                                                \
  [[maybe_unused]] static const bool sd_registered_enum_##E = ::sd::detail::RegisterEnum<E>(#E, {__VA_ARGS__})
