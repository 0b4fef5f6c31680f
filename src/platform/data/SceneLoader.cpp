// Scene-data loader.
//
// Sections: helpers · template expansion (Expander) · object building (Builder) · SceneLoader · builder.
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/data/LoadContext.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

// ---- helpers ----

const std::set<std::string, std::less<>> kObjectKeys = {"name",  "active",   "rect", "anchor",
                                                        "pivot", "rotation", "scale"};
const std::set<std::string, std::less<>> kRepeatKeys = {"repeat", "start",   "var",      "step",
                                                        "wrap",   "rowStep", "overrides"};

bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

bool ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error) {
  return AssetFiles::Read(path, out, error, maxBytes);
}

// Replaces "{var}" and "{var:0N}" in every string of `j` with `i`.
std::string SubstituteText(const std::string& s, const std::string& var, int i) {
  std::string out;
  std::string open = "{" + var;
  size_t pos = 0;
  while (true) {
    size_t at = s.find(open, pos);
    if (at == std::string::npos) break;
    size_t after = at + open.size();
    std::string num = std::to_string(i);
    size_t close = std::string::npos;
    if (after < s.size() && s[after] == '}') {
      close = after;
    } else if (after + 2 < s.size() && s[after] == ':' && s[after + 1] == '0') {
      size_t k = after + 2;
      int width = 0;
      while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])) && width < 10) width = width * 10 + (s[k++] - '0');
      if (k < s.size() && s[k] == '}' && width > 0) {
        close = k;
        bool neg = i < 0;
        std::string digits = std::to_string(neg ? -static_cast<long long>(i) : i);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        num = neg ? "-" + digits : digits;
      }
    }
    if (close == std::string::npos) {  // not a placeholder: keep the text
      out.append(s, pos, after - pos);
      pos = after;
      continue;
    }
    out.append(s, pos, at - pos);
    out += num;
    pos = close + 1;
  }
  out.append(s, pos, std::string::npos);
  return out;
}

void Substitute(Json& j, const std::string& var, int i) {
  if (j.is_string() && j.get_ref<const std::string&>() == "{" + var + "}") {
    j = i;  // a whole "{i}" is the number itself (index fields, call arguments)
  } else if (j.is_string()) {
    j = SubstituteText(j.get_ref<const std::string&>(), var, i);
  } else if (j.is_array() || j.is_object()) {
    for (auto& e : j) Substitute(e, var, i);
  }
}

bool ReadInt(const Json& j, int& out, std::string& error) {
  return detail::LoadInteger(out, j, error);
}

// ---- template expansion and object building ----

class Builder {
 public:
  Builder(LoadContext& ctx, Scene& scene, const Json& templates) : ctx_(ctx), scene_(scene), templates_(templates) {}

  void BuildEntry(const Json& entry, GameObject* parent, int depth) {
    if (!entry.is_object()) {
      ctx_.Report("expected an object, got " + detail::Brief(entry));
      return;
    }
    // A template whose objects use the template again would never end: the templates being built
    // (outer objects) are kept on a stack.
    std::string used;
    if (auto t = entry.find("template"); t != entry.end() && t->is_string()) used = t->get<std::string>();
    if (!used.empty() && std::find(building_.begin(), building_.end(), used) != building_.end()) {
      LoadContext::Scope scope(ctx_, "template");
      ctx_.Report("template '" + used + "' uses itself");
      return;
    }
    if (!used.empty()) building_.push_back(used);
    if (entry.contains("repeat")) {
      BuildRepeat(entry, parent, depth);
    } else {
      Json obj;
      if (Instantiate(entry, obj)) BuildObject(obj, parent, depth);
    }
    if (!used.empty()) building_.pop_back();
  }

 private:
  // Turns a template use into a plain object (the entry's own keys override the template's). A plain
  // object comes back as it is, minus repeat keys.
  bool Instantiate(const Json& entry, Json& out) {
    auto t = entry.find("template");
    if (t == entry.end()) {
      out = Json::object();
      for (auto& [k, v] : entry.items())
        if (!kRepeatKeys.contains(k)) out[k] = v;
      return true;
    }
    const Json* found = nullptr;
    std::string name;
    {
      LoadContext::Scope scope(ctx_, "template");
      if (!t->is_string()) {
        ctx_.Report("expected a template name, got " + detail::Brief(*t));
        return false;
      }
      name = t->get<std::string>();
      auto it = templates_.is_object() ? templates_.find(name) : templates_.end();
      if (it == templates_.end()) {
        ctx_.Report("no template '" + name + "'");
        return false;
      }
      if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
        ctx_.Report("template '" + name + "' uses itself");
        return false;
      }
      if (!it->is_object()) {
        ctx_.Report("template '" + name + "' is not an object");
        return false;
      }
      found = &*it;
    }
    stack_.push_back(name);
    bool ok = Instantiate(*found, out);
    stack_.pop_back();
    if (!ok) return false;
    if (!out.contains("name")) out["name"] = name;
    Json own = Json::object();
    for (auto& [k, v] : entry.items())
      if (k != "template" && !kRepeatKeys.contains(k)) own[k] = v;
    ApplyOverride(out, own);  // reported under the entry's own keys
    return true;
  }

  void ApplyOverride(Json& obj, const Json& ov) {
    if (!ov.is_object()) {
      ctx_.Report("expected an override object, got " + detail::Brief(ov));
      return;
    }
    for (auto& [k, v] : ov.items()) {
      if (IsComment(k)) continue;
      LoadContext::Scope scope(ctx_, k);
      if (k == "rect" && v.is_array() && v.size() == 2 && obj.contains("rect") && obj["rect"].is_array() &&
          obj["rect"].size() == 4) {
        obj[k][0] = v[0];  // [x, y] moves the template's rectangle and keeps its size
        obj[k][1] = v[1];
      } else if (kObjectKeys.contains(k)) {
        obj[k] = v;
      } else if (k == "components" || k == "children") {
        if (!v.is_array()) {
          ctx_.Report("expected a list, got " + detail::Brief(v));
          continue;
        }
        Json& list = obj[k];
        if (!list.is_array()) list = Json::array();
        for (auto& e : v) list.push_back(e);
      } else if (k == "template" || k == "repeat") {
        ctx_.Report("'" + k + "' cannot be overridden");
      } else if (const TypeInfo* t = Registry::Get().Find(k); t && t->isComponent()) {
        if (!v.is_object()) {
          ctx_.Report("expected an object of " + k + " fields, got " + detail::Brief(v));
          continue;
        }
        Json* comp = nullptr;
        if (auto cs = obj.find("components"); cs != obj.end() && cs->is_array())
          for (auto& c : *cs)
            if (c.is_object() && c.value("type", Json()) == k) {
              comp = &c;
              break;
            }
        if (!comp) {
          Json& list = obj["components"];
          if (!list.is_array()) list = Json::array();
          list.push_back(Json{{"type", k}});
          comp = &list.back();
        }
        for (auto& [fk, fv] : v.items()) (*comp)[fk] = fv;
      } else if (Json* child = FindChildEntry(obj, k)) {
        if (child->contains("repeat")) {
          ctx_.Report("'" + k + "' is a repeat; override its copies in its own \"overrides\"");
          continue;
        }
        if (child->contains("template")) {
          Json plain;
          if (!Instantiate(*child, plain)) continue;
          *child = std::move(plain);
        }
        ApplyOverride(*child, v);
      } else {
        ctx_.Report("no object key, component type or child named '" + k + "'");
      }
    }
  }

  static Json* FindChildEntry(Json& obj, std::string_view name) {
    auto cs = obj.find("children");
    if (cs == obj.end() || !cs->is_array()) return nullptr;
    for (auto& c : *cs) {
      if (!c.is_object()) continue;
      auto n = c.find("name");
      if (n == c.end()) n = c.find("template");  // a template use is named after its template
      if (n != c.end() && n->is_string() && n->get_ref<const std::string&>() == name) return &c;
    }
    return nullptr;
  }

  void BuildRepeat(const Json& entry, GameObject* parent, int depth) {
    int count = 0, start = 0, wrap = 0;
    std::string var = "i";
    Vec2 step{}, rowStep{};
    Json overrides = Json::object();
    bool ok = true;
    auto field = [&](const char* key, auto&& read) {
      auto it = entry.find(key);
      if (it == entry.end()) return;
      LoadContext::Scope scope(ctx_, key);
      std::string e;
      if (!read(*it, e)) {
        ctx_.Report(e);
        ok = false;
      }
    };
    field("repeat", [&](const Json& j, std::string& e) {
      if (!ReadInt(j, count, e)) return false;
      if (count < 0 || count > SceneLoader::kMaxRepeat) {
        e = "repeat count must be 0.." + std::to_string(SceneLoader::kMaxRepeat);
        return false;
      }
      return true;
    });
    field("start", [&](const Json& j, std::string& e) { return ReadInt(j, start, e); });
    field("wrap", [&](const Json& j, std::string& e) {
      if (!ReadInt(j, wrap, e)) return false;
      if (wrap < 0) e = "wrap must be 0 or more";
      return wrap >= 0;
    });
    field("var", [&](const Json& j, std::string& e) {
      if (!j.is_string() || j.get_ref<const std::string&>().empty()) {
        e = "expected a placeholder name, got " + detail::Brief(j);
        return false;
      }
      var = j.get<std::string>();
      return true;
    });
    field("step", [&](const Json& j, std::string& e) { return Codec<Vec2>::Load(step, j, ctx_, e); });
    field("rowStep", [&](const Json& j, std::string& e) { return Codec<Vec2>::Load(rowStep, j, ctx_, e); });
    field("overrides", [&](const Json& j, std::string& e) {
      if (!j.is_object()) {
        e = "expected an object keyed by copy number, got " + detail::Brief(j);
        return false;
      }
      overrides = j;
      return true;
    });
    if (!ok) return;
    {
      LoadContext::Scope scope(ctx_, "overrides");
      for (auto& [k, v] : overrides.items()) {
        int i = 0;
        auto [end, ec] = std::from_chars(k.data(), k.data() + k.size(), i);
        bool number = ec == std::errc() && end == k.data() + k.size();
        if (!number || i < start || i >= start + count) {
          LoadContext::Scope ks(ctx_, k);
          ctx_.Report("no copy " + k + " (copies are " + std::to_string(start) + ".." +
                      std::to_string(start + count - 1) + ")");
        }
      }
    }
    Json base;
    if (!Instantiate(entry, base)) return;
    for (int k = 0; k < count; ++k) {
      int i = start + k;
      LoadContext::Scope scope(ctx_, static_cast<size_t>(k));
      Json copy = base;
      Substitute(copy, var, i);
      int col = wrap > 0 ? k % wrap : k, row = wrap > 0 ? k / wrap : 0;
      Vec2 offset = step * static_cast<float>(col) + rowStep * static_cast<float>(row);
      if (offset.x != 0 || offset.y != 0) {
        Json& rect = copy["rect"];
        if (rect.is_null()) rect = Json::array({0, 0});
        if (rect.is_array() && rect.size() >= 2 && rect[0].is_number() && rect[1].is_number()) {
          rect[0] = rect[0].get<double>() + offset.x;
          rect[1] = rect[1].get<double>() + offset.y;
        }
      }
      if (auto ov = overrides.find(std::to_string(i)); ov != overrides.end()) {
        LoadContext::Scope os(ctx_, "overrides");
        LoadContext::Scope ks(ctx_, std::to_string(i));
        ApplyOverride(copy, *ov);
      }
      BuildObject(copy, parent, depth);
    }
  }

  template <class T>
  bool Read(const Json& obj, const char* key, T& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    LoadContext::Scope scope(ctx_, key);
    std::string e;
    if (Codec<T>::Load(out, *it, ctx_, e)) return true;
    ctx_.Report(e);
    return false;
  }

  // A number, or a list of 2 or 3 numbers (missing ones from `fill`).
  bool ReadVec3(const Json& obj, const char* key, Vec3& out, float fill, bool numberIsZ) {
    auto it = obj.find(key);
    if (it == obj.end()) return false;
    LoadContext::Scope scope(ctx_, key);
    if (it->is_number()) {
      float f = it->get<float>();
      out = numberIsZ ? Vec3{0, 0, f} : Vec3{f, f, fill};
      return true;
    }
    float v[3] = {fill, fill, fill};
    std::string e;
    if (!detail::LoadFloats(*it, v, 2, 3, e)) {
      ctx_.Report("expected a number or a list of 2 or 3 numbers, got " + detail::Brief(*it));
      return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
  }

  void BuildObject(const Json& obj, GameObject* parent, int depth) {
    if (depth > SceneLoader::kMaxDepth) {
      ctx_.Report("objects nest deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
      return;
    }
    if (++objects_ > SceneLoader::kMaxObjects) {
      if (objects_ == SceneLoader::kMaxObjects + 1)
        ctx_.Report("more than " + std::to_string(SceneLoader::kMaxObjects) + " objects");
      return;
    }
    std::string name = "GameObject";
    bool active = true;
    Read(obj, "name", name);
    Read(obj, "active", active);
    for (auto& [k, v] : obj.items())
      if (!kObjectKeys.contains(k) && k != "components" && k != "children" && !IsComment(k)) {
        LoadContext::Scope scope(ctx_, k);
        ctx_.Report(k == "template" || k == "repeat" ? "'" + k + "' is not allowed here"
                                                     : "unknown object key '" + k + "'");
      }

    GameObject* go = parent ? parent->AddChild(name, active) : scene_.CreateRoot(name, active);
    Vec2 v2;
    if (Read(obj, "anchor", v2)) go->anchor = v2;
    if (Read(obj, "pivot", v2)) go->pivot = v2;
    if (auto it = obj.find("rect"); it != obj.end()) {
      LoadContext::Scope scope(ctx_, "rect");
      float r[4] = {0, 0, go->size.x, go->size.y};
      std::string e;
      if (detail::LoadFloats(*it, r, 2, 4, e) && it->size() != 3) {
        go->size = {r[2], r[3]};
        go->SetAnchoredPosition({r[0], r[1]});
      } else {
        ctx_.Report("expected [x, y, w, h] or [x, y], got " + detail::Brief(*it));
      }
    }
    Vec3 v3;
    if (ReadVec3(obj, "scale", v3, 1, false)) go->localScale = v3;
    if (ReadVec3(obj, "rotation", v3, 0, true)) go->localEulerAngles = v3;

    if (auto cs = obj.find("components"); cs != obj.end()) {
      LoadContext::Scope scope(ctx_, "components");
      if (!cs->is_array()) {
        ctx_.Report("expected a list of components, got " + detail::Brief(*cs));
      } else {
        for (size_t i = 0; i < cs->size(); ++i) {
          LoadContext::Scope is(ctx_, i);
          BuildComponent((*cs)[i], go);
        }
      }
    }
    if (auto ch = obj.find("children"); ch != obj.end()) {
      LoadContext::Scope scope(ctx_, "children");
      if (!ch->is_array()) {
        ctx_.Report("expected a list of objects, got " + detail::Brief(*ch));
      } else {
        for (size_t i = 0; i < ch->size(); ++i) {
          LoadContext::Scope is(ctx_, i);
          BuildEntry((*ch)[i], go, depth + 1);
        }
      }
    }
  }

  void BuildComponent(const Json& c, GameObject* go) {
    if (!c.is_object()) {
      ctx_.Report("expected a component object, got " + detail::Brief(c));
      return;
    }
    auto typeIt = c.find("type");
    if (typeIt == c.end() || !typeIt->is_string()) {
      ctx_.Report("a component needs a \"type\"");
      return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type || !type->isComponent()) {
      LoadContext::Scope scope(ctx_, "type");
      ctx_.Report(type ? "'" + typeName + "' is a record, not a component" : "unknown component type '" + typeName + "'");
      return;
    }
    std::unique_ptr<Component> comp = type->Create();
    if (!comp) {
      ctx_.Report("cannot create a " + typeName);
      return;
    }
    bool enabled = true;
    Read(c, "enabled", enabled);
    Json fields = Json::object();
    for (auto& [k, v] : c.items())
      if (k != "type" && k != "enabled" && !IsComment(k)) fields[k] = v;
    GameObject* savedSelf = ctx_.self();
    ctx_.SetSelf(go);
    std::string e;
    type->Load(type->cast_(comp.get()), fields, ctx_, e);
    ctx_.SetSelf(savedSelf);
    if (!enabled) comp->SetEnabled(false);
    go->AttachComponent(std::move(comp));
  }

  LoadContext& ctx_;
  Scene& scene_;
  const Json& templates_;
  std::vector<std::string> stack_;     // templates being instantiated (a template based on another)
  std::vector<std::string> building_;  // templates whose objects are being built
  size_t objects_ = 0;
};

}  // namespace

// ---- SceneLoader ----

bool IsPlainSceneName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

SceneLoader::SceneLoader(std::filesystem::path assetsDir, const AssetCatalog* assets)
    : assetsDir_(std::move(assetsDir)), assets_(assets) {}

std::filesystem::path SceneLoader::DefaultAssetsDir() { return AssetFiles::Root(); }

const AssetCatalog& SceneLoader::assets() const { return assets_ ? *assets_ : AssetCatalog::Global(); }

bool SceneLoader::ReadBuildList(BuildList& out, std::string& error) const {
  std::string text;
  if (!ReadFile(assetsDir_ / "build.json", kMaxFileBytes, text, error)) return false;
  auto parsed = JsonIO::Parse(text, {kMaxFileBytes, kMaxDepth});
  if (!parsed) {
    error = "build.json: " + parsed.error;
    return false;
  }
  const Json& doc = *parsed.value;
  BuildList list;
  auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
  if (scenes == doc.end() || !scenes->is_array()) {
    error = "build.json: scenes: expected a list of scene names";
    return false;
  }
  for (size_t i = 0; i < scenes->size(); ++i) {
    const Json& s = (*scenes)[i];
    if (!s.is_string() || !IsPlainSceneName(s.get_ref<const std::string&>())) {
      error = "build.json: scenes[" + std::to_string(i) + "]: not a plain scene name: " + detail::Brief(s);
      return false;
    }
    list.scenes.push_back(s.get<std::string>());
  }
  auto first = doc.find("first");
  if (first == doc.end()) {
    if (list.scenes.empty()) {
      error = "build.json: scenes: the list is empty";
      return false;
    }
    list.first = list.scenes.front();
  } else if (!first->is_string() ||
             std::find(list.scenes.begin(), list.scenes.end(), first->get<std::string>()) == list.scenes.end()) {
    error = "build.json: first: " + detail::Brief(*first) + " is not in the scene list";
    return false;
  } else {
    list.first = first->get<std::string>();
  }
  out = std::move(list);
  return true;
}

std::unique_ptr<Scene> SceneLoader::Load(const std::string& name, int buildIndex,
                                         std::vector<std::string>& errors) const {
  if (!IsPlainSceneName(name)) {
    errors.push_back("'" + name + "' is not a plain scene name");
    return nullptr;
  }
  std::string text, error;
  if (!ReadFile(assetsDir_ / "scenes" / (name + ".json"), kMaxFileBytes, text, error)) {
    errors.push_back(error);
    return nullptr;
  }
  return LoadText(text, name + ".json", name, buildIndex, errors);
}

std::unique_ptr<Scene> SceneLoader::LoadText(std::string_view text, const std::string& fileLabel,
                                             const std::string& name, int buildIndex,
                                             std::vector<std::string>& errors) const {
  auto parsed = JsonIO::Parse(text, {kMaxFileBytes, kMaxDepth});
  if (!parsed) {
    errors.push_back(fileLabel + ": " + parsed.error);
    return nullptr;
  }
  return LoadJson(*parsed.value, fileLabel, name, buildIndex, errors);
}

std::unique_ptr<Scene> SceneLoader::LoadJson(const Json& doc, const std::string& fileLabel, const std::string& name,
                                             int buildIndex, std::vector<std::string>& errors) const {
  if (!doc.is_object()) {
    errors.push_back(fileLabel + ": expected a JSON object with \"objects\"");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name, buildIndex);
  LoadContext ctx(fileLabel, &assets(), scene.get());
  static const Json kNoTemplates = Json::object();
  const Json* templates = &kNoTemplates;
  for (auto& [k, v] : doc.items()) {
    LoadContext::Scope scope(ctx, k);
    if (k == "templates") {
      if (v.is_object()) templates = &v;
      else ctx.Report("expected an object of named templates, got " + detail::Brief(v));
    } else if (k != "objects" && !IsComment(k)) {
      ctx.Report("unknown key '" + k + "'");
    }
  }
  Builder builder(ctx, *scene, *templates);
  if (auto objects = doc.find("objects"); objects != doc.end()) {
    LoadContext::Scope scope(ctx, "objects");
    if (!objects->is_array()) {
      ctx.Report("expected a list of objects, got " + detail::Brief(*objects));
    } else {
      for (size_t i = 0; i < objects->size(); ++i) {
        LoadContext::Scope is(ctx, i);
        builder.BuildEntry((*objects)[i], nullptr, 0);
      }
    }
  }
  ctx.Finish();
  errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
  return scene;
}

std::vector<std::string> SceneLoader::LoadAll() const {
  std::vector<std::string> errors;
  BuildList list;
  std::string error;
  if (!ReadBuildList(list, error)) return {error};
  for (size_t i = 0; i < list.scenes.size(); ++i) Load(list.scenes[i], static_cast<int>(i), errors);
  return errors;
}

// ---- builder for the scene manager ----

SceneBuilder MakeSceneBuilder(SceneLoader loader) {
  return [loader = std::move(loader)](const std::string& name, int buildIndex, std::string& error) {
    std::vector<std::string> errors;
    auto scene = loader.Load(name, buildIndex, errors);
    if (!scene) {
      error = errors.empty() ? "cannot load scene " + name : errors.front();
      return std::unique_ptr<Scene>();
    }
    for (auto& e : errors) Log::Error("Scene data: " + e);
    return scene;
  };
}

}  // namespace sd
