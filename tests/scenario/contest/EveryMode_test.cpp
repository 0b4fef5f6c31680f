// Each outfit mode played through the headless runner from a fresh home: buy the mode with the coins of
// rewarded videos, the match-up, dress the required four and an accessory, buy one item with coins and open
// one with a video, preview, photo, submit, the whole judging and the win's coins; the unlocks land in the
// mode's own lock record only.
#include <gtest/gtest.h>

#include <string>

#include "platform/services/Language.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd::test {
namespace {

using Json = sim::Json;

constexpr int kStartCoins = 2000;
constexpr int kVideoCoins = 2000;
constexpr int kWinCoins = 2000;

class EveryModePlayed : public ::testing::TestWithParam<ContestModeCase>, protected ModeScript {
 protected:
  EveryModePlayed() : ModeScript(GetParam().table()) {}
  int VideosForTheMode() const {
    const int price = table().card.price;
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
  // Whatever the first scene's data says, videos and interstitials come from AdMob in this test.
  Do("set MyAdsManager.rewardedAdSequence Admob_Applovin");
  Do("set MyAdsManager.interstitialAdSequence Admob_Applovin");
  Do("tap /Canvas/Dialog/Panel/Yes");
  Do("until scene MyMainMenu 6");
  Do("wait 0.5");
  Do("tap /Canvas/AvatarPanel/Panel/Save");
  Do("tap /Canvas/UI_Panel/Play");
  Do("until scene ModeSelection 5");
  Do("wait 0.3");
  // Cards from the third row down sit below the screen's edge until the list is scrolled up.
  if (m.card / 2 >= 2) Do("drag /Canvas/UI_Panel/ModeScroller 540 1600 540 1200 540 800\nwait 0.5");
  // Not enough coins: each tap on the card offers a video worth 2000.
  for (int v = 0; v < VideosForTheMode(); ++v) {
    Do("tap " + card);
    Do("until active ModeSelection.needMoreCoins 2");
    Do("wait 0.5");  // the panel grows in
    Do("tap /Canvas/UI_Panel/NeedMoreCoins/Panel/Watch");
    Do("until inactive ModeSelection.needMoreCoins 10");
    Do("wait 3");  // the next video loads
  }
  Do("tap " + card);  // bought (or open): the match-up
  Do("until active ModeSelection.StartBtn 6");
  Do("tap ModeSelection.StartBtn");
  Do("until scene " + std::string(table().scene) + " 10");
  Do("wait 1");
  const size_t afterModeCoins = Print("SaveData.Coins");
  Do("tap /Canvas/GamePanel/TopBar/CoinsVideo");  // 2000 more for the shop
  Do("wait 2");
  const size_t afterVideoCoins = Print("SaveData.Coins");
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) Wear(Value(name), 0);
  Wear(table().catalogueOrder[8], 1);  // the mode's first accessory
  Do("wait 2.5");
  const size_t dressedTotal = Print(Field("totalScore"));
  const size_t itemPrice = Print(Field("dressList[" + std::to_string(kCoinCard) + "].requiredCoins"));
  Wear(Value("Dress"), kCoinCard);
  Do("tap /Canvas/UnlockPanel/Panel/Buy");
  const size_t afterBuyCoins = Print("SaveData.Coins");
  const size_t boughtDress = Print(Field("dressValue"));
  Do("drag " + Field("uIElements.dressScroller") + " 900 1710 600 1710 300 1710");
  Do("tap " + Field("dressList[" + std::to_string(kVideoCard) + "]"));
  Do("wait 2.5");
  const size_t videoDress = Print(Field("dressValue"));
  Do("tap " + Field("oppElements.previewButton"));
  Do("wait 3.5");
  Do("tap /Canvas/PreviewPanel/Camera");
  Do("wait 2");
  const size_t previewAfterPhoto = Print(Field("preViewPanel"));
  const size_t beforeJudging = Print("SaveData.Coins");
  Do("tap /Canvas/PreviewPanel/Submit");
  Do("set " + Field("oppoDressValue") + " 0");  // she loses her dress: the player wins
  Do("wait 24");
  const size_t playerTotal = Print(Field("playerTotal"));
  const size_t opTotal = Print(Field("opTotal"));
  const size_t judgingPanel = Print(Field("judgementPanel"));
  Do("wait 12");
  const size_t won = Print(Field("uIElements.levelWin"));
  const size_t afterWinCoins = Print("SaveData.Coins");

  TempDir home;
  sim::Options opt;
  opt.home = home.path();
  opt.seed = 5;
#ifdef STYLEDUEL_NEW_MODE_SCENES
  opt.extraScenes = STYLEDUEL_NEW_MODE_SCENES;  // the scenes of the test program's own modes
#endif
  const sim::Result r = sim::Run(script, opt);
  ASSERT_TRUE(r.ok) << r.error;
  auto printed = [&](size_t i) -> const Json& { return r.report["prints"][i]["value"]; };

  const int afterMode = kStartCoins + VideosForTheMode() * kVideoCoins - table().card.price;
  EXPECT_EQ(printed(afterModeCoins), afterMode);
  EXPECT_EQ(printed(afterVideoCoins), afterMode + kVideoCoins);
  const int price = printed(itemPrice);
  EXPECT_GT(price, 0);
  EXPECT_EQ(printed(afterBuyCoins), afterMode + kVideoCoins - price);
  EXPECT_EQ(printed(boughtDress), ScoreValues(ScoreRow::Dress)[kCoinCard]);
  EXPECT_EQ(printed(videoDress), ScoreValues(ScoreRow::Dress)[kVideoCard]);
  EXPECT_EQ(printed(previewAfterPhoto)["active"], true);
  EXPECT_EQ(printed(dressedTotal)["text"],
            Language::Number(ScoreValues(ScoreRow::Dress)[0] + ScoreValues(ScoreRow::Hair)[0] +
                             ScoreValues(ScoreRow::MakeUp)[0] + ScoreValues(ScoreRow::Accessory)[0] +
                             ScoreValues(ScoreRow::Accessory)[1]));
  // The whole judging: the player's total holds every step, the opponent has no dress.
  const int dressed = ScoreValues(ScoreRow::Dress)[kVideoCard] + ScoreValues(ScoreRow::Hair)[0] +
                      ScoreValues(ScoreRow::MakeUp)[0] + ScoreValues(ScoreRow::Accessory)[0] +
                      ScoreValues(ScoreRow::Accessory)[1];
  EXPECT_EQ(printed(playerTotal), dressed);
  EXPECT_LT(printed(opTotal).get<int>(), dressed);
  // The judging panel goes at the comparison in the modes that hide it there.
  EXPECT_EQ(printed(judgingPanel)["active"], !table().judging.hideJudgingPanelAtComparison);
  EXPECT_EQ(printed(won)["active"], true);
  EXPECT_EQ(printed(afterWinCoins), printed(beforeJudging).get<int>() + kWinCoins);

  const Json& save = r.report["save"];
  EXPECT_EQ(save["Coins"], printed(afterWinCoins));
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

// The win is the player's from the moment it shows: sent to the background while the count is on screen, the
// game has already saved the whole award, though the balance and the label still step up to it.
TEST_P(EveryModePlayed, AWinCountedOnScreenIsSavedWholeWhenTheAppGoesAway) {
  Do(std::string("load ") + table().scene);
  Do("ads admob interstitial nofill\nads max interstitial nofill\nwait 5");
  for (const char* name : {"Dress", "Hair", "LipStick", "NeckLace"}) Wear(Value(name), 0);
  Do("wait 2.5");
  Do("tap " + Field("oppElements.previewButton"));
  Do("wait 3.5");
  const size_t before = Print("SaveData.Coins");
  Do("tap /Canvas/PreviewPanel/Submit");
  Do("set " + Field("oppoDressValue") + " 0");  // she loses her dress: the player wins
  Do("until active " + Field("uIElements.RewardPanenl") + " 40");
  const size_t award = Print("/Canvas/LevelComplete/RewardPanel/Amount");
  Do("wait 2.6");
  const size_t counting = Print("SaveData.Coins");
  Do("app background");
  Do("wait 1");
  TempDir home;
  sim::Options opt;
  opt.home = home.path();
#ifdef STYLEDUEL_NEW_MODE_SCENES
  opt.extraScenes = STYLEDUEL_NEW_MODE_SCENES;
#endif
  const sim::Result r = sim::Run(script, opt);
  ASSERT_TRUE(r.ok) << r.error;
  const int start = r.report["prints"][before]["value"];
  const int shown = r.report["prints"][counting]["value"];
  EXPECT_GT(shown, start);
  EXPECT_LT(shown, start + kWinCoins) << "the balance steps with the count";
  EXPECT_EQ(r.report["save"]["Coins"], start + kWinCoins);
  EXPECT_EQ(r.report["prints"][award]["value"]["text"], "+2,000") << "written as the coin bar writes amounts";
}

INSTANTIATE_TEST_SUITE_P(, EveryModePlayed, ::testing::ValuesIn(ContestModes()), ModeName);

}  // namespace
}  // namespace sd::test
