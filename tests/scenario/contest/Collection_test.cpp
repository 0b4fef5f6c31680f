// The collection page through the headless runner, in every outfit mode: its counts against the save file's
// lock records, a card tapped there going on in its contest (or opening its unlock), a judged contest counted,
// and the file rebuilt from the lock records when it is missing. The fixture mode's program runs the same cases
// for its own mode: the page reads the registered modes, so a mode added as a new mode is on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "contest/ModeTable.h"
#include "platform/services/Language.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

using Json = sim::Json;

// The dress strip's second card is open and its fifth costs coins in every mode.
constexpr int kOpenCard = 1;
constexpr int kCoinCard = 4;

class CollectionInEveryMode : public ::testing::TestWithParam<ContestModeCase>, protected ModeScript {
 protected:
  CollectionInEveryMode() : ModeScript(GetParam().table()) {}

  sim::Result RunIn(const std::filesystem::path& home, const std::string& opening) const {
    sim::Options o;
    o.home = home;
    o.seed = 5;
#ifdef STYLEDUEL_NEW_MODE_SCENES
    o.extraScenes = STYLEDUEL_NEW_MODE_SCENES;  // the scenes of the test program's own modes
#endif
    return sim::Run(opening + script, o);
  }
  // The style screen reads the style locks once, then the main menu.
  static std::string FromTheMenu() { return "load ModeSelection\nwait 1\nload MyMainMenu\nwait 1\n"; }
  std::string InTheContest() const {
    return std::string("load ") + table().scene + "\nset MyAdsManager.rewardedAdSequence Admob_Applovin\nwait 5\n";
  }
  std::string prelude_;  // commands before the contest opens
  void OpenPage() { Do(std::string("call CollectionPage.OpenStyle(\"") + table().controller + "\")"); }
};

const Json& Printed(const sim::Result& r, size_t i) { return r.report["prints"][i]["value"]; }

int OpenEntries(const Json& list) {
  int n = 0;
  for (const Json& locked : list) n += locked.get<bool>() ? 0 : 1;
  return n;
}

TEST_P(CollectionInEveryMode, CountsEqualTheSaveFilesLockRecordsAfterABuy) {
  // A dress bought in the contest, then the page on the main menu.
  test::TempDir home;
  Wear("Dress", kCoinCard);
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  Do("wait 1");
  Do("load MyMainMenu");
  Do("wait 1");
  OpenPage();
  const size_t owned = Print("CollectionPage.ownedByCategory");
  const size_t cards = Print("CollectionPage.cardsByCategory");
  const size_t total = Print("CollectionPage.cardsOwned");
  const size_t specials = Print("CollectionPage.specialsWon");
  const size_t boughtLabel =
      Print("/Canvas/CollectionPanel/Page/Panel/Cards/Card" + std::to_string(kCoinCard) + "/Label");
  const size_t locked =
      Print(std::string("SaveData.") + GetParam().props + ".dressLocked[" + std::to_string(kCoinCard) + "]");
  const sim::Result r = RunIn(home.path(), InTheContest());
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(Printed(r, locked), false) << "the buy went through";

  const Json& props = r.report["save"][GetParam().props];
  int sum = 0;
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = table().categories[size_t(c)];
    const Json& list = props[b.lockList];
    EXPECT_EQ(Printed(r, cards)[size_t(c)], list.size()) << b.name;
    EXPECT_EQ(Printed(r, owned)[size_t(c)], OpenEntries(list)) << b.name;
    sum += OpenEntries(list);
  }
  EXPECT_EQ(Printed(r, total), sum);
  EXPECT_EQ(Printed(r, specials), OpenEntries(props["specialItemLocked"]));
  // The page opens on the dresses: the one bought shows its score as the wardrobe writes it ("9,400").
  std::string score = Printed(r, boughtLabel)["text"].get<std::string>(), digits = score;
  std::erase(digits, ',');
  ASSERT_FALSE(digits.empty());
  ASSERT_TRUE(std::all_of(digits.begin(), digits.end(), ::isdigit)) << score;
  EXPECT_EQ(score, Language::Number(std::stoll(digits)));

  // The file beside the save holds the same, and a missing one comes back from the lock records.
  const std::filesystem::path file = home.path() / "data" / "Collection.json";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(r.report["save"].contains("Collection"));
  std::filesystem::remove(file);
  script.clear();
  prints = 0;
  OpenPage();
  const size_t rebuilt = Print("CollectionPage.ownedByCategory");
  const sim::Result again = RunIn(home.path(), "load MyMainMenu\nwait 1\n");
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(Printed(again, rebuilt), Printed(r, owned));
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_P(CollectionInEveryMode, ACardTappedOnTheMenuOpensItsContestWithItWornOrItsUnlock) {
  test::TempDir home;
  // The style bought on the style screen.
  Do("set SaveData.modeProps.ModeLocked[" + std::to_string(GetParam().card) + "] false");
  OpenPage();
  Do("call CollectionPage.ShowCategory(" + std::to_string(Value("Dress")) + ")");
  Do("call CollectionPage.TapCard(" + std::to_string(kOpenCard) + ")");
  Do(std::string("until scene ") + table().scene + " 10");
  Do("wait 1");
  const size_t worn = Print("ContestExtras.wornLook");
  const size_t steps = Print("ContestExtras.undoSteps");
  // In the contest: the page shows the contest's style, and a locked card opens the wardrobe's own unlock.
  Do("call CollectionPage.Open()");
  const size_t style = Print("CollectionPage.style");
  const size_t arrows = Print("/Canvas/CollectionPanel/Page/Panel/StyleArrows");
  Do("call CollectionPage.TapCard(" + std::to_string(kCoinCard) + ")");
  Do("wait 0.5");
  const size_t unlock = Print("/Canvas/UnlockPanel");
  const size_t page = Print("/Canvas/CollectionPanel/Page");
  const sim::Result r = RunIn(home.path(), FromTheMenu());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, worn),
            std::string("styleduel-look/1;") + table().controller + ";Dress=" + std::to_string(kOpenCard));
  EXPECT_EQ(Printed(r, steps), 1) << "the wear is one undo step";
  EXPECT_EQ(Printed(r, style), table().controller);
  EXPECT_EQ(Printed(r, arrows)["active"], false);
  EXPECT_EQ(Printed(r, unlock)["active"], true);
  EXPECT_EQ(Printed(r, page)["active"], false);
}

TEST_P(CollectionInEveryMode, ACardOfAStyleStillLockedSendsThePlayerToTheStyleScreen) {
  test::TempDir home;
  Do("set SaveData.modeProps.ModeLocked[" + std::to_string(GetParam().card) + "] true");
  OpenPage();
  Do("call CollectionPage.TapCard(" + std::to_string(kOpenCard) + ")");
  const size_t message = Print("CollectionPage.lastMessage");
  Do("wait 4");
  const sim::Result r = RunIn(home.path(), FromTheMenu());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.report["scene"], "ModeSelection");
  EXPECT_EQ(Printed(r, message), std::string("Open the ") + table().style + " style first");
}

TEST_P(CollectionInEveryMode, AJudgedContestCountsForItsStyleOnly) {
  test::TempDir home;
  prelude_ = "ads admob interstitial nofill\nads max interstitial nofill\n";
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) Wear(name, 0);
  Do("wait 2");
  Do("tap " + Field("oppElements.previewButton"));
  Do("wait 3.5");
  Do("tap /Canvas/PreviewPanel/Submit");
  Do("until active " + Field("uIElements.levelComplete") + " 40");
  Do("wait 6");
  const size_t player = Print(Field("playerTotal"));
  const size_t opponent = Print(Field("opTotal"));
  Do("load MyMainMenu");
  Do("wait 1");
  OpenPage();
  const size_t played = Print("CollectionPage.played");
  const size_t won = Print("CollectionPage.won");
  const size_t best = Print("CollectionPage.bestTotal");
  const size_t stars = Print("CollectionPage.stars");
  Do("call CollectionPage.NextStyle()");
  const size_t otherStyle = Print("CollectionPage.style");
  const size_t otherPlayed = Print("CollectionPage.played");
  const sim::Result r = RunIn(home.path(), prelude_ + InTheContest());
  ASSERT_TRUE(r.ok) << r.error;
  const int total = Printed(r, player).get<int>();
  const bool wonIt = total >= Printed(r, opponent).get<int>();
  EXPECT_EQ(Printed(r, played), 1);
  EXPECT_EQ(Printed(r, won), wonIt ? 1 : 0);
  EXPECT_EQ(Printed(r, best), total);
  const int expectedStars = wonIt ? (total >= 10000) + (total >= 70000) + (total >= 90000) : 0;
  EXPECT_EQ(Printed(r, stars), expectedStars);
  EXPECT_NE(Printed(r, otherStyle), table().controller);
  EXPECT_EQ(Printed(r, otherPlayed), 0);
}

TEST(CollectionFromAFreshHome, BeforeTheStyleScreenIsSeenAFreeStyleOpensAndADearOneSendsThere) {
  // Nothing has read the mode locks yet: a style's card price tells whether it is open.
  const ModeTable* free = nullptr;
  const ModeTable* dear = nullptr;
  for (const ModeTable* t : RegisteredModeTables()) {
    if (t->card.position < 0) continue;
    if (t->card.price == 0 && !free) free = t;
    if (t->card.price > 0 && !dear) dear = t;
  }
  ASSERT_TRUE(free && dear);
  auto tapFirstDress = [](const ModeTable& t) {
    return std::string("call CollectionPage.OpenStyle(\"") + t.controller + "\")\ncall CollectionPage.ShowCategory(" +
           std::to_string(FindCategory(t, "Dress")) + ")\ncall CollectionPage.TapCard(" + std::to_string(kOpenCard) +
           ")\nwait 4\n";
  };
  sim::Options o;
  test::TempDir a, b;
  o.home = a.path();
  const sim::Result opened =
      sim::Run("load MyMainMenu\nwait 1\n" + tapFirstDress(*free) + "print ContestExtras.wornLook\n", o);
  o.home = b.path();
  const sim::Result sent = sim::Run("load MyMainMenu\nwait 1\n" + tapFirstDress(*dear), o);
  ASSERT_TRUE(opened.ok) << opened.error;
  ASSERT_TRUE(sent.ok) << sent.error;
  EXPECT_EQ(opened.report["scene"], free->scene);
  EXPECT_EQ(Printed(opened, 0),
            std::string("styleduel-look/1;") + free->controller + ";Dress=" + std::to_string(kOpenCard));
  EXPECT_EQ(sent.report["scene"], "ModeSelection");
}

INSTANTIATE_TEST_SUITE_P(, CollectionInEveryMode, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
