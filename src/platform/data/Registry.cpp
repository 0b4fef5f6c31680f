// Registry, TypeInfo and ValueRef: the non-template half.
//
// Sections: registry · TypeInfo · ValueRef and its nodes · codec helpers.
#include "platform/data/Registry.h"

#include "platform/data/RegistryImpl.h"

#include <cstdio>
#include <cstdlib>

#include <set>

#include "platform/services/Log.h"

namespace sd {

// ---- registry ----

Registry& Registry::Get() {
  static Registry registry;  // function-local: safe from any static initialiser
  return registry;
}

// byName_ owns each TypeInfo and byType_ only points at it, so the returned pointer stays good
// while the entry exists. A second registration under a taken name drops the new info, leaves
// byType_ alone and hands back the first one.
TypeInfo* Registry::AddInfo(std::unique_ptr<TypeInfo> info) {
  auto it = byName_.find(info->name_);
  if (it != byName_.end()) {
    Log::Error("Registry: type '" + info->name_ + "' registered twice; keeping the first");
    return it->second.get();
  }
  if (!info->pendingBases_.empty()) pendingBases_ = true;
  TypeInfo* raw = info.get();
  byType_[raw->type_] = raw;
  byName_.emplace(raw->name_, std::move(info));
  return raw;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  ResolveBases();
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index t) const {
  ResolveBases();
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

void Registry::AddEnum(std::type_index t, std::string name, std::vector<std::pair<std::string, int>> values) {
  enums_[t] = std::move(values);
  enumNames_[t] = std::move(name);
}

const std::vector<std::pair<std::string, int>>* Registry::EnumValues(std::type_index t) const {
  auto it = enums_.find(t);
  return it == enums_.end() ? nullptr : &it->second;
}

const std::string* Registry::EnumName(std::type_index t) const {
  auto it = enumNames_.find(t);
  return it == enumNames_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> Registry::AllTypes() const {
  ResolveBases();
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

// Copies the fields and operations of registered bases into the types derived from them. It runs
// lazily on look-up because static initialisers may register a derived type before its base.
// resolve() handles a base before its user, so with C : B : A, C copies B's list after A's members
// have joined it. A type whose base is still absent keeps that entry pending and the flag set, so
// the next look-up tries again.
void Registry::ResolveBases() const {
  if (!pendingBases_) return;
  // Cleared before the walk, so that a type left with pending bases can raise it again below;
  // clearing it afterwards would lose that.
  pendingBases_ = false;
  std::set<TypeInfo*> visiting;
  std::function<void(TypeInfo*)> resolve = [&](TypeInfo* t) {
    // visiting admits each type once per pass, which also ends the recursion if bases form a
    // cycle.
    if (t->pendingBases_.empty() || !visiting.insert(t).second) return;
    std::vector<TypeInfo::PendingBase> unresolved;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> ops;
    for (auto& pb : t->pendingBases_) {
      auto it = byType_.find(pb.type);
      if (it == byType_.end()) {
        unresolved.push_back(pb);  // not registered (yet): try again on a later use
        continue;
      }
      TypeInfo* base = it->second;
      resolve(base);
      if (!base->pendingBases_.empty()) {  // its own base is not registered yet: merge once it is whole
        unresolved.push_back(pb);
        continue;
      }
      // Copied because the wrappers outlive pb, which goes away when pendingBases_ is replaced.
      auto toBase = pb.toBase;
      for (auto& f : base->fields_) {
        FieldInfo w;
        w.name = f.name;
        // Wrappers nest: a C pointer is turned into a B pointer here, and B's own wrapper then
        // turns it into the A pointer that A's accessor expects.
        w.ref = [ref = f.ref, toBase](void* p) { return ref(toBase(p)); };
        w.load = [load = f.load, toBase](void* p, const Json& v, LoadContext& ctx, std::string& e) {
          return load(toBase(p), v, ctx, e);
        };
        fields.push_back(std::move(w));
      }
      for (auto& o : base->ops_) {
        OperationInfo w = o;
        w.invoke = [inv = o.invoke, toBase](void* p, const Json& a, std::string& e) { return inv(toBase(p), a, e); };
        ops.push_back(std::move(w));
      }
    }
    // Own declarations win over inherited ones; inherited ones come first in order.
    for (auto& f : t->fields_) {
      // With base fields a, b and own fields b, c the result is a, b, c, where b is the type's
      // own.
      std::erase_if(fields, [&](const FieldInfo& b) { return b.name == f.name; });
      fields.push_back(std::move(f));
    }
    for (auto& o : t->ops_) {
      std::erase_if(ops, [&](const OperationInfo& b) { return b.name == o.name; });
      ops.push_back(std::move(o));
    }
    t->fields_ = std::move(fields);
    t->ops_ = std::move(ops);
    t->pendingBases_ = std::move(unresolved);
    if (!t->pendingBases_.empty()) pendingBases_ = true;
  };
  for (auto& [name, info] : byName_) resolve(info.get());
}

// ---- HeldJson ----

HeldJson::HeldJson() : value_(std::make_unique<Json>(Json::array())) {}
HeldJson::HeldJson(const Json& value) : value_(std::make_unique<Json>(value)) {}
HeldJson::HeldJson(const HeldJson& other) : value_(std::make_unique<Json>(*other.value_)) {}
HeldJson& HeldJson::operator=(const HeldJson& other) {
  if (this != &other) *value_ = *other.value_;
  return *this;
}
HeldJson::~HeldJson() = default;

// ---- TypeInfo ----

std::unique_ptr<Component> TypeInfo::Create() const { return create_ ? create_() : nullptr; }

// A merge replaces the whole vector, so a reference or FieldInfo pointer into it must not be kept
// across a later registration or look-up while this type still has pending bases.
const std::vector<FieldInfo>& TypeInfo::fields() const {
  Registry::Get().ResolveBases();
  return fields_;
}

const std::vector<OperationInfo>& TypeInfo::operations() const {
  Registry::Get().ResolveBases();
  return ops_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (auto& f : fields())
    if (f.name == name) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
  for (auto& o : operations())
    if (o.name == name) return &o;
  return nullptr;
}

// instance must point at the registered type itself, as cast_ returns it, since the operation
// receives it as a bare void pointer. Every failure names the type and the operation in error.
bool TypeInfo::Invoke(void* instance, std::string_view op, const Json& args, std::string& error) const {
  const OperationInfo* o = FindOperation(op);
  if (!o) {
    error = name_ + " has no operation '" + std::string(op) + "'";
    return false;
  }
  if (!instance) {
    error = "no instance to run " + name_ + "." + std::string(op) + " on";
    return false;
  }
  if (!o->invoke(instance, args, error)) {
    error = name_ + "." + std::string(op) + ": " + error;
    return false;
  }
  return true;
}

// Carries on after a bad key so that one load reports as many problems as possible. Fields that
// loaded keep their new values, so a false result does not mean the instance is unchanged. Keys
// absent from the object leave their fields as they were.
bool TypeInfo::Load(void* instance, const Json& object, LoadContext& ctx, std::string& error) const {
  size_t before = ctx.errors().size();
  bool failed = false;
  if (!object.is_object()) {
    ctx.Report("expected an object of " + name_ + " fields, got " + detail::Brief(object));
  } else {
    for (auto& [key, value] : object.items()) {
      LoadContext::Scope scope(ctx, key);
      const FieldInfo* f = FindField(key);
      if (!f) {
        ctx.Report("no field '" + key + "' in " + name_);
        continue;
      }
      std::string e;
      if (!f->load(instance, value, ctx, e)) {
        failed = true;
        if (!e.empty()) ctx.Report(e);  // empty: reported already, deeper down
      }
    }
  }
  // Counting reports catches unknown keys and errors logged deeper down; failed catches a codec
  // that returned false without leaving any message. Only the first new report is passed up in
  // error.
  if (ctx.errors().size() == before && !failed) return true;
  error = ctx.errors().size() > before ? ctx.errors()[before] : name_ + ": invalid value";
  return false;
}

// ---- ValueRef and its nodes ----

namespace {

// Views an instance through its TypeInfo. The node holds just the type and the pointer arrives
// with each call, so p must be of exactly that type.
struct InstanceNode final : ValueRef::Node {
  const TypeInfo* type;
  explicit InstanceNode(const TypeInfo* t) : type(t) {}
  std::string TypeName() const override { return type->name(); }
  Json Get(void* p) const override { return detail::GetRecord(type, p); }
  bool Load(void* p, const Json& v, LoadContext& ctx, std::string& error) const override {
    return type->Load(p, v, ctx, error);
  }
  // A field hides a component or child of the same name. Without such a field the search goes on
  // in the scene object that holds the instance, if there is one.
  ValueRef Member(void* p, std::string_view name) const override {
    if (const FieldInfo* f = type->FindField(name)) return f->ref(p);
    if (GameObject* obj = Object(p)) return detail::MemberOfObject(obj, name);
    return {};
  }
  GameObject* Object(void* p) const override {
    Component* c = AsComponent(p);
    return c ? c->gameObject() : nullptr;
  }
  Component* AsComponent(void* p) const override { return type->upcast_ ? type->upcast_(p) : nullptr; }
};

struct ObjectNode final : ValueRef::Node {
  std::string TypeName() const override { return "GameObject"; }
  Json Get(void* p) const override { return detail::ObjectPath(static_cast<GameObject*>(p)); }
  bool Load(void*, const Json&, LoadContext&, std::string& error) const override {
    error = "a scene object cannot be set; set one of its fields";
    return false;
  }
  ValueRef Member(void* p, std::string_view name) const override {
    return detail::MemberOfObject(static_cast<GameObject*>(p), name);
  }
  GameObject* Object(void* p) const override { return static_cast<GameObject*>(p); }
};

// std::vector<bool> packs its elements into bits, so there is no bool to point at. The pointer is
// therefore the vector itself and the node remembers the index, which is checked on each access
// because the vector may have shrunk since.
struct BitNode final : ValueRef::Node {
  size_t index;
  explicit BitNode(size_t i) : index(i) {}
  static std::vector<bool>& Vec(void* p) { return *static_cast<std::vector<bool>*>(p); }
  std::string TypeName() const override { return "bool"; }
  Json Get(void* p) const override { return index < Vec(p).size() ? Json(bool(Vec(p)[index])) : Json(nullptr); }
  bool Load(void* p, const Json& v, LoadContext& ctx, std::string& error) const override {
    bool b = false;
    if (index >= Vec(p).size()) {
      error = "index " + std::to_string(index) + " is out of range";
      return false;
    }
    if (!Codec<bool>::Load(b, v, ctx, error)) return false;
    Vec(p)[index] = b;
    return true;
  }
};

}  // namespace

Json ValueRef::Get() const { return valid() ? node_->Get(ptr_) : Json(nullptr); }

// Loads in Immediate mode, so a scene path resolves against the live scenes before this returns.
// All reports are joined with "; " into error, since a record can fail in several fields at once.
bool ValueRef::Set(const Json& value, std::string& error) const {
  if (!valid()) {
    error = "no such value";
    return false;
  }
  LoadContext ctx = LoadContext::Runtime(nullptr);
  std::string e;
  bool ok = node_->Load(ptr_, value, ctx, e);
  if (!ok && !e.empty()) ctx.Report(e);
  if (!ctx.ok()) {
    error.clear();
    for (auto& m : ctx.errors()) error += (error.empty() ? "" : "; ") + m;
    return false;
  }
  return ok;
}

ValueRef ValueRef::Member(std::string_view name) const { return valid() ? node_->Member(ptr_, name) : ValueRef{}; }
ValueRef ValueRef::Index(size_t i) const { return valid() ? node_->Index(ptr_, i) : ValueRef{}; }
size_t ValueRef::Size() const { return valid() ? node_->Size(ptr_) : 0; }
GameObject* ValueRef::Object() const { return valid() ? node_->Object(ptr_) : nullptr; }
Component* ValueRef::AsComponent() const { return valid() ? node_->AsComponent(ptr_) : nullptr; }
std::string ValueRef::TypeName() const { return node_ ? node_->TypeName() : std::string(); }

ValueRef ValueRef::OfInstance(const TypeInfo* type, void* instance) {
  if (!type || !instance) return {};
  return ValueRef(std::make_shared<InstanceNode>(type), instance);
}

ValueRef ValueRef::OfObject(GameObject* obj) {
  static const std::shared_ptr<const Node> node = std::make_shared<ObjectNode>();
  return obj ? ValueRef(node, obj) : ValueRef{};
}

// A component whose typeInfo() is not set yet is looked up by its dynamic type. cast_ is needed
// because the field accessors take a pointer to the registered type, not to Component.
ValueRef ValueRef::OfComponent(Component* c) {
  if (!c) return {};
  const TypeInfo* t = c->typeInfo();
  if (!t) t = Registry::Get().Find(std::type_index(typeid(*c)));
  if (!t || !t->cast_) return {};
  return OfInstance(t, t->cast_(c));
}

// ---- codec helpers ----

namespace detail {

// The replace handler keeps dump() from throwing on invalid UTF-8, which would turn an error
// message into an exception. A 50-byte dump is cut to 37 bytes plus three dots, so the result
// never exceeds 40 bytes.
std::string Brief(const Json& v) {
  std::string s = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

std::string ObjectPath(const GameObject* obj) { return obj ? obj->Path() : std::string(); }

// An exact name is tried over the whole list first, so it beats a derived component that comes
// earlier. With none, the first component that cast_ accepts as the wanted type is returned.
Component* FindComponentByType(GameObject* obj, std::string_view type) {
  if (!obj) return nullptr;
  for (auto& c : obj->Components())
    if (c->typeInfo() && c->typeInfo()->name() == type) return c.get();
  // A registered base type ("Selectable") matches any component derived from it.
  const TypeInfo* wanted = Registry::Get().Find(type);
  if (!wanted || !wanted->cast_) return nullptr;
  for (auto& c : obj->Components())
    if (wanted->cast_(c.get())) return c.get();
  return nullptr;
}

void* CastComponent(Component* c, const TypeInfo* wanted) {
  return c && wanted && wanted->cast_ ? wanted->cast_(c) : nullptr;
}

void BaseNotAtStart(const std::string& type) {
  std::fprintf(stderr, "registry: %s is described as a base that does not sit at its start\n", type.c_str());
  std::abort();
}

std::string RegisteredName(std::type_index t, const char* fallback) {
  const TypeInfo* info = Registry::Get().Find(t);
  return info ? info->name() : std::string(fallback);
}

// A component wins over a child of the same name, and only direct children are tried.
ValueRef MemberOfObject(GameObject* obj, std::string_view name) {
  if (!obj) return {};
  if (Component* c = FindComponentByType(obj, name)) return ValueRef::OfComponent(c);
  for (size_t i = 0; i < obj->ChildCount(); ++i)
    if (GameObject* ch = obj->GetChild(i); ch && ch->name == name) return ValueRef::OfObject(ch);
  return {};
}

// Writes just the numbers given, so out keeps its caller's defaults for the rest: with 3 to 4
// allowed, [1, 0.5, 0] leaves out[3] alone. A bad entry late in the list fails after earlier ones
// were written, so pass a temporary.
bool LoadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, std::string& error) {
  auto fail = [&] {
    error = "expected a list of " + std::to_string(minCount) +
            (maxCount != minCount ? " or " + std::to_string(maxCount) : std::string()) + " numbers, got " + Brief(j);
    return false;
  };
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return fail();
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return fail();
    out[i] = static_cast<float>(j[i].get<double>());
  }
  return true;
}

// Null clears the id and an empty string is accepted as it is; other ids must be in the catalogue,
// unless the context has none. A failure leaves id unchanged.
bool LoadAssetId(std::string& id, const Json& j, LoadContext& ctx, bool picture, std::string& error) {
  if (j.is_null()) {
    id.clear();
    return true;
  }
  if (!j.is_string()) {
    error = std::string("expected a ") + (picture ? "picture" : "sound") + " id, got " + Brief(j);
    return false;
  }
  std::string s = j.get<std::string>();
  if (!s.empty() && ctx.assets()) {
    bool known = picture ? ctx.assets()->HasPicture(s) : ctx.assets()->HasSound(s);
    if (!known) {
      error = std::string("no ") + (picture ? "picture" : "sound") + " '" + s + "' in the asset catalogue";
      return false;
    }
  }
  id = std::move(s);
  return true;
}

// Turns a "path:TypeName" string into a call of apply with the object found and the type part,
// which is empty when none was given. In Deferred mode true only means that the reference was
// queued; in CheckOnly mode neither the object nor the type is looked up.
bool DeferReference(const Json& j, LoadContext& ctx, std::string& error,
                    std::function<bool(GameObject* obj, std::string_view type, std::string& error)> apply) {
  if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
    error = "expected a scene path, got " + Brief(j);
    return false;
  }
  std::string ref = j.get<std::string>();
  // Captures its own copy of the text, because a deferred step runs when j may be gone. The views
  // made inside point into that copy.
  auto run = [ref, apply = std::move(apply)](LoadContext& c, std::string& err) {
    std::string_view path, type;
    LoadContext::SplitTypeSuffix(ref, path, type);
    GameObject* obj = c.ResolveObject(path, c.self(), err);
    if (!obj) return false;
    return apply(obj, type, err);
  };
  switch (ctx.mode()) {
    case LoadContext::Mode::CheckOnly: return true;
    case LoadContext::Mode::Immediate: return run(ctx, error);
    case LoadContext::Mode::Deferred: ctx.Defer(std::move(run)); return true;
  }
  return true;
}

bool LoadRecord(const TypeInfo* type, void* instance, const Json& j, LoadContext& ctx, std::string& error,
                const char* cxxName) {
  if (!type) {
    error = std::string("record type ") + cxxName + " is not registered";
    return false;
  }
  std::string e;
  if (type->Load(instance, j, ctx, e)) return true;
  error.clear();  // reported field by field
  return false;
}

Json GetRecord(const TypeInfo* type, void* instance) {
  if (!type || !instance) return nullptr;
  Json o = Json::object();
  for (auto& f : type->fields()) o[f.name] = f.ref(instance).Get();
  return o;
}

void StartRoutineOn(Component* owner, Routine r) {
  if (owner) owner->StartCoroutine(std::move(r));
}

// Searches fields_ directly, since fields() would start a merge of bases in the middle of adding
// one. A repeated name replaces the earlier entry in place, so the order of the fields stays the
// same.
void AddOrReplaceField(TypeInfo& info, FieldInfo f) {
  for (auto& existing : info.fields_)
    if (existing.name == f.name) {
      existing = std::move(f);
      return;
    }
  info.fields_.push_back(std::move(f));
}

void AddOrReplaceOperation(TypeInfo& info, OperationInfo op) {
  for (auto& existing : info.ops_)
    if (existing.name == op.name) {
      existing = std::move(op);
      return;
    }
  info.ops_.push_back(std::move(op));
}

namespace {
// Accepts both cases: 'b' and 'B' give 11. The -1 lets the caller reject a bad digit.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

}  // namespace detail

bool Codec<Color>::Load(Color& c, const Json& j, LoadContext&, std::string& error) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // "#FF8000" has 7 characters, so the loop runs for i = 0, 1, 2 and gives 1, 128/255 and 0,
    // with alpha left at 1. Nine characters add a fourth pass for alpha.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float ch[4] = {1, 1, 1, 1};
      bool ok = true;
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = detail::HexDigit(s[1 + i * 2]), lo = detail::HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) ok = false;
        else ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        c = {ch[0], ch[1], ch[2], ch[3]};
        return true;
      }
    }
    error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + detail::Brief(j);
    return false;
  }
  float f[4] = {1, 1, 1, 1};
  if (!detail::LoadFloats(j, f, 3, 4, error)) {
    error = "expected a colour [r, g, b, a] in 0..1 or \"#RRGGBBAA\", got " + detail::Brief(j);
    return false;
  }
  for (float v : f)
    if (v < 0 || v > 1) {
      error = "colour components must be in 0..1, got " + detail::Brief(j);
      return false;
    }
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

// Builds a separate list so that a bad entry leaves v as it was; null means an empty list.
bool Codec<std::vector<bool>>::Load(std::vector<bool>& v, const Json& j, LoadContext&, std::string& error) {
  if (j.is_null()) {
    v.clear();
    return true;
  }
  if (!j.is_array()) {
    error = "expected a list of true/false, got " + detail::Brief(j);
    return false;
  }
  std::vector<bool> out;
  for (auto& e : j) {
    if (!e.is_boolean()) {
      error = "expected a list of true/false, got " + detail::Brief(j);
      return false;
    }
    out.push_back(e.get<bool>());
  }
  v = std::move(out);
  return true;
}

// The reference points at v, so v must outlive it; an index past the end gives an invalid
// reference.
ValueRef Codec<std::vector<bool>>::Index(std::vector<bool>& v, size_t i) {
  return i < v.size() ? ValueRef(std::make_shared<BitNode>(i), &v) : ValueRef{};
}

}  // namespace sd
