// A mode's per-category controller fields, filled in from its table as its scene loads: the scene lays out the
// tabs, strips and layers under the names the table gives, and the controller's references to them, its
// picture and icon tables and its tab list follow from those names. What the scene (or the contest base) gives
// itself stays; a field the scene gives that the mode does not have is an error naming the rule.
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "contest/ContestRegistration.h"
#include "platform/data/LoadContext.h"
#include "platform/data/SceneLoader.h"

namespace sd::contest {

namespace {

constexpr const char* kFieldsRule = "breaks the rule 'fields by the table's names' (assets/scenes/contest/README.md): ";

std::string Text(const Json& vars, const char* name) {
  auto it = vars.find(name);
  return it != vars.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The cards of a strip: the copies of the repeats in its Content.
int CardsOf(Json& strip) {
  Json* content = nullptr;
  if (auto cs = strip.find("children"); cs != strip.end() && cs->is_array())
    for (Json& c : *cs)
      if (c.is_object() && (c.value("name", Json()) == "Content" || c.value("template", Json()) == "Content"))
        content = &c;
  int cards = 0;
  if (content)
    if (auto cs = content->find("children"); cs != content->end() && cs->is_array())
      for (const Json& c : *cs)
        if (c.is_object() && c.contains("repeat") && c["repeat"].is_number_integer()) cards += c["repeat"].get<int>();
  return cards;
}

void Fill(Json& into, const char* key, Json value) {
  if (key && !into.contains(key)) into[key] = std::move(value);
}

// Reports (and drops, so it is reported once) every key of `fields` that `type` has no field for.
void CheckNames(Json& fields, const char* type, LoadContext& ctx) {
  const TypeInfo* info = Registry::Get().Find(type);
  if (!info || !fields.is_object()) return;
  for (auto it = fields.begin(); it != fields.end();) {
    const std::string key = it.key();
    if (key == "type" || key == "enabled" || key.starts_with("_") || info->FindField(key)) {
      ++it;
      continue;
    }
    LoadContext::Scope ks(ctx, key);
    ctx.Report(std::string(kFieldsRule) + type + " has no field '" + key + "'");
    it = fields.erase(it);
  }
}

void FillModeFields(ComposedScene& scene) {
  const Json& vars = scene.vars();
  const ModeTable* table = FindModeTable(Text(vars, "Controller"));
  if (!table) return;
  Json* holder = scene.Find("/Controller");
  Json* found = holder ? ComposedScene::FindComponent(*holder, table->controller) : nullptr;
  if (!found) return;
  Json& fields = *found;
  LoadContext& ctx = scene.ctx();
  LoadContext::Scope scope(ctx, "/Controller");
  LoadContext::Scope cs(ctx, table->controller);
  Registry::Get().ResolveBases();
  CheckNames(fields, table->controller, ctx);
  // The two records, made when missing (before any reference into `fields` is taken: adding a key may move
  // its values); one that is not an object stays for the loader to report, and gets nothing derived.
  for (const char* record : {"uIElements", "oppElements"})
    if (!fields.contains(record)) fields[record] = Json::object();
  Json scratch = Json::object(), scratchOpp = Json::object();
  Json& ui = fields["uIElements"].is_object() ? fields["uIElements"] : scratch;
  Json& opp = fields["oppElements"].is_object() ? fields["oppElements"] : scratchOpp;
  {
    LoadContext::Scope us(ctx, "uIElements");
    CheckNames(ui, table->uiRecord, ctx);
  }
  {
    LoadContext::Scope os(ctx, "oppElements");
    CheckNames(opp, table->oppRecord, ctx);
  }
  Json own = Json::object();  // the controller's own derived fields, added once the records are filled

  const std::string halves[] = {Text(vars, "MakeUpHalf"), Text(vars, "DressUpHalf")};
  const std::string character = Text(vars, "Character");
  const std::string opponent = Text(vars, "Opponent");
  Json tabs = Json::array();
  for (const CategoryBinding& b : table->categories) {
    std::string tab;
    bool strip = false;
    for (const std::string& half : halves) {
      if (half.empty()) continue;
      if (tab.empty() && scene.Find(half + "/Tabs/" + b.name)) tab = half + "/Tabs/" + b.name;
      Json* panel = scene.Find(half + "/" + b.scroller);
      if (!panel || strip) continue;
      strip = true;
      Fill(ui, b.scroller, half + "/" + b.scroller);
      const int cards = CardsOf(*panel);
      const std::string folder = std::string(table->art) + "/" + Lower(b.name);
      Fill(own, b.pictures, Json{{"repeat", cards}, {"each", folder + "/{i:02}"}});
      Fill(own, b.icons, Json{{"repeat", cards}, {"each", folder + "_icon/{i:02}"}});
    }
    if (!strip && !ui.contains(b.scroller)) {
      LoadContext::Scope us(ctx, "uIElements");
      LoadContext::Scope ks(ctx, b.scroller);
      ctx.Report(std::string(kFieldsRule) + "no strip '" + b.scroller + "' in either half of the wardrobe for " +
                 b.name);
    }
    tabs.push_back(tab.empty() ? Json() : Json(tab));
    if (!character.empty())
      for (const char* image : {b.wornImage, b.defaultImage, b.specialImage})
        if (image) Fill(ui, image, character + "/" + image);
    if (!opponent.empty() && b.oppoImage) Fill(opp, b.oppoImage, opponent + "/" + b.oppoImage);
  }
  // A category without a tab is left to the tab rule, checked on the list as it loads (a null entry).
  own["categories"] = std::move(tabs);
  for (auto& [key, value] : own.items())
    if (!fields.contains(key)) fields[key] = value;
}

[[maybe_unused]] const bool kFillsModeFields = (SceneLoader::AddComposeStep(&FillModeFields), true);

}  // namespace

}  // namespace sd::contest
