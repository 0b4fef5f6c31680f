// The save file: its layout, the digest, loading what a player's file may hold, and the mends for files
// that are not what we wrote.
#include "shell/Vorn_SaveLoad.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"
#include "platform/services/Sha256.h"
#include "shell/GameManager.h"
#include "shell/ShellTestHome.h"
#include "support/SaveLocks.h"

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

// Files written by an earlier build of the game, pinned byte for byte: loading one changes nothing, and writing
// the loaded record gives back the same bytes, key order and digest. A change of the record's layout (how the
// lock records are declared, which modes are registered) shows up here before it reaches a player's file.
TEST_F(SaveFileTest, FilesOfAnEarlierBuildLoadCleanAndWriteBackIdentically) {
  for (const char* name : {"first-start.json", "played.json"}) {
    SCOPED_TRACE(name);
    const std::string text = ReadFile(fs::path(STYLEDUEL_TEST_DATA) / "saves" / name);
    ASSERT_FALSE(text.empty());
    SaveData loaded;
    Vorn_SaveLoad::LoadNotes notes;
    EXPECT_EQ(Vorn_SaveLoad::ReadText(text, loaded, notes), "");
    EXPECT_FALSE(notes.Any());
    EXPECT_EQ(Vorn_SaveLoad::DigestOf(loaded), loaded.hashOfSaveData);
    EXPECT_EQ(Vorn_SaveLoad::ToText(loaded), text);

    // The game's own start and save: nothing kept aside, the file left as it was.
    WriteFile(home.saveFile(), text);
    Vorn_SaveLoad::filePath.clear();
    Vorn_SaveLoad::LoadProgress();
    Vorn_SaveLoad::SaveProgress();
    EXPECT_TRUE(CorruptCopies(home.data()).empty());
    EXPECT_EQ(ReadFile(home.saveFile()), text);
  }
}

// The text is written straight from the record; it must stay the JSON library's pretty print of the same
// tree byte for byte (players' files and their digests were written that way), whatever the strings hold.
TEST_F(SaveFileTest, WrittenTextIsThePrettyPrintOfTheTree) {
  struct Case {
    const char* what;
    std::function<void(SaveData&)> set;
  } cases[] = {
      {"creation values", [](SaveData&) {}},
      {"quotes, backslashes and control characters",
       [](SaveData& d) {
         d.PlayerName = "a\"b\\c\n\t\x01\x1f\x7f";
         d.OpponentName = "/slash/";
       }},
      {"UTF-8 and invalid bytes",
       [](SaveData& d) {
         d.PlayerName = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
         d.OpponentName = "x\xff\xc3y";
       }},
      {"extreme numbers",
       [](SaveData& d) {
         d.Coins = INT32_MIN;
         d.Levels = INT32_MAX;
         d.PlayerIndex = -1;
       }},
      {"lists empty, one, many",
       [](SaveData& d) {
         test::Locks(d, "casualProps", "dressLocked").clear();
         d.modeProps.ModeLocked = {true};
         test::Locks(d, "lehngaProps", "specialItemLocked").assign(300, true);
         test::Locks(d, "lehngaProps", "specialItemLocked")[7] = false;
         d.hashOfSaveData = "not a digest";
       }},
  };
  for (const Case& c : cases) {
    SaveData d;
    c.set(d);
    EXPECT_EQ(Vorn_SaveLoad::ToText(d), JsonIO::Pretty(Vorn_SaveLoad::ToJson(d), 4) + "\n") << c.what;
    // The digest's copy: the profile, the opponent, ProfileCreated, Vibration and the digest at their
    // creation values.
    SaveData hashed = d;
    const SaveData creation;
    hashed.ProfileCreated = creation.ProfileCreated;
    hashed.Vibration = creation.Vibration;
    hashed.PlayerName = creation.PlayerName;
    hashed.OpponentName = creation.OpponentName;
    hashed.PlayerIndex = creation.PlayerIndex;
    hashed.OpponentIndex = creation.OpponentIndex;
    hashed.hashOfSaveData = creation.hashOfSaveData;
    EXPECT_EQ(Vorn_SaveLoad::DigestOf(d), Sha256Hex(JsonIO::Pretty(Vorn_SaveLoad::ToJson(hashed), 4) + "\n")) << c.what;
  }
}

TEST_F(SaveFileTest, PrettyPrintsEveryListEntryOnItsOwnLine) {
  test::Locks(save, "casualProps", "dressLocked") = {true, false};
  Vorn_SaveLoad::SaveProgress();
  const std::string text = ReadFile(home.saveFile());
  EXPECT_NE(text.find("\"dressLocked\": [\n            true,\n            false\n        ]"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n    \"Coins\": 2000,\n"), std::string::npos);
}

// A save with nothing changed leaves the file alone (each write is a new file renamed over the old one, so a
// write shows as a new inode); a change, or a file that no longer holds what the game would write, is written.
TEST_F(SaveFileTest, TwoSavesWithNoChangeWriteIdenticalBytesOnce) {
  auto inode = [&] {
    struct stat st {};
    return ::stat(home.saveFile().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  save.Coins = 1234;
  save.PlayerName = "Zoë";
  test::Locks(save, "modernProps", "headWearsLocked") = {true, true, false};
  Vorn_SaveLoad::SaveProgress();
  const std::string first = ReadFile(home.saveFile());
  const ino_t written = inode();
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(ReadFile(home.saveFile()), first);
  EXPECT_EQ(inode(), written) << "nothing changed, yet the file was written again";

  save.Coins = 1235;
  Vorn_SaveLoad::SaveProgress();
  EXPECT_NE(inode(), written);
  const std::string second = ReadFile(home.saveFile());
  EXPECT_NE(second.find("\"Coins\": 1235"), std::string::npos);

  std::string tampered = second;  // the same length, one figure changed by hand
  tampered[tampered.find("1235")] = '9';
  WriteFile(home.saveFile(), tampered);
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(ReadFile(home.saveFile()), second);
  fs::remove(home.saveFile());
  Vorn_SaveLoad::SaveProgress();
  EXPECT_EQ(ReadFile(home.saveFile()), second);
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
      {"lehngaProps.varMalaLocked", [](SaveData& d) { test::Locks(d, "lehngaProps", "varMalaLocked") = {true}; }},
      {"casualProps.dressLocked entry", [](SaveData& d) { test::Locks(d, "casualProps", "dressLocked")[1] = false; }},
      {"modernProps.headWearsLocked", [](SaveData& d) { test::Locks(d, "modernProps", "headWearsLocked") = {false}; }},
      {"sarheeProps.bGLocked", [](SaveData& d) { test::Locks(d, "sarheeProps", "bGLocked") = {true}; }},
      {"preWeddingProps.headwearsLocked",
       [](SaveData& d) { test::Locks(d, "preWeddingProps", "headwearsLocked") = {true}; }},
      {"modeProps.ModeLocked",
       [](SaveData& d) {
         d.modeProps.ModeLocked = {false, true};
       }},
  };
  auto base = [] {
    SaveData d;
    test::Locks(d, "casualProps", "dressLocked") = {true, true};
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
  test::Locks(save, "lehngaProps", "jhumkaLocked") = {false, true, true};
  test::Locks(save, "preWeddingProps", "tattoosLocked") = {true};
  save.modeProps.ModeLocked = {false, true, true, true, true};
  Vorn_SaveLoad::SaveProgress();
  const SaveData written = save;

  save = SaveData();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save, written);
  EXPECT_TRUE(Log::HasLine("Game Load Successful --> " + home.saveFile().string()));
}

TEST_F(SaveFileTest, MissingKeysKeepTheirValues) {
  WriteFile(home.saveFile(), R"({ "PlayerName": "Ann", "casualProps": { "hatLocked": [true] },
      "hashOfSaveData": "0000" })");
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save.PlayerName, "Ann");
  EXPECT_EQ(save.Coins, 2000);
  EXPECT_EQ(save.LevelsUnlocked, 1);
  EXPECT_EQ(test::Locks(save, "casualProps", "hatLocked"), LockList{true});
  EXPECT_TRUE(test::Locks(save, "casualProps", "dressLocked").empty());
  // The digest is not checked: a wrong one loads as it is until the next save.
  EXPECT_EQ(save.hashOfSaveData, "0000");
  // Nothing the file held was changed or dropped: no copy, no save.
  EXPECT_TRUE(CorruptCopies(home.data()).empty());
  EXPECT_TRUE(Log::HasLine("Game Load Successful --> " + home.saveFile().string()));
  EXPECT_NE(ReadFile(home.saveFile()).find("\"0000\""), std::string::npos);
}

// Whatever loading does not take as the file has it leaves a copy of the file beside it and the repaired
// record in the file, so nothing is lost silently and the copy is made once.
TEST_F(SaveFileTest, ChangedOrDroppedValuesKeepTheOriginalAsideAndSaveTheRepair) {
  struct Case {
    const char* json;  // one bad field; "Levels": 7 beside it must still load
    const char* named;  // in the log
    std::function<bool(const SaveData&)> loaded;
  };
  const std::vector<Case> cases = {
      {R"("Coins": "3500")", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("Coins": 12.5)", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("Coins": 4294967296)", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("Coins": -2147483649)", "Coins", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("RemoveAds": 1)", "RemoveAds", [](const SaveData& d) { return !d.RemoveAds; }},
      {R"("PlayerName": null)", "PlayerName", [](const SaveData& d) { return d.PlayerName == "Kept"; }},
      {R"("PlayerName": 42)", "PlayerName", [](const SaveData& d) { return d.PlayerName == "Kept"; }},
      {R"("casualProps": [true])", "casualProps",
       [](const SaveData& d) {
         return test::Locks(d, "casualProps", "dressLocked") == LockList{true, false};
       }},
      {R"("casualProps": {"dressLocked": "x", "hatLocked": [true]})", "casualProps.dressLocked",
       [](const SaveData& d) {
         return test::Locks(d, "casualProps", "dressLocked") == LockList{true, false} &&
                test::Locks(d, "casualProps", "hatLocked") == LockList{true};
       }},
      // A bad entry does not re-lock the bought ones around it: it reads as unlocked, in its place.
      {R"("casualProps": {"dressLocked": [false, 1, true, null, false]})", "casualProps.dressLocked",
       [](const SaveData& d) {
         return test::Locks(d, "casualProps", "dressLocked") == LockList{false, false, true, false, false};
       }},
      {R"("modeProps": {"ModeLocked": "all"})", "modeProps.ModeLocked",
       [](const SaveData& d) { return d.modeProps.ModeLocked == LockList{true}; }},
      {R"("Shiny": [1, 2])", "Shiny", [](const SaveData& d) { return d.Coins == 555; }},
      {R"("casualProps": {"oldList": [false]})", "casualProps.oldList",
       [](const SaveData& d) {
         return test::Locks(d, "casualProps", "dressLocked") == LockList{true, false};
       }},
  };
  for (const auto& c : cases) {
    ResetProcessRecords();
    for (auto& p : CorruptCopies(home.data())) fs::remove(p);
    Log::ClearCapture();
    save.Coins = 555;
    save.PlayerName = "Kept";
    test::Locks(save, "casualProps", "dressLocked") = {true, false};
    save.modeProps.ModeLocked = {true};
    const std::string original = std::string("{ \"Levels\": 7, ") + c.json + " }";
    WriteFile(home.saveFile(), original);

    Vorn_SaveLoad::LoadProgress();
    EXPECT_TRUE(c.loaded(save)) << c.json;
    EXPECT_EQ(save.Levels, 7) << c.json;
    EXPECT_TRUE(Log::AnyContains(c.named)) << c.json;
    EXPECT_TRUE(Log::HasLine("Game Load Successful --> " + home.saveFile().string())) << c.json;
    auto kept = CorruptCopies(home.data());
    ASSERT_EQ(kept.size(), 1u) << c.json;
    EXPECT_EQ(ReadFile(kept[0]), original) << c.json;
    EXPECT_TRUE(Log::AnyContains("the original is kept as " + kept[0].string())) << c.json;
    // The repaired record is in the file already: the next start loads it as it is, with no second copy.
    EXPECT_EQ(ReadFile(home.saveFile()), Vorn_SaveLoad::ToText(save)) << c.json;
    const SaveData loaded = save;
    ResetProcessRecords();
    Vorn_SaveLoad::LoadProgress();
    EXPECT_EQ(save, loaded) << c.json;
    EXPECT_EQ(CorruptCopies(home.data()).size(), 1u) << c.json;
  }
}

// The save writes what it reads back: lists and texts are held to limits on load and on save, and a record
// at every limit (texts that the writer must escape six bytes to a character) stays under the read limit.
TEST_F(SaveFileTest, WhateverTheGameWritesItReadsBack) {
  auto fill = [](SaveData& d, size_t entries, size_t textBytes) {
    d.PlayerName.assign(textBytes, '\x01');
    d.OpponentName.assign(textBytes, '"');
    d.modeProps.ModeLocked.assign(entries, false);
    for (LockRecord& r : d.modeRecords)
      for (auto& list : r.lists) list.locked.assign(entries, false);
  };
  fill(save, Vorn_SaveLoad::kMaxLockEntries, Vorn_SaveLoad::kMaxTextBytes);
  Vorn_SaveLoad::SaveProgress();
  EXPECT_LT(ReadFile(home.saveFile()).size(), Vorn_SaveLoad::kMaxFileBytes);
  const SaveData atLimits = save;
  ResetProcessRecords();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save, atLimits);
  EXPECT_TRUE(CorruptCopies(home.data()).empty());

  // Over the limits (a hand-edited or damaged file, or a record grown in memory): the save cuts them.
  fill(save, 3 * Vorn_SaveLoad::kMaxLockEntries, 2 * Vorn_SaveLoad::kMaxTextBytes);
  Vorn_SaveLoad::SaveProgress();
  EXPECT_LT(ReadFile(home.saveFile()).size(), Vorn_SaveLoad::kMaxFileBytes);
  EXPECT_EQ(save, atLimits);

  // A compact file under the read limit whose lists would pretty-print far over it: cut when loaded,
  // the original kept aside, and the file written then loads cleanly.
  std::string big = "{\"Coins\": 9, \"casualProps\": {\"dressLocked\": [false";
  for (int i = 0; i < 700000; ++i) big += ",true";
  big += "]}}";
  ASSERT_LT(big.size(), Vorn_SaveLoad::kMaxFileBytes);
  WriteFile(home.saveFile(), big);
  ResetProcessRecords();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save.Coins, 9);
  ASSERT_EQ(test::Locks(save, "casualProps", "dressLocked").size(), Vorn_SaveLoad::kMaxLockEntries);
  EXPECT_FALSE(test::Locks(save, "casualProps", "dressLocked")[0]);
  EXPECT_TRUE(Log::AnyContains("casualProps.dressLocked"));
  ASSERT_EQ(CorruptCopies(home.data()).size(), 1u);
  ResetProcessRecords();
  Log::ClearCapture();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save.Coins, 9);
  EXPECT_EQ(CorruptCopies(home.data()).size(), 1u);
  EXPECT_FALSE(Log::AnyContains("New Game"));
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

TEST_F(SaveFileTest, StartRemovesTheTempFilesOfInterruptedSaves) {
  save.Coins = 321;
  Vorn_SaveLoad::SaveProgress();
  const std::string saved = ReadFile(home.saveFile());
  // What a save killed before its rename leaves, beside files that only look alike.
  WriteFile(home.data() / ".SavedGame.json.tmp-a1B2c3", saved.substr(0, 40));
  WriteFile(home.data() / ".SavedGame.json.tmp-Zz9Yy8", saved);
  WriteFile(home.data() / ".prefs.json.tmp-a1B2c3", "not ours");
  WriteFile(home.data() / "SavedGame.json.tmp-a1B2c3", "no leading dot");
  ResetProcessRecords();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(save.Coins, 321);
  EXPECT_FALSE(fs::exists(home.data() / ".SavedGame.json.tmp-a1B2c3"));
  EXPECT_FALSE(fs::exists(home.data() / ".SavedGame.json.tmp-Zz9Yy8"));
  EXPECT_TRUE(fs::exists(home.data() / ".prefs.json.tmp-a1B2c3"));
  EXPECT_TRUE(fs::exists(home.data() / "SavedGame.json.tmp-a1B2c3"));
  EXPECT_TRUE(Log::AnyContains("removed 2 unfinished temp file"));
  EXPECT_EQ(ReadFile(home.saveFile()), saved);
}

// A FIFO, or a folder, where the save file should be: the start neither waits for a writer nor gives up;
// the thing is moved aside and a new game starts.
TEST_F(SaveFileTest, SomethingOtherThanAFileInPlaceOfTheSaveIsMovedAside) {
  for (const char* kind : {"fifo", "folder"}) {
    ResetProcessRecords();
    fs::create_directories(home.data());
    fs::remove(home.saveFile());
    if (std::string(kind) == "fifo") ASSERT_EQ(mkfifo(home.saveFile().c_str(), 0644), 0);
    else fs::create_directories(home.saveFile() / "inside");
    alarm(20);  // a blocked open would hang the test for ever
    Vorn_SaveLoad::LoadProgress();
    alarm(0);
    EXPECT_TRUE(fs::is_regular_file(home.saveFile())) << kind;
    EXPECT_EQ(save.Coins, 2000) << kind;
    EXPECT_TRUE(Log::HasLine("New Game Creation Successful --> " + home.saveFile().string())) << kind;
    auto kept = CorruptCopies(home.data());
    ASSERT_EQ(kept.size(), 1u) << kind;
    fs::remove_all(kept[0]);
  }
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
