// The mode tables: every mode's categories, bindings, views and orders as the game defines them, and the
// table check that the machinery relies on.

#include "contest/ModeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "contest/modes/CasualMode.h"
#include "platform/data/Registry.h"
#include "support/ContestModes.h"
#include "support/SaveLocks.h"

namespace sd::test {
namespace {

// Holds the live mode tables against expectations typed in by hand, so a table edit fails here
// until the matching row is edited too. A ModeFacts row drives the ModeTables suite: TableOf finds
// the live table by mode name, Names turns its index orders into category names, and Words splits
// the row's text into lists to compare. The later tests work on fixed rows for accessory field
// names, score rows, special cards and a deliberately broken table copy. Save data and the broken
// copy are local to their test.
const CategoryBinding& Cat(CasualSelectedItem c) { return CasualTable().categories[size_t(c)]; }

// Splits on whitespace, so an empty text gives an empty list, which is how a mode says that it has
// no third view. In the rows, a literal continued on the next line must end in a space, or two
// names fuse into one word.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

template <size_t N>
std::vector<std::string> Names(const ModeTable& t, const std::array<int, N>& order) {
  std::vector<std::string> out;
  // An index outside the categories becomes "?", so a bad order shows up as a mismatch in the
  // compared lists instead of a read past the array; with 18 categories, 18 and -1 both give "?".
  for (int c : order) out.push_back(c >= 0 && c < kCategoryCount ? t.categories[size_t(c)].name : "?");
  return out;
}

// What each mode is, written out as the game's design gives it.
struct ModeFacts {
  // Looked up among the ContestModes names and also used as the test name's suffix, so it may hold
  // just letters, digits and underscores and must differ from row to row.
  const char* mode;
  const char* scene;
  const char* controller;
  const char* ui;
  const char* opp;
  const char* enumeration;
  // Position is the enumerator's value: in Casual, Dress is the seventh word and so has value 6.
  const char* values;  // the enumeration, by value
  const char* catalogue;
  const char* scores;    // score tables, in declaration order
  const char* elements;  // scroller panels, worn and opponent images, in declaration order
  // 17 names for 18 categories: BG is left out because the background is counted in the dress
  // step.
  const char* judging;
  // The three view lists are compared without regard to order, and together name each category
  // once: for Modern 10, 6 and 2 make 18.
  const char* makeUp;  // categories of each view
  const char* dressUp;
  const char* third;
  // Unlike the view lists, this one must follow the enumeration's order, as it is compared
  // unsorted.
  const char* icons;  // categories with an icon table of their own
  bool markWithMoveToCentre, cheerAtOpponentFirstStep, hideJudgingPanel;
  float particleFirstWait;
  const char* greenTick;
  // False for rewardPanelAfterLevelComplete does not mean anywhere else: the panel must then come
  // directly after levelWin, as in Casual.
  bool rewardPanelAfterLevelComplete, rewardedEndBeforeCanShowAd, hotBeforePerfect;
  // Has to be written out, since the key does not follow from the mode's name: Saree uses
  // sarheeProps.
  const char* props;  // the mode's lock record in the save file
};

// The rows fill ModeFacts by position. Many neighbouring fields are strings, so two swapped
// entries still compile and show up just as failing comparisons; a field added to the struct needs
// its value at the same place in each row.
const ModeFacts kModeFacts[] = {
    {"Casual",
     "CasualMode",
     "CasualMode",
     "CasualUiElements",
     "CasualOpponent",
     "CasualSelectedItem",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Dress Hair Mufferl NeckLace Ring Watch Hat Glasses Flower "
     "Purse Shoes BG",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Mufferl NeckLace Flower Ring Watch Hat Glasses "
     "Purse Shoes BG",
     "Dress Hair Shoes BG LipStick Eye EyeBrow EyeShade Highlighter Blush Mufferl NeckLace Flower Ring Watch Hat "
     "Glasses Purse",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Mufferl NeckLace Flower Watch Ring Hat Glasses "
     "Purse Shoes BG",
     "Dress Shoes Hat Flower Purse Eye EyeBrow EyeShade LipStick Hair Blush Highlighter Glasses Mufferl NeckLace "
     "Watch Ring",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Hair NeckLace Glasses",
     "Dress Mufferl Ring Watch Hat Flower Purse Shoes BG",
     "",
     "EyeShade Highlighter Blush Ring Watch",
     true,
     false,
     true,
     0.1f,
     "GreenTickSprites",
     false,
     false,
     false,
     "casualProps"},
    {"Lehnga",
     "LehngaMode",
     "LehngaScript",
     "IndianLehngaUiElements",
     "IndianLehngaOpponent",
     "IndianLehngaSelectedItem",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Dress Hair Earring NeckLace ChotiBindi Bindi VarMala Bangels "
     "Jhumka Purse Shoes BG",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Jhumka ChotiBindi Bindi VarMala "
     "Bangels Purse Shoes BG",
     "Dress Hair Shoes BG LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Jhumka ChotiBindi Bindi "
     "VarMala Bangels Purse",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Jhumka Bindi ChotiBindi VarMala "
     "Bangels Purse Shoes BG",
     "Dress Shoes VarMala Jhumka Purse Eye EyeBrow EyeShade LipStick Hair Blush Highlighter Bangels Earring "
     "NeckLace Bindi ChotiBindi",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Hair Earring NeckLace ChotiBindi Bindi",
     "Dress VarMala Bangels Jhumka Purse Shoes BG",
     "",
     "EyeShade Highlighter Blush Earring ChotiBindi Bangels Jhumka",
     false,
     true,
     false,
     0.5f,
     "GreenTickSprites",
     true,
     true,
     false,
     "lehngaProps"},
    {"Saree",
     "SareeMode",
     "SareeMode",
     "SareeUiElements",
     "SareeOpponent",
     "SareeSelectedItem",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Dress Hair Earring NeckLace ChotiBindi Bindi VarMala Bangels "
     "Jhumka Purse Shoes BG",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Jhumka ChotiBindi Bindi VarMala "
     "Bangels Purse Shoes BG",
     "Dress Hair Shoes BG LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Jhumka ChotiBindi Bindi "
     "VarMala Bangels Purse",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Jhumka Bindi ChotiBindi VarMala "
     "Bangels Purse Shoes BG",
     "Dress Shoes VarMala Jhumka Purse Eye EyeBrow EyeShade LipStick Hair Blush Highlighter Bangels Earring "
     "NeckLace Bindi ChotiBindi",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Hair Earring NeckLace ChotiBindi Bindi",
     "Dress VarMala Bangels Jhumka Purse Shoes BG",
     "",
     "EyeShade Highlighter Blush Earring Bangels Jhumka",
     false,
     false,
     false,
     0.5f,
     "greenTickSprites",
     true,
     true,
     true,
     "sarheeProps"},
    {"PreWedding",
     "PreWeddingMode",
     "PreWeddingMode",
     "PreWeddingUiElements",
     "PreWeddingOpponent",
     "PreWeddingSelectedItem",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Dress Hair Earring HairPin HeadWears NeckLace NosePin "
     "Bracelet Tatto Purse Shoes BG",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace NosePin Bracelet Tatto HeadWears "
     "HairPin Purse Shoes BG",
     "Dress Hair Shoes BG LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace NosePin Bracelet "
     "HeadWears HairPin Tatto Purse",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace NosePin Tatto Bracelet HeadWears "
     "HairPin Purse Shoes BG",
     "Dress Shoes HeadWears NosePin Purse Eye EyeBrow EyeShade LipStick Hair Blush Highlighter HairPin Earring "
     "NeckLace Tatto Bracelet",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Hair Earring HairPin HeadWears NeckLace NosePin",
     "Dress Bracelet Tatto Purse Shoes BG",
     "",
     "EyeShade Highlighter Blush Earring HairPin HeadWears NosePin Bracelet",
     false,
     false,
     false,
     0.5f,
     "GreenTickSprites",
     true,
     true,
     false,
     "preWeddingProps"},
    {"Modern",
     "ModrenMode",
     "ModrenMode",
     "ModrenUiElements",
     "ModrenOpponent",
     "ModrenSelectedItem",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Dress Hair Earring NeckLace HeadWears Bracelet Umbrella Purse "
     "Shoes Basket Pet BG",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Pet Bracelet Basket HeadWears "
     "Umbrella Purse Shoes BG",
     "Dress Hair Shoes BG LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Umbrella Pet Basket "
     "HeadWears Bracelet Purse",
     "Dress Hair LipStick Eye EyeBrow EyeShade Highlighter Blush Earring NeckLace Pet Basket Bracelet HeadWears "
     "Umbrella Purse Shoes BG",
     "Dress Shoes HeadWears Pet Purse Eye EyeBrow EyeShade LipStick Hair Blush Highlighter Umbrella Earring "
     "NeckLace Basket Bracelet",
     "LipStick Eye EyeBrow EyeShade Highlighter Blush Hair Earring NeckLace HeadWears",
     "Dress Umbrella Purse Shoes Pet BG",
     "Bracelet Basket",
     "EyeShade Highlighter Blush Earring HeadWears Bracelet",
     false,
     true,
     false,
     0.5f,
     "greenTickSprites",
     true,
     true,
     false,
     "modernProps"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ModeFacts' namespace.
// Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const ModeFacts& want, std::ostream* os) { *os << want.mode; }

// Searches by name and returns a reference to the live table, not a copy. An unknown name records
// a failure and falls back to the Casual table, so the caller still gets a valid reference and its
// comparisons run on.
const ModeTable& TableOf(const ModeFacts& want) {
  for (const auto& m : ContestModes())
    if (std::string(m.name) == want.mode) return m.table();
  ADD_FAILURE() << "no mode " << want.mode;
  return CasualTable();
}

class ModeTables : public ::testing::TestWithParam<ModeFacts> {};

TEST_P(ModeTables, NamesEnumerationAndOrdersAreTheModesOwn) {
  const ModeFacts& want = GetParam();
  const ModeTable& t = TableOf(want);
  // The message after << is evaluated just when the check fails, so front() is not reached on an
  // empty problem list.
  EXPECT_TRUE(CheckTable(t).empty()) << CheckTable(t).front();
  EXPECT_STREQ(t.scene, want.scene);
  EXPECT_STREQ(t.controller, want.controller);
  EXPECT_STREQ(t.uiRecord, want.ui);
  EXPECT_STREQ(t.oppRecord, want.opp);
  EXPECT_STREQ(t.categoryEnum, want.enumeration);
  // Walking the array from 0 makes each name's place its enumerator value, so a reordered
  // enumeration fails even if it holds the same names.
  std::vector<std::string> byValue;
  for (const auto& b : t.categories) byValue.push_back(b.name);
  EXPECT_EQ(byValue, Words(want.values));
  EXPECT_EQ(Names(t, t.catalogueOrder), Words(want.catalogue));
  EXPECT_EQ(Names(t, t.scoreOrder), Words(want.scores));
  EXPECT_EQ(Names(t, t.elementOrder), Words(want.elements));
  EXPECT_EQ(Names(t, t.judgingOrder), Words(want.judging));
  // The runner and the scene data reach the controller and its records by these names.
  for (const char* type : {want.controller, want.ui, want.opp}) EXPECT_NE(Registry::Get().Find(type), nullptr) << type;
}

TEST_P(ModeTables, ViewsIconsRequiredFourAndAccessories) {
  const ModeFacts& want = GetParam();
  const ModeTable& t = TableOf(want);
  // Indexed by the value of View, which must stay within 0 to 2; a further view needs a longer
  // array.
  std::vector<std::string> views[3], icons;
  for (const auto& b : t.categories) {
    views[int(b.view)].push_back(b.name);
    if (b.icons) icons.push_back(b.name);
  }
  // Takes its list by value, so sorting leaves the original alone. Duplicates survive sorting, so
  // a category bound twice to a view still fails, which a set would hide.
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(views[int(View::MakeUp)]), sorted(Words(want.makeUp)));
  EXPECT_EQ(sorted(views[int(View::DressUp)]), sorted(Words(want.dressUp)));
  EXPECT_EQ(sorted(views[int(View::Third)]), sorted(Words(want.third)));
  EXPECT_EQ(icons, Words(want.icons));
  // The required four are the same four in every mode, wherever their values sit.
  const std::pair<const char*, Required> four[] = {{"Dress", Required::Dress},
                                                   {"Hair", Required::Hair},
                                                   {"LipStick", Required::Lips},
                                                   {"NeckLace", Required::Necklace}};
  // Looked up by name because the index varies: NeckLace is 9 in Casual but 11 in PreWedding.
  for (auto [name, r] : four) {
    const int c = FindCategory(t, name);
    // Must be fatal, because a missing category gives a negative index, which size_t would turn
    // into a huge one on the next line.
    ASSERT_GE(c, 0) << name;
    EXPECT_EQ(t.categories[size_t(c)].required, r) << name;
  }
  // The twelve shared categories keep their bindings in every mode; the six others are accessories.
  for (const auto& b : t.categories) {
    // For a name outside the shared set the result has a null name, which is what sends the
    // binding on to the accessory checks.
    const CategoryBinding& shared = SharedCategory(b.name);
    if (shared.name) {
      EXPECT_STREQ(b.scroller, shared.scroller);
      EXPECT_STREQ(b.lockList, shared.lockList);
      EXPECT_STREQ(b.wornValue, shared.wornValue);
      EXPECT_EQ(b.view, shared.view) << b.name;
      continue;
    }
    EXPECT_EQ(b.scores, ScoreRow::Accessory) << b.name;
    EXPECT_EQ(b.required, Required::None) << b.name;
    EXPECT_EQ(b.defaultImage, nullptr) << b.name;
    EXPECT_EQ(b.specialImage, nullptr) << b.name;
    EXPECT_FALSE(b.takeOffShowsFirstPicture) << b.name;
  }
}

TEST_P(ModeTables, JudgingParticleAndDeclarationDetails) {
  const ModeFacts& want = GetParam();
  const ModeTable& t = TableOf(want);
  EXPECT_EQ(t.judging.markWithMoveToCentre, want.markWithMoveToCentre);
  EXPECT_EQ(t.judging.cheerAtOpponentFirstStep, want.cheerAtOpponentFirstStep);
  EXPECT_EQ(t.judging.hideJudgingPanelAtComparison, want.hideJudgingPanel);
  EXPECT_FLOAT_EQ(t.particleFirstWait, want.particleFirstWait);
  // The declaration differences show in the registered field order.
  auto fieldIndex = [](const char* type, const char* field) {
    // Finds the field's place in the type's registered list, by exact spelling; an unknown type or
    // field gives -1.
    const TypeInfo* info = Registry::Get().Find(type);
    if (!info) return -1;
    const auto& fields = info->fields();
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].name == field) return int(i);
    return -1;
  };
  EXPECT_GE(fieldIndex(want.controller, want.greenTick), 0) << want.greenTick;
  // The spelling is the registered field's own; changing it here alone would give -1 and fail the
  // comparisons.
  const int rewardPanel = fieldIndex(want.ui, "RewardPanenl");
  // Directly after means an index one higher: levelComplete at 12 wants the panel at 13. The next
  // check expects the opposite result for levelWin, so exactly one of the two may be its direct
  // predecessor.
  EXPECT_EQ(rewardPanel == fieldIndex(want.ui, "levelComplete") + 1, want.rewardPanelAfterLevelComplete);
  EXPECT_EQ(rewardPanel == fieldIndex(want.ui, "levelWin") + 1, !want.rewardPanelAfterLevelComplete);
  EXPECT_EQ(fieldIndex(want.controller, "CanShowAdRewardedEnd") + 1 == fieldIndex(want.controller, "CanShowAd"),
            want.rewardedEndBeforeCanShowAd);
  EXPECT_EQ(fieldIndex(want.opp, "hot") < fieldIndex(want.opp, "perfect"), want.hotBeforePerfect);
}

// Every list of a mode's lock record, by the record's key in the save file.
std::set<const LockList*> RecordLists(SaveData& save, std::string_view props) {
  // Holds addresses, so two lists count as the same just when they are one object; fresh lists
  // with equal contents stay distinct.
  std::set<const LockList*> out;
  // An unknown key yields a null record and so an empty set, which the size check in the caller
  // turns into a failure.
  if (LockRecord* record = save.ModeRecord(props))
    for (auto& list : record->lists) out.insert(&list.locked);
  return out;
}

TEST_P(ModeTables, EveryLockListIsInTheModesOwnRecord) {
  const ModeFacts& want = GetParam();
  const ModeTable& t = TableOf(want);
  // Both sets must come from this one object, since addresses are compared; lists of another
  // SaveData would not match.
  SaveData save;
  // The nineteen lists of the mode's own record, each once, and nothing of another record.
  std::set<const LockList*> lists;
  // A list bound twice collapses in the set, leaving 18 of 19, and a null from an unknown list
  // name becomes a stray entry. Either breaks the comparison below.
  for (const auto& b : t.categories) lists.insert(t.lockList(save, b.lockList));
  // No category is bound to this list, so it is added by hand: 18 + 1 = 19.
  lists.insert(t.lockList(save, "specialItemLocked"));
  EXPECT_EQ(lists, RecordLists(save, want.props));
  // Equality alone would also accept two sets that are equally short, so the size is pinned to 19.
  EXPECT_EQ(RecordLists(save, want.props).size(), size_t(kCategoryCount + 1));
}

INSTANTIATE_TEST_SUITE_P(, ModeTables, ::testing::ValuesIn(kModeFacts),
                         [](const auto& info) { return std::string(info.param.mode); });

// The accessories' field names, one row per mode and category.
TEST(Accessories, BindingsUseTheModesFieldNames) {
  // The texts are spelled out because the names do not follow from the category: Modern's Pet is
  // locked by animalsLocked, and Lehnga's earRingScroller goes with earringLocked.
  struct Row {
    const char* mode;
    const char* fields;  // category, scroller, card list, lock list, score table, pictures, icons (- for none),
                         // worn image, worn value, opponent value, opponent image
  } rows[] = {
      {"Lehnga",
       "Earring earRingScroller earRingList earringLocked EarRingsScore earRingSprites earRingIconsSprites "
       "earRingImage "
       "earRingValue oppoEarRingValue oppoEarRingImage"},
      {"Lehnga",
       "ChotiBindi chotiBindiScroller chotiBindiList chotiBindiLocked ChotiBindiScore chotiBindiSprites "
       "chotiBindiIconsSprites chotiBindiImage chotiBindiValue oppoChotiBindiValue oppoChotiBindiImage"},
      {"Lehnga",
       "Bindi bindiScroller bindiList bindiLocked BindiScore bindiSprites - bindiImage bindiValue "
       "oppoBindiValue oppoBindiImage"},
      {"Lehnga",
       "VarMala varMalaScroller varMalaList varMalaLocked VarMalaScore varMalaSprites - varMalaImage "
       "varMalaValue oppoVarMalaValue oppoVarMalaImage"},
      {"Lehnga",
       "Bangels bangelsScroller banglesList banglesLocked BanglesScore banglesSprites banglesIconsSprites "
       "bangelsImage "
       "banglesValue oppoBanglesValue oppoBangelsImage"},
      {"Lehnga",
       "Jhumka jhumkaScroller jhumkaList jhumkaLocked JhumkaScore jhumkaSprites jhumkaIconsSprites jhumkaImage "
       "jhumkaValue "
       "oppoJhumkaValue oppoJhumkaImage"},
      {"Saree",
       "ChotiBindi chotiBindiScroller chotiBindiList chotiBindiLocked ChotiBindiScore chotiBindiSprites - "
       "chotiBindiImage chotiBindiValue oppoChotiBindiValue oppoChotiBindiImage"},
      {"Saree",
       "Bangels bangelsScroller banglesList banglesLocked BanglesScore banglesSprites banglesIconsSprites "
       "bangelsImage "
       "banglesValue oppoBanglesValue oppoBangelsImage"},
      {"Modern",
       "Earring EarringScroller EarringList earringLocked EarringScore EarringSprites EarringIconsSprites "
       "EarringImage EarringValue oppoEarringValue oppoEarringImage"},
      {"Modern",
       "HeadWears HeadWearsScroller HeadWearsList headWearsLocked HeadWearsScore HeadWearsSprites "
       "HeadWearsIconsSprites "
       "HeadWearsImage HeadWearsValue oppoHeadWearsValue oppoHeadWearsImage"},
      {"Modern",
       "Bracelet BraceletScroller BraceletList braceletLocked BraceletScore BraceletSprites BraceletIconsSprites "
       "BraceletImage BraceletValue oppoBraceletValue oppoBraceletImage"},
      {"Modern",
       "Umbrella UmbrellaScroller UmbrellaList umbrellaLocked UmbrellaScore UmbrellaSprites - "
       "UmbrellaImage UmbrellaValue oppoUmbrellaValue oppoUmbrellaImage"},
      {"Modern",
       "Basket BasketScroller BasketList basketLocked BasketScore BasketSprites - BasketImage BasketValue "
       "oppoBasketValue oppoBasketImage"},
      {"Modern",
       "Pet PetScroller PetList animalsLocked PetScore PetSprites - PetImage PetValue oppoPetValue "
       "oppoPetImage"},
      {"PreWedding",
       "Earring EarringScroller EarringList earringLocked EarringScore EarringSprites EarringIconsSprites "
       "EarringImage "
       "EarringValue oppoEarringValue oppoEarringImage"},
      {"PreWedding",
       "HairPin HairPinScroller HairPinList hairpinLocked HairPinScore HairPinSprites HairPinIconsSprites "
       "HairPinImage "
       "HairPinValue oppoHairPinValue oppoHairPinImage"},
      {"PreWedding",
       "HeadWears HeadWearsScroller HeadWearsList headwearsLocked HeadWearsScore HeadWearsSprites "
       "HeadWearsIconsSprites "
       "HeadWearsImage HeadWearsValue oppoHeadWearsValue oppoHeadWearsImage"},
      {"PreWedding",
       "NosePin NosePinScroller NosePinList nosePinLocked NosePinScore NosePinSprites "
       "NosePinIconsSprites NosePinImage NosePinValue oppoNosePinValue oppoNosePinImage"},
      {"PreWedding",
       "Bracelet BraceletScroller BraceletList braceletLocked BraceletScore BraceletSprites BraceletIconsSprites "
       "BraceletImage BraceletValue oppoBraceletValue oppoBraceletImage"},
      {"PreWedding",
       "Tatto TattoScroller TattoList tattoosLocked TattoScore TattoSprites - TattoImage TattoValue "
       "oppoTattoValue oppoTattoImage"},
  };
  for (const Row& row : rows) {
    const ModeTable* t = nullptr;
    for (const auto& m : ContestModes())
      if (std::string(m.name) == row.mode) t = &m.table();
    ASSERT_NE(t, nullptr) << row.mode;
    const auto want = Words(row.fields);
    const int c = FindCategory(*t, want[0]);
    ASSERT_GE(c, 0) << row.mode << " " << want[0];
    const CategoryBinding& b = t->categories[size_t(c)];
    // A std::string cannot be built from a null pointer, so missing icons become the row's "-".
    // The other names must be non-null.
    const std::vector<std::string> got{
        b.name,      b.scroller,  b.cardList,  b.lockList, b.scoreTable, b.pictures, b.icons ? b.icons : "-",
        b.wornImage, b.wornValue, b.oppoValue, b.oppoImage};
    EXPECT_EQ(got, want) << row.mode;
  }
}

TEST(ScoreTables, RowsHoldTheCatalogueValues) {
  EXPECT_EQ(ScoreValues(ScoreRow::Dress)[0], 8200);
  EXPECT_EQ(ScoreValues(ScoreRow::Dress)[1], 8300);
  EXPECT_EQ(ScoreValues(ScoreRow::Dress)[14], 8650);
  // Position 9 sits 100 above position 10 everywhere but the dress row (9150 below 9250).
  EXPECT_EQ(ScoreValues(ScoreRow::Dress)[9], 9150);
  EXPECT_EQ(ScoreValues(ScoreRow::Dress)[10], 9250);
  for (ScoreRow r : {ScoreRow::Hair, ScoreRow::Shoes, ScoreRow::Accessory, ScoreRow::MakeUp})
    EXPECT_EQ(ScoreValues(r)[9], ScoreValues(r)[10] + 100) << int(r);
  // With the gap of 100 above, this makes Hair 8250 at 9 and 8150 at 10: the dress row less 1000
  // would give 8150 and 8250, so the pair is swapped.
  EXPECT_EQ(ScoreValues(ScoreRow::Hair)[9], 8250);
  // The rows are the dress row shifted by whole thousands, apart from that one swap.
  for (int p = 0; p < kMaxCards; ++p) {
    if (p == 9 || p == 10) continue;
    // At position 0 the dress's 8200 gives Hair 7200, Shoes 5200, Accessory 4200 and MakeUp 2200.
    EXPECT_EQ(ScoreValues(ScoreRow::Hair)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 1000);
    EXPECT_EQ(ScoreValues(ScoreRow::Shoes)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 3000);
    EXPECT_EQ(ScoreValues(ScoreRow::Accessory)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 4000);
    EXPECT_EQ(ScoreValues(ScoreRow::MakeUp)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 6000);
  }
}

// BG scores on the make-up row although it belongs to the dress-up view, and NeckLace on the
// accessory row although it is one of the required four, so the row cannot be derived from either.
TEST(ScoreTables, EachCategoryUsesItsRow) {
  struct Case {
    CasualSelectedItem cat;
    ScoreRow row;
  } cases[] = {
      {CasualSelectedItem::Dress, ScoreRow::Dress},        {CasualSelectedItem::Hair, ScoreRow::Hair},
      {CasualSelectedItem::Shoes, ScoreRow::Shoes},        {CasualSelectedItem::BG, ScoreRow::MakeUp},
      {CasualSelectedItem::LipStick, ScoreRow::MakeUp},    {CasualSelectedItem::Blush, ScoreRow::MakeUp},
      {CasualSelectedItem::NeckLace, ScoreRow::Accessory}, {CasualSelectedItem::Purse, ScoreRow::Accessory},
      {CasualSelectedItem::Ring, ScoreRow::Accessory},     {CasualSelectedItem::Mufferl, ScoreRow::Accessory},
  };
  for (auto& c : cases) EXPECT_EQ(Cat(c.cat).scores, c.row) << Cat(c.cat).name;
}

// The way back works just if no item is on two cards, since one item can give just one position;
// the round trip over the cards relies on that.
TEST(SpecialItems, CardPositionsMapToItemsAndBack) {
  EXPECT_EQ(SpecialCards()[1].item, SpecialSelectedItem::Purse);
  EXPECT_EQ(SpecialCards()[2].item, SpecialSelectedItem::NeckLace);
  // Eight values, the last two equal to the first two. kSpecialScoreCount may not exceed the
  // list's length, or the loop would read past it.
  const int32_t scores[] = {11283, 10581, 11652, 11359, 6854, 10357, 11283, 10581};
  for (int p = 0; p < kSpecialScoreCount; ++p) EXPECT_EQ(SpecialScoreValues()[size_t(p)], scores[p]);
  for (int p = 0; p < kSpecialCount; ++p) EXPECT_EQ(SpecialCardPosition(SpecialCards()[size_t(p)].item), p);
  EXPECT_EQ(SpecialCardPosition(SpecialSelectedItem(9)), -1);
}

TEST(CasualTable, LockListsAreTheCasualRecordsLists) {
  SaveData save;
  const auto& t = CasualTable();
  EXPECT_EQ(t.lockList(save, Cat(CasualSelectedItem::Ring).lockList), &test::Locks(save, "casualProps", "ringLocked"));
  EXPECT_EQ(t.lockList(save, Cat(CasualSelectedItem::Eye).lockList), &test::Locks(save, "casualProps", "eyesLocked"));
  // A list name from another mode's record, such as this one from Lehnga, gives null and not some
  // list of Casual's.
  EXPECT_EQ(t.lockList(save, "earringLocked"), nullptr);
}

// Breaks a copy in six ways and expects a problem for each from a single call, so CheckTable has
// to go on after the first finding.
TEST(CheckTable, FindsBrokenTables) {
  ModeTable broken = CasualTable();
  // Puts EyeBrow at both 3 and 4, so Eye is missing from the order.
  broken.catalogueOrder[3] = broken.catalogueOrder[4];
  broken.categories[2].lockList = broken.categories[3].lockList;  // two categories, one lock list
  broken.lockList.order[1] = broken.lockList.order[0];
  broken.card.title = "";
  broken.categories[7].required = Required::None;  // hair no longer required
  // 17 is BG's value in Casual and a valid index, so a range check alone would not find it; Eye
  // loses its step.
  broken.judgingOrder[5] = 17;                     // the background has no step of its own
  auto problems = CheckTable(broken);
  // Matches a piece of the text, so the rest of the wording and the order of the problems may
  // change freely, but these fragments may not.
  auto has = [&](const std::string& fragment) {
    for (auto& p : problems)
      if (p.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("catalogue order"));
  EXPECT_TRUE(has("a list of its own per category"));
  EXPECT_TRUE(has("list order"));
  EXPECT_TRUE(has("no card title"));
  EXPECT_TRUE(has("required four"));
  EXPECT_TRUE(has("judging order"));
}

}  // namespace
}  // namespace sd::test
