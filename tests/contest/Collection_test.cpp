// The collection's record: what it reads from the lock records, and its file's rules (what it writes reads
// back, what is not the game's is dropped and kept aside, a damaged or missing file is rebuilt).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "contest/Collection.h"
#include "contest/CollectionPage.h"
#include "contest/modes/CasualMode.h"
#include "platform/data/SceneLoader.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "shell/ShellTestHome.h"
#include "support/SaveLocks.h"

namespace sd {
namespace {

// Checks how the collection derives ownership from the save's lock records, that both scenes hold
// its page, and how its file is parsed, rebuilt and repaired. The file tests write text to disk,
// call Load, and then compare the record in memory, the file left behind and the copies set aside.
// These small helpers read a file whole, find the aside copies and search the captured log, which
// works only while a test has capture switched on.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// `rfind(prefix, 0) == 0` is a starts-with test. Directory order is unspecified, so callers rely
// on the number of copies, and index one only when it is the sole copy.
std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("Collection.json.corrupt-", 0) == 0) out.push_back(e.path());
  return out;
}

bool Logged(std::string_view part) {
  for (const LogLine& l : Log::Captured())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(CollectionOwned, ALockListShorterThanTheWardrobeLeavesTheRestAsTheSceneLaysThemOut) {
  testing::ShellTestHome home;
  const CollectionCatalogue& catalogue = CatalogueOf(CasualTable());
  const int dress = FindCategory(CasualTable(), "Dress");
  const auto& cards = catalogue.categories[size_t(dress)].cards;
  ASSERT_GT(cards.size(), 5u);
  // These checks on the catalogue keep the test meaningful: a later dress is locked at the start,
  // so the loop below meets a locked card, and the second is not, so only the save can make it
  // unowned.
  ASSERT_TRUE(cards[4].lockedAtStart && cards[4].coinsUnlock && cards[4].price > 0) << "the fifth dress costs coins";
  ASSERT_FALSE(cards[1].lockedAtStart);

  SaveData save;
  // True means locked, so ownership is the opposite of the record. Only the first two dresses have
  // an entry; from index 2 on, the catalogue's lockedAtStart decides.
  test::Locks(save, "casualProps", "dressLocked") = {true, true};  // the second dress locked again, the rest unmet
  test::Locks(save, "casualProps", "specialItemLocked") = {false};
  const OwnedCards owned = OwnedFromSave(save, catalogue);
  const auto& dresses = owned.cards[size_t(dress)];
  ASSERT_EQ(dresses.size(), cards.size());
  EXPECT_FALSE(dresses[0]);
  EXPECT_FALSE(dresses[1]);
  for (size_t p = 2; p < cards.size(); ++p) EXPECT_EQ(dresses[p], !cards[p].lockedAtStart) << p;
  EXPECT_TRUE(owned.specials[0]);
  // The first special is owned through its false entry, and the second counts only if the scene
  // leaves it open. The total of 1 or 2 also takes the later specials to be locked at the start.
  EXPECT_EQ(owned.SpecialCount(), catalogue.specials[1].lockedAtStart ? 1u : 2u);
}

TEST(CollectionPageData, BothScenesHoldThePageWithASlotForEveryCardOfACategory) {
  for (const char* name : {"MyMainMenu", "CasualMode"}) {
    std::vector<std::string> errors;
    auto scene = SceneLoader().Load(name, -1, errors);
    ASSERT_TRUE(scene) << name;
    // The message after the macro is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
    GameObject* panel = scene->Find("/Canvas/CollectionPanel");
    CollectionPage* page = panel ? panel->GetComponent<CollectionPage>() : nullptr;
    ASSERT_NE(page, nullptr) << name;
    // A missing slot parent counts as 0, which fails the comparison instead of dereferencing null.
    EXPECT_EQ(page->cardSlots ? int(page->cardSlots->ChildCount()) : 0, kMaxCards) << name;
    EXPECT_EQ(page->specialSlots ? int(page->specialSlots->ChildCount()) : 0, kSpecialCount) << name;
  }
}

TEST(CollectionFile, WhatIsWrittenReadsBackAndWhatIsNotTheGamesIsDropped) {
  Collection c;
  // Two contests, one won: played becomes 2 and won 1. The best total is the larger of 52000 and
  // 81000, although the larger came from the lost contest.
  c.RecordContest("CasualMode", 52000, true, 1);
  c.RecordContest("CasualMode", 81000, false, 0);
  c.Style("CasualMode").owned.cards[6] = {true, false, true};
  c.Style("CasualMode").owned.specials[2] = true;
  const std::string text = c.ToText();
  Collection back;
  std::string error;
  std::vector<std::string> dropped;
  ASSERT_TRUE(back.Parse(text, error, dropped)) << error;
  EXPECT_TRUE(dropped.empty());
  ASSERT_NE(back.Find("CasualMode"), nullptr);
  EXPECT_EQ(*back.Find("CasualMode"), *c.Find("CasualMode"));
  EXPECT_EQ(back.Find("CasualMode")->played, 2);
  EXPECT_EQ(back.Find("CasualMode")->won, 1);
  EXPECT_EQ(back.Find("CasualMode")->bestTotal, 81000);

  // Each bad style beside a good one: the bad one goes, the good one stays.
  std::string manyCards = R"({"owned": [[)";
  for (int i = 0; i < 16; ++i) manyCards += i ? ", true" : "true";
  std::string manyCategories = R"({"owned": [)";
  for (int i = 0; i < 19; ++i) manyCategories += i ? ", []" : "[]";
  struct Case {
    const char* what;
    std::string style;
  };
  // Each entry breaks one rule. One contest allows at most 3 stars, so 4 is too many; 4294967296
  // is 2^32, which a cast to a 32-bit int would turn into a harmless-looking 0.
  const Case cases[] = {
      {"won more than played", R"({"played": 1, "won": 2})"},
      {"a negative count", R"({"played": -1})"},
      {"a count past int", R"({"bestTotal": 4294967296})"},
      {"more stars than three a contest", R"({"played": 1, "stars": 4})"},
      {"a card that is not true or false", R"({"owned": [[true, 1]]})"},
      {"more cards than a category holds", manyCards + "]]}"},
      {"more categories than a style has", manyCategories + "]}"},
      {"not an object", R"([1, 2])"},
  };
  for (const Case& k : cases) {
    Collection r;
    dropped.clear();
    // The bad style stands before the good one, so a parser that stopped at the first bad entry
    // would lose CasualMode. Parse still returns true, because a dropped style is reported by name
    // and is not an error of the file.
    const std::string file = R"({"version": 1, "styles": {"Bad": )" + k.style + R"(, "CasualMode": {"played": 3}}})";
    ASSERT_TRUE(r.Parse(file, error, dropped)) << k.what << ": " << error;
    EXPECT_EQ(dropped, std::vector<std::string>{"Bad"}) << k.what;
    EXPECT_EQ(r.Find("Bad"), nullptr) << k.what;
    ASSERT_NE(r.Find("CasualMode"), nullptr) << k.what;
    EXPECT_EQ(r.Find("CasualMode")->played, 3) << k.what;
  }
}

TEST(CollectionFile, AMissingFileIsRebuiltFromTheLockRecordsAndADamagedOneKeptAside) {
  testing::ShellTestHome home;
  Log::SetCapture(true);
  const Files& files = *home.services().dataFiles;
  // Load falls back on the process-wide save when there is no file, so the locks are set there
  // first. False is unlocked, which makes every dress owned.
  test::Locks(SaveData::Instance(), "casualProps", "dressLocked").assign(15, false);  // every dress bought
  Collection c;
  bool rebuilt = false;
  c.Load(files, &rebuilt);
  EXPECT_TRUE(rebuilt);
  ASSERT_NE(c.Find("CasualMode"), nullptr);
  const int dress = FindCategory(CasualTable(), "Dress");
  const auto& dresses = c.Find("CasualMode")->owned.cards[size_t(dress)];
  EXPECT_EQ(std::count(dresses.begin(), dresses.end(), true), std::ptrdiff_t(dresses.size()));
  const std::filesystem::path file = home.data() / Collection::kFile;
  ASSERT_TRUE(std::filesystem::exists(file));

  // Figures kept, then the file damaged: it goes aside whole and a new one comes from the lock records.
  c.RecordContest("CasualMode", 40000, true, 1);
  ASSERT_TRUE(c.Save(files));
  Collection kept;
  kept.Load(files, &rebuilt);
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(kept.Find("CasualMode")->played, 1);
  // The temporary stream closes at the end of this statement, so the damaged text is on disk
  // before Load reads it.
  std::ofstream(file, std::ios::trunc) << "{ damaged";
  Collection again;
  again.Load(files, &rebuilt);
  EXPECT_TRUE(rebuilt);
  // The lock records can restore what is owned but not the contest figures, so played falls from 1
  // back to 0.
  EXPECT_EQ(again.Find("CasualMode")->played, 0);
  EXPECT_EQ(again.Find("CasualMode")->owned, c.Find("CasualMode")->owned);
  const auto aside = AsideCopies(home.data());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), "{ damaged");
  EXPECT_TRUE(Logged("Collection.json is not valid JSON"));
  std::string error;
  std::vector<std::string> dropped;
  EXPECT_TRUE(Collection().Parse(ReadFile(file), error, dropped)) << error;

  // A file with something dropped keeps a copy of what it held and is written again repaired.
  std::ofstream(file, std::ios::trunc) << R"({"styles": {"CasualMode": {"played": 1, "won": 5}}})";
  // Five wins in one contest is impossible, so the style is dropped. The file itself was readable,
  // which is why this counts as a repair and not a rebuild, yet its old text is still kept as the
  // second aside copy.
  Collection repaired;
  repaired.Load(files, &rebuilt);
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(AsideCopies(home.data()).size(), 2u);
  EXPECT_TRUE(Logged("dropped what is not this game's (CasualMode)"));
  EXPECT_EQ(ReadFile(file).find("\"won\": 5"), std::string::npos);
  // Capture is a process-wide switch, so it is turned off again for the tests that follow.
  Log::SetCapture(false);
}

}  // namespace
}  // namespace sd
