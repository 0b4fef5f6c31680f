// The casual mode's table: what the machinery reads from it must match the casual wardrobe.

#include "contest/ModeTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "contest/modes/CasualMode.h"
#include "platform/data/Registry.h"

namespace sd::test {
namespace {

const CategoryBinding& Cat(CasualSelectedItem c) { return CasualTable().categories[size_t(c)]; }

TEST(CasualTable, PassesTheTableCheck) {
  auto problems = CheckTable(CasualTable());
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(CasualTable, EnumerationNamesMatchTheCategoryValues) {
  const auto* values = Registry::Get().EnumValues(typeid(CasualSelectedItem));
  ASSERT_NE(values, nullptr);
  ASSERT_EQ(values->size(), size_t(kCategoryCount));
  const char* expected[] = {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush",
                            "Dress",    "Hair", "Mufferl", "NeckLace", "Ring",       "Watch",
                            "Hat",      "Glasses", "Flower", "Purse", "Shoes",      "BG"};
  for (int c = 0; c < kCategoryCount; ++c) {
    EXPECT_EQ((*values)[size_t(c)].first, expected[c]);
    EXPECT_EQ((*values)[size_t(c)].second, c);
    EXPECT_STREQ(CasualTable().categories[size_t(c)].name, expected[c]);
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
  EXPECT_EQ(ScoreValues(ScoreRow::Hair)[9], 8250);
  // The rows are the dress row shifted by whole thousands, apart from that one swap.
  for (int p = 0; p < kMaxCards; ++p) {
    if (p == 9 || p == 10) continue;
    EXPECT_EQ(ScoreValues(ScoreRow::Hair)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 1000);
    EXPECT_EQ(ScoreValues(ScoreRow::Shoes)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 3000);
    EXPECT_EQ(ScoreValues(ScoreRow::Accessory)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 4000);
    EXPECT_EQ(ScoreValues(ScoreRow::MakeUp)[size_t(p)], ScoreValues(ScoreRow::Dress)[size_t(p)] - 6000);
  }
}

TEST(ScoreTables, EachCategoryUsesItsRow) {
  struct Case {
    CasualSelectedItem cat;
    ScoreRow row;
  } cases[] = {
      {CasualSelectedItem::Dress, ScoreRow::Dress},     {CasualSelectedItem::Hair, ScoreRow::Hair},
      {CasualSelectedItem::Shoes, ScoreRow::Shoes},     {CasualSelectedItem::BG, ScoreRow::MakeUp},
      {CasualSelectedItem::LipStick, ScoreRow::MakeUp}, {CasualSelectedItem::Blush, ScoreRow::MakeUp},
      {CasualSelectedItem::NeckLace, ScoreRow::Accessory}, {CasualSelectedItem::Purse, ScoreRow::Accessory},
      {CasualSelectedItem::Ring, ScoreRow::Accessory},  {CasualSelectedItem::Mufferl, ScoreRow::Accessory},
  };
  for (auto& c : cases) EXPECT_EQ(Cat(c.cat).scores, c.row) << Cat(c.cat).name;
}

TEST(SpecialItems, CardPositionsMapToItemsAndBack) {
  EXPECT_EQ(SpecialCards()[1].item, SpecialSelectedItem::Purse);
  EXPECT_EQ(SpecialCards()[2].item, SpecialSelectedItem::NeckLace);
  const int32_t scores[] = {11283, 10581, 11652, 11359, 6854, 10357, 11283, 10581};
  for (int p = 0; p < kSpecialScoreCount; ++p) EXPECT_EQ(SpecialScoreValues()[size_t(p)], scores[p]);
  for (int p = 0; p < kSpecialCount; ++p) EXPECT_EQ(SpecialCardPosition(SpecialCards()[size_t(p)].item), p);
  EXPECT_EQ(SpecialCardPosition(SpecialSelectedItem(9)), -1);
}

TEST(CasualTable, ViewsAndIconTables) {
  EXPECT_EQ(Cat(CasualSelectedItem::Hat).view, View::DressUp);
  EXPECT_EQ(Cat(CasualSelectedItem::Glasses).view, View::MakeUp);
  EXPECT_EQ(Cat(CasualSelectedItem::Hair).view, View::MakeUp);
  EXPECT_EQ(Cat(CasualSelectedItem::BG).view, View::DressUp);
  // Only rings and watches have icons of their own.
  std::set<std::string> withIcons;
  for (auto& b : CasualTable().categories)
    if (b.icons) withIcons.insert(b.icons);
  EXPECT_EQ(withIcons, (std::set<std::string>{"RingIconprites", "WatchIconSprites"}));
}

TEST(CasualTable, LockListsAreTheCasualRecordsLists) {
  SaveData save;
  const auto& t = CasualTable();
  EXPECT_EQ(t.lockList(save, Cat(CasualSelectedItem::Ring).lockList), &save.casualProps.ringLocked);
  EXPECT_EQ(t.lockList(save, Cat(CasualSelectedItem::Mufferl).lockList), &save.casualProps.mufflerLocked);
  EXPECT_EQ(t.lockList(save, Cat(CasualSelectedItem::Eye).lockList), &save.casualProps.eyesLocked);
  EXPECT_EQ(t.lockList(save, "specialItemLocked"), &save.casualProps.specialItemLocked);
  EXPECT_EQ(t.lockList(save, "earringLocked"), nullptr);
  // Every list of the record but the special one belongs to exactly one category.
  std::set<const LockList*> lists;
  for (auto& b : t.categories) lists.insert(t.lockList(save, b.lockList));
  EXPECT_EQ(lists.size(), size_t(kCategoryCount));
}

TEST(CheckTable, FindsBrokenTables) {
  ModeTable broken = CasualTable();
  broken.catalogueOrder[3] = broken.catalogueOrder[4];
  broken.categories[2].lockList = "noSuchLocked";
  broken.categories[7].required = Required::None;  // hair no longer required
  broken.judgingOrder[5] = 17;                       // the background has no step of its own
  auto problems = CheckTable(broken);
  auto has = [&](const std::string& fragment) {
    for (auto& p : problems)
      if (p.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("catalogue order"));
  EXPECT_TRUE(has("noSuchLocked"));
  EXPECT_TRUE(has("required four"));
  EXPECT_TRUE(has("judging order"));
}

}  // namespace
}  // namespace sd::test
