// The player's collection, per style: every wardrobe card of every category and whether she owns it, the
// special items won, and the style's contests (played, won, best total, stars gathered).
//
// What is owned is read from the save file's lock records, always: the collection never decides a lock. A
// lock list shorter than the wardrobe (a style never opened) leaves its missing cards as the scene lays them
// out. The style's wardrobe (cards, prices, unlock kinds, icons) is read once from its contest scene, built
// off-screen and never started (`CollectionCatalogue`).
//
// "Collection.json" beside the save file (never inside it) keeps the contests' figures and what was owned
// when it was last written; a missing file is rebuilt from the lock records. It follows the save file's
// rules: written atomically, held to the same limits on load and on save, and a damaged file is moved aside
// as "Collection.json.corrupt-<time>" with a log line before a fresh one is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "contest/ModeTable.h"
#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"
#include "shell/SaveData.h"

namespace sd {

class Files;

// One wardrobe card as its contest scene lays it out.
struct CatalogueCard {
  int32_t score = 0;
  bool lockedAtStart = false;
  bool coinsUnlock = false;
  bool videoUnlock = false;
  int32_t price = 0;
  Sprite icon;
};

struct CatalogueCategory {
  std::vector<CatalogueCard> cards;
};

struct CatalogueSpecial {
  bool lockedAtStart = true;
  Sprite icon;
};

struct CollectionCatalogue {
  const ModeTable* table = nullptr;
  std::array<CatalogueCategory, kCategoryCount> categories;
  std::array<CatalogueSpecial, kSpecialCount> specials;
  size_t CardCount() const;
};

// The style's wardrobe, read from its scene the first time it is asked for (or ahead, one style a frame of a
// loading bar) and kept for the process; an unreadable scene gives an empty wardrobe (logged).
const CollectionCatalogue& CatalogueOf(const ModeTable& table);

// What the save file's lock records say the player owns, by category value and card position.
struct OwnedCards {
  std::array<std::vector<bool>, kCategoryCount> cards;
  std::array<bool, kSpecialCount> specials{};
  size_t Count() const;
  size_t SpecialCount() const;
  bool operator==(const OwnedCards&) const = default;
};
OwnedCards OwnedFromSave(SaveData& save, const CollectionCatalogue& catalogue);

// A style's record in the file.
struct StyleRecord {
  int32_t played = 0;
  int32_t won = 0;
  int32_t bestTotal = 0;
  int32_t stars = 0;
  OwnedCards owned;
  bool operator==(const StyleRecord&) const = default;
};

class Collection {
 public:
  static constexpr const char* kFile = "Collection.json";
  // Held on load and on save alike: a file the game writes always reads back.
  static constexpr size_t kMaxFileBytes = 256u * 1024u;
  static constexpr size_t kMaxStyles = 16;
  static constexpr size_t kMaxNameBytes = 64;

  // Reads the file. A missing one is rebuilt from the lock records; one that cannot be read or parsed is
  // moved aside (logged) and rebuilt the same way. Entries out of range are dropped and logged, and the
  // repaired record is written at once. `rebuilt` says whether the file had to be made anew.
  void Load(const Files& files, bool* rebuilt = nullptr);
  bool Save(const Files& files, std::string* error = nullptr) const;

  // The record of a style (controller name); a new one when the style has none yet.
  StyleRecord& Style(std::string_view controller);
  const StyleRecord* Find(std::string_view controller) const;
  // Takes what the lock records say into every registered style's record; true when anything changed.
  bool Refresh(SaveData& save);
  // One contest judged to the end.
  void RecordContest(std::string_view controller, int32_t total, bool won, int32_t stars);

  // The file's text and its reading, for tests: Parse notes what it dropped in `dropped`.
  std::string ToText() const;
  bool Parse(std::string_view text, std::string& error, std::vector<std::string>& dropped);

 private:
  std::map<std::string, StyleRecord, std::less<>> styles_;
};

}  // namespace sd
