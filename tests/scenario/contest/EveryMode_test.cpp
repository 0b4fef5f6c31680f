// Each outfit mode played through the headless runner from a fresh home: buy the mode with the coins of
// rewarded videos, the match-up, dress the required four and an accessory, buy one item with coins and open
// one with a video, preview, photo, submit, the whole judging and the win's coins; the unlocks land in the
// mode's own lock record only.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/TempDir.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

using Json = sim::Json;

constexpr int kStartCoins = 2000;
constexpr int kVideoCoins = 2000;
constexpr int kWinCoins = 2000;
// The mode cards' prices, by card position (the casual card is open).
constexpr int kModePrice[] = {3000, 4000, 0, 5000, 6000};

class EveryModePlayed : public ::testing::TestWithParam<ContestModeCase> {
 protected:
  const ModeTable& table() const { return GetParam().table(); }
  std::string Field(const std::string& path) const { return std::string(table().controller) + "." + path; }
  int Value(const char* name) const { return FindCategory(table(), name); }
  // Opens the half of the wardrobe that holds the category's tab, then the tab, then the card.
  std::string Wear(int c, int card) const {
    const CategoryBinding& b = table().categories[size_t(c)];
    const char* half = b.view == View::MakeUp ? "MakeUpButton" : "DressUpButton";
    return std::string("tap /Canvas/GamePlayPanel/AllScrollers/") + half + "\n" + "tap " +
           Field("categories[" + std::to_string(c) + "]") + "\n" + "tap " +
           Field(std::string(b.cardList) + "[" + std::to_string(card) + "]") + "\n";
  }
  int VideosForTheMode() const {
    const int price = kModePrice[GetParam().card];
    return price <= kStartCoins ? 0 : (price - kStartCoins + kVideoCoins - 1) / kVideoCoins;
  }
};

// Positions of the cards the script buys: the dress strip's fifth card costs coins in every mode, its
// seventh opens with a video.
constexpr int kCoinCard = 4;
constexpr int kVideoCard = 6;

TEST_P(EveryModePlayed, FromAFreshHomeToTheWinsCoins) {
  const ContestModeCase& m = GetParam();
  const std::string card = "ModeSelection.modeList[" + std::to_string(m.card) + "]";
  std::string script =
      // Whatever the first scene's data says, videos and interstitials come from AdMob in this test.
      "set MyAdsManager.rewardedAdSequence Admob_Applovin\n"
      "set MyAdsManager.interstitialAdSequence Admob_Applovin\n"
      "tap /Canvas/Dialog/Panel/Yes\n"
      "until scene MyMainMenu 6\n"
      "wait 0.5\n"
      "tap /Canvas/AvatarPanel/Panel/Save\n"
      "tap /Canvas/UI_Panel/Play\n"
      "until scene ModeSelection 5\n"
      "wait 0.3\n";
  // The last card sits below the screen's edge until the list is scrolled up.
  if (m.card == 4) script += "drag /Canvas/UI_Panel/ModeScroller 540 1600 540 1200 540 800\nwait 0.5\n";
  // Not enough coins: each tap on the card offers a video worth 2000.
  for (int v = 0; v < VideosForTheMode(); ++v)
    script += "tap " + card + "\n" +
              "until active ModeSelection.needMoreCoins 2\n"
              "wait 0.5\n"  // the panel grows in
              "tap /Canvas/UI_Panel/NeedMoreCoins/Panel/Watch\n"
              "until inactive ModeSelection.needMoreCoins 10\n"
              "wait 3\n";           // the next video loads
  script += "tap " + card + "\n" +  // bought (or open): the match-up
            "until active ModeSelection.StartBtn 6\n"
            "tap ModeSelection.StartBtn\n"
            "until scene " +
            std::string(table().scene) +
            " 10\n"
            "wait 1\n"
            "print SaveData.Coins\n"                     // 0
            "tap /Canvas/GamePanel/TopBar/CoinsVideo\n"  // 2000 more for the shop
            "wait 2\n"
            "print SaveData.Coins\n";  // 1
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) script += Wear(Value(name), 0);
  script += Wear(table().catalogueOrder[8], 1);  // the mode's first accessory
  script +=
      "wait 2.5\n"
      "print " +
      Field("totalScore") + "\n" +                                                             // 2
      "print " + Field("dressList[" + std::to_string(kCoinCard) + "].requiredCoins") + "\n" +  // 3
      Wear(Value("Dress"), kCoinCard) +
      "tap /Canvas/UnlockPanel/Panel/Buy\n"
      "print SaveData.Coins\n"  // 4
      "print " +
      Field("dressValue") + "\n" +  // 5
      "drag " + Field("uIElements.dressScroller") + " 900 1710 600 1710 300 1710\n" + "tap " +
      Field("dressList[" + std::to_string(kVideoCard) + "]") + "\n" +
      "wait 2.5\n"
      "print " +
      Field("dressValue") + "\n" +  // 6
      "tap " + Field("oppElements.previewButton") + "\n" +
      "wait 3.5\n"
      "tap /Canvas/PreviewPanel/Camera\n"
      "wait 2\n"
      "print " +
      Field("preViewPanel") + "\n" +  // 7: back after the photo
      "print SaveData.Coins\n"        // 8
      "tap /Canvas/PreviewPanel/Submit\n"
      "set " +
      Field("oppoDressValue") + " 0\n" +  // she loses her dress: the player wins
      "wait 24\n"
      "print " +
      Field("playerTotal") + "\n" +                // 9
      "print " + Field("opTotal") + "\n" +         // 10
      "print " + Field("judgementPanel") + "\n" +  // 11
      "wait 12\n"
      "print " +
      Field("uIElements.levelWin") + "\n" +  // 12
      "print SaveData.Coins\n";              // 13

  TempDir home;
  sim::Options opt;
  opt.home = home.path();
  opt.seed = 5;
  const sim::Result r = sim::Run(script, opt);
  ASSERT_TRUE(r.ok) << r.error;
  auto printed = [&](size_t i) -> const Json& { return r.report["prints"][i]["value"]; };

  const int price = kModePrice[m.card];
  const int afterMode = kStartCoins + VideosForTheMode() * kVideoCoins - price;
  EXPECT_EQ(printed(0), afterMode);
  EXPECT_EQ(printed(1), afterMode + kVideoCoins);
  const int itemPrice = printed(3);
  EXPECT_GT(itemPrice, 0);
  EXPECT_EQ(printed(4), afterMode + kVideoCoins - itemPrice);
  EXPECT_EQ(printed(5), ScoreValues(ScoreRow::Dress)[kCoinCard]);
  EXPECT_EQ(printed(6), ScoreValues(ScoreRow::Dress)[kVideoCard]);
  EXPECT_EQ(printed(7)["active"], true);
  // The whole judging: the player's total holds every step, the opponent has no dress.
  const int dressed = ScoreValues(ScoreRow::Dress)[kVideoCard] + ScoreValues(ScoreRow::Hair)[0] +
                      ScoreValues(ScoreRow::MakeUp)[0] + ScoreValues(ScoreRow::Accessory)[0] +
                      ScoreValues(ScoreRow::Accessory)[1];
  EXPECT_EQ(printed(9), dressed);
  EXPECT_LT(printed(10).get<int>(), dressed);
  EXPECT_EQ(printed(11)["active"], std::string(m.name) != "Casual");  // only the casual judging panel goes
  EXPECT_EQ(printed(12)["active"], true);
  EXPECT_EQ(printed(13), printed(8).get<int>() + kWinCoins);

  const Json& save = r.report["save"];
  EXPECT_EQ(save["Coins"], printed(13));
  EXPECT_EQ(save["modeProps"]["ModeLocked"][m.card], false);
  const Json& own = save[m.props]["dressLocked"];
  ASSERT_GT(own.size(), size_t(kVideoCard));
  EXPECT_EQ(own[kCoinCard], false);
  EXPECT_EQ(own[kVideoCard], false);
  // No other mode's record was touched: they are as the first start wrote them.
  for (const auto& other : ContestModes()) {
    if (std::string(other.props) == m.props) continue;
    for (const auto& [list, entries] : save[other.props].items())
      EXPECT_TRUE(entries.empty()) << other.props << "." << list;
  }
  // The photo went to the gallery.
  EXPECT_EQ(r.report["files"].size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, EveryModePlayed, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
