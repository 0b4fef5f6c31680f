/*
 * Holds the fixed score and special-card tables, builds the bindings that mode tables are made of,
 * and keeps the run's list of registered modes. A mode assembles its ModeTable from SharedCategory
 * and StandardAccessory, then hands it to RegisterModeTable, which runs CheckTable, compares it
 * with the modes already listed, registers its lock record and only then adds it. The list stores
 * pointers, not copies, so a table must stay in place for as long as the list is used. Each
 * successful addition also passes the scene loader a fresh set of mode-selection cards, and the
 * look-ups read the same list.
 */
#include "contest/ModeTable.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/data/SceneLoader.h"
#include "platform/services/Log.h"
#include "shell/SaveData.h"

namespace sd {

// The rows differ by fixed steps: hair is 2000 above shoes, shoes 1000 above accessory, accessory
// 2000 above make-up, and dress 1000 above hair except at positions 9 and 10. Position 7 is the
// highest in each row, for example 9550 for a dress and 3550 for make-up. The result refers to a
// static array, so callers may keep the reference.
const std::array<int32_t, kMaxCards>& ScoreValues(ScoreRow row) {
  // Position 9 is 100 above position 10 in every row but the dress row, which has 9150 and 9250 there.
  static const std::array<int32_t, kMaxCards> dress{8200, 8300, 9100, 9300, 9400, 9500, 9450, 9550,
                                                    8600, 9150, 9250, 8250, 8200, 8350, 8650};
  static const std::array<int32_t, kMaxCards> hair{7200, 7300, 8100, 8300, 8400, 8500, 8450, 8550,
                                                   7600, 8250, 8150, 7250, 7200, 7350, 7650};
  static const std::array<int32_t, kMaxCards> shoes{5200, 5300, 6100, 6300, 6400, 6500, 6450, 6550,
                                                    5600, 6250, 6150, 5250, 5200, 5350, 5650};
  static const std::array<int32_t, kMaxCards> accessory{4200, 4300, 5100, 5300, 5400, 5500, 5450, 5550,
                                                        4600, 5250, 5150, 4250, 4200, 4350, 4650};
  static const std::array<int32_t, kMaxCards> makeUp{2200, 2300, 3100, 3300, 3400, 3500, 3450, 3550,
                                                     2600, 3250, 3150, 2250, 2200, 2350, 2650};
  switch (row) {
    case ScoreRow::Dress: return dress;
    case ScoreRow::Hair: return hair;
    case ScoreRow::Shoes: return shoes;
    case ScoreRow::Accessory: return accessory;
    case ScoreRow::MakeUp: break;
  }
  // MakeUp leaves the switch by its break, so this return also answers for a value outside the
  // enum. The switch has no default case, which lets a compiler warn when a new row is added
  // without one.
  return makeUp;
}

// Index this by card position, not by the enum's value, because the two differ for the purse and
// the necklace. NeckLace has value 1 but position 2, so its score is 11652; indexing by the value
// would give 10581, the purse's.
const std::array<int32_t, kSpecialScoreCount>& SpecialScoreValues() {
  static const std::array<int32_t, kSpecialScoreCount> v{11283, 10581, 11652, 11359, 6854, 10357, 11283, 10581};
  return v;
}

const std::array<SpecialBinding, kSpecialCount>& SpecialCards() {
  // Positions 1 and 2 hold Purse and NeckLace, the reverse of their enum values. The category
  // strings are looked up with FindCategory, so they must match the tables' enumeration names
  // letter for letter.
  static const std::array<SpecialBinding, kSpecialCount> cards{{
      {SpecialSelectedItem::Dress, "Dress"},
      {SpecialSelectedItem::Purse, "Purse"},
      {SpecialSelectedItem::NeckLace, "NeckLace"},
      {SpecialSelectedItem::Hair, "Hair"},
      {SpecialSelectedItem::LipStick, "LipStick"},
      {SpecialSelectedItem::Eye, "Eye"},
  }};
  return cards;
}

// Searches the card table instead of casting the enum, so the order is written down in one place.
// NeckLace gives 2 and Purse gives 1. Test for -1 before using the result as an index.
int SpecialCardPosition(SpecialSelectedItem item) {
  const auto& cards = SpecialCards();
  for (int p = 0; p < kSpecialCount; ++p)
    if (cards[size_t(p)].item == item) return p;
  return -1;
}

// The rows are filled by position and nearly all of their members are strings, so two swapped
// names still compile; CheckTable notices only missing or repeated ones. The spelling is
// irregular, as in "HighLighterScore" beside "highlighterLocked", and must stay so because scene
// data and the save file use these exact names.
const CategoryBinding& SharedCategory(std::string_view name) {
  using V = View;
  using S = ScoreRow;
  using R = Required;
  // name, scroller, card list, lock list, score table, pictures, icons, view, worn value, worn image,
  // default image, special image, opponent value, opponent image, score row, required, take-off shows the
  // first picture
  static const CategoryBinding shared[] = {
      {"LipStick", "lipstickScroller", "lipstickList", "lipStickLocked", "LipstickScore", "lipStickSprites", nullptr,
       V::MakeUp, "lipstickValue", "lipstickImage", "DefaultLips", "SpecialLips", "oppoLipstickValue",
       "oppoLipstickImage", S::MakeUp, R::Lips, false},
      {"Eye", "eyeScroller", "eyeList", "eyesLocked", "EyeScore", "eyeSprites", nullptr, V::MakeUp, "eyeValue",
       "eyeImage", "DefaultLenz", "SpecialLenz", "oppoEyeValue", "oppoEyeImage", S::MakeUp, R::None, false},
      {"EyeBrow", "eyeBrowScroller", "eyeBrowList", "eyeBrowLocked", "EyeBrowScore", "eyeBrowSprites", nullptr,
       V::MakeUp, "eyeBrowValue", "eyeBrowImage", "DefaultEyeBrow", nullptr, "oppoEyeBrowValue", "oppoEyeBrowImage",
       S::MakeUp, R::None, false},
      {"EyeShade", "eyeShadesScroller", "eyeShadeList", "eyeShadeLocked", "EyeShadesScore", "eyeShadeSprites",
       "eyeShadeIconsSprites", V::MakeUp, "eyeShadeValue", "eyeShadeImage", "DefaultEyeShades", nullptr,
       "oppoEyeShadeValue", "oppoEyeShadeImage", S::MakeUp, R::None, false},
      {"Highlighter", "highlighterScroller", "highLighterList", "highlighterLocked", "HighLighterScore",
       "highLighterSprites", "highLighterIconsSprites", V::MakeUp, "highLighterValue", "highlighterImage", nullptr,
       nullptr, "oppoHighLighterValue", "oppoHighlighterImage", S::MakeUp, R::None, false},
      {"Blush", "blushScroller", "blushList", "blushLocked", "BlushScore", "blushSprites", "blushIconsSprites",
       V::MakeUp, "blushValue", "blushImage", nullptr, nullptr, "oppoBlushValue", "oppoBlushImage", S::MakeUp, R::None,
       false},
      {"Dress", "dressScroller", "dressList", "dressLocked", "DressScore", "dressSprites", nullptr, V::DressUp,
       "dressValue", "dressImage", "DefaultdressImage", "SpecialdressImage", "oppoDressValue", "oppoDressImage",
       S::Dress, R::Dress, false},
      {"Hair", "hairScroller", "hairList", "hairLocked", "HairScore", "hairSprites", nullptr, V::MakeUp, "hairValue",
       "hairImage", "DefaultHairs", "SpecialHairs", "oppoHairValue", "oppoHairImage", S::Hair, R::Hair, false},
      {"NeckLace", "necklaceScroller", "necklaceList", "necklaceLocked", "NeckLaceScore", "necklaceSprites", nullptr,
       V::MakeUp, "neckLaceValue", "necklaceImage", nullptr, "SpecialNecklace", "oppoNeckLaceValue",
       "oppoNecklaceImage", S::Accessory, R::Necklace, false},
      {"Purse", "purseScroller", "purseList", "purseLocked", "PurseScore", "purseSprites", nullptr, V::DressUp,
       "purseValue", "purseImage", nullptr, "Specialpurse", "oppoPurseValue", "oppoPurseImage", S::Accessory, R::None,
       false},
      {"Shoes", "shoeScroller", "shoesList", "shoesLocked", "ShoesScore", "shoesSprites", nullptr, V::DressUp,
       "shoesValue", "shoeImage", nullptr, nullptr, "oppoShoesValue", "oppoShoeImage", S::Shoes, R::None, false},
      // The background: no opponent value, and taking it off puts its first picture back.
      {"BG", "bGScroller", "bGList", "bGLocked", "BGScore", "bGSprites", nullptr, V::DressUp, "bGValue", "bGImage",
       nullptr, nullptr, nullptr, nullptr, S::MakeUp, R::None, true},
  };
  // The comparison is exact, including case. A row's place here is not its category value: that is
  // its index in a mode's own `categories`.
  for (const CategoryBinding& b : shared)
    if (name == b.name) return b;
  // Only the mode tables call this, with the names above; a misspelt name fails the table check.
  static const CategoryBinding unknown{};
  // Every pointer in this binding is null, so CheckTable reports its missing names.
  return unknown;
}

// "NoseRing", for example, yields "NoseRingScroller", "noseRingLocked" and "oppoNoseRingValue".
// Only the derived names are copied into `kept`; `name` and the overrides in `names` go into the
// binding as the caller's own pointers, so they must live as long as the table, as string literals
// do.
CategoryBinding StandardAccessory(const char* name, View view, AccessoryNames names) {
  // The derived names live as long as the tables that hold them: for the whole run.
  static std::mutex mutex;
  // A deque leaves its existing elements where they are when it grows at the end, so the pointers
  // already handed out stay valid. A vector would move its strings, and short ones keep their
  // characters inside the object.
  static std::deque<std::string> kept;
  const std::lock_guard<std::mutex> lock(mutex);
  auto keep = [&](std::string text) { return kept.emplace_back(std::move(text)).c_str(); };
  const std::string x = name;
  std::string lower = x;
  if (!lower.empty()) lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
  // An explicit table name wins over the `icons` flag. With neither, the null tells readers of the
  // binding that the pictures serve as the icons.
  const char* icons = names.iconTable ? names.iconTable : names.icons ? keep(x + "IconsSprites") : nullptr;
  return Accessory(name, keep(x + "Scroller"), keep(x + "List"),
                   names.lockList ? names.lockList : keep(lower + "Locked"), keep(x + "Score"), keep(x + "Sprites"),
                   icons, view, keep(x + "Value"), keep(x + "Image"), keep("oppo" + x + "Value"),
                   keep("oppo" + x + "Image"));
}

namespace {
// Being local to the function, the list is built on first use, so a registration run from another
// file's static initialiser still finds it ready.
std::vector<const ModeTable*>& ModeTables() {
  static std::vector<const ModeTable*> tables;
  return tables;
}
}  // namespace

// Null has three causes: the binding has no key, the save has no record under that key, or the
// record has no list of that name. Callers must test for it.
LockList* LockRecordBinding::operator()(SaveData& save, std::string_view name) const {
  LockRecord* record = key ? save.ModeRecord(key) : nullptr;
  return record ? record->Find(name) : nullptr;
}

std::vector<std::string> LockListNames(const ModeTable& table) {
  std::vector<std::string> names;
  // CheckTable calls this on tables not yet known to be sound, so bad indexes and missing names
  // are skipped here. The shorter result is what makes its count of lists fail.
  for (int c : table.lockList.order)
    if (c >= 0 && c < kCategoryCount && table.categories[size_t(c)].lockList)
      names.emplace_back(table.categories[size_t(c)].lockList);
  names.emplace_back("specialItemLocked");
  return names;
}

namespace {
// The shared card art, for a mode without art of its own. Every card's title is written over its picture's
// plate, in the player's language.
constexpr const char* kSharedCardArt = "ui/mode_card_blank";

// Rebuilds the whole set from the list on every call, so the cards match the modes registered so
// far. A price of 0 gives an open card; a price of 500 sets both `isLocked` and `coinsUnlock`,
// with 500 as `requiredCoins`.
void ShareModeCards() {
  Json cards = Json::object();
  for (const ModeTable* t : ModeTables()) {
    const ModeCard& c = t->card;
    const bool locked = c.price > 0;
    // The doubled braces matter: the JSON library reads a list of string-led pairs as an object,
    // while a single {"sprite", x} would become an array of two strings.
    cards[std::to_string(c.position)] = {
        {"name", c.name},
        {"Image", {{"sprite", c.picture ? c.picture : kSharedCardArt}}},
        {"ItemInfo", {{"isLocked", locked}, {"coinsUnlock", locked}, {"requiredCoins", c.price}}},
        {"Title", {{"Text", {{"text", c.title}}}}}};
  }
  SceneLoader::SetGameVariable("ModeCount", int(ModeTables().size()));
  SceneLoader::SetGameVariable("ModeCards", std::move(cards));
}
}  // namespace

bool RegisterModeTable(const ModeTable& table) {
  auto refuse = [&](const std::string& why) {
    Log::Error(std::string("contest mode ") + (table.controller ? table.controller : "?") + " not registered: " + why);
    return false;
  };
  // Only the first problem reaches the log; call CheckTable directly to see them all.
  if (std::vector<std::string> problems = CheckTable(table); !problems.empty()) return refuse(problems.front());
  for (const ModeTable* t : ModeTables()) {
    // Registering the same table again succeeds and changes nothing. This test must precede the
    // comparisons below, or the table would clash with its own names.
    if (t == &table) return true;
    if (std::string_view(t->controller) == table.controller) return refuse("its controller name is taken");
    if (std::string_view(t->scene) == table.scene) return refuse("its scene is another mode's");
    if (std::string_view(t->card.name) == table.card.name) return refuse("its card's name is another mode's");
    if (t->card.position == table.card.position)
      return refuse("card position " + std::to_string(table.card.position) + " is " + t->controller + "'s");
  }
  // This is the last test because it is the first step that changes anything outside: a table
  // refused above leaves no lock record behind.
  if (!RegisterModeRecord({table.lockList.key, LockListNames(table), table.lockList.position}))
    return refuse(std::string("the lock record ") + table.lockList.key + " or its position " +
                  std::to_string(table.lockList.position) + " is another mode's");
  // Kept by card position, so every list of the modes (cards, collections, tests) has one order.
  auto& tables = ModeTables();
  // Inserts before the first larger position, or at the end if there is none: 2 joining 0, 1 and 4
  // lands before 4. Equal positions were refused above, so the order is strict.
  tables.insert(std::find_if(tables.begin(), tables.end(),
                             [&](const ModeTable* t) { return t->card.position > table.card.position; }),
                &table);
  SceneLoader::AddGameScene(table.scene);
  // Must follow the insertion, since the cards are built from the list and would otherwise lack
  // this mode.
  ShareModeCards();
  return true;
}

const ModeTable* FindModeTableByScene(std::string_view scene) {
  for (const ModeTable* t : ModeTables())
    if (t->scene && scene == t->scene) return t;
  return nullptr;
}

// This is the live list, not a copy, so a later registration can invalidate iterators into it.
const std::vector<const ModeTable*>& RegisteredModeTables() { return ModeTables(); }

// FillModeFields passes whatever controller name the scene's variables give, and leaves the scene
// alone when this returns nullptr.
const ModeTable* FindModeTable(std::string_view controller) {
  for (const ModeTable* t : ModeTables())
    if (t->controller && controller == t->controller) return t;
  return nullptr;
}

// Returns the lowest matching value, which CheckTable relies on to detect repeated names. Unnamed
// categories are skipped.
int FindCategory(const ModeTable& table, std::string_view name) {
  for (int c = 0; c < kCategoryCount; ++c) {
    const char* n = table.categories[size_t(c)].name;
    if (n && name == n) return c;
  }
  return -1;
}

namespace {

// Tests only that the `n` entries are in range and distinct, and with `allowMissingOne` that
// `missing` is not among them. The array lengths do the rest: 18 distinct values out of 18 must be
// all of them, and 17 without the background must be all the others.
bool IsPermutation(const int* order, size_t n, size_t of, bool allowMissingOne, int missing) {
  std::set<int> seen;
  for (size_t i = 0; i < n; ++i) {
    if (order[i] < 0 || order[i] >= int(of) || !seen.insert(order[i]).second) return false;
    if (allowMissingOne && order[i] == missing) return false;
  }
  return true;
}

}  // namespace

// Collects every problem instead of stopping at the first, so later checks must cope with what
// earlier ones reported, such as a null name or a category index of -1.
std::vector<std::string> CheckTable(const ModeTable& t) {
  std::vector<std::string> problems;
  auto fail = [&](std::string what) { problems.push_back(std::string(t.controller ? t.controller : "?") + ": " + what); };

  if (!IsPermutation(t.catalogueOrder.data(), t.catalogueOrder.size(), kCategoryCount, false, -1))
    fail("catalogue order is not a permutation of the categories");
  if (!IsPermutation(t.scoreOrder.data(), t.scoreOrder.size(), kCategoryCount, false, -1))
    fail("score order is not a permutation of the categories");
  if (!IsPermutation(t.elementOrder.data(), t.elementOrder.size(), kCategoryCount, false, -1))
    fail("element order is not a permutation of the categories");

  if (!t.style || !*t.style) fail("no style name for messages");

  const int bg = FindCategory(t, "BG");
  const int dress = FindCategory(t, "Dress");
  if (bg < 0) fail("no BG category");
  if (dress < 0) fail("no Dress category");
  // If there is no BG category, `bg` is -1, which no in-range entry equals, so this then tests
  // only range and repeats.
  if (!IsPermutation(t.judgingOrder.data(), t.judgingOrder.size(), kCategoryCount, true, bg))
    fail("judging order must hold every category but the background once");
  if (dress >= 0 && t.judgingOrder[0] != dress) fail("the judging starts with the dress");

  std::set<std::string> names;
  // Indexed by the Required value; slot 0 counts the categories bound to None and is not checked.
  int required[5] = {};
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = t.categories[size_t(c)];
    const std::string at = "category " + std::to_string(c) + ": ";
    const char* mustHave[] = {b.name, b.scroller, b.cardList, b.lockList, b.scoreTable, b.pictures,
                              b.wornValue, b.wornImage};
    for (const char* n : mustHave)
      if (!n || !*n) fail(at + "a binding has no name");
    // Field names share one namespace per mode (controller and records alike), so each is used once.
    for (const char* n : {b.scroller, b.cardList, b.lockList, b.scoreTable, b.pictures, b.icons, b.wornValue,
                          b.wornImage, b.defaultImage, b.specialImage, b.oppoValue, b.oppoImage})
      if (n && *n && !names.insert(n).second) fail(at + "field name used twice: " + n);
    // FindCategory gives the first match, so with one name at values 3 and 7 the check at 7 gets 3
    // and reports the repeat once.
    if (b.name && FindCategory(t, b.name) != c) fail(at + "enumeration name used twice: " + b.name);
    if ((b.oppoValue == nullptr) != (b.oppoImage == nullptr)) fail(at + "opponent value and image go together");
    if (c != bg && !b.oppoValue) fail(at + "only the background goes without an opponent value");
    required[int(b.required)]++;
  }
  if (!t.lockList.key || !*t.lockList.key) fail("no lock record key");
  if (t.lockList.position < 0) fail("no place for the lock record in the file");
  if (!IsPermutation(t.lockList.order.data(), t.lockList.order.size(), kCategoryCount, false, -1))
    fail("the lock record's list order is not a permutation of the categories");
  // Expects 19 different names, 18 categories plus the special list. Two categories sharing a list
  // leave 18, and so does a category without one or one that itself uses "specialItemLocked".
  if (const std::vector<std::string> lists = LockListNames(t);
      std::set<std::string>(lists.begin(), lists.end()).size() != size_t(kCategoryCount + 1))
    fail("the lock record needs a list of its own per category, and specialItemLocked");
  if (t.card.position < 0) fail("no card position on the mode-selection screen");
  if (t.card.price < 0) fail("a card price below zero");
  if (!t.card.title || !*t.card.title) fail("no card title");
  if (!t.card.name || !*t.card.name) fail("no name for the card's object");
  // Starts at 1 to pass over None. Both a missing and a doubled binding fail, since either makes
  // the count differ from 1.
  for (int r = 1; r < 5; ++r)
    if (required[r] != 1) fail("each of the required four must be bound to exactly one category");
  for (const auto& s : SpecialCards())
    if (FindCategory(t, s.category) < 0) fail(std::string("no category for the special item ") + s.category);
  return problems;
}

}  // namespace sd
