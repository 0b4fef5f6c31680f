// The nodes behind a ValueRef, compiled once: those of the field types with a codec, and those made from a
// type's accessors (enums, component pointers, lists, optional values, records); and fields and operations
// described with them.
#include "platform/data/RegistryImpl.h"

namespace sd::detail {

// Turns registered C++ values into JSON and back through nodes, and builds the field and operation
// entries that use them. A node holds no value: the caller passes the value's address, and list
// and optional nodes pass an inner address on to the node of their element, so nested types
// compose. Load stores a plain value at once but may leave a reference for the context to resolve
// later, so the address it was given has to stay valid until then. Operation arguments take the
// same route into temporary values, after a check of their count.
#define SD_CODEC_NODE(T) \
  const NodePtr& NodeMaker<T>::Get() { return CodecNodeFor<T>(); }
// A type declared with SD_REGISTRY_NODE needs exactly one such definition, or units that use it as
// a field fail to link.
SD_CODEC_NODE(bool)
SD_CODEC_NODE(int32_t)
SD_CODEC_NODE(int64_t)
SD_CODEC_NODE(float)
SD_CODEC_NODE(double)
SD_CODEC_NODE(std::string)
SD_CODEC_NODE(Vec2)
SD_CODEC_NODE(Vec3)
SD_CODEC_NODE(Color)
SD_CODEC_NODE(Json)
SD_CODEC_NODE(Sprite)
SD_CODEC_NODE(AudioClip)
SD_CODEC_NODE(GameObject*)
SD_CODEC_NODE(std::vector<bool>)
#undef SD_CODEC_NODE

namespace {

// Registered enumerations: by name or number; Get gives the name.
struct EnumNode final : ValueRef::Node {
  EnumAccess access;
  explicit EnumNode(EnumAccess a) : access(a) {}
  // Looked up on each call instead of stored, because the node may be made by a static initialiser
  // that runs before the enum's own registration. Null when the enum is not registered.
  const std::vector<std::pair<std::string, int>>* Values() const { return Registry::Get().EnumValues(access.type); }
  std::string TypeName() const override {
    auto* n = Registry::Get().EnumName(access.type);
    return n ? *n : std::string("enum");
  }
  Json Get(void* p) const override {
    const int v = access.get(p);
    // If two names share a number, the one registered first is returned. A number with no name
    // comes back as a number.
    if (auto* vals = Values())
      for (auto& [name, value] : *vals)
        if (value == v) return name;
    return v;
  }
  bool Load(void* p, const Json& j, LoadContext&, std::string& error) const override {
    auto* vals = Values();
    if (j.is_string()) {
      auto s = j.get<std::string>();
      if (vals)
        for (auto& [name, value] : *vals)
          if (name == s) {
            access.set(p, value);
            return true;
          }
      error = "'" + s + "' is not a value of " + TypeName();
      return false;
    }
    int n = 0;
    // Whole floats count as integers, so 2.0 selects value 2 while 2.5 fails. The message is
    // replaced because a name is the expected form.
    if (!LoadInteger(n, j, error)) {
      error = "expected a name of " + TypeName() + ", got " + Brief(j);
      return false;
    }
    // Only a registered enum can refuse a number; without a value list any int is stored.
    if (vals) {
      bool known = false;
      for (auto& [name, value] : *vals) known = known || value == n;
      if (!known) {
        error = std::to_string(n) + " is not a value of " + TypeName();
        return false;
      }
    }
    access.set(p, n);
    return true;
  }
};

// Pointers to components: a scene path ("path" or "path:Type"), resolved once the whole scene exists.
struct ComponentPointerNode final : ValueRef::Node {
  ComponentPointerAccess access;
  explicit ComponentPointerNode(ComponentPointerAccess a) : access(a) {}
  std::string TypeName() const override { return RegisteredName(access.type, "Component"); }
  Json Get(void* p) const override {
    Component* c = access.get(p);
    return c ? Json(ObjectPath(c->gameObject())) : Json(nullptr);
  }
  bool Load(void* slot, const Json& j, LoadContext& ctx, std::string& error) const override {
    if (j.is_null()) {
      access.set(slot, nullptr);
      return true;
    }
    // The callback may run after this call has returned, so it captures copies and the raw slot
    // address. The object that holds the slot must not move or die before then.
    const ComponentPointerAccess a = access;
    std::string name = TypeName();
    return DeferReference(j, ctx, error, [a, slot, name](GameObject* obj, std::string_view type, std::string& err) {
      if (type.empty()) {
        // With no type named, the first component that casts to the pointer's type wins. A failed
        // set leaves the slot untouched, so trying each one in turn is harmless.
        for (auto& c : obj->Components())
          if (a.set(slot, c.get())) return true;
        err = "no " + name + " on '" + ObjectPath(obj) + "'";
        return false;
      }
      Component* c = FindComponentByType(obj, type);
      if (!c) {
        err = "no " + std::string(type) + " on '" + ObjectPath(obj) + "'";
        return false;
      }
      // The named component exists, but the pointer cannot hold it: a path ending in ":Image"
      // fails for a field that points to an unrelated component type.
      if (!a.set(slot, c)) {
        err = "'" + std::string(type) + "' on '" + ObjectPath(obj) + "' is not a " + name;
        return false;
      }
      return true;
    });
  }
  ValueRef Member(void* p, std::string_view name) const override {
    Component* c = access.get(p);
    if (!c) return {};
    // The component's own members come first and hide anything of the same name on its object.
    if (ValueRef m = ValueRef::OfComponent(c).Member(name); m.valid()) return m;
    return MemberOfObject(c->gameObject(), name);
  }
  GameObject* Object(void* p) const override {
    Component* c = access.get(p);
    return c ? c->gameObject() : nullptr;
  }
  Component* AsComponent(void* p) const override { return access.get(p); }
};

// Serves every list type except std::vector<bool>, whose packed elements have no address for `at`
// to return.
struct ListNode final : ValueRef::Node {
  ListAccess access;
  explicit ListNode(ListAccess a) : access(std::move(a)) {}
  std::string TypeName() const override { return "list<" + access.element->TypeName() + ">"; }
  Json Get(void* p) const override {
    Json a = Json::array();
    for (size_t i = 0, n = access.size(p); i < n; ++i) a.push_back(access.element->Get(access.at(p, i)));
    return a;
  }
  bool Load(void* p, const Json& j, LoadContext& ctx, std::string& error) const override {
    if (j.is_null()) {
      access.resize(p, 0);
      return true;
    }
    if (!j.is_array()) {
      error = "expected a list, got " + Brief(j);
      return false;
    }
    // Sized once, before any element loads: deferred references keep element addresses, and
    // growing the list later could move them. The accessor clears first, so no old element
    // survives.
    access.resize(p, j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope s(ctx, i);
      std::string e;
      if (!access.element->Load(access.at(p, i), j[i], ctx, e)) {
        // A bad element does not stop the loop: [1, "x", 2, "y"] read as ints reports two errors
        // and returns false with `error` untouched. An empty `e` means a nested list has already
        // reported its own.
        if (!e.empty()) ctx.Report(e);
        ok = false;
      }
    }
    return ok;  // every failure already reported
  }
  ValueRef Index(void* p, size_t i) const override {
    return i < access.size(p) ? ValueRef(access.element, access.at(p, i)) : ValueRef{};
  }
  size_t Size(void* p) const override { return access.size(p); }
};

// Optional values (a key frame's "scale"): null or absent = none.
struct OptionalNode final : ValueRef::Node {
  OptionalAccess access;
  explicit OptionalNode(OptionalAccess a) : access(std::move(a)) {}
  std::string TypeName() const override { return access.value->TypeName() + "?"; }
  // The stored value may be reached only after `has`, since the accessor dereferences the
  // optional.
  Json Get(void* p) const override { return access.has(p) ? access.value->Get(access.get(p)) : Json(nullptr); }
  // A non-null value first replaces the old content with a fresh default, so fields missing from a
  // record do not keep earlier values.
  bool Load(void* p, const Json& j, LoadContext& ctx, std::string& error) const override {
    if (j.is_null()) {
      access.reset(p);
      return true;
    }
    // Loaded in place: deferred references keep pointing at the stored value.
    return access.value->Load(access.emplace(p), j, ctx, error);
  }
};

// Registered plain records held by value (and any other class type: must be registered).
struct RecordNode final : ValueRef::Node {
  std::type_index type;
  const char* cxxName;
  RecordNode(std::type_index t, const char* n) : type(t), cxxName(n) {}
  // Resolved at use, so a record may be registered after the fields that hold it. The C++ name
  // stands in when there is no registration.
  const TypeInfo* Type() const { return Registry::Get().Find(type); }
  std::string TypeName() const override { return RegisteredName(type, cxxName); }
  Json Get(void* p) const override { return GetRecord(Type(), p); }
  bool Load(void* p, const Json& j, LoadContext& ctx, std::string& error) const override {
    return LoadRecord(Type(), p, j, ctx, error, cxxName);
  }
  ValueRef Member(void* p, std::string_view name) const override {
    const TypeInfo* t = Type();
    return t ? ValueRef::OfInstance(t, p).Member(name) : ValueRef{};
  }
};

// Must run before Convert, which indexes the array without a bounds check. One parameter and []
// gives "takes 1 argument, got 0".
bool CheckArity(const Json& args, size_t arity, std::string& error) {
  if (!args.is_array()) {
    error = "arguments must be a list, got " + Brief(args);
    return false;
  }
  if (args.size() != arity) {
    error = "takes " + std::to_string(arity) + " argument" + (arity == 1 ? "" : "s") + ", got " +
            std::to_string(args.size());
    return false;
  }
  return true;
}

// Converts constant arguments (a JSON array of the right length) into the parameters' values.
bool Convert(const Json& args, const std::vector<NodePtr>& params, void* const* slots, LoadContext& ctx,
             std::string& error) {
  // Stops at the first failure, unlike a list. Parameter i, slot i and argument i belong together,
  // and messages count from 1.
  for (size_t i = 0; i < params.size(); ++i) {
    std::string e;
    if (!params[i]->Load(slots[i], args[i], ctx, e)) {
      // A list argument reports its bad elements to the context and returns no text, hence the
      // fallback word.
      error = "argument " + std::to_string(i + 1) + ": " + (e.empty() ? std::string("invalid") : e);
      return false;
    }
  }
  return true;
}

}  // namespace

// These factories return the base node type, so the registration templates need no definition of
// the classes above.
NodePtr MakeEnumNode(EnumAccess access) { return std::make_shared<EnumNode>(access); }
NodePtr MakeComponentPointerNode(ComponentPointerAccess access) {
  return std::make_shared<ComponentPointerNode>(access);
}
NodePtr MakeListNode(ListAccess access) { return std::make_shared<ListNode>(std::move(access)); }
NodePtr MakeOptionalNode(OptionalAccess access) { return std::make_shared<OptionalNode>(std::move(access)); }
NodePtr MakeRecordNode(std::type_index type, const char* cxxName) {
  return std::make_shared<RecordNode>(type, cxxName);
}

void AddField(TypeInfo& info, const char* name, NodePtr node, std::function<void*(void*)> access,
              std::function<bool(void*, std::string&)> check) {
  FieldInfo f;
  f.name = name;
  // The address is worked out anew for each instance, so one entry serves every object of the
  // type.
  f.ref = [node, access](void* instance) { return ValueRef(node, access(instance)); };
  f.load = [node, access, check](void* instance, const Json& value, LoadContext& ctx, std::string& error) {
    if (!node->Load(access(instance), value, ctx, error)) return false;
    // A check-only load has no built scene to test. Otherwise the check waits, because references
    // it may read can still be unresolved here.
    if (!check || ctx.mode() == LoadContext::Mode::CheckOnly) return true;
    ctx.Defer([instance, check](LoadContext&, std::string& err) { return check(instance, err); });
    return true;
  };
  AddOrReplaceField(info, std::move(f));
}

// Leaves `check` and `invoke` empty; MakeOperation sets them, as only it knows the parameter
// types.
OperationInfo NewOperation(const char* name, std::vector<NodePtr> params) {
  OperationInfo op;
  op.name = name;
  op.arity = params.size();
  for (const NodePtr& p : params) op.paramTypes.push_back(p->TypeName());
  return op;
}

// The slots point at the caller's temporary values, which are dropped afterwards; only the result
// and the message matter.
bool CheckArgs(const Json& args, const std::vector<NodePtr>& params, void* const* slots, std::string& error) {
  if (!CheckArity(args, params.size(), error)) return false;
  LoadContext ctx("", &AssetCatalog::Global(), nullptr, LoadContext::Mode::CheckOnly);
  return Convert(args, params, slots, ctx, error);
}

bool ConvertArgs(const Json& args, const std::vector<NodePtr>& params, void* const* slots, GameObject* self,
                 std::string& error) {
  if (!CheckArity(args, params.size(), error)) return false;
  LoadContext ctx = LoadContext::Runtime(self);
  if (!Convert(args, params, slots, ctx, error)) return false;
  // A loader can return true and still leave an error in the context, so this is tested too before
  // the operation may run. Only the first error is passed on.
  if (!ctx.ok()) {
    error = ctx.errors().front();
    return false;
  }
  return true;
}

}  // namespace sd::detail
