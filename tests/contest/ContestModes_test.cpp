// The contest once per outfit mode: each mode's tabs, views, required four, score timing, judging details and
// lock record, on the small wardrobe built in code.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "contest/ContestTestScene.h"

namespace sd::test {
namespace {

constexpr int kFramesPerSecond = 60;

// What differs between the modes, as a player sees it.
struct ModeExpect {
  const char* mode;
  double totalAfterWear;  // seconds from a wear to the new total on the score label
  int cheers;             // cheers of a whole judging (seventeen for the player, then the opponent's)
  bool panelHiddenAtComparison;
  double markAfterSubmit;  // seconds from Submit to the judging panel's first child showing
};

const ModeExpect kExpect[] = {
    {"Casual", 1.6, 33, true, 3.0},      {"Lehnga", 2.0, 34, false, 3.5}, {"Saree", 2.0, 33, false, 3.5},
    {"PreWedding", 2.0, 33, false, 3.5}, {"Modern", 2.0, 34, false, 3.5},
};

class EveryMode : public EveryContestMode {
 protected:
  const ModeExpect& expect() const {
    for (const auto& e : kExpect)
      if (std::string(e.mode) == modeCase->name) return e;
    ADD_FAILURE() << "no expectations for " << modeCase->name;
    return kExpect[0];
  }
  void Frames(double seconds) { Step(int(seconds * kFramesPerSecond + 0.5)); }
  std::string Art(int c, int p) const {
    std::string cat = table().categories[size_t(c)].name;
    for (auto& ch : cat) ch = char(std::tolower(ch));
    return std::string(modeCase->art) + "/" + cat + "/0" + std::to_string(p);
  }
  static Vec3 Position(View v) {
    return v == View::MakeUp ? kMakeUpPos : v == View::DressUp ? kDressUpPos : kThirdViewPos;
  }
  int Cheers() { return Plays("Cheer0") + Plays("Cheer1") + Plays("Cheer2"); }
};

TEST_P(EveryMode, EveryTabWearsFromTheCategoryOfItsValue) {
  BuildMode();
  GameObject* character = contest->CharactorMover->gameObject();
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = table().categories[size_t(c)];
    ASSERT_TRUE(Click(c, 1)) << b.name;
    RunFor(0.6);
    EXPECT_EQ(contest->SelectedCategory(), c) << b.name;
    EXPECT_EQ(Worn(c)->sprite.id, Art(c, 1)) << b.name;
    // The card shows its icon from the category's own icon table where the mode has one (saree: none).
    const std::string icon = Art(c, 1);
    EXPECT_EQ(Card(c, 1)->itemIcon->sprite.id, b.icons ? icon.substr(0, icon.rfind('/')) + "_icon/01" : icon) << b.name;
    EXPECT_EQ(Value(c), ScoreValues(b.scores)[1]) << b.name;
    EXPECT_EQ(character->localPosition, Position(b.view)) << b.name;
    for (int other = 0; other < kCategoryCount; ++other)
      EXPECT_EQ(Shown(contest->ui().scrollers[size_t(other)]), other == c) << b.name << " " << other;
  }
}

// The cases worth naming: values that move between modes and the views that differ.
struct TabCase {
  const char* mode;
  int value;
  const char* category;
  const char* wornImage;
  Vec3 position;
};

class Tabs : public ContestTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(Tabs, ChooseTheModesCategoryAndView) {
  const TabCase& tc = GetParam();
  for (const auto& m : ContestModes())
    if (std::string(m.name) == tc.mode) modeCase = &m;
  BuildMode();
  contest->SelectedCatagory(tc.value);
  RunFor(0.6);
  EXPECT_STREQ(table().categories[size_t(contest->SelectedCategory())].name, tc.category);
  EXPECT_EQ(contest->CharactorMover->gameObject()->localPosition, tc.position);
  ASSERT_TRUE(ClickCard(tc.value, 0));
  EXPECT_EQ(Worn(tc.value)->gameObject()->name, tc.wornImage);
  EXPECT_TRUE(Shown(Worn(tc.value)));
}

INSTANTIATE_TEST_SUITE_P(, Tabs,
                         ::testing::Values(TabCase{"Modern", 13, "Purse", "purseImage", kDressUpPos},
                                           TabCase{"Modern", 14, "Shoes", "shoeImage", kDressUpPos},
                                           TabCase{"Modern", 15, "Basket", "BasketImage", kThirdViewPos},
                                           TabCase{"Modern", 16, "Pet", "PetImage", kDressUpPos},
                                           TabCase{"Modern", 11, "Bracelet", "BraceletImage", kThirdViewPos},
                                           TabCase{"PreWedding", 11, "NeckLace", "necklaceImage", kMakeUpPos},
                                           TabCase{"PreWedding", 9, "HairPin", "HairPinImage", kMakeUpPos},
                                           TabCase{"PreWedding", 13, "Bracelet", "BraceletImage", kDressUpPos},
                                           TabCase{"Lehnga", 10, "ChotiBindi", "chotiBindiImage", kMakeUpPos},
                                           TabCase{"Saree", 14, "Jhumka", "jhumkaImage", kDressUpPos},
                                           TabCase{"Casual", 13, "Glasses", "GlassesImage", kMakeUpPos}),
                         [](const auto& info) { return std::string(info.param.mode) + info.param.category; });

TEST_P(EveryMode, ThePreviewWaitsForDressHairLipstickAndNecklace) {
  BuildMode();
  GameObject* preview = contest->opp().previewButton;
  // Everything but the necklace, whatever value each category has in this mode.
  for (int c = 0; c < kCategoryCount; ++c)
    if (c != C("NeckLace")) Click(c, 0);
  EXPECT_FALSE(Shown(preview));
  EXPECT_TRUE(contest->IsDressTrue && contest->IsHairTrue && contest->IsLipsTrue);
  EXPECT_FALSE(contest->IsNecklacetrue);
  Click(C("NeckLace"), 0);
  EXPECT_TRUE(Shown(preview));
}

TEST_P(EveryMode, TheTotalFollowsAWearAfterTheModesParticleFlight) {
  BuildMode();
  contest->totalScore->SetText("0");
  Click(C("Dress"), 1);
  Frames(expect().totalAfterWear - 1.0 / kFramesPerSecond);
  EXPECT_EQ(contest->totalScore->text, "0");
  Frames(2.0 / kFramesPerSecond);
  EXPECT_EQ(contest->totalScore->text, "8,300");
  // The special items keep the short first wait everywhere (an owned one: a locked one is not worn).
  contest->totalScore->SetText("0");
  contest->specialList[0]->isLocked = false;
  contest->SpecialItemSelect(0);
  Frames(1.6 - 1.0 / kFramesPerSecond);
  EXPECT_EQ(contest->totalScore->text, "0");
  Frames(2.0 / kFramesPerSecond);
  EXPECT_EQ(contest->totalScore->text, "11,283");
}

TEST_P(EveryMode, JudgingMarksCheersAndLeavesThePanelByTheMode) {
  BuildMode();
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) Click(C(name), 0);
  RunFor(2);
  const int cheersBefore = Cheers();
  contest->Submit();
  GameObject* mark = contest->judgementPanel->GetChild(0);
  Frames(expect().markAfterSubmit - 1.0 / kFramesPerSecond);
  EXPECT_FALSE(Shown(mark));
  Step();
  EXPECT_TRUE(Shown(mark));
  Frames(23.5 - expect().markAfterSubmit + 1.0 / kFramesPerSecond);  // just past the comparison
  EXPECT_EQ(Cheers() - cheersBefore, expect().cheers);
  EXPECT_EQ(contest->playerTotal, 8200 + 7200 + 2200 + 4200);
  EXPECT_EQ(Shown(contest->judgementPanel), !expect().panelHiddenAtComparison);
  EXPECT_FALSE(Shown(mark));  // the result screen has no VS badge, whatever stays of the panel
}

// Every record of the save, by its key, as the file holds it.
nlohmann::json Records(const std::string& text) {
  nlohmann::json file = nlohmann::json::parse(text), out;
  for (const ModeRecordLayout& layout : ModeRecordLayouts()) out[layout.key] = file[layout.key];
  return out;
}

TEST_P(EveryMode, UnlocksWriteOnlyTheModesOwnLockRecord) {
  // Earlier sessions of every mode saw four cards in each category with card 2 locked.
  SaveData& save = SaveData::Instance();
  for (LockRecord& record : save.modeRecords) {
    for (auto& list : record.lists) list.locked = {false, false, true, false};
    *record.Find("specialItemLocked") = LockList(6, true);
  }
  GameManager::Instance().Initialized = true;
  const int accessory = table().catalogueOrder[8];  // the mode's first accessory: earrings outside casual
  cardSpecs[{accessory, 2}] = {.locked = true, .coins = true, .price = 300};
  BuildMode();
  const nlohmann::json before = Records(SaveText());
  Click(accessory, 2);
  contest->CoinUnlock();
  EXPECT_EQ(Value(accessory), ScoreValues(ScoreRow::Accessory)[2]);
  // The special item of card 3 goes the same way.
  contest->selectedSpecialItem = SpecialSelectedItem::Hair;
  contest->UnlockSpecialItems();
  nlohmann::json after = Records(SaveText());
  const std::string list = table().categories[size_t(accessory)].lockList;
  EXPECT_EQ(after[modeCase->props][list], nlohmann::json({false, false, false, false}));
  EXPECT_EQ(after[modeCase->props]["specialItemLocked"][3], false);
  // Put back those two entries, and nothing else in any record has changed.
  after[modeCase->props][list][2] = true;
  after[modeCase->props]["specialItemLocked"][3] = true;
  EXPECT_EQ(after, before);
}

TEST_P(EveryMode, ASaveWithTheOtherModesRecordsEmptyLoadsAndFillsThisOne) {
  // The file a player has from before the other modes played: the casual record filled, the others empty.
  nlohmann::ordered_json file;
  file["Coins"] = 7000;
  for (const ModeRecordLayout& layout : ModeRecordLayouts()) {
    nlohmann::ordered_json record;
    for (const std::string& list : layout.lists)
      record[list] = layout.key == "casualProps" ? nlohmann::json::array({false, true}) : nlohmann::json::array();
    file[layout.key] = record;
  }
  std::filesystem::create_directories(home.saveFile().parent_path());
  std::ofstream(home.saveFile()) << file.dump(2);
  cardSpecs[{C("Dress"), 3}] = {.locked = true, .video = true};
  BuildMode();
  EXPECT_EQ(SaveData::Instance().Coins, 7000);
  const nlohmann::json saved = nlohmann::json::parse(SaveText());
  for (int c = 0; c < kCategoryCount; ++c) {
    const char* list = table().categories[size_t(c)].lockList;
    if (std::string(modeCase->props) == "casualProps") {
      // The casual lists were there already and keep their entries; the scene's extra cards are appended.
      EXPECT_EQ(saved["casualProps"][list], nlohmann::json({false, true, false, c == C("Dress")})) << list;
    } else {
      EXPECT_EQ(saved[modeCase->props][list], nlohmann::json({false, false, false, c == C("Dress")})) << list;
      EXPECT_EQ(saved["casualProps"].value(list, nlohmann::json()), file["casualProps"].value(list, nlohmann::json()))
          << list;
    }
  }
  EXPECT_EQ(saved[modeCase->props]["specialItemLocked"].size(), 6u);
  EXPECT_TRUE(Card(C("Dress"), 3)->isLocked);
}

INSTANTIATE_TEST_SUITE_P(, EveryMode, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
