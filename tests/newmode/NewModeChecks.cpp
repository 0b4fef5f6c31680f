// The checks of a mode added as a new mode is (the beach fixture mode beside the game's five): its card on the
// mode-selection screen, its lock record in the save file after the five modes' records, which keep their
// bytes. Its whole contest, from buying its card to the win's coins, is EveryModePlayed/Beach.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "contest/ItemInfo.h"
#include "contest/modes/ModrenMode.h"
#include "newmode/BeachMode.h"
#include "platform/data/SceneLoader.h"
#include "platform/services/TempDir.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Vorn_SaveLoad.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(NewMode, IsRegisteredWithItsOwnCardAndRecord) {
  EXPECT_EQ(FindModeTable("BeachMode"), &BeachTable());
  EXPECT_TRUE(CheckTable(BeachTable()).empty());
  EXPECT_EQ(ContestMode("Beach").props, std::string("beachProps"));
  SaveData save;
  ASSERT_NE(save.ModeRecord("beachProps"), nullptr);
  EXPECT_EQ(save.modeRecords.back().key, "beachProps");  // after the five modes' records
  EXPECT_EQ(BeachTable().lockList(save, "animalsLocked"), save.ModeRecord("beachProps")->Find("animalsLocked"));
  EXPECT_NE(BeachTable().lockList(save, "animalsLocked"), ModrenTable().lockList(save, "animalsLocked"));
}

// A registered mode's scene needs no entry in the build list: boot adds it after the listed scenes. Here the
// game's assets do not hold the fixture's scene, so it is in the build list and then fails to open.
TEST(NewMode, ItsSceneJoinsTheBuildListWithoutAnEntry) {
  TempDir home;
  sim::Options opt;
  opt.home = home.path();
  const sim::Result r = sim::Run("load BeachMode\n", opt);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("scene BeachMode did not open"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find("not in the build list"), std::string::npos) << r.error;
}

// Its card has no art of its own: the shared card, with the mode's title drawn on it, and the mode's price.
TEST(NewMode, ItsCardShowsItsTitleOverTheSharedArt) {
  SceneLoader loader;
  std::vector<std::string> errors;
  auto scene = loader.Load("ModeSelection", 0, errors);
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
  GameObject* card = scene->Find("/Canvas/UI_Panel/ModeScroller/Content/Beach");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<Image>()->sprite.id, "ui/mode_card_blank");
  EXPECT_EQ(scene->Find("/Canvas/UI_Panel/ModeScroller/Content/Beach/Title")->GetComponent<Text>()->text, "Beach");
  EXPECT_EQ(card->GetComponent<ItemInfo>()->requiredCoins, 7000);
  EXPECT_TRUE(card->GetComponent<ItemInfo>()->isLocked);
  // The five modes' cards keep their own art, with their title written over its plate.
  GameObject* casual = scene->Find("/Canvas/UI_Panel/ModeScroller/Content/Casual");
  ASSERT_NE(casual, nullptr);
  EXPECT_EQ(casual->GetComponent<Image>()->sprite.id, "ui/mode_card_casual");
  EXPECT_EQ(scene->Find("/Canvas/UI_Panel/ModeScroller/Content/Casual/Title")->GetComponent<Text>()->text, "Casual");
}

// The main menu's collection page steps through the styles in the style screen's card order, the new one
// among them, and round to the first again.
TEST(NewMode, TheCollectionPageStepsThroughItsStyle) {
  std::vector<const ModeTable*> order = RegisteredModeTables();
  std::erase_if(order, [](const ModeTable* t) { return t->card.position < 0; });
  std::stable_sort(order.begin(), order.end(),
                   [](const ModeTable* a, const ModeTable* b) { return a->card.position < b->card.position; });
  ASSERT_NE(std::find(order.begin(), order.end(), &BeachTable()), order.end());
  std::string script =
      "load MyMainMenu\nwait 1\ncall CollectionPage.OpenStyle(\"" + std::string(order.front()->controller) + "\")\n";
  for (size_t i = 0; i <= order.size(); ++i) script += "print CollectionPage.style\ncall CollectionPage.NextStyle()\n";
  script +=
      "call CollectionPage.OpenStyle(\"BeachMode\")\nprint CollectionPage.style\nprint CollectionPage.cardsTotal\n";
  TempDir home;
  sim::Options opt;
  opt.home = home.path();
  opt.extraScenes = STYLEDUEL_NEW_MODE_SCENES;
  const sim::Result r = sim::Run(script, opt);
  ASSERT_TRUE(r.ok) << r.error;
  const auto& prints = r.report["prints"];
  for (size_t i = 0; i <= order.size(); ++i) EXPECT_EQ(prints[i]["value"], order[i % order.size()]->controller) << i;
  EXPECT_EQ(prints[order.size() + 1]["value"], "BeachMode");
  EXPECT_GT(prints[order.size() + 2]["value"].get<int>(), 0);  // its wardrobe read from its own scene
}

// A file written before the mode existed loads with nothing to repair; saved again it holds the same bytes
// with the new mode's empty record before the mode cards' record.
TEST(NewMode, AnEarlierSaveLoadsCleanAndGainsOnlyTheNewRecord) {
  for (const char* name : {"first-start.json", "played.json"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadFile(std::filesystem::path(STYLEDUEL_TEST_DATA) / "saves" / name);
    SaveData loaded;
    Vorn_SaveLoad::LoadNotes notes;
    ASSERT_EQ(Vorn_SaveLoad::ReadText(text, loaded, notes), "");
    EXPECT_FALSE(notes.Any());
    std::string record = "    \"beachProps\": {\n";
    const std::vector<std::string> lists = LockListNames(BeachTable());
    for (size_t i = 0; i < lists.size(); ++i)
      record += "        \"" + lists[i] + "\": []" + (i + 1 < lists.size() ? ",\n" : "\n");
    record += "    },\n";
    std::string expected = text;
    const size_t at = expected.find("    \"modeProps\": {");
    ASSERT_NE(at, std::string::npos);
    expected.insert(at, record);
    std::string written = Vorn_SaveLoad::ToText(loaded);
    // The digest covers the new record too; everything else is the earlier file's.
    const size_t digestAt = written.rfind("\"hashOfSaveData\"");
    EXPECT_EQ(written.substr(0, digestAt), expected.substr(0, expected.rfind("\"hashOfSaveData\"")));
  }
}

}  // namespace
}  // namespace sd::test
