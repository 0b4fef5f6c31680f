// The save file: its layout, the digest, loading what a player's file may hold, and the mends for files
// that are not what we wrote.
#include "shell/Vorn_SaveLoad.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "platform/services/Sha256.h"
#include "shell/GameManager.h"
#include "shell/ShellTestHome.h"

namespace sd {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("SavedGame.json.corrupt-")) out.push_back(e.path());
  return out;
}
bool IsLowerHex64(const std::string& s) {
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The digest recomputed from a stored file the way anyone could: the seven unhashed fields back at their
// creation values, the same layout, SHA-256.
std::string RecomputeDigest(const std::string& fileText) {
  Json j = Json::parse(fileText);
  j["ProfileCreated"] = false;
  j["Vibration"] = true;
  j["PlayerName"] = "Player";
  j["OpponentName"] = "";
  j["PlayerIndex"] = 0;
  j["OpponentIndex"] = 0;
  j["hashOfSaveData"] = "";
  return Sha256Hex(j.dump(4) + "\n");
}

class SaveFileTest : public ::testing::Test {
 protected:
  testing::ShellTestHome home;
  SaveData& save = SaveData::Instance();
};

TEST_F(SaveFileTest, FirstStartCreatesTheFileWithCreationValuesInOrder) {
  Vorn_SaveLoad::LoadProgress();
  ASSERT_TRUE(fs::exists(home.saveFile()));
  EXPECT_EQ(Vorn_SaveLoad::filePath, home.saveFile().string());
  EXPECT_TRUE(Log::HasLine("New Game Creation Successful --> " + home.saveFile().string()));

  const std::string text = ReadFile(home.saveFile());
  Json j = Json::parse(text);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "RemoveAds", "LevelsUnlocked", "Levels", "UserLostCount", "EventsUnlocked", "ProfileCreated",
                      "Vibration", "PlayerName", "OpponentName", "PlayerIndex", "OpponentIndex", "isSound", "isMusic",
                      "isVibration", "isRightControls", "Coins", "lehngaProps", "casualProps", "modernProps",
                      "sarheeProps", "preWeddingProps", "modeProps", "hashOfSaveData"}));
  EXPECT_EQ(j["RemoveAds"], false);
  EXPECT_EQ(j["LevelsUnlocked"], 1);
  EXPECT_EQ(j["Levels"], 0);
  EXPECT_EQ(j["UserLostCount"], 0);
  EXPECT_EQ(j["EventsUnlocked"], 0);
  EXPECT_EQ(j["ProfileCreated"], false);
  EXPECT_EQ(j["Vibration"], true);
  EXPECT_EQ(j["PlayerName"], "Player");
  EXPECT_EQ(j["OpponentName"], "");
  EXPECT_EQ(j["PlayerIndex"], 0);
  EXPECT_EQ(j["OpponentIndex"], 0);
  for (const char* k : {"isSound", "isMusic", "isVibration", "isRightControls"}) EXPECT_EQ(j[k], true) << k;
  EXPECT_EQ(j["Coins"], 2000);

  // Each mode's nineteen lists by name and in order, all empty; the mode cards' one list.
  const std::map<std::string, std::vector<std::string>> lists = {
      {"lehngaProps", {"earringLocked", "necklaceLocked", "jhumkaLocked", "bindiLocked", "chotiBindiLocked",
                       "varMalaLocked", "banglesLocked"}},
      {"sarheeProps", {"earringLocked", "necklaceLocked", "jhumkaLocked", "bindiLocked", "chotiBindiLocked",
                       "varMalaLocked", "banglesLocked"}},
      {"casualProps", {"ringLocked", "mufflerLocked", "necklaceLocked", "watchLocked", "flowerLocked",
                       "glassesLocked", "hatLocked"}},
      {"modernProps", {"headWearsLocked", "necklaceLocked", "braceletLocked", "earringLocked", "umbrellaLocked",
                       "animalsLocked", "basketLocked"}},
      {"preWeddingProps", {"earringLocked", "braceletLocked", "necklaceLocked", "hairpinLocked", "nosePinLocked",
                           "tattoosLocked", "headwearsLocked"}},
  };
  const std::vector<std::string> first8 = {"dressLocked",   "hairLocked",     "lipStickLocked",    "eyesLocked",
                                           "eyeBrowLocked", "eyeShadeLocked", "highlighterLocked", "blushLocked"};
  const std::vector<std::string> last4 = {"purseLocked", "shoesLocked", "bGLocked", "specialItemLocked"};
  for (auto& [record, middle] : lists) {
    std::vector<std::string> expected = first8;
    expected.insert(expected.end(), middle.begin(), middle.end());
    expected.insert(expected.end(), last4.begin(), last4.end());
    std::vector<std::string> got;
    for (auto& [k, v] : j[record].items()) {
      got.push_back(k);
      EXPECT_TRUE(v.is_array() && v.empty()) << record << "." << k;
    }
    EXPECT_EQ(got, expected) << record;
  }
  EXPECT_EQ(j["modeProps"].dump(), R"({"ModeLocked":[]})");

  const std::string digest = j["hashOfSaveData"];
  EXPECT_TRUE(IsLowerHex64(digest)) << digest;
  EXPECT_EQ(digest, RecomputeDigest(text));
  EXPECT_EQ(save.hashOfSaveData, digest);
}

TEST_F(SaveFileTest, CreationDigestIsStableAcrossBuilds) {
  // Pinned so that a change of layout or whitespace shows up here rather than in players' files.
  EXPECT_EQ(Vorn_SaveLoad::DigestOf(SaveData()), "f528dd441a6f37594af317de9a29730179a46ffc30effea713a88af378a5dd2c");
}

TEST_F(SaveFileTest, PrettyPrintsEveryListEntryOnItsOwnLine) {
  save.casualProps.dressLocked = {true, false};
  Vorn_SaveLoad::SaveProgress();
  const std::string text = ReadFile(home.saveFile());
  EXPECT_NE(text.find("\"dressLocked\": [\n            true,\n            false\n        ]"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n    \"Coins\": 2000,\n"), std::string::npos);
}

TEST_F(SaveFileTest, TwoSavesWithNoChangeWriteIdenticalBytes) {
  save.Coins = 1234;
  save.PlayerName = "Zoë";
  save.modernProps.headWearsLocked = {true, true, false};
  Vorn_SaveLoad::SaveProgress();
  const std::string first = ReadFile(home.saveFile());
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(ReadFile(home.saveFile()), first);
}

struct Mutation {
  const char* name;
  std::function<void(SaveData&)> apply;
};

TEST_F(SaveFileTest, DigestCoversScalarsAndListsButNotProfileOpponentOrSwitch) {
  const std::vector<Mutation> unhashed = {
      {"PlayerName", [](SaveData& d) { d.PlayerName = "Ann"; }},
      {"PlayerIndex", [](SaveData& d) { d.PlayerIndex = 5; }},
      {"OpponentName", [](SaveData& d) { d.OpponentName = "Rival"; }},
      {"OpponentIndex", [](SaveData& d) { d.OpponentIndex = 3; }},
      {"ProfileCreated", [](SaveData& d) { d.ProfileCreated = true; }},
      {"Vibration", [](SaveData& d) { d.Vibration = false; }},
  };
  const std::vector<Mutation> hashed = {
      {"RemoveAds", [](SaveData& d) { d.RemoveAds = true; }},
      {"LevelsUnlocked", [](SaveData& d) { d.LevelsUnlocked = 2; }},
      {"Levels", [](SaveData& d) { d.Levels = 1; }},
      {"UserLostCount", [](SaveData& d) { d.UserLostCount = 1; }},
      {"EventsUnlocked", [](SaveData& d) { d.EventsUnlocked = 1; }},
      {"isSound", [](SaveData& d) { d.isSound = false; }},
      {"isMusic", [](SaveData& d) { d.isMusic = false; }},
      {"isVibration", [](SaveData& d) { d.isVibration = false; }},
      {"isRightControls", [](SaveData& d) { d.isRightControls = false; }},
      {"Coins", [](SaveData& d) { d.Coins = 2001; }},
      {"lehngaProps.varMalaLocked", [](SaveData& d) { d.lehngaProps.varMalaLocked = {true}; }},
      {"casualProps.dressLocked entry", [](SaveData& d) { d.casualProps.dressLocked[1] = false; }},
      {"modernProps.headWearsLocked", [](SaveData& d) { d.modernProps.headWearsLocked = {false}; }},
      {"sarheeProps.bGLocked", [](SaveData& d) { d.sarheeProps.bGLocked = {true}; }},
      {"preWeddingProps.headwearsLocked", [](SaveData& d) { d.preWeddingProps.headwearsLocked = {true}; }},
      {"modeProps.ModeLocked", [](SaveData& d) { d.modeProps.ModeLocked = {false, true}; }},
  };
  auto base = [] {
    SaveData d;
    d.casualProps.dressLocked = {true, true};
    return d;
  };
  save = base();
  Vorn_SaveLoad::SaveProgress();
  const std::string baseDigest = save.hashOfSaveData;

  for (const auto& m : unhashed) {
    save = base();
    m.apply(save);
    Vorn_SaveLoad::SaveProgress();
    EXPECT_EQ(save.hashOfSaveData, baseDigest) << m.name;
    const std::string text = ReadFile(home.saveFile());
    EXPECT_EQ(RecomputeDigest(text), baseDigest) << m.name;
  }
  for (const auto& m : hashed) {
    save = base();
    m.apply(save);
    Vorn_SaveLoad::SaveProgress();
    EXPECT_NE(save.hashOfSaveData, baseDigest) << m.name;
    EXPECT_EQ(RecomputeDigest(ReadFile(home.saveFile())), save.hashOfSaveData) << m.name;
  }
}

TEST_F(SaveFileTest, SavedFieldsAllReadBack) {
  save.RemoveAds = true;
  save.LevelsUnlocked = 9;
  save.ProfileCreated = true;
  save.Vibration = false;
  save.PlayerName = "Ann \"the Bold\" \u00e9\u6f22";
  save.OpponentName = "Rival";
  save.PlayerIndex = 7;
  save.OpponentIndex = 11;
  save.Coins = -50;
  save.lehngaProps.jhumkaLocked = {false, true, true};
  save.preWeddingProps.tattoosLocked = {true};
  save.modeProps.ModeLocked = {false, true, true, true, true};
  Vorn_SaveLoad::SaveProgress();
  const SaveData written = save;

  save = SaveData();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save, written);
  EXPECT_TRUE(Log::HasLine("Game Load Successful --> " + home.saveFile().string()));
}

TEST_F(SaveFileTest, MissingKeysKeepTheirValuesAndUnknownKeysAreIgnored) {
  WriteFile(home.saveFile(), R"({ "PlayerName": "Ann", "Shiny": [1, 2], "casualProps": { "hatLocked": [true],
      "oldList": [false] }, "hashOfSaveData": "0000" })");
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save.PlayerName, "Ann");
  EXPECT_EQ(save.Coins, 2000);
  EXPECT_EQ(save.LevelsUnlocked, 1);
  EXPECT_EQ(save.casualProps.hatLocked, LockList{true});
  EXPECT_TRUE(save.casualProps.dressLocked.empty());
  // The digest is not checked: a wrong one loads as it is until the next save.
  EXPECT_EQ(save.hashOfSaveData, "0000");
  EXPECT_TRUE(CorruptCopies(home.data()).empty());
  EXPECT_TRUE(Log::HasLine("Game Load Successful --> " + home.saveFile().string()));
}

TEST_F(SaveFileTest, FieldOfTheWrongTypeKeepsItsValueAndTheRestLoads) {
  struct Case {
    const char* json;  // one bad field; "Levels": 7 beside it must still load
    const char* rejected;
    std::function<bool(const SaveData&)> kept;
  };
  const std::vector<Case> cases = {
      {R"("Coins": "lots")", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("Coins": 12.5)", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("Coins": 4294967296)", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("Coins": -2147483649)", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("RemoveAds": 1)", "RemoveAds", [](const SaveData& d) { return !d.RemoveAds; }},
      {R"("PlayerName": null)", "PlayerName", [](const SaveData& d) { return d.PlayerName == "Kept"; }},
      {R"("PlayerName": 42)", "PlayerName", [](const SaveData& d) { return d.PlayerName == "Kept"; }},
      {R"("casualProps": [true])", "casualProps",
       [](const SaveData& d) { return d.casualProps.dressLocked == LockList{true, false}; }},
      {R"("casualProps": {"dressLocked": [false, 1, true], "hatLocked": [true]})", "casualProps.dressLocked",
       [](const SaveData& d) {
         return d.casualProps.dressLocked == LockList{true, false} && d.casualProps.hatLocked == LockList{true};
       }},
      {R"("modeProps": {"ModeLocked": "all"})", "modeProps.ModeLocked",
       [](const SaveData& d) { return d.modeProps.ModeLocked == LockList{true}; }},
  };
  for (const auto& c : cases) {
    ResetProcessRecords();
    Log::ClearCapture();
    save.Coins = 555;
    save.PlayerName = "Kept";
    save.casualProps.dressLocked = {true, false};
    save.modeProps.ModeLocked = {true};
    WriteFile(home.saveFile(), std::string("{ \"Levels\": 7, ") + c.json + " }");
    Vorn_SaveLoad::LoadProgress();
    EXPECT_TRUE(c.kept(save)) << c.json;
    EXPECT_EQ(save.Levels, 7) << c.json;
    EXPECT_TRUE(Log::AnyContains(c.rejected)) << c.json;
    EXPECT_TRUE(Log::HasLine("Game Load Successful --> " + home.saveFile().string())) << c.json;
    EXPECT_TRUE(CorruptCopies(home.data()).empty()) << c.json;
  }
}

TEST_F(SaveFileTest, UnusableFileIsKeptAsideAndTheGameStartsAfresh) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"torn", "{ \"RemoveAds\": false, \"LevelsUnlocked\": 4, \"Coi"},
      {"not an object", "[1, 2, 3]"},
      {"a number", "42"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
      {"too deep", std::string(100, '[') + std::string(100, ']')},
  };
  for (const auto& [name, bytes] : cases) {
    ResetProcessRecords();
    for (auto& p : CorruptCopies(home.data())) fs::remove(p);
    Log::ClearCapture();
    save.Coins = 99;  // whatever the record held: a failed load leaves the creation values
    WriteFile(home.saveFile(), bytes);

    Vorn_SaveLoad::LoadProgress();

    auto kept = CorruptCopies(home.data());
    ASSERT_EQ(kept.size(), 1u) << name;
    EXPECT_EQ(ReadFile(kept[0]), bytes) << name;
    int errors = 0;
    for (auto& line : Log::Captured())
      if (line.level == LogLevel::Error) {
        ++errors;
        EXPECT_NE(line.text.find(kept[0].string()), std::string::npos) << line.text;
      }
    EXPECT_EQ(errors, 1) << name;
    EXPECT_EQ(save, [&] {
      SaveData d;
      d.hashOfSaveData = save.hashOfSaveData;
      return d;
    }()) << name;
    // The new file is a first start's file.
    Json j = Json::parse(ReadFile(home.saveFile()));
    EXPECT_EQ(j["Coins"], 2000) << name;
    EXPECT_TRUE(Log::HasLine("New Game Creation Successful --> " + home.saveFile().string())) << name;
  }
}

TEST_F(SaveFileTest, TwoBadFilesInOneSecondAreBothKept) {
  WriteFile(home.saveFile(), "first");
  Vorn_SaveLoad::LoadProgress();
  WriteFile(home.saveFile(), "second");
  Vorn_SaveLoad::LoadProgress();
  std::set<std::string> contents;
  for (auto& p : CorruptCopies(home.data())) contents.insert(ReadFile(p));
  EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST_F(SaveFileTest, DeleteRemovesTheFileButNotTheRecordAndTheNextSaveWritesItBack) {
  save.Coins = 4321;
  Vorn_SaveLoad::SaveProgress();
  Vorn_SaveLoad::DeleteProgress();
  EXPECT_FALSE(fs::exists(home.saveFile()));
  EXPECT_EQ(save.Coins, 4321);
  Vorn_SaveLoad::DeleteProgress();  // nothing there: nothing happens
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(Json::parse(ReadFile(home.saveFile()))["Coins"], 4321);
}

TEST_F(SaveFileTest, UnwritableFileIsLoggedAndTheRecordStaysUsable) {
  WriteFile(home.data() / "blocker", "a file where a folder should be");
  Vorn_SaveLoad::filePath = (home.data() / "blocker" / "SavedGame.json").string();
  save.Coins = 77;
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(save.Coins, 77);
  EXPECT_TRUE(IsLowerHex64(save.hashOfSaveData));
  EXPECT_TRUE(Log::AnyContains("Game Save Failed --> " + Vorn_SaveLoad::filePath));
}

TEST_F(SaveFileTest, LoadGuardLoadsOncePerProcess) {
  WriteFile(home.saveFile(), R"({"Coins": 10})");
  LoadGuard();
  EXPECT_TRUE(GameManager::Instance().Initialized);
  EXPECT_EQ(save.Coins, 10);
  WriteFile(home.saveFile(), R"({"Coins": 20})");
  save.Coins = 15;
  LoadGuard();
  EXPECT_EQ(save.Coins, 15);
}

TEST(GameManagerTest, CreationValues) {
  GameManager gm;
  EXPECT_TRUE(gm.canShowAds);
  EXPECT_FALSE(gm.canShowFirstOpenAd);
  EXPECT_FALSE(gm.Initialized);
  EXPECT_TRUE(gm.modeName.empty());
}

}  // namespace
}  // namespace sd
