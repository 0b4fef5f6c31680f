// The contest's extras through the headless runner, in every outfit mode: undo and redo, surprise me, the
// lookbook across a restart, a shared picture's look read back, pictures refused, the score card and faster
// judging. Each script speaks the mode's own field names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "contest/ContestServices.h"
#include "contest/Look.h"
#include "contest/ModeTable.h"
#include "platform/services/Language.h"
#include "platform/services/Png.h"
#include "platform/services/PngText.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

using Json = sim::Json;

// The dress strip's fifth card costs coins in every mode.
constexpr int kCoinCard = 4;
constexpr int kStartCoins = 2000;

class ExtrasInEveryMode : public ::testing::TestWithParam<ContestModeCase>, protected ModeScript {
 protected:
  ExtrasInEveryMode() : ModeScript(GetParam().table()) {}

  // The prelude, the mode's contest opened straight from its scene, videos from AdMob, then the script so far.
  sim::Result RunIn(const std::filesystem::path& home, uint64_t seed = 11) const {
    sim::Options o;
    o.home = home;
    o.seed = seed;
    o.captureBase = home;
    return sim::Run(prelude + Opening(table()) + script, o);
  }
  static std::string Opening(const ModeTable& mode) {
    return std::string("load ") + mode.scene + "\nset MyAdsManager.rewardedAdSequence Admob_Applovin\nwait 5\n";
  }
  std::string prelude;  // commands before the contest opens
  // Dress, hair, lipstick and necklace: the preview button shows.
  void DressTheRequiredFour() {
    for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) Wear(name, 0);
    Do("wait 2");
  }
};

const Json& Printed(const sim::Result& r, size_t i) { return r.report["prints"][i]["value"]; }

// Looks read back here are checked against the table alone: every category as if it held all its cards.
const CardCounts kAllCards = [] {
  CardCounts cards;
  cards.fill(kMaxCards);
  return cards;
}();

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST_P(ExtrasInEveryMode, UndoAndRedoToTheStartAndBackLeaveTheSaveFileAsItWas) {
  // A buy (coins paid, lock cleared, saved), a few wears; then, in a second home, the same and everything
  // undone and redone.
  const size_t price = Print(Field("dressList[" + std::to_string(kCoinCard) + "].requiredCoins"));
  Wear("Dress", kCoinCard);
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  Do("tap " + Field("dressList[1]"));
  Do("tap /Canvas/GamePlayPanel/AllScrollers/TakeOff");
  Do("tap " + Field("dressList[" + std::to_string(kCoinCard) + "]"));
  Do("wait 2");
  const size_t dressed = Print("ContestExtras.wornLook");
  test::TempDir plainHome, undoHome;
  const sim::Result plain = RunIn(plainHome.path());

  for (int i = 0; i < 4; ++i) Do("tap ContestExtras.undoBtn");
  const size_t atStart = Print("ContestExtras.undoSteps");
  const size_t dressValue = Print(Field("dressValue"));
  const size_t total = Print(Field("totalScore"));
  const size_t locked = Print(Field("dressList[" + std::to_string(kCoinCard) + "].isLocked"));
  for (int i = 0; i < 4; ++i) Do("tap ContestExtras.redoBtn");
  const size_t redone = Print("ContestExtras.wornLook");
  const size_t coins = Print("SaveData.Coins");
  const sim::Result undone = RunIn(undoHome.path());
  ASSERT_TRUE(plain.ok) << plain.error;
  ASSERT_TRUE(undone.ok) << undone.error;

  EXPECT_EQ(Printed(undone, atStart), 0);
  EXPECT_EQ(Printed(undone, dressValue), 0);       // nothing worn
  EXPECT_EQ(Printed(undone, total)["text"], "0");  // the total follows at once
  EXPECT_EQ(Printed(undone, locked), false);       // the bought dress stays bought
  EXPECT_EQ(Printed(undone, redone), Printed(undone, dressed));
  EXPECT_GT(Printed(undone, price).get<int>(), 0);
  EXPECT_EQ(Printed(undone, coins), kStartCoins - Printed(undone, price).get<int>());  // no refund, no second charge
  // The save file holds the same bytes with or without the undos.
  const std::string saved = ReadFile(plainHome.path() / "data" / "SavedGame.json");
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(ReadFile(undoHome.path() / "data" / "SavedGame.json"), saved);
}

TEST_P(ExtrasInEveryMode, SurpriseMeWearsOnlyOwnedItemsAndASeedReplaysIt) {
  Do("set ContestExtras.surpriseSeed 424242");
  Do("call ContestExtras.SurpriseMe()");
  const size_t look = Print("ContestExtras.wornLook");
  const size_t steps = Print("ContestExtras.undoSteps");
  Do("call ContestExtras.Undo()");
  const size_t undone = Print("ContestExtras.undoSteps");
  const size_t dress = Print(Field("dressValue"));
  test::TempDir a, b;
  const sim::Result first = RunIn(a.path(), 1);
  const sim::Result second = RunIn(b.path(), 2);  // another game seed: the surprise seed alone decides
  ASSERT_TRUE(first.ok) << first.error;
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(Printed(first, look), Printed(second, look));
  EXPECT_EQ(Printed(first, steps), 1);  // one step for the whole look
  EXPECT_EQ(Printed(first, undone), 0);
  EXPECT_EQ(Printed(first, dress), 0);

  // Every category is dressed, and only with cards the save file holds open.
  std::string error;
  auto text = ParseLookText(Printed(first, look).get<std::string>(), error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->mode, table().controller);
  auto worn = ResolveLook(table(), *text, kAllCards, error);
  ASSERT_TRUE(worn) << error;
  const Json& props = first.report["save"][GetParam().props];
  for (int c = 0; c < kCategoryCount; ++c) {
    const CategoryBinding& b = table().categories[size_t(c)];
    const WornChoice& w = worn->worn[size_t(c)];
    ASSERT_EQ(w.kind, WornChoice::Kind::Card) << b.name;
    EXPECT_EQ(props[b.lockList][w.position], false) << b.name << " " << w.position;
  }
}

TEST_P(ExtrasInEveryMode, AKeptLookSurvivesARestartAndGoesBackOnWithATap) {
  test::TempDir home;
  Do("set ContestExtras.surpriseSeed 5");
  Do("call ContestExtras.SurpriseMe()");
  Do("call ContestExtras.ShowLookbook(true)");
  const size_t hintWhileEmpty = Print("/Canvas/LookbookPanel/Panel/EmptyHint");
  Do("tap /Canvas/LookbookPanel/Panel/Keep");
  Do("wait 0.2");
  const size_t hintOnceKept = Print("/Canvas/LookbookPanel/Panel/EmptyHint");
  const size_t look = Print("ContestExtras.wornLook");
  const size_t looks = Print("ContestExtras.lookbookLooks");
  const sim::Result kept = RunIn(home.path());
  ASSERT_TRUE(kept.ok) << kept.error;
  // An empty book says how to fill it; the hint goes with the first look.
  EXPECT_EQ(Printed(kept, hintWhileEmpty)["active"], true);
  EXPECT_EQ(Printed(kept, hintOnceKept)["active"], false);
  ASSERT_EQ(Printed(kept, looks).size(), 1u);
  EXPECT_EQ(Printed(kept, looks)[0], Printed(kept, look));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "data" / "Lookbook.json"));
  EXPECT_FALSE(kept.report["save"].contains("Lookbook"));

  script.clear();
  prints = 0;
  const size_t looksAgain = Print("ContestExtras.lookbookLooks");
  const size_t fresh = Print("ContestExtras.wornLook");
  Do("call ContestExtras.ShowLookbook(true)");
  Do("tap /Canvas/LookbookPanel/Panel/Slots/Slot0");
  const size_t worn = Print("ContestExtras.wornLook");
  const size_t panel = Print("/Canvas/LookbookPanel");
  const sim::Result again = RunIn(home.path());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(Printed(again, looksAgain), Printed(kept, looks));
  EXPECT_NE(Printed(again, fresh), Printed(kept, look));  // a new contest starts undressed
  EXPECT_EQ(Printed(again, worn), Printed(kept, look));
  EXPECT_EQ(Printed(again, panel)["active"], false);
}

// The book refuses a look it keeps already, removes a look only once the player says so (the look and its
// picture go together), and frames the kept picture on her whole figure from either view.
TEST_P(ExtrasInEveryMode, TheLookbookAsksBeforeRemovingAndKeepsEachLookOnce) {
  test::TempDir home, closeUp;
  Do("set ContestExtras.surpriseSeed 5");
  Do("call ContestExtras.SurpriseMe()");
  Do("call ContestExtras.KeepLook()");
  Do("wait 0.2");
  Do("call ContestExtras.KeepLook()");
  Do("wait 0.2");
  const size_t again = Print("ContestExtras.lastMessage");
  const size_t once = Print("ContestExtras.lookbookLooks");
  Do("call ContestExtras.ShowLookbook(true)");
  Do("tap /Canvas/LookbookPanel/Panel/Slots/Slot0/Remove");
  const size_t asked = Print("/Canvas/ForgetPanel");
  const size_t question = Print("/Canvas/ForgetPanel/Panel/Text");
  Do("tap /Canvas/ForgetPanel/Panel/Cancel");
  const size_t cancelled = Print("ContestExtras.lookbookLooks");
  const size_t closed = Print("/Canvas/ForgetPanel");
  const std::string keepOnly = script;
  Do("tap /Canvas/LookbookPanel/Panel/Slots/Slot0/Remove");
  Do("tap /Canvas/ForgetPanel/Panel/Remove");
  const size_t removed = Print("ContestExtras.lookbookLooks");
  const sim::Result r = RunIn(home.path());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, again), "Your lookbook already keeps this look (Look 1)");
  EXPECT_EQ(Printed(r, once).size(), 1u);
  EXPECT_EQ(Printed(r, asked)["active"], true);
  EXPECT_EQ(Printed(r, question)["text"], "Remove Look 1 from your lookbook?");
  EXPECT_EQ(Printed(r, cancelled).size(), 1u);
  EXPECT_EQ(Printed(r, closed)["active"], false);
  EXPECT_TRUE(Printed(r, removed).empty());
  EXPECT_FALSE(std::filesystem::exists(home.path() / "data" / "lookbook" / "1.png"));

  // The same look kept from the make-up view, where she stands close: the same picture of her whole figure.
  script.clear();
  prints = 0;
  Do("set ContestExtras.surpriseSeed 5");
  Do("call ContestExtras.SurpriseMe()");
  Do("call " + Field("MakeUp(0)"));
  Do("wait 1");
  Do("call ContestExtras.KeepLook()");
  Do("wait 0.2");
  Do("wait 1");
  const size_t after = Print("/Canvas/Stage/Character");
  const size_t makeUp = Print(Field("MakeUpPos"));
  const sim::Result near = RunIn(closeUp.path());
  ASSERT_TRUE(near.ok) << near.error;
  script = keepOnly;
  test::TempDir far;
  ASSERT_TRUE(RunIn(far.path()).ok);
  const std::string picture = ReadFile(far.path() / "data" / "lookbook" / "1.png");
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(ReadFile(closeUp.path() / "data" / "lookbook" / "1.png"), picture);
  EXPECT_EQ(Printed(near, after)["localPosition"], Printed(near, makeUp)) << "back where she stood for make-up";
}

TEST_P(ExtrasInEveryMode, AKeptLookLeavesOffWhatADamagedSaveLockedAgain) {
  // Kept with a bought dress; then the save is damaged, so the game starts afresh with the dress locked.
  test::TempDir home;
  Do("set ContestExtras.surpriseSeed 8");
  Do("call ContestExtras.SurpriseMe()");
  Wear("Dress", kCoinCard);
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  Do("call ContestExtras.KeepLook()");
  Do("wait 0.2");
  const size_t kept = Print("ContestExtras.wornLook");
  const sim::Result first = RunIn(home.path());
  ASSERT_TRUE(first.ok) << first.error;
  std::ofstream(home.path() / "data" / "SavedGame.json", std::ios::trunc) << "{ damaged";

  script.clear();
  prints = 0;
  Do("call ContestExtras.WearLook(0)");
  const size_t worn = Print("ContestExtras.wornLook");
  const size_t dress = Print(Field("dressValue"));
  const size_t message = Print("ContestExtras.lastMessage");
  const sim::Result again = RunIn(home.path());
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(Printed(again, dress), 0);
  EXPECT_EQ(Printed(again, message), "1 item is locked and stayed off");
  // Everything else of the look went on.
  std::string error;
  auto want = ResolveLook(table(), *ParseLookText(Printed(first, kept).get<std::string>(), error), kAllCards, error);
  auto got = ResolveLook(table(), *ParseLookText(Printed(again, worn).get<std::string>(), error), kAllCards, error);
  ASSERT_TRUE(want && got) << error;
  const int dressCategory = Value("Dress");
  EXPECT_EQ(want->worn[size_t(dressCategory)], WornChoice::Card(kCoinCard));
  for (int c = 0; c < kCategoryCount; ++c) {
    if (c == dressCategory) continue;
    EXPECT_EQ(got->worn[size_t(c)], want->worn[size_t(c)]) << table().categories[size_t(c)].name;
  }
}

TEST_P(ExtrasInEveryMode, ASharedPictureCarriesItsLookBackIn) {
  test::TempDir home;
  Do("set ContestExtras.surpriseSeed 99");
  Do("call ContestExtras.SurpriseMe()");
  const size_t look = Print("ContestExtras.wornLook");
  Do("call " + Field("Sharing()"));
  Do("wait 0.2");
  Do("call ContestExtras.Undo()");
  Do("open cache/sharedImage.png");
  Do("wait 0.1");
  const size_t offered = Print("ContestExtras.offeredLook");
  const size_t locked = Print("ContestExtras.offeredLocked");
  Do("tap /Canvas/LookOfferPanel/Panel/Wear");
  const size_t worn = Print("ContestExtras.wornLook");
  const size_t steps = Print("ContestExtras.undoSteps");
  const sim::Result r = RunIn(home.path());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, offered), Printed(r, look));
  EXPECT_TRUE(Printed(r, locked).empty());
  EXPECT_EQ(Printed(r, worn), Printed(r, look));
  EXPECT_EQ(Printed(r, steps), 1);  // the undone surprise was replaced by the worn look: one step
}

TEST_P(ExtrasInEveryMode, ALookWithLockedItemsGoesOnAsOwnedThenOffersTheRestOneByOne) {
  // A picture shared by a player who bought the dress strip's fifth card and the hair strip's seventh.
  constexpr int kCoinHair = 6;
  test::TempDir sharer, home;
  Wear("Dress", kCoinCard);
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  Wear("Hair", 0);
  // The seventh card is past the screen's edge until the strip is dragged.
  Do("drag " + Field("uIElements." + std::string(table().categories[size_t(Value("Hair"))].scroller)) +
     " 900 1710 600 1710 300 1710");
  Do("tap " + Field("hairList[" + std::to_string(kCoinHair) + "]"));
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  Do("call " + Field("Sharing()"));
  Do("wait 0.2");
  const size_t look = Print("ContestExtras.wornLook");
  const sim::Result shared = RunIn(sharer.path());
  ASSERT_TRUE(shared.ok) << shared.error;
  std::filesystem::create_directories(home.path() / "cache");
  std::filesystem::copy_file(sharer.path() / "cache" / "sharedImage.png", home.path() / "cache" / "sharedImage.png");

  script.clear();
  prints = 0;
  const size_t dressPrice = Print(Field("dressList[" + std::to_string(kCoinCard) + "].requiredCoins"));
  const size_t hairPrice = Print(Field("hairList[" + std::to_string(kCoinHair) + "].requiredCoins"));
  Do("open cache/sharedImage.png");
  Do("wait 0.1");
  const size_t locked = Print("ContestExtras.offeredLocked");
  Do("tap /Canvas/LookOfferPanel/Panel/Wear");
  const size_t wear = Print("/Canvas/LookOfferPanel/Panel/Wear");
  const size_t unlock = Print("/Canvas/LookOfferPanel/Panel/Unlock");
  const size_t ownedPart = Print(Field("dressValue"));
  Do("tap /Canvas/LookOfferPanel/Panel/Unlock");
  Do("wait 0.5");
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  const size_t back = Print("/Canvas/LookOfferPanel");  // the offer comes back for the hair
  const size_t stillLocked = Print("ContestExtras.offeredLocked");
  Do("tap /Canvas/LookOfferPanel/Panel/Unlock");
  Do("wait 0.5");
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  const size_t done = Print("/Canvas/LookOfferPanel");
  const size_t worn = Print("ContestExtras.wornLook");
  const size_t coins = Print("SaveData.Coins");
  const sim::Result r = RunIn(home.path());
  ASSERT_TRUE(r.ok) << r.error;

  EXPECT_EQ(Printed(r, locked).size(), 2u);
  EXPECT_EQ(Printed(r, wear)["active"], false);
  EXPECT_EQ(Printed(r, unlock)["active"], true);
  EXPECT_EQ(Printed(r, ownedPart), 0);  // the locked dress stayed off
  EXPECT_EQ(Printed(r, back)["active"], true);
  EXPECT_EQ(Printed(r, stillLocked).size(), 1u);
  EXPECT_EQ(Printed(r, done)["active"], false);
  EXPECT_EQ(Printed(r, worn), Printed(shared, look));
  EXPECT_EQ(Printed(r, coins),
            kStartCoins - Printed(r, dressPrice).get<int>() - Printed(r, hairPrice).get<int>());  // each paid once
}

TEST_P(ExtrasInEveryMode, PicturesFromElsewhereOrAnotherStyleAreRefusedWithAMessage) {
  // A picture shared from the next mode in the list, then this mode's contest opens it.
  const auto& modes = ContestModes();
  const auto at = std::find_if(modes.begin(), modes.end(), [&](const auto& m) { return m.mode == GetParam().mode; });
  const ModeTable& other = modes[size_t(at - modes.begin() + 1) % modes.size()].table();
  test::TempDir home;
  sim::Options o;
  o.home = home.path();
  const sim::Result shared = sim::Run(Opening(other) +
                                          "call ContestExtras.SurpriseMe()\n"
                                          "call " +
                                          std::string(other.controller) + ".Sharing()\nwait 0.2\n",
                                      o);
  ASSERT_TRUE(shared.ok) << shared.error;

  Do("capture plain.png");
  Do("open plain.png");
  Do("wait 0.1");
  const size_t plain = Print("ContestExtras.lastMessage");
  const size_t panel = Print("/Canvas/LookOfferPanel");
  Do("open data/no-such-picture.png");
  Do("wait 0.1");
  const size_t missing = Print("ContestExtras.lastMessage");
  // A look text of a style no contest has: refused as a foreign picture, and held for nothing.
  {
    RgbaImage tiny;
    tiny.width = tiny.height = 2;
    tiny.pixels.assign(16, 200);
    const std::vector<uint8_t> png =
        PngText::Insert(Png::Encode(tiny), contest::kLookKeyword, "styleduel-look/1;NoSuchMode;Dress=1");
    ASSERT_FALSE(png.empty());
    std::ofstream(home.path() / "unknown.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  }
  Do("open unknown.png");
  Do("wait 0.1");
  const size_t unknown = Print("ContestExtras.lastMessage");
  Do("open cache/sharedImage.png");
  Do("wait 0.1");
  const size_t foreign = Print("ContestExtras.lastMessage");
  const size_t offered = Print("ContestExtras.offeredLook");
  const size_t worn = Print("ContestExtras.wornLook");
  const sim::Result r = RunIn(home.path());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, plain), "This picture holds no Style Duel look");
  EXPECT_EQ(Printed(r, panel)["active"], false);
  EXPECT_EQ(Printed(r, missing), "This picture cannot be read");
  EXPECT_EQ(Printed(r, unknown), "This picture holds no Style Duel look");
  EXPECT_EQ(r.report["log"].dump().find("waits for a NoSuchMode contest"), std::string::npos);
  EXPECT_EQ(Printed(r, foreign),
            "This look is from the " + std::string(other.style) + " style: open it there to wear it");
  EXPECT_EQ(Printed(r, offered), "");
  EXPECT_EQ(Printed(r, worn), EncodeLook(table(), Look{table().controller, {}}));  // nothing went on
}

// A picture opened on the menus is checked at once: the player is told it waits for a contest of its style (or
// why it is refused), a contest of another style leaves it waiting, and its own style's contest offers it.
TEST(LooksFromPictures, OpenedOnTheMenusItIsAnnouncedAndWaitsForItsOwnStyle) {
  test::TempDir home;
  sim::Options o;
  o.home = home.path();
  o.captureBase = home.path();
  const sim::Result shared = sim::Run(
      "load CasualMode\nwait 5\ncall ContestExtras.SurpriseMe()\nprint ContestExtras.wornLook\n"
      "call CasualMode.Sharing()\nwait 0.2\n",
      o);
  ASSERT_TRUE(shared.ok) << shared.error;
  const sim::Result r = sim::Run(
      "load MyMainMenu\nwait 2\ncapture plain.png\n"
      "open plain.png\nwait 0.1\nprint LookNotice.lastMessage\n"                                  // 0
      "open cache/sharedImage.png\nwait 0.1\nprint LookNotice.lastMessage\n"                      // 1
      "print /Canvas/LookNotice/Panel\nwait 4\nprint /Canvas/LookNotice/Panel\n"                  // 2, 3
      "load SareeMode\nwait 5\nprint ContestExtras.offeredLook\nprint /Canvas/LookOfferPanel\n"   // 4, 5
      "load CasualMode\nwait 5\nprint ContestExtras.offeredLook\nprint /Canvas/LookOfferPanel\n"  // 6, 7
      "load CasualMode\nwait 5\nprint /Canvas/LookOfferPanel\n",                                  // 8
      o);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(Printed(r, 0), "This picture holds no Style Duel look");
  EXPECT_EQ(Printed(r, 1), "This look is from the " + std::string(FindModeTable("CasualMode")->style) +
                               " style: start a " + FindModeTable("CasualMode")->style + " contest to wear it");
  EXPECT_EQ(Printed(r, 2)["active"], true);
  EXPECT_EQ(Printed(r, 3)["active"], false) << "the notice goes after a few seconds";
  EXPECT_EQ(Printed(r, 4), "") << "another style's contest leaves it waiting";
  EXPECT_EQ(Printed(r, 5)["active"], false);
  EXPECT_EQ(Printed(r, 6), shared.report["prints"][0]["value"]);
  EXPECT_EQ(Printed(r, 7)["active"], true);
  EXPECT_EQ(Printed(r, 8)["active"], false) << "offered once, not again";
  const std::string log = r.report["log"].dump();
  EXPECT_NE(log.find("waits for a CasualMode contest"), std::string::npos) << log;
}

TEST_P(ExtrasInEveryMode, TheScoreCardAddsUpAndFasterJudgingHalvesTheTimeWithTheSameResult) {
  // No interstitial before the judging: a full-screen ad takes its own real time, at any judging speed.
  prelude = "ads admob interstitial nofill\nads max interstitial nofill\n";
  DressTheRequiredFour();
  Do("tap " + Field("oppElements.previewButton"));
  Do("wait 3.5");
  // Submit, then the result: the real time from Submit to the result panels, the totals and coins.
  Do("tap /Canvas/PreviewPanel/Submit");
  const size_t speed = Print("ContestExtras.judgingSpeed");
  Do("until active " + Field("uIElements.levelComplete") + " 40");
  const size_t player = Print(Field("playerTotal"));
  const size_t opponent = Print(Field("opTotal"));
  const size_t card = Print("ContestExtras.scoreCard");
  const size_t firstRow = Print("/Canvas/ScoreCardPanel/Panel/Rows/Row0/Mine");
  Do("wait 12");
  const size_t coins = Print("SaveData.Coins");
  const size_t speedAfter = Print("ContestExtras.judgingSpeed");
  test::TempDir normalHome, fastHome;
  const sim::Result normal = RunIn(normalHome.path());
  prelude += "set prefs:JudgedModes " + std::string(table().controller) + "\nset prefs:FasterJudging 1\n";
  const sim::Result fast = RunIn(fastHome.path());
  ASSERT_TRUE(normal.ok) << normal.error;
  ASSERT_TRUE(fast.ok) << fast.error;

  const Json& scores = Printed(normal, card);
  ASSERT_EQ(scores["ready"], true);
  ASSERT_EQ(scores["rows"].size(), size_t(kJudgingSteps));
  int mine = 0, theirs = 0;
  for (size_t i = 0; i < scores["rows"].size(); ++i) {
    const Json& row = scores["rows"][i];
    EXPECT_EQ(row["category"], table().categories[size_t(table().judgingOrder[i])].name);  // the mode's order
    mine += row["player"].get<int>();
    theirs += row["opponent"].get<int>();
    EXPECT_EQ(row["difference"].get<int>(), row["player"].get<int>() - row["opponent"].get<int>());
  }
  EXPECT_EQ(mine, Printed(normal, player));
  EXPECT_EQ(theirs, Printed(normal, opponent));
  EXPECT_EQ(scores["playerTotal"], Printed(normal, player));
  EXPECT_FALSE(scores["decidedBy"].get<std::string>().empty());
  // Written as the judging's plates write totals ("8,200").
  EXPECT_EQ(Printed(normal, firstRow)["text"], Language::Number(scores["rows"][0]["player"].get<int>()));

  EXPECT_EQ(Printed(normal, speed), 1.0);
  EXPECT_EQ(Printed(fast, speed), 2.0);
  EXPECT_EQ(Printed(fast, player), Printed(normal, player));
  EXPECT_EQ(Printed(fast, opponent), Printed(normal, opponent));
  EXPECT_EQ(Printed(fast, coins), Printed(normal, coins));
  EXPECT_EQ(Printed(fast, speedAfter), 1.0);  // the speed is back once the judging is over
  auto judged = [&](const sim::Result& r) {
    const Json& p = r.report["prints"];
    return p[player]["realTime"].get<double>() - p[speed]["realTime"].get<double>();
  };
  EXPECT_NEAR(judged(fast), judged(normal) / 2, 0.05);
  EXPECT_EQ(normal.report["prefs"]["JudgedModes"], table().controller);
}

INSTANTIATE_TEST_SUITE_P(, ExtrasInEveryMode, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
