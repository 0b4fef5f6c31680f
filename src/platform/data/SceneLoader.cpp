// Scene-data loader.
//
// Sections: helpers · variables · template expansion (Expander) · object building (Builder) ·
// bases and parts (Composer) · SceneLoader · builder.
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/data/LoadContext.h"
#include "platform/data/RegistryImpl.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

// ---- helpers ----

const std::set<std::string, std::less<>> kObjectKeys = {"name",  "active",   "rect", "anchor",
                                                        "pivot", "rotation", "scale"};
// Instantiate strips these keys from plain entries and template uses alike once BuildRepeat has
// read them. A new repeat key must be added here too, or BuildObject would report it as an unknown
// object key.
const std::set<std::string, std::less<>> kRepeatKeys = {"repeat", "start",   "var",      "step",
                                                        "wrap",   "rowStep", "overrides"};

// A key such as "_note" is text for people. Callers skip it among object keys, component fields,
// override keys and the top keys of a file. Keys inside a field's own value are not filtered this
// way.
bool IsComment(std::string_view key) { return !key.empty() && key.front() == '_'; }

bool ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error) {
  return AssetFiles::Read(path, out, error, maxBytes);
}

// A scene file is read only where it seems to be: a link in scenes/ that leads outside it is refused, as
// a name with ".." is.
bool ReadSceneFile(const std::filesystem::path& scenesDir, const std::filesystem::path& path, std::string& out,
                   std::string& error) {
  std::error_code ec;
  // canonical resolves every link in the path. When it fails, for example because the file does
  // not exist, the check is skipped and the read below supplies the error message.
  const std::filesystem::path real = std::filesystem::canonical(path, ec);
  if (!ec) {
    std::error_code rootEc;
    const std::filesystem::path root = std::filesystem::canonical(scenesDir, rootEc);
    // The paths are compared component by component, so root /a/scenes does not match
    // /a/scenes2/x.json. The file lies inside when all of root is used up before the first
    // difference.
    if (!rootEc && std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first != root.end()) {
      error = path.string() + " is a link that leads outside the scenes folder (to " + real.string() + "); refused";
      return false;
    }
  }
  return ReadFile(path, SceneLoader::kMaxFileBytes, out, error);
}

// Replaces "{var}" and "{var:0N}" in every string of `j` with `i`.
std::string SubstituteText(const std::string& s, const std::string& var, int i) {
  std::string out;
  // The closing brace is left out so that one search finds both forms. It also hits "{index}" when
  // var is "i"; the checks below then find neither '}' nor ":0" and keep that text.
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
      // For "{i:02}", k starts at the '2' and width becomes 2, so 7 gives "07". A missing width,
      // as in "{i:0}", leaves width at 0, and the text is then kept as it stands.
      size_t k = after + 2;
      int width = 0;
      while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])) && width < 10) width = width * 10 + (s[k++] - '0');
      if (k < s.size() && s[k] == '}' && width > 0) {
        close = k;
        bool neg = i < 0;
        // The negation is done in long long because the lowest int has no positive counterpart in
        // int.
        std::string digits = std::to_string(neg ? -static_cast<long long>(i) : i);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        // The sign is put on after the padding and does not count towards the width: -7 with
        // "{i:02}" gives "-07".
        num = neg ? "-" + digits : digits;
      }
    }
    if (close == std::string::npos) {  // not a placeholder: keep the text
      // Text is copied up to the end of the partial match and the search goes on from there, so a
      // real placeholder later in the same string is still replaced.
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

// Works in place through lists and objects and changes values, not keys. The exact "{i}" is tested
// first because it turns into a number, while "{i:02}" goes through SubstituteText and stays a
// string.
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

// A list written as { "repeat": 15, "each": "casual/dress/{i:02}" } ("start" and "var" as for objects)
// becomes the list of the copies, in field values at any depth.
void ExpandValueLists(Json& j, LoadContext& ctx) {
  if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope scope(ctx, i);
      ExpandValueLists(j[i], ctx);
    }
    return;
  }
  if (!j.is_object()) return;
  // Both keys are needed to make a repeated list. An object with just one of them is an ordinary
  // field value and is searched further down.
  if (!j.contains("each") || !j.contains("repeat")) {
    for (auto& [k, v] : j.items()) {
      LoadContext::Scope scope(ctx, k);
      ExpandValueLists(v, ctx);
    }
    return;
  }
  int count = 0, start = 0;
  std::string var = "i", e;
  for (auto& [k, v] : j.items()) {
    LoadContext::Scope scope(ctx, k);
    bool ok = true;
    if (k == "repeat") {
      ok = ReadInt(v, count, e) && count >= 0 && count <= SceneLoader::kMaxRepeat;
      if (!ok && e.empty()) e = "repeat count must be 0.." + std::to_string(SceneLoader::kMaxRepeat);
    } else if (k == "start") {
      ok = ReadInt(v, start, e);
    } else if (k == "var") {
      ok = v.is_string() && !v.get_ref<const std::string&>().empty();
      if (ok)
        var = v.get<std::string>();
      else
        e = "expected a placeholder name, got " + detail::Brief(v);
    } else if (k != "each") {
      ok = false;
      e = "a repeated list takes \"repeat\", \"each\", \"start\" and \"var\", not '" + k + "'";
    }
    if (!ok) {
      ctx.Report(e);
      // A faulty list becomes an empty one, so the remaining fields can still be loaded. The
      // return has to follow at once, because the assignment destroys the object whose keys the
      // loop is walking.
      j = Json::array();
      return;
    }
  }
  // With "repeat": 3, "start": 4 and "each": "d/{i:02}" the result is "d/04", "d/05", "d/06". A
  // count of 0 gives an empty list.
  Json list = Json::array();
  for (int k = 0; k < count; ++k) {
    Json copy = j["each"];
    Substitute(copy, var, start + k);
    list.push_back(std::move(copy));
  }
  j = std::move(list);
}

// ---- variables ----

// What variables may put into one scene, in JSON values and bytes of text put in. Once spent, nothing more
// is put in and the scene is refused, instead of growing without a limit.
struct Expansion {
  // What may still be put in. Composer holds one Expansion for all the files of a scene, so bases
  // and parts draw on the same amount.
  size_t left = SceneLoader::kMaxExpansion;
  bool spent = false;
};

// The weight of a value: one a value, plus the bytes of its texts and keys; counting stops past `cap`.
size_t WeightOf(const Json& j, size_t cap) {
  size_t weight = 0;
  // A list of values still to visit takes the place of recursion. For {"a": [1, "xy"]} the weight
  // is 7: four values, one byte of key and two bytes of text. Once the count passes cap, the
  // result says only that the value is too heavy, not its full weight.
  std::vector<const Json*> todo{&j};
  while (!todo.empty() && weight <= cap) {
    const Json* v = todo.back();
    todo.pop_back();
    ++weight;
    if (v->is_string()) {
      weight += v->get_ref<const std::string&>().size();
    } else if (v->is_array()) {
      for (const Json& e : *v) todo.push_back(&e);
    } else if (v->is_object()) {
      for (auto it = v->begin(); it != v->end(); ++it) {
        weight += it.key().size();
        todo.push_back(&it.value());
      }
    }
  }
  return weight;
}

// Takes weight off the budget, or returns false when it does not fit; a weight equal to what is
// left still fits. The report is made on the first refusal, and later calls fail quietly because
// spent stays set.
bool Spend(Expansion& budget, size_t weight, const std::string& name, LoadContext& ctx) {
  if (budget.spent) return false;
  if (weight > budget.left) {
    budget.spent = true;
    ctx.Report("variables put in more than " + std::to_string(SceneLoader::kMaxExpansion) + " values and bytes (at '" +
               name + "'); the scene is refused");
    return false;
  }
  budget.left -= weight;
  return true;
}

// Replaces "${name}" in every string of `j` with the variable's value. A string that is nothing but
// "${name}" takes the value as it is (a number, a list, an object); inside a longer text the value must
// be a string or a number. Keys are left alone.
void SubstituteVars(Json& j, const Json& vars, LoadContext& ctx, Expansion& budget) {
  if (budget.spent) return;
  if (j.is_string()) {
    // Most strings hold no variable, so this leaves before anything is copied.
    if (j.get_ref<const std::string&>().find("${") == std::string::npos) return;
    const std::string s = j.get<std::string>();
    std::string out;
    size_t pos = 0;
    while (true) {
      size_t at = s.find("${", pos);
      if (at == std::string::npos) break;
      size_t close = s.find('}', at + 2);
      if (close == std::string::npos) {
        // On this and the other errors the string is left unchanged, since j is assigned only
        // after the whole text has been worked through.
        ctx.Report("unclosed \"${\" in \"" + s + "\"");
        return;
      }
      std::string name = s.substr(at + 2, close - at - 2);
      auto it = vars.find(name);
      if (it == vars.end()) {
        ctx.Report("unknown variable '" + name + "'");
        return;
      }
      // The placeholder spans the whole string, so with a variable Size of [10, 20] the value
      // "${Size}" becomes that list and not text. The value put in is not searched for further
      // "${".
      if (at == 0 && close + 1 == s.size()) {
        if (Spend(budget, WeightOf(*it, budget.left), name, ctx)) j = *it;
        return;
      }
      out.append(s, pos, at - pos);
      if (it->is_string()) {
        if (!Spend(budget, it->get_ref<const std::string&>().size(), name, ctx)) return;
        out += it->get_ref<const std::string&>();
      } else if (it->is_number()) {
        out += it->dump();
      } else {
        ctx.Report("variable '" + name + "' is " + detail::Brief(*it) + ", not text to put inside \"" + s + "\"");
        return;
      }
      pos = close + 1;
    }
    out.append(s, pos, std::string::npos);
    j = std::move(out);
  } else if (j.is_array()) {
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope scope(ctx, i);
      SubstituteVars(j[i], vars, ctx, budget);
    }
  } else if (j.is_object()) {
    for (auto& [k, v] : j.items()) {
      LoadContext::Scope scope(ctx, k);
      SubstituteVars(v, vars, ctx, budget);
    }
  }
}

// A field value given over another: records (JSON objects) merge key by key, anything else replaces.
void MergeFieldValue(Json& into, const Json& value) {
  // {"a": 1, "b": 2} given {"b": 3} becomes {"a": 1, "b": 3}, while a list is replaced whole. A
  // key that is new to the record starts as null through into[k], which is no object, and so
  // simply takes the value.
  if (into.is_object() && value.is_object()) {
    for (auto& [k, v] : value.items()) MergeFieldValue(into[k], v);
  } else {
    into = value;
  }
}

// ---- template expansion (Expander) ----

// Turns template uses into plain objects and applies overrides, on the JSON, before anything is built.
class Expander {
 public:
  // The templates are kept by reference, so they must outlive the expander, and templates added to
  // that object later are seen as well.
  Expander(LoadContext& ctx, const Json& templates) : ctx_(ctx), templates_(templates) {}

  const Json& templates() const { return templates_; }

  // Turns a template use into a plain object (the entry's own keys override the template's). A plain
  // object comes back as it is, minus repeat keys.
  bool Instantiate(const Json& entry, Json& out) {
    auto t = entry.find("template");
    // Plain objects end the recursion: a chain of templates based on one another finishes at the
    // first one without a "template" key.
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
      // Catches a chain such as A based on B based on A. Templates used again by child objects are
      // a different case, which Builder watches with building_.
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
    // The template may itself be based on another, so the innermost one is laid down first and
    // each layer then puts its own keys over it. With an entry using A, and A based on B, the
    // order is B, A, entry.
    bool ok = Instantiate(*found, out);
    stack_.pop_back();
    if (!ok) return false;
    if (!out.contains("name")) out["name"] = name;
    // "template" and the repeat keys are left out because ApplyOverride would report them: the
    // first two as not overridable, the rest as unknown names.
    Json own = Json::object();
    for (auto& [k, v] : entry.items())
      if (k != "template" && !kRepeatKeys.contains(k)) own[k] = v;
    ApplyOverride(out, own);  // reported under the entry's own keys
    return true;
  }

  // Makes an entry a plain object in place so that it can be overridden; a repeat cannot be.
  bool MakePlain(Json& entry, std::string_view name) {
    if (entry.contains("repeat")) {
      ctx_.Report("'" + std::string(name) + "' is a repeat; override its copies in its own \"overrides\"");
      return false;
    }
    if (entry.contains("template")) {
      // The result goes to a separate value because Instantiate still reads entry while it writes
      // its output.
      Json plain;
      if (!Instantiate(entry, plain)) return false;
      entry = std::move(plain);
    }
    return true;
  }

  // Lays the keys of ov over obj. A key is tried as an object key, then as a list to add to, then
  // as a component type, and last as the name of a direct child, so a component type wins over a
  // child of the same name. A faulty key is reported and the others still apply.
  void ApplyOverride(Json& obj, const Json& ov) {
    if (!ov.is_object()) {
      ctx_.Report("expected an override object, got " + detail::Brief(ov));
      return;
    }
    for (auto& [k, v] : ov.items()) {
      if (IsComment(k)) continue;
      LoadContext::Scope scope(ctx_, k);
      // A rect of [10, 20, 300, 40] given [5, 6] becomes [5, 6, 300, 40]. An override with four
      // numbers takes the next branch and replaces the rectangle whole.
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
        // These lists grow: entries of the override are put after the ones already there, and none
        // are removed or replaced. To change an existing component or child, the override names
        // its type or name as the key instead.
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
        // Finds the first component of this type; if the object has several, the later ones are
        // not reached by this key.
        Json* comp = nullptr;
        if (auto cs = obj.find("components"); cs != obj.end() && cs->is_array())
          for (auto& c : *cs)
            if (c.is_object() && c.value("type", Json()) == k) {
              comp = &c;
              break;
            }
        // An override may name a component the object lacks. It is then added with nothing but its
        // type, and the fields are merged into it below.
        if (!comp) {
          Json& list = obj["components"];
          if (!list.is_array()) list = Json::array();
          list.push_back(Json{{"type", k}});
          comp = &list.back();
        }
        for (auto& [fk, fv] : v.items()) MergeFieldValue((*comp)[fk], fv);
      } else if (Json* child = FindChildEntry(obj, k)) {
        // The child has to be plain first, since a template use does not yet hold the keys to
        // override. It is expanded in this copy of the tree, so the template and its other uses
        // stay as they are.
        if (MakePlain(*child, k)) ApplyOverride(*child, v);
      } else {
        ctx_.Report("no object key, component type or child named '" + k + "'");
      }
    }
  }

  // The entry of `list` named `name` (a template use is named after its template), or nullptr.
  static Json* FindEntry(Json& list, std::string_view name) {
    // Callers may pass a "children" value that has not been checked yet; anything but a list holds
    // no entry. When several entries share a name, the first one is returned.
    if (!list.is_array()) return nullptr;
    for (auto& c : list) {
      if (!c.is_object()) continue;
      auto n = c.find("name");
      if (n == c.end()) n = c.find("template");
      if (n != c.end() && n->is_string() && n->get_ref<const std::string&>() == name) return &c;
    }
    return nullptr;
  }
  static Json* FindChildEntry(Json& obj, std::string_view name) {
    auto cs = obj.find("children");
    return cs == obj.end() ? nullptr : FindEntry(*cs, name);
  }

 private:
  LoadContext& ctx_;
  const Json& templates_;
  // Filled only while Instantiate is inside a template, and popped on failure too, so it is empty
  // again between top-level calls.
  std::vector<std::string> stack_;  // templates being instantiated (a template based on another)
};

// ---- object building (Builder) ----

class Builder {
 public:
  Builder(LoadContext& ctx, Scene& scene, const Json& templates)
      : ctx_(ctx), scene_(scene), expander_(ctx, templates) {}

  // Builds one list entry, which is a plain object, a template use or a repeat of either. The
  // entry is turned into a plain object here, and BuildObject calls back for each child, so
  // templates and repeats work at any level.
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
    // The name stays on the stack while the children are built, not just during the expansion. If
    // template Row has a child that uses Row, that child's BuildEntry finds the name here and
    // stops.
    if (!used.empty()) building_.push_back(used);
    if (entry.contains("repeat")) {
      BuildRepeat(entry, parent, depth);
    } else {
      Json obj;
      if (expander_.Instantiate(entry, obj)) BuildObject(obj, parent, depth);
    }
    if (!used.empty()) building_.pop_back();
  }

 private:
  // Reads and checks the repeat keys, expands the entry once, then builds one object per copy.
  // Each copy goes through the same steps in this order: number put in, position shifted, its own
  // override applied, object built.
  void BuildRepeat(const Json& entry, GameObject* parent, int depth) {
    int count = 0, start = 0, wrap = 0;
    std::string var = "i";
    Vec2 step{}, rowStep{};
    Json overrides = Json::object();
    bool ok = true;
    // Reads one optional key. An absent key leaves the default in place; a faulty one is reported
    // under its own name and clears ok, so one load shows every faulty key before the repeat is
    // given up.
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
    // wrap is the number of copies in a row; 0 means that all of them stand in one row.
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
      // With start 5 and repeat 3 the copies are 5..7, so a key "8" is reported. These reports do
      // not clear ok, and the copies are built all the same.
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
    if (!expander_.Instantiate(entry, base)) return;
    for (int k = 0; k < count; ++k) {
      int i = start + k;
      LoadContext::Scope scope(ctx_, static_cast<size_t>(k));
      Json copy = base;
      // The number goes into the whole copy, children included, so a repeat nested directly inside
      // needs another "var", or its "{i}" is taken by the outer number. Templates used by children
      // are not expanded yet, so their text is not touched here.
      Substitute(copy, var, i);
      // With wrap 4, copy k = 6 falls in column 2 of row 1. A step of [100, 0] and a rowStep of
      // [0, -50] then shift it by (200, -50).
      int col = wrap > 0 ? k % wrap : k, row = wrap > 0 ? k / wrap : 0;
      Vec2 offset = step * static_cast<float>(col) + rowStep * static_cast<float>(row);
      // Without a shift the rectangle is left alone, so an object without a "rect" does not get
      // one here.
      if (offset.x != 0 || offset.y != 0) {
        Json& rect = copy["rect"];
        // A missing rect becomes just a position, which lets BuildObject keep the object's default
        // size. A malformed one is not changed here, because BuildObject reports it.
        if (rect.is_null()) rect = Json::array({0, 0});
        if (rect.is_array() && rect.size() >= 2 && rect[0].is_number() && rect[1].is_number()) {
          rect[0] = rect[0].get<double>() + offset.x;
          rect[1] = rect[1].get<double>() + offset.y;
        }
      }
      // Keys are true copy numbers, counted from start and not from 0. The override comes after
      // the shift, so a "rect" in it gives the final position and is not moved again.
      if (auto ov = overrides.find(std::to_string(i)); ov != overrides.end()) {
        LoadContext::Scope os(ctx_, "overrides");
        LoadContext::Scope ks(ctx_, std::to_string(i));
        expander_.ApplyOverride(copy, *ov);
      }
      BuildObject(copy, parent, depth);
    }
  }

  // Reads an optional key through the codec of its type. An absent key returns false without a
  // report and leaves out as it was, which is how defaults such as the name "GameObject" survive.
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
      // One number means different things by key: a scale of 2 gives (2, 2, 1) and a rotation of
      // 90 gives (0, 0, 90).
      out = numberIsZ ? Vec3{0, 0, f} : Vec3{f, f, fill};
      return true;
    }
    // The array starts out as fill, so a list of two keeps it in third place: a scale of [2, 3]
    // gives (2, 3, 1), a rotation of [10, 20] gives (10, 20, 0).
    float v[3] = {fill, fill, fill};
    std::string e;
    if (!detail::LoadFloats(*it, v, 2, 3, e)) {
      ctx_.Report("expected a number or a list of 2 or 3 numbers, got " + detail::Brief(*it));
      return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
  }

  // Builds one plain object with its components, then its children. Going too deep or past the
  // object limit drops the object together with everything below it; other faults are reported and
  // the rest of the object is still built.
  void BuildObject(const Json& obj, GameObject* parent, int depth) {
    if (depth > SceneLoader::kMaxDepth) {
      ctx_.Report("objects nest deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
      return;
    }
    // The count keeps rising past the limit, so the report is made for the first object too many
    // and not for each one after it.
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

    // The object joins its parent or the scene before its fields are read, so a fault further down
    // leaves it in the tree with what has been set so far.
    GameObject* go = parent ? parent->AddChild(name, active) : scene_.CreateRoot(name, active);
    Vec2 v2;
    if (Read(obj, "anchor", v2)) go->anchor = v2;
    if (Read(obj, "pivot", v2)) go->pivot = v2;
    if (auto it = obj.find("rect"); it != obj.end()) {
      LoadContext::Scope scope(ctx_, "rect");
      // Width and height start from the object's present size, so a rect of [x, y] moves it
      // without resizing it.
      float r[4] = {0, 0, go->size.x, go->size.y};
      std::string e;
      // LoadFloats is asked for 2 to 4 numbers, but three would give a width without a height, so
      // that length is refused separately.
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
          // Children go through BuildEntry and not straight to BuildObject, because each may be a
          // template use or a repeat. The depth grows by one per level, starting from 0 at the
          // roots.
          BuildEntry((*ch)[i], go, depth + 1);
        }
      }
    }
  }

  // Creates the component by type name, loads its fields and hands it over to go. Without a valid
  // type nothing is attached, and the report is all that remains of the entry.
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
    // The registry holds records as well as components. Both kinds of wrong name are refused here,
    // with different messages.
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
    // "type" and "enabled" are handled here, so Load gets just the fields that belong to the type.
    // The copy also lets the lists be expanded without changing c.
    Json fields = Json::object();
    for (auto& [k, v] : c.items())
      if (k != "type" && k != "enabled" && !IsComment(k)) fields[k] = v;
    ExpandValueLists(fields, ctx_);
    // self is the object that owns the component being loaded. It is put back afterwards so that
    // the context is left as it was found.
    GameObject* savedSelf = ctx_.self();
    ctx_.SetSelf(go);
    std::string e;
    type->Load(type->cast_(comp.get()), fields, ctx_, e);
    ctx_.SetSelf(savedSelf);
    // The component is switched off after its fields are loaded and before it joins the object.
    if (!enabled) comp->SetEnabled(false);
    go->AttachComponent(std::move(comp));
  }

  LoadContext& ctx_;
  Scene& scene_;
  Expander expander_;
  std::vector<std::string> building_;  // templates whose objects are being built
  // Counts over all the root entries of a scene, since LoadJson builds them with one Builder.
  size_t objects_ = 0;
};

// ---- bases and parts (Composer) ----

// A scene file with everything it builds on folded in: the templates it may use and its root entries.
struct Composed {
  Json templates = Json::object();
  Json objects = Json::array();
};

const std::set<std::string, std::less<>> kFileKeys = {"base", "vars", "templates", "objects", "overrides"};

// Gives "Main.json > contest/ContestBase.json", the path from the scene to the file being read,
// which messages use as the file name.
std::string JoinChain(const std::vector<std::string>& chain) {
  std::string s;
  for (auto& f : chain) s += (s.empty() ? "" : " > ") + f;
  return s;
}

// Folds a scene file's base and included parts into one document. The file's variables override those
// of the files it names; its templates override theirs; its "overrides" apply to the whole tree once
// the base and the parts are in.
class Composer {
 public:
  Composer(std::filesystem::path scenesDir, std::filesystem::path lenderDir, LoadContext& ctx)
      : scenesDir_(std::move(scenesDir)), lenderDir_(std::move(lenderDir)), ctx_(ctx) {}

  // False when a base or part is missing, unreadable or a cycle: the scene cannot be built.
  bool ok() const { return ok_; }
  // The variables of the scene's own file (over its bases' and the game's), once composed.
  const Json& fileVars() const { return fileVars_; }

  // Composes one file and, through ReadPiece, the files it names. chain lists the files from the
  // scene down to this one, given holds the values set by the files that build on it, and out
  // collects the result. The base goes in first, then templates, objects and path overrides, as
  // each step relies on the ones before.
  void Compose(const Json& doc, const std::vector<std::string>& chain, const Json& given, Composed& out) {
    if (!doc.is_object()) {
      ctx_.Report("expected a JSON object with \"objects\"");
      ok_ = false;
      return;
    }
    // These reports do not clear ok_, so the scene is still built with the remaining keys.
    for (auto& [k, v] : doc.items()) {
      LoadContext::Scope scope(ctx_, k);
      if (k == "vars" && !v.is_object())
        ctx_.Report("expected an object of named values, got " + detail::Brief(v));
      else if (!kFileKeys.contains(k) && !IsComment(k))
        ctx_.Report("unknown key '" + k + "'");
    }
    // The file sees its base's variables too; what it names itself wins, and what the files that build
    // on it give wins over both.
    Json vars = ChainVars(doc, chain);
    // If a base sets Color to red and the scene sets it to blue, the base is composed with blue,
    // because this file's vars are handed down as given when the base is composed below.
    for (auto& [k, v] : given.items()) vars[k] = v;
    // A chain of one is the scene's own file; bases and parts have longer chains and leave this
    // value alone.
    if (chain.size() == 1) fileVars_ = vars;

    Json templates = Section(doc, "templates", vars, Json::object(), "an object of named templates");
    Json objects = Section(doc, "objects", vars, Json::array(), "a list of objects");
    Json overrides = Section(doc, "overrides", vars, Json::object(), "an object of overrides by object path");
    if (expansion_.spent) return;

    if (auto b = doc.find("base"); b != doc.end()) {
      LoadContext::Scope scope(ctx_, "base");
      // Each base or include extends its own copy of the chain. Two includes of the same part side
      // by side are therefore no cycle.
      std::vector<std::string> next = chain;
      Json base;
      if (ReadPiece(*b, next, base)) {
        LoadContext::FileScope file(ctx_, JoinChain(next));
        Compose(base, next, vars, out);
      }
    }
    {
      LoadContext::Scope scope(ctx_, "templates");
      // Includes inside template children are resolved before the templates are copied to out, so
      // the Builder does not meet an "include" key there.
      for (auto& [k, v] : templates.items()) {
        if (!v.is_object() || !v.contains("children")) continue;
        LoadContext::Scope ts(ctx_, k);
        LoadContext::Scope cs(ctx_, "children");
        ExpandIncludes(v["children"], chain, vars, templates, out);
      }
    }
    // Comes after the base and the includes, so this file's templates replace theirs of the same
    // name.
    for (auto& [k, v] : templates.items()) out.templates[k] = v;
    {
      LoadContext::Scope scope(ctx_, "objects");
      ExpandIncludes(objects, chain, vars, templates, out);
    }
    for (auto& o : objects) out.objects.push_back(std::move(o));
    ApplyPathOverrides(overrides, vars, out);
  }

 private:
  // The variables of `doc` over those of its base, and of the base's base... (read quietly: Compose
  // reports what is wrong with the bases when it reads them). A base's chain is read once a scene.
  Json ChainVars(const Json& doc, const std::vector<std::string>& chain) {
    // From weakest to strongest, the values are the game's, those of the deepest base, those of
    // each nearer base, and the file's own "vars". Compose then puts given over the result.
    Json vars = SceneLoader::GameVariables();
    if (auto b = doc.find("base"); b != doc.end()) {
      const std::string key = b->is_string() ? b->get<std::string>() : std::string();
      // A result is kept by base name, so several files on one base do not read its chain again. A
      // base name that is not text has an empty key and is not kept.
      if (auto hit = chainVars_.find(key); !key.empty() && hit != chainVars_.end()) {
        vars = hit->second;
      } else {
        std::vector<std::string> next = chain;
        Json base;
        // A cycle of bases ends here: ReadPiece fails on the repeated file, and the game's
        // variables are used from that point.
        if (ReadPiece(*b, next, base, true)) vars = ChainVars(base, next);
        if (!key.empty()) chainVars_[key] = vars;
      }
    }
    if (auto v = doc.find("vars"); v != doc.end() && v->is_object())
      for (auto& [k, value] : v->items()) vars[k] = value;
    return vars;
  }

  // A section of the file with the variables put in; a wrong type is reported and taken as empty.
  Json Section(const Json& doc, const char* key, const Json& vars, Json empty, const char* expected) {
    auto it = doc.find(key);
    if (it == doc.end()) return empty;
    LoadContext::Scope scope(ctx_, key);
    // The type of empty says what the section has to be: an object for templates and overrides, a
    // list for objects.
    if (it->type() != empty.type()) {
      ctx_.Report(std::string("expected ") + expected + ", got " + detail::Brief(*it));
      return empty;
    }
    Json copy = *it;
    SubstituteVars(copy, vars, ctx_, expansion_);
    // Running out of the variable budget refuses the whole scene, unlike an unknown variable,
    // which is just reported.
    if (expansion_.spent) ok_ = false;
    return copy;
  }

  // Reads the base or part `name` ("contest/ContestBase" is scenes/contest/ContestBase.json) and adds
  // its file to `chain`.
  bool ReadPiece(const Json& name, std::vector<std::string>& chain, Json& doc, bool quiet = false) {
    // In quiet mode a failure neither reports nor clears ok_; Compose reads the same file again
    // and reports it then.
    auto fail = [&](const std::string& message) {
      if (!quiet) {
        ctx_.Report(message);
        ok_ = false;
      }
      return false;
    };
    if (!name.is_string() || !IsPiecePath(name.get_ref<const std::string&>()))
      return fail("expected a scene or part name below scenes/ (\"contest/ContestBase\"), got " + detail::Brief(name));
    std::string label = name.get<std::string>() + ".json";
    // Looked up before the label is added, so the message can show the full loop, as in "A.json >
    // B.json > A.json". Load labels a scene in the same way, so a base that names the scene itself
    // is caught too.
    bool cycle = std::find(chain.begin(), chain.end(), label) != chain.end();
    chain.push_back(label);
    if (cycle) return fail("'" + name.get<std::string>() + "' builds on itself: " + JoinChain(chain));
    // Quiet reads do not count towards the file limit, since otherwise a base read for its
    // variables and then composed would count twice.
    if (chain.size() > SceneLoader::kMaxFileChain || (!quiet && ++files_ > SceneLoader::kMaxFiles))
      return fail("more than " + std::to_string(SceneLoader::kMaxFileChain) + " files in a chain or " +
                  std::to_string(SceneLoader::kMaxFiles) + " in a scene: " + JoinChain(chain));
    std::string text, error;
    std::error_code ec;
    // The lender's folder serves only when nothing at all stands under this name in scenesDir_.
    // symlink_status does not follow links, so a broken link counts as present and fails to read,
    // instead of being replaced by the lender's file.
    const std::filesystem::path& root =
        lenderDir_.empty() ||
                std::filesystem::symlink_status(scenesDir_ / label, ec).type() != std::filesystem::file_type::not_found
            ? scenesDir_
            : lenderDir_;
    if (!ReadSceneFile(root, root / label, text, error))
      return fail("cannot read scenes/" + label + " (" + JoinChain(chain) + "): " + error);
    auto parsed = JsonIO::Parse(text, {SceneLoader::kMaxFileBytes, SceneLoader::kMaxDepth});
    if (!parsed) return fail(JoinChain(chain) + ": " + parsed.error);
    doc = std::move(*parsed.value);
    return true;
  }

  // Replaces each { "include": "parts/X", "vars": { ... }, <override keys> } in `list` (and in the
  // children below) by the part's objects; the override keys apply to a part of one object.
  void ExpandIncludes(Json& list, const std::vector<std::string>& chain, const Json& vars, const Json& own,
                      Composed& out) {
    if (!list.is_array()) return;  // reported when built
    // A new list is built because an include may stand for no object, one or several, which keep
    // the include's place in the order.
    Json result = Json::array();
    for (size_t i = 0; i < list.size() && !expansion_.spent; ++i) {
      LoadContext::Scope scope(ctx_, i);
      Json& entry = list[i];
      if (!entry.is_object() || !entry.contains("include")) {
        if (entry.is_object() && entry.contains("children")) {
          LoadContext::Scope cs(ctx_, "children");
          // Includes may sit at any depth in plain objects. They are resolved in the entry itself
          // before it is moved to the result.
          ExpandIncludes(entry["children"], chain, vars, own, out);
        }
        result.push_back(std::move(entry));
        continue;
      }
      // "vars" on the include give values to this part only.
      Json partVars = vars;
      // The section's variables were put in before this point, so "${x}" in these values already
      // holds the including file's value. What is set here wins over the part's own "vars".
      if (auto v = entry.find("vars"); v != entry.end()) {
        LoadContext::Scope vs(ctx_, "vars");
        if (v->is_object()) {
          for (auto& [k, value] : v->items()) partVars[k] = value;
        } else {
          ctx_.Report("expected an object of named values, got " + detail::Brief(*v));
        }
      }
      // The part is composed apart from out, so its objects can be counted and overridden before
      // they join the list.
      Composed part;
      {
        LoadContext::Scope is(ctx_, "include");
        std::vector<std::string> next = chain;
        Json doc;
        if (!ReadPiece(entry["include"], next, doc)) continue;
        LoadContext::FileScope file(ctx_, JoinChain(next));
        Compose(doc, next, partVars, part);
      }
      // The including file's own templates win over the part's.
      for (auto& [k, v] : part.templates.items())
        if (!own.contains(k)) out.templates[k] = v;
      Json extra = Json::object();
      for (auto& [k, v] : entry.items())
        if (k != "include" && k != "vars" && !IsComment(k)) extra[k] = v;
      if (!extra.empty()) {
        // Override keys cannot tell which object they are meant for unless there is exactly one.
        // Otherwise the report is made, and the part's objects go in without the overrides.
        if (part.objects.size() != 1) {
          ctx_.Report("overrides of an include need a part of one object; this one has " +
                      std::to_string(part.objects.size()));
        } else {
          Expander expander(ctx_, out.templates);
          if (expander.MakePlain(part.objects[0], "include")) expander.ApplyOverride(part.objects[0], extra);
        }
      }
      for (auto& o : part.objects) result.push_back(std::move(o));
    }
    list = std::move(result);
  }

  // "overrides": { "/Canvas/Panel/Child": <override>, ... } on the tree composed so far.
  // An object path may use variables ("${MakeUpHalf}/Tabs").
  void ApplyPathOverrides(const Json& overrides, const Json& vars, Composed& out) {
    LoadContext::Scope scope(ctx_, "overrides");
    Expander expander(ctx_, out.templates);
    for (auto& [key, ov] : overrides.items()) {
      if (IsComment(key)) continue;
      LoadContext::Scope ps(ctx_, key);
      // The key is wrapped as a JSON value so that SubstituteVars can work on it. A path that is
      // nothing but "${x}" may come out as a number or a list, which is refused below.
      Json named = key;
      SubstituteVars(named, vars, ctx_, expansion_);
      if (!named.is_string()) {
        ctx_.Report("an object path must be text");
        continue;
      }
      const std::string path = named.get<std::string>();
      std::vector<std::string> segments;
      // "/Canvas/Panel" gives Canvas and Panel. A double slash leaves an empty segment and is
      // refused, while a single slash at the end adds none and is accepted.
      std::stringstream ss(path.size() > 1 ? path.substr(1) : "");
      for (std::string seg; std::getline(ss, seg, '/');) segments.push_back(seg);
      if (path.empty() || path.front() != '/' || segments.empty() ||
          std::find(segments.begin(), segments.end(), "") != segments.end()) {
        ctx_.Report("expected an object path from the scene root (\"/Canvas/Panel\")");
        continue;
      }
      Json* at = Expander::FindEntry(out.objects, segments[0]);
      std::string walked = "/" + segments[0];
      if (!at) ctx_.Report("no object '" + walked + "'");
      for (size_t k = 1; at && k < segments.size(); ++k) {
        // Each object on the way is expanded before its children are looked up, since the children
        // of a template use are in the entry only after that. A repeat on the way ends the walk
        // with a report.
        if (!expander.MakePlain(*at, walked)) {
          at = nullptr;
          break;
        }
        Json* child = Expander::FindChildEntry(*at, segments[k]);
        if (!child) ctx_.Report("no object '" + segments[k] + "' below '" + walked + "'");
        at = child;
        walked += "/" + segments[k];
      }
      // at is null when the walk failed, and the reason has been reported by then. The other paths
      // are still applied.
      if (at && expander.MakePlain(*at, walked)) expander.ApplyOverride(*at, ov);
    }
  }

  std::filesystem::path scenesDir_;
  std::filesystem::path lenderDir_;  // where pieces missing from scenesDir_ come from, if anywhere
  LoadContext& ctx_;
  bool ok_ = true;
  size_t files_ = 0;
  Expansion expansion_;
  std::map<std::string, Json> chainVars_;
  Json fileVars_ = Json::object();
};

}  // namespace

// ---- SceneLoader ----

bool IsPlainSceneName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  // Dots and slashes are not accepted, so a name cannot step out of its folder or carry its own
  // extension. The cast is needed because isalnum is undefined for negative char values.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

bool IsPiecePath(std::string_view path) {
  if (path.empty() || path.size() > 200) return false;
  int segments = 0;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // An empty segment is not a plain name, so "a//b", "/a" and "a/" fail here, as does "..". Four
    // segments pass, a fifth does not.
    if (!IsPlainSceneName(seg) || ++segments > 4) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

namespace {
Json& GameVariableTable() {
  // A static inside a function is made on first use, so other files may set variables during their
  // own static initialisation, whatever the order. The scene list and the compose steps below work
  // the same way.
  static Json vars = Json::object();
  return vars;
}
}  // namespace

// Setting a name again replaces its value. Game variables are the weakest ones: "vars" of any file
// in the chain win over them.
void SceneLoader::SetGameVariable(const std::string& name, Json value) { GameVariableTable()[name] = std::move(value); }

const Json& SceneLoader::GameVariables() { return GameVariableTable(); }

namespace {
std::vector<std::string>& GameSceneList() {
  static std::vector<std::string> scenes;
  return scenes;
}
}  // namespace

// Adding a name twice has no effect, and the list keeps the order of first adding.
void SceneLoader::AddGameScene(const std::string& name) {
  auto& scenes = GameSceneList();
  if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) scenes.push_back(name);
}

const std::vector<std::string>& SceneLoader::GameScenes() { return GameSceneList(); }

namespace {
std::vector<SceneLoader::ComposeStep>& ComposeSteps() {
  static std::vector<SceneLoader::ComposeStep> steps;
  return steps;
}
}  // namespace

void SceneLoader::AddComposeStep(ComposeStep step) {
  auto& steps = ComposeSteps();
  // A null step or one already added is ignored. The rest run in the order they were added, for
  // each scene that is composed.
  if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
}

// Looks in the composed tree as it is, without expanding anything: children that would come from a
// template are not found. The pointer leads into the tree, so adding to or removing from the lists
// that hold the entry can make it invalid.
Json* ComposedScene::Find(std::string_view path) {
  if (path.size() < 2 || path.front() != '/') return nullptr;
  Json* at = nullptr;
  size_t from = 1;
  while (from <= path.size()) {
    size_t to = path.find('/', from);
    if (to == std::string_view::npos) to = path.size();
    const std::string_view segment = path.substr(from, to - from);
    // Refuses "//" inside a path and also a slash at the end, where the loop runs once more with
    // an empty segment.
    if (segment.empty()) return nullptr;
    at = at ? Expander::FindChildEntry(*at, segment) : Expander::FindEntry(objects_, segment);
    if (!at) return nullptr;
    from = to + 1;
  }
  return at;
}

// Returns the first component of this type in the entry's own list, or nullptr. Components that a
// template would bring are not there yet.
Json* ComposedScene::FindComponent(Json& entry, std::string_view type) {
  auto cs = entry.find("components");
  if (cs == entry.end() || !cs->is_array()) return nullptr;
  for (auto& c : *cs)
    if (c.is_object()) {
      auto t = c.find("type");
      if (t != c.end() && t->is_string() && t->get_ref<const std::string&>() == type) return &c;
    }
  return nullptr;
}

SceneLoader::SceneLoader(std::filesystem::path assetsDir, const AssetCatalog* assets)
    : assetsDir_(std::move(assetsDir)), assets_(assets) {}

std::filesystem::path SceneLoader::DefaultAssetsDir() { return AssetFiles::Root(); }

// The catalog is not owned: a pointer given to the constructor must outlive the loader, and null
// means the global one.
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
  // Filled apart from out, which is assigned at the end, so a failure leaves the caller's list
  // unchanged.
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
    // Without "first" the first scene of the list is used, so the list must not be empty. With
    // "first", an empty list fails the lookup below.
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
  // The name is checked before it becomes part of a path. Unlike ReadPiece, this takes a single
  // segment, so a scene to load lies directly in scenes/.
  if (!IsPlainSceneName(name)) {
    errors.push_back("'" + name + "' is not a plain scene name");
    return nullptr;
  }
  std::string text, error;
  if (!ReadSceneFile(assetsDir_ / "scenes", assetsDir_ / "scenes" / (name + ".json"), text, error)) {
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
  Composed composed;
  // "scenes" is added only to a lender that is set. Adding it to an empty path would give a
  // relative "scenes" folder, and Composer would take that for a lender.
  Composer composer(assetsDir_ / "scenes", lenderDir_.empty() ? lenderDir_ : lenderDir_ / "scenes", ctx);
  composer.Compose(doc, {fileLabel}, Json::object(), composed);
  // A missing base or part, a cycle or a spent variable budget leaves no scene. Other problems are
  // reported, and the scene is still returned along with them.
  if (!composer.ok()) {
    errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
    return nullptr;
  }
  {
    ComposedScene view(composed.objects, composer.fileVars(), ctx);
    // Steps see the tree after all path overrides and before templates and repeats are expanded.
    // They change composed.objects in place, so the Builder must come after them.
    for (SceneLoader::ComposeStep step : ComposeSteps()) step(view);
  }
  Builder builder(ctx, *scene, composed.templates);
  {
    LoadContext::Scope scope(ctx, "objects");
    for (size_t i = 0; i < composed.objects.size(); ++i) {
      LoadContext::Scope is(ctx, i);
      builder.BuildEntry(composed.objects[i], nullptr, 0);
    }
  }
  // Called before the errors are copied, so that anything it reports reaches the caller.
  ctx.Finish();
  errors.insert(errors.end(), ctx.errors().begin(), ctx.errors().end());
  return scene;
}

std::vector<std::string> SceneLoader::LoadAll() const {
  std::vector<std::string> errors;
  BuildList list;
  std::string error;
  if (!ReadBuildList(list, error)) return {error};
  // Each scene is loaded for its errors and then dropped. A scene that fails does not stop the
  // rest.
  for (size_t i = 0; i < list.scenes.size(); ++i) Load(list.scenes[i], static_cast<int>(i), errors);
  return errors;
}

// ---- builder for the scene manager ----

SceneBuilder MakeSceneBuilder(SceneLoader loader) {
  // The function owns its loader, so it can be kept and called after the caller's loader is gone.
  return [loader = std::move(loader)](const std::string& name, int buildIndex, std::string& error) {
    std::vector<std::string> errors;
    auto scene = loader.Load(name, buildIndex, errors);
    if (!scene) {
      error = errors.empty() ? "cannot load scene " + name : errors.front();
      // Written as a typed empty pointer because both returns of the lambda must have the same
      // type.
      return std::unique_ptr<Scene>();
    }
    // The scene was built in spite of these errors, so they are logged and error is left alone.
    // Without a scene, only the first error is passed back.
    for (auto& e : errors) Log::Error("Scene data: " + e);
    return scene;
  };
}

}  // namespace sd
