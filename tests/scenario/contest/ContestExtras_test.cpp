// The contest's extras through the headless runner, in the casual contest: undo and redo, surprise me, the
// lookbook across a restart, a shared picture's look read back, the score card and faster judging.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "contest/Look.h"
#include "contest/modes/CasualMode.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"

namespace sd {
namespace {

const char* kOpen =
    "load CasualMode\n"
    "set MyAdsManager.rewardedAdSequence Admob_Applovin\n"
    "wait 5\n";

sim::Result RunIn(const std::filesystem::path& home, const std::string& body, uint64_t seed = 11) {
  sim::Options o;
  o.home = home;
  o.seed = seed;
  o.captureBase = home;
  return sim::Run(std::string(kOpen) + body, o);
}

const sim::Json& Printed(const sim::Result& r, size_t i) { return r.report["prints"][i]["value"]; }

// Dress, hair, lipstick and necklace, then the preview.
const char* kDressAndPreview =
    "tap CasualMode.dressList[0]\n"
    "tap /Canvas/GamePlayPanel/AllScrollers/MakeUpButton\n"
    "tap CasualMode.categories[7]\n"
    "tap CasualMode.hairList[0]\n"
    "tap CasualMode.categories[0]\n"
    "tap CasualMode.lipstickList[0]\n"
    "tap CasualMode.categories[9]\n"
    "tap CasualMode.necklaceList[0]\n"
    "wait 2\n";

TEST(ContestExtrasScenario, UndoAndRedoToTheStartAndBackLeaveTheSaveFileAsItWas) {
  // A buy (coins paid, lock cleared, saved), a few wears; then in one run everything undone and redone.
  const std::string dressing =
      "tap CasualMode.dressList[4]\n"
      "tap /Canvas/UnlockPanel/Panel/Buy\n"
      "tap CasualMode.dressList[1]\n"
      "tap /Canvas/GamePlayPanel/AllScrollers/TakeOff\n"
      "tap CasualMode.dressList[4]\n"
      "wait 2\n"
      "print ContestExtras.wornLook\n";
  std::string undoRedo;
  for (int i = 0; i < 4; ++i) undoRedo += "tap ContestExtras.undoBtn\n";
  undoRedo +=
      "print ContestExtras.undoSteps\n"
      "print CasualMode.dressValue\n"
      "print CasualMode.totalScore\n"
      "print CasualMode.dressList[4].isLocked\n";
  for (int i = 0; i < 4; ++i) undoRedo += "tap ContestExtras.redoBtn\n";
  undoRedo += "print ContestExtras.wornLook\nprint SaveData.Coins\n";

  test::TempDir plainHome, undoHome;
  auto plain = RunIn(plainHome.path(), dressing);
  auto undone = RunIn(undoHome.path(), dressing + undoRedo);
  ASSERT_TRUE(plain.ok) << plain.error;
  ASSERT_TRUE(undone.ok) << undone.error;
  EXPECT_EQ(Printed(undone, 1), 0);                   // back at the start
  EXPECT_EQ(Printed(undone, 2), 0);                   // nothing worn
  EXPECT_EQ(Printed(undone, 3)["text"], "0");         // the total follows at once
  EXPECT_EQ(Printed(undone, 4), false);               // the bought dress stays bought
  EXPECT_EQ(Printed(undone, 5), Printed(undone, 0));  // redone to the same look
  EXPECT_EQ(Printed(undone, 6), 1500);                // no refund, no second charge
  // The save file holds the same bytes with or without the undos.
  auto read = [](const std::filesystem::path& home) {
    std::ifstream f(home / "data" / "SavedGame.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_FALSE(read(plainHome.path()).empty());
  EXPECT_EQ(read(undoHome.path()), read(plainHome.path()));
}

TEST(ContestExtrasScenario, SurpriseMeWearsOnlyOwnedItemsAndASeedReplaysIt) {
  const std::string script =
      "set ContestExtras.surpriseSeed 424242\n"
      "call ContestExtras.SurpriseMe()\n"
      "print ContestExtras.wornLook\n"
      "print ContestExtras.undoSteps\n"
      "call ContestExtras.Undo()\n"
      "print ContestExtras.undoSteps\n"
      "print CasualMode.dressValue\n";
  test::TempDir a, b;
  auto first = RunIn(a.path(), script, 1);
  auto second = RunIn(b.path(), script, 2);  // another game seed: the surprise seed alone decides
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(Printed(first, 0), Printed(second, 0));
  EXPECT_EQ(Printed(first, 1), 1);  // one step for the whole look
  EXPECT_EQ(Printed(first, 2), 0);
  EXPECT_EQ(Printed(first, 3), 0);

  // Every category is dressed, and only with cards the save file holds open.
  std::string error;
  auto text = ParseLookText(Printed(first, 0).get<std::string>(), error);
  ASSERT_TRUE(text) << error;
  auto look = ResolveLook(CasualTable(), *text, error);
  ASSERT_TRUE(look) << error;
  const auto& props = first.report["save"]["casualProps"];
  for (int c = 0; c < kCategoryCount; ++c) {
    const WornChoice& w = look->worn[size_t(c)];
    ASSERT_EQ(w.kind, WornChoice::Kind::Card) << CasualTable().categories[size_t(c)].name;
    EXPECT_EQ(props[CasualTable().categories[size_t(c)].lockList][w.position], false)
        << CasualTable().categories[size_t(c)].name << " " << w.position;
  }
}

TEST(ContestExtrasScenario, AKeptLookSurvivesARestartAndGoesBackOnWithATap) {
  test::TempDir home;
  auto kept = RunIn(home.path(),
                    "set ContestExtras.surpriseSeed 5\n"
                    "call ContestExtras.SurpriseMe()\n"
                    "call ContestExtras.ShowLookbook(true)\n"
                    "tap /Canvas/LookbookPanel/Panel/Keep\n"
                    "wait 0.2\n"
                    "print ContestExtras.wornLook\n"
                    "print ContestExtras.lookbookLooks\n");
  ASSERT_TRUE(kept.ok) << kept.error;
  EXPECT_EQ(Printed(kept, 1).size(), 1u);
  EXPECT_EQ(Printed(kept, 1)[0], Printed(kept, 0));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "Lookbook.json"));
  EXPECT_FALSE(kept.report["save"].contains("Lookbook"));

  auto again = RunIn(home.path(),
                     "print ContestExtras.lookbookLooks\n"
                     "print ContestExtras.wornLook\n"
                     "call ContestExtras.ShowLookbook(true)\n"
                     "tap /Canvas/LookbookPanel/Panel/Slots/Slot0\n"
                     "print ContestExtras.wornLook\n"
                     "print /Canvas/LookbookPanel\n");
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(Printed(again, 0), Printed(kept, 1));
  EXPECT_NE(Printed(again, 1), Printed(kept, 0));  // a new contest starts undressed
  EXPECT_EQ(Printed(again, 2), Printed(kept, 0));
  EXPECT_EQ(Printed(again, 3)["active"], false);
}

TEST(ContestExtrasScenario, ASharedPictureCarriesItsLookBackIn) {
  test::TempDir home;
  auto r = RunIn(home.path(),
                 "set ContestExtras.surpriseSeed 99\n"
                 "call ContestExtras.SurpriseMe()\n"
                 "print ContestExtras.wornLook\n"
                 "call CasualMode.Sharing()\n"
                 "wait 0.2\n"
                 "call ContestExtras.Undo()\n"
                 "open cache/sharedImage.png\n"
                 "wait 0.1\n"
                 "print ContestExtras.offeredLook\n"
                 "print ContestExtras.offeredLocked\n"
                 "tap /Canvas/LookOfferPanel/Panel/Wear\n"
                 "print ContestExtras.wornLook\n"
                 "print ContestExtras.undoSteps\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 1), Printed(r, 0));
  EXPECT_TRUE(Printed(r, 2).empty());
  EXPECT_EQ(Printed(r, 3), Printed(r, 0));
  EXPECT_EQ(Printed(r, 4), 1);  // the undone surprise was replaced by the worn look: one step
}

TEST(ContestExtrasScenario, PicturesFromElsewhereAreRefusedWithAMessage) {
  test::TempDir home;
  auto r = RunIn(home.path(),
                 "capture plain.png\n"
                 "open plain.png\n"
                 "wait 0.1\n"
                 "print ContestExtras.lastMessage\n"
                 "print /Canvas/LookOfferPanel\n"
                 "open data/no-such-picture.png\n"
                 "wait 0.1\n"
                 "print ContestExtras.lastMessage\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0), "This picture holds no Style Duel look");
  EXPECT_EQ(Printed(r, 1)["active"], false);
  EXPECT_EQ(Printed(r, 2), "This picture cannot be read");
}

// Submit, then the result: the time from Submit to the result panels in real seconds, the totals and coins.
const char* kJudge =
    "tap /Canvas/PreviewPanel/Submit\n"
    "print ContestExtras.judgingSpeed\n"
    "until active CasualMode.uIElements.levelComplete 40\n"
    "print CasualMode.playerTotal\n"
    "print CasualMode.opTotal\n"
    "print ContestExtras.scoreCard\n"
    "wait 12\n"
    "print SaveData.Coins\n"
    "print ContestExtras.judgingSpeed\n";

TEST(ContestExtrasScenario, TheScoreCardAddsUpAndFasterJudgingHalvesTheTimeWithTheSameResult) {
  test::TempDir normalHome, fastHome;
  const std::string body = std::string(kDressAndPreview) + "tap CasualMode.oppElements.previewButton\nwait 3.5\n";
  auto normal = RunIn(normalHome.path(), body + kJudge);
  auto fast = RunIn(fastHome.path(), "set prefs:JudgedModes CasualMode\nset prefs:FasterJudging 1\n" + body + kJudge);
  ASSERT_TRUE(normal.ok) << normal.error;
  ASSERT_TRUE(fast.ok) << fast.error;

  const auto card = Printed(normal, 3);
  ASSERT_EQ(card["ready"], true);
  ASSERT_EQ(card["rows"].size(), 17u);
  int player = 0, opponent = 0;
  for (const auto& row : card["rows"]) {
    player += row["player"].get<int>();
    opponent += row["opponent"].get<int>();
    EXPECT_EQ(row["difference"].get<int>(), row["player"].get<int>() - row["opponent"].get<int>());
  }
  EXPECT_EQ(player, Printed(normal, 1));
  EXPECT_EQ(opponent, Printed(normal, 2));
  EXPECT_EQ(card["playerTotal"], Printed(normal, 1));
  EXPECT_EQ(card["rows"][0]["category"], "Dress");
  EXPECT_FALSE(card["decidedBy"].get<std::string>().empty());

  EXPECT_EQ(Printed(normal, 0), 1.0);
  EXPECT_EQ(Printed(fast, 0), 2.0);
  EXPECT_EQ(Printed(fast, 1), Printed(normal, 1));
  EXPECT_EQ(Printed(fast, 2), Printed(normal, 2));
  EXPECT_EQ(Printed(fast, 4), Printed(normal, 4));  // the same coins
  EXPECT_EQ(Printed(fast, 5), 1.0);                 // the speed is back once the judging is over
  auto judged = [](const sim::Result& r) {
    const auto& p = r.report["prints"];
    return p[1]["realTime"].get<double>() - p[0]["realTime"].get<double>();
  };
  EXPECT_NEAR(judged(fast), judged(normal) / 2, 0.05);
  EXPECT_EQ(normal.report["prefs"]["JudgedModes"], "CasualMode");
}

}  // namespace
}  // namespace sd
