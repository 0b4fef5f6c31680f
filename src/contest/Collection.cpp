#include "contest/Collection.h"

#include <algorithm>
#include <memory>

#include "contest/ContestController.h"
#include "contest/ContestRecords.h"
#include "contest/ItemInfo.h"
#include "contest/SideFiles.h"
#include "platform/data/DebugHooks.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "shell/SceneFlow.h"

namespace sd {

namespace {

constexpr int kFileVersion = 1;

Sprite IconOf(const CardInfo* card) { return card && card->itemIcon ? card->itemIcon->sprite : Sprite{}; }

ContestController* FindController(const Scene& scene) {
  for (const auto& root : scene.Roots()) {
    std::vector<ContestController*> found;
    root->GetComponentsInChildren<ContestController>(found, true);
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

CollectionCatalogue ReadCatalogue(const ModeTable& table) {
  CollectionCatalogue out;
  out.table = &table;
  // Built and thrown away without waking: no component of it starts, saves or draws. With a game running, from
  // the data its scene opens from (a mode's scene may come from another folder than the game's assets).
  std::unique_ptr<Scene> scene;
  if (Engine::Exists()) {
    std::string error;
    scene = Engine::Get().scenes().Read(table.scene, error);
    if (!scene) Log::Warning("collection: " + error);
  } else {
    std::vector<std::string> errors;
    scene = SceneLoader().Load(table.scene, -1, errors);
    for (const std::string& e : errors) Log::Warning("collection: " + e);
  }
  ContestController* contest = scene ? FindController(*scene) : nullptr;
  if (!contest) {
    Log::Error(std::string("collection: the ") + table.scene + " scene has no contest; its wardrobe stays empty");
    return out;
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    GameObject* panel = contest->ui().scrollers[size_t(c)];
    if (!panel) continue;
    std::vector<ItemInfo*> cards;
    panel->GetComponentsInChildren<ItemInfo>(cards, true);
    cards.resize(std::min(cards.size(), size_t(kMaxCards)));
    const std::vector<Sprite>& icons = contest->IconTable(c);
    const std::vector<int32_t>& scores = contest->scoreTables[size_t(c)];
    for (size_t p = 0; p < cards.size(); ++p) {
      const ItemInfo* card = cards[p];
      CatalogueCard entry;
      entry.score = p < scores.size() ? scores[p] : 0;
      if (card) {
        entry.lockedAtStart = card->isLocked;
        entry.coinsUnlock = card->coinsUnlock;
        entry.videoUnlock = card->videoUnlock;
        entry.price = card->requiredCoins;
      }
      entry.icon = p < icons.size() && !icons[p].empty() ? icons[p] : IconOf(card);
      out.categories[size_t(c)].cards.push_back(std::move(entry));
    }
  }
  for (size_t p = 0; p < out.specials.size(); ++p) {
    const SpecialInfo* end = p < contest->SpecialItemEnd.size() ? contest->SpecialItemEnd[p] : nullptr;
    const SpecialInfo* wardrobe = p < contest->SpecialItemCards.size() ? contest->SpecialItemCards[p] : nullptr;
    out.specials[p].lockedAtStart = end ? end->isLocked : true;
    out.specials[p].icon = IconOf(end ? end : wardrobe);
  }
  return out;
}

bool ReadInt(const OrderedJson& obj, const char* key, int32_t& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_number_integer()) return false;
  const int64_t v = it->get<int64_t>();
  if (v < 0 || v > INT32_MAX) return false;
  out = int32_t(v);
  return true;
}

}  // namespace

size_t CollectionCatalogue::CardCount() const {
  size_t n = 0;
  for (const CatalogueCategory& c : categories) n += c.cards.size();
  return n;
}

namespace {
std::map<const ModeTable*, CollectionCatalogue>& ReadCatalogues() {
  static std::map<const ModeTable*, CollectionCatalogue> read;
  return read;
}
// A fresh game (the runner plays several in one process, each with its own scenes) reads them again.
const bool kCataloguesReset = [] {
  debug::AddBootHook([] { ReadCatalogues().clear(); });
  return true;
}();
// Reading a style's scene takes a frame's worth of time or more: the styles are read one a frame while a loading
// bar fills (the splash's, at the latest), never on the screen that first asks for them.
const bool kCataloguesReadAhead = [] {
  AddLoadingBarWork([] {
    for (const ModeTable* table : RegisteredModeTables())
      if (!ReadCatalogues().contains(table)) {
        CatalogueOf(*table);
        return true;
      }
    return false;
  });
  return true;
}();
}  // namespace

const CollectionCatalogue& CatalogueOf(const ModeTable& table) {
  std::map<const ModeTable*, CollectionCatalogue>& read = ReadCatalogues();
  auto it = read.find(&table);
  if (it == read.end()) it = read.emplace(&table, ReadCatalogue(table)).first;
  return it->second;
}

size_t OwnedCards::Count() const {
  size_t n = 0;
  for (const auto& list : cards) n += size_t(std::count(list.begin(), list.end(), true));
  return n;
}

size_t OwnedCards::SpecialCount() const { return size_t(std::count(specials.begin(), specials.end(), true)); }

OwnedCards OwnedFromSave(SaveData& save, const CollectionCatalogue& catalogue) {
  OwnedCards out;
  const ModeTable* table = catalogue.table;
  if (!table) return out;
  // An entry past the end of its list is a card the save has not met yet: it is as the scene lays it out.
  auto owned = [](const LockList* locks, size_t p, bool lockedAtStart) {
    return locks && p < locks->size() ? !(*locks)[p] : !lockedAtStart;
  };
  for (int c = 0; c < kCategoryCount; ++c) {
    const LockList* locks = table->lockList ? table->lockList(save, table->categories[size_t(c)].lockList) : nullptr;
    const auto& cards = catalogue.categories[size_t(c)].cards;
    for (size_t p = 0; p < cards.size(); ++p) out.cards[size_t(c)].push_back(owned(locks, p, cards[p].lockedAtStart));
  }
  const LockList* specials = table->lockList ? table->lockList(save, "specialItemLocked") : nullptr;
  for (size_t p = 0; p < out.specials.size(); ++p)
    out.specials[p] = owned(specials, p, catalogue.specials[p].lockedAtStart);
  return out;
}

// ---- the record ----

StyleRecord& Collection::Style(std::string_view controller) {
  auto it = styles_.find(controller);
  if (it == styles_.end()) it = styles_.emplace(std::string(controller), StyleRecord{}).first;
  return it->second;
}

const StyleRecord* Collection::Find(std::string_view controller) const {
  auto it = styles_.find(controller);
  return it == styles_.end() ? nullptr : &it->second;
}

bool Collection::Refresh(SaveData& save) {
  bool changed = false;
  for (const ModeTable* table : RegisteredModeTables()) {
    OwnedCards owned = OwnedFromSave(save, CatalogueOf(*table));
    StyleRecord& record = Style(table->controller);
    if (record.owned == owned) continue;
    record.owned = std::move(owned);
    changed = true;
  }
  return changed;
}

void Collection::RecordContest(std::string_view controller, int32_t total, bool won, int32_t stars) {
  StyleRecord& r = Style(controller);
  r.played = SaturatingAdd(r.played, 1);
  if (won) r.won = SaturatingAdd(r.won, 1);
  r.bestTotal = std::max(r.bestTotal, std::max(total, 0));
  r.stars = SaturatingAdd(r.stars, std::clamp(stars, 0, 3));
}

// ---- the file ----

std::string Collection::ToText() const {
  OrderedJson root;
  root["version"] = kFileVersion;
  OrderedJson styles = OrderedJson::object();
  size_t written = 0;
  for (const auto& [name, r] : styles_) {
    // The limits that reading holds: whatever is written here reads back whole.
    if (written++ >= kMaxStyles || name.empty() || name.size() > kMaxNameBytes) continue;
    OrderedJson s;
    s["played"] = r.played;
    s["won"] = r.won;
    s["bestTotal"] = r.bestTotal;
    s["stars"] = r.stars;
    OrderedJson cards = OrderedJson::array();
    for (const auto& list : r.owned.cards) {
      OrderedJson row = OrderedJson::array();
      for (size_t p = 0; p < list.size() && p < size_t(kMaxCards); ++p) row.push_back(bool(list[p]));
      cards.push_back(std::move(row));
    }
    s["owned"] = std::move(cards);
    OrderedJson specials = OrderedJson::array();
    for (bool won : r.owned.specials) specials.push_back(won);
    s["specialsWon"] = std::move(specials);
    styles[name] = std::move(s);
  }
  root["styles"] = std::move(styles);
  return JsonIO::Pretty(root);
}

bool Collection::Parse(std::string_view text, std::string& error, std::vector<std::string>& dropped) {
  styles_.clear();
  auto parsed = JsonIO::Parse(text, {.maxBytes = kMaxFileBytes, .maxDepth = 8});
  if (!parsed) {
    error = "is not valid JSON: " + parsed.error;
    return false;
  }
  const OrderedJson& root = *parsed.value;
  if (!root.is_object()) {
    error = "does not hold a JSON object";
    return false;
  }
  auto styles = root.find("styles");
  if (styles == root.end()) return true;
  if (!styles->is_object()) {
    dropped.push_back("styles");
    return true;
  }
  for (auto it = styles->begin(); it != styles->end(); ++it) {
    const std::string& name = it.key();
    if (styles_.size() >= kMaxStyles || name.empty() || name.size() > kMaxNameBytes || !it.value().is_object()) {
      dropped.push_back(name.substr(0, kMaxNameBytes));
      continue;
    }
    const OrderedJson& s = it.value();
    StyleRecord r;
    bool whole = ReadInt(s, "played", r.played) && ReadInt(s, "won", r.won) && ReadInt(s, "bestTotal", r.bestTotal) &&
                 ReadInt(s, "stars", r.stars);
    if (auto cards = s.find("owned"); cards != s.end()) {
      whole = whole && cards->is_array() && cards->size() <= size_t(kCategoryCount);
      for (size_t c = 0; whole && c < cards->size(); ++c) {
        const OrderedJson& row = (*cards)[c];
        whole = row.is_array() && row.size() <= size_t(kMaxCards);
        for (size_t p = 0; whole && p < row.size(); ++p) {
          whole = row[p].is_boolean();
          if (whole) r.owned.cards[c].push_back(row[p].get<bool>());
        }
      }
    }
    if (auto specials = s.find("specialsWon"); whole && specials != s.end()) {
      whole = specials->is_array() && specials->size() <= size_t(kSpecialCount);
      for (size_t p = 0; whole && p < specials->size(); ++p) {
        whole = (*specials)[p].is_boolean();
        if (whole) r.owned.specials[p] = (*specials)[p].get<bool>();
      }
    }
    // Won more than played cannot be: the figures are not the game's.
    whole = whole && r.won <= r.played && int64_t(r.stars) <= int64_t(r.played) * 3;
    if (!whole) {
      dropped.push_back(name);
      continue;
    }
    styles_.emplace(name, std::move(r));
  }
  return true;
}

void Collection::Load(const Files& files, bool* rebuilt) {
  if (rebuilt) *rebuilt = false;
  std::vector<std::string> dropped;
  std::string error;
  const bool exists = files.Exists(kFile);
  std::optional<std::string> text = exists ? files.ReadText(kFile, &error, kMaxFileBytes) : std::nullopt;
  const bool read = text && Parse(*text, error, dropped);
  if (exists && !read) SetAsideDamaged(files, kFile, text, error, "rebuilt from the save file");
  if (!read) {
    styles_.clear();
    if (rebuilt) *rebuilt = true;
  }
  if (!dropped.empty()) KeepCopyOfDropped(files, kFile, *text, dropped);
  if (!read || !dropped.empty()) {
    Refresh(SaveData::Instance());
    if (!Save(files, &error)) Log::Error(std::string(kFile) + " not written: " + error);
  }
}

bool Collection::Save(const Files& files, std::string* error) const {
  return WriteBesideSave(files, kFile, ToText(), kMaxFileBytes, error);
}

}  // namespace sd
