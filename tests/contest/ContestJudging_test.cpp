// The end of a contest on the casual table: the opponent's dressing, the judging's time line and totals,
// win and loss, stars, special items on the end screen, and leaving.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "contest/ContestTestScene.h"
#include "platform/services/Language.h"
#include "support/SaveLocks.h"

namespace sd::test {
namespace {

using sdk::AdFormat;
using RT = ContestController::RewardType;

constexpr int kFramesPerSecond = 60;

class Judging : public ContestTest {
 protected:
  // Wears the required four (dress 0, hair 0, lipstick 0, necklace 0) and lets the particles land.
  void WearRequiredFour() {
    Click(Cat::Dress, 0);
    Click(Cat::Hair, 0);
    Click(Cat::LipStick, 0);
    Click(Cat::NeckLace, 0);
    RunFor(2);
  }
  int Oppo(Cat c) const { return mode->oppoValues[size_t(V(c))]; }
  void Frames(double seconds) { Step(int(seconds * kFramesPerSecond + 0.5)); }
  int StarsShown() const {
    int n = 0;
    for (GameObject* s : mode->Star) n += s->activeSelf();
    return n;
  }
};

TEST_F(Judging, TheOpponentIsDressedOnlyWhereThePlayerIs) {
  Build();
  WearRequiredFour();
  Click(Cat::BG, 1);
  mode->Submit();
  for (Cat c : {Cat::Dress, Cat::Hair, Cat::LipStick, Cat::NeckLace}) {
    EXPECT_GT(Oppo(c), 1) << V(c);
    EXPECT_TRUE(Shown(mode->oppElements.oppoImages[size_t(V(c))])) << V(c);
    // Her card's score is one of the category's table entries.
    const auto& row = mode->scoreTables[size_t(V(c))];
    EXPECT_NE(std::find(row.begin(), row.begin() + 4, Oppo(c)), row.begin() + 4) << V(c);
  }
  for (Cat c : {Cat::Eye, Cat::Blush, Cat::Shoes, Cat::Purse, Cat::Ring, Cat::Glasses}) EXPECT_EQ(Oppo(c), 0) << V(c);
  EXPECT_EQ(mode->oppElements.oppoImages[size_t(V(Cat::BG))], nullptr);  // she has no background
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
}

TEST_F(Judging, ACategoryWithoutCardsIsSkippedForTheOpponent) {
  cardCount[V(Cat::Shoes)] = 0;
  Build();
  WearRequiredFour();
  mode->wornValues[size_t(V(Cat::Shoes))] = 5200;  // worn some other way: nothing to draw from
  mode->DressUpOpponent();
  EXPECT_EQ(Oppo(Cat::Shoes), 0);
  EXPECT_GT(Oppo(Cat::Dress), 1);
}

TEST_F(Judging, TheTimeLineHoldsToTheFrame) {
  Build();
  WearRequiredFour();
  mode->Submit();
  // Opponent dressed in the same four categories with the same cards as the player: totals decide below.
  EXPECT_TRUE(Shown(mode->judgementPanel));
  Frames(3.0);
  EXPECT_TRUE(mode->CanShowAdRewardedEnd);
  EXPECT_TRUE(Shown(mode->judgementPanel->GetChild(0)));  // with the move to the centre
  Frames(23.5 - 3.0 - 1.0 / 60);
  EXPECT_TRUE(Shown(mode->judgementPanel));
  const int playerTotal = mode->playerTotal;
  EXPECT_EQ(playerTotal, 8200 + 7200 + 2200 + 4200);
  EXPECT_EQ(mode->oppElements.playerFinalTotal->text, "");
  Step();
  EXPECT_FALSE(Shown(mode->judgementPanel));  // the comparison, 23.5 s after Submit
  // The result screen keeps both totals once the judging panel has gone.
  EXPECT_EQ(mode->oppElements.playerFinalTotal->text, Language::Number(playerTotal));
  EXPECT_EQ(mode->oppElements.oppoFinalTotal->text, Language::Number(mode->opTotal));
  const bool won = mode->playerTotal >= mode->opTotal;
  if (won) {
    Frames(4.3 - 1.0 / 60);
    EXPECT_FALSE(Shown(mode->uIElements.levelComplete));
    Step();
    EXPECT_TRUE(Shown(mode->uIElements.levelComplete));
    EXPECT_TRUE(Shown(mode->uIElements.levelWin));
    EXPECT_TRUE(Shown(mode->uIElements.RewardPanenl));
    EXPECT_TRUE(Shown(mode->Confetti));
    Frames(4.5 - 1.0 / 60);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(Shown(mode->uIElements.RewardPanenl));
    Step();
    EXPECT_EQ(StarsShown(), 1);  // 21800: one star
  } else {
    Frames(3.3 - 1.0 / 60);
    EXPECT_FALSE(Shown(mode->uIElements.levelFailed));
    Step();
    EXPECT_TRUE(Shown(mode->uIElements.levelComplete));
    EXPECT_TRUE(Shown(mode->uIElements.levelFailed));
    EXPECT_FALSE(Shown(mode->uIElements.levelWin));
  }
}

// The end screen's camera once brought the preview panel back, whose Submit judged again over the result and
// paid the win again, as often as she liked.
TEST_F(Judging, AnEndScreenPhotoLeavesTheEndScreenAndOneContestIsJudgedAndPaidOnce) {
  Build();
  WearRequiredFour();
  mode->Preview();
  RunFor(3.5);
  ASSERT_TRUE(Shown(mode->preViewPanel));
  mode->TakeScreenShot();  // from the preview: it hides for the picture and comes back
  EXPECT_FALSE(Shown(mode->preViewPanel));
  RunFor(2);
  EXPECT_TRUE(Shown(mode->preViewPanel));

  const int coinsBefore = SaveData::Instance().Coins;
  mode->Submit();
  RunFor(40);
  ASSERT_TRUE(Shown(mode->uIElements.levelComplete));
  const int judgedTotal = mode->playerTotal, paid = SaveData::Instance().Coins - coinsBefore;
  EXPECT_EQ(paid, mode->playerTotal >= mode->opTotal ? 2000 : 0);
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);

  mode->TakeScreenShot();  // from the end screen
  RunFor(2);
  EXPECT_FALSE(Shown(mode->preViewPanel));
  mode->Submit();  // however it is reached
  RunFor(40);
  EXPECT_EQ(mode->playerTotal, judgedTotal);
  EXPECT_EQ(SaveData::Instance().Coins - coinsBefore, paid);
  EXPECT_EQ(SaveData::Instance().LevelsUnlocked, 2);
  EXPECT_TRUE(Logged("judged already"));
}

// The preview pose stands her under the top bar: the preview takes the bar away, and Back or Submit (whose
// win the bar's coin counter pays) bring it back; from Submit on without its names and avatars, which would
// hide the top of a tall hat on the stage.
TEST_F(Judging, ThePreviewTakesTheTopBarAwayAndBackOrSubmitBringsItBack) {
  Build();
  WearRequiredFour();
  for (bool submit : {false, true}) {
    mode->Preview();
    EXPECT_FALSE(Shown(mode->uIElements.topBar));
    RunFor(3.5);
    EXPECT_FALSE(Shown(mode->uIElements.topBar));
    if (submit)
      mode->Submit();
    else
      mode->Back();
    EXPECT_TRUE(Shown(mode->uIElements.topBar)) << (submit ? "Submit" : "Back");
    EXPECT_EQ(Shown(mode->uIElements.topBarHeader), !submit);
  }
  RunFor(40);  // to the result
  EXPECT_TRUE(Shown(mode->uIElements.levelComplete));
  EXPECT_TRUE(Shown(mode->uIElements.topBar));
  EXPECT_FALSE(Shown(mode->uIElements.topBarHeader));
}

// Runs the judging alone on set values (the opponent's come from the test, not a draw).
class JudgingOnValues : public Judging {
 protected:
  void Judge(const std::map<Cat, int>& player, const std::map<Cat, int>& rival) {
    for (auto& [c, v] : player) mode->wornValues[size_t(V(c))] = v;
    for (auto& [c, v] : rival) mode->oppoValues[size_t(V(c))] = v;
    coinsBefore = SaveData::Instance().Coins;
    mode->StartCoroutine(mode->StartComparing());
    RunFor(40);
  }
  int coinsBefore = 0;
};

TEST_F(JudgingOnValues, ATieWinsAndPays2000Once) {
  Build();
  std::vector<std::string> saves;
  Judge({{Cat::Dress, 8200}, {Cat::Shoes, 5200}}, {{Cat::Dress, 8300}, {Cat::Shoes, 5100}});
  EXPECT_EQ(mode->playerTotal, mode->opTotal);
  EXPECT_TRUE(Shown(mode->uIElements.levelWin));
  EXPECT_FALSE(Shown(mode->uIElements.levelFailed));
  EXPECT_EQ(Plays("CelebrateSfx"), 1);
  EXPECT_EQ(SaveData::Instance().Coins, coinsBefore + 2000);
  EXPECT_EQ(nlohmann::json::parse(SaveText())["Coins"], coinsBefore + 2000);
}

TEST_F(JudgingOnValues, ALossPaysNothingAndShowsNoStars) {
  Build();
  const std::string before = SaveText();
  Judge({{Cat::Dress, 95000}}, {{Cat::Dress, 95001}});
  EXPECT_TRUE(Shown(mode->uIElements.levelFailed));
  EXPECT_EQ(Plays("LoseSfx"), 1);
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_EQ(SaveData::Instance().Coins, coinsBefore);
  EXPECT_EQ(SaveText(), before);
}

TEST_F(JudgingOnValues, TheBackgroundCountsForThePlayerOnly) {
  Build();
  Judge({{Cat::Dress, 8200}, {Cat::BG, 3100}}, {{Cat::Dress, 8300}});
  EXPECT_EQ(mode->playerTotal, 11300);
  EXPECT_EQ(mode->opTotal, 8300);
  EXPECT_EQ(mode->oppElements.playerTotal->text, "11,300");
}

TEST_F(JudgingOnValues, AnEmptyStepCheersWithoutAnEffect) {
  Build();
  Judge({{Cat::Dress, 8200}}, {{Cat::Dress, 8200}});
  // Seventeen cheers for the player, sixteen for the opponent (none at her first step), cycling three sounds.
  EXPECT_EQ(Plays("Cheer0") + Plays("Cheer1") + Plays("Cheer2"), 33);
  EXPECT_EQ(mode->soundindex, 33 % 3);
  // Effects only where something is worn: the player's dress (and its special image) and her dress.
  EXPECT_EQ(Plays("Move0") + Plays("Move1"), 3);
  EXPECT_EQ(Plays("CollectSfx"), 3);
}

struct StarCase {
  int total, stars;
};
class Stars : public JudgingOnValues, public ::testing::WithParamInterface<StarCase> {};

TEST_P(Stars, FollowThePlayersTotal) {
  Build();
  Judge({{Cat::Dress, GetParam().total}}, {});
  EXPECT_TRUE(Shown(mode->uIElements.levelWin));
  EXPECT_EQ(StarsShown(), GetParam().stars);
}

INSTANTIATE_TEST_SUITE_P(, Stars,
                         ::testing::Values(StarCase{9999, 0}, StarCase{10000, 1}, StarCase{69999, 1}, StarCase{70000, 2},
                                           StarCase{89999, 2}, StarCase{90000, 3}),
                         [](const auto& info) { return std::to_string(info.param.total); });

// ------------------------------------------------------------------ special items

TEST_F(Judging, EndScreenCardsOneAndTwoSelectThePurseAndTheNecklace) {
  withAds = true;
  Build();
  ads.admob->Fill(AdFormat::Rewarded);
  mode->CanShowAdRewardedEnd = true;  // the judging has begun
  mode->SpecialItemSelect(1);
  EXPECT_EQ(mode->selectedSpecialItem, SpecialSelectedItem::Purse);
  // Still locked while its video plays: not worn yet.
  EXPECT_EQ(Value(Cat::Purse), 0);
  EXPECT_FALSE(Shown(Special(Cat::Purse)));
  EXPECT_EQ(mode->uIElements.rewardImage, nullptr);  // none in this scene: skipped
  ASSERT_TRUE(ads.admob->IsShowing(AdFormat::Rewarded));
  ads.admob->Reward();
  RunFor(0.5);
  ads.admob->Close(AdFormat::Rewarded);
  EXPECT_EQ(Value(Cat::Purse), 10581);
  EXPECT_FALSE(mode->IsDressTrue || mode->IsHairTrue || mode->IsLipsTrue || mode->IsNecklacetrue);
  EXPECT_TRUE(Shown(Special(Cat::Purse)));
  const LockList& special = test::Locks(SaveData::Instance(), "casualProps", "specialItemLocked");
  EXPECT_EQ(special, (LockList{true, false, true, true, true, true}));
  EXPECT_FALSE(mode->SpecialItemEnd[1]->isLocked);
  EXPECT_FALSE(mode->SpecialItemEnd[1]->itemBtn->interactable);
  EXPECT_TRUE(Shown(mode->uIElements.RewardCollectPanel));
  EXPECT_EQ(nlohmann::json::parse(SaveText())["casualProps"]["specialItemLocked"][1], false);

  RunFor(2);
  ads.admob->Fill(AdFormat::Rewarded);
  mode->SpecialItemSelect(2);
  EXPECT_EQ(mode->selectedSpecialItem, SpecialSelectedItem::NeckLace);
  EXPECT_FALSE(mode->IsNecklacetrue);
  ads.admob->Reward();
  RunFor(0.5);
  EXPECT_EQ(special, (LockList{true, false, false, true, true, true}));
  EXPECT_EQ(Value(Cat::NeckLace), 11652);
  EXPECT_TRUE(mode->IsNecklacetrue);
}

// With no video to unlock it, a locked special card stays off her: the look (and a saved picture of it) never
// carries an item she does not own.
TEST_F(Judging, ALockedSpecialCardWithoutVideoIsNeitherWornNorUnlocked) {
  specialVideo = false;
  Build();
  mode->SpecialItemSelect(0);
  EXPECT_EQ(Value(Cat::Dress), 0);
  EXPECT_FALSE(mode->IsDressTrue);
  EXPECT_FALSE(Shown(Special(Cat::Dress)));
  EXPECT_TRUE(mode->Worn()[size_t(Cat::Dress)].empty());
  EXPECT_FALSE(Shown(mode->uIElements.videoNotAvalible));  // no video asked for
  EXPECT_TRUE(test::Locks(SaveData::Instance(), "casualProps", "specialItemLocked")[0]);
}

TEST_F(Judging, UnlockedSpecialItemsShowInTheWardrobeAtTheStart) {
  test::Locks(SaveData::Instance(), "casualProps", "specialItemLocked") = {false, true, true, false, true, true};
  GameManager::Instance().Initialized = true;
  Build();
  for (int p = 0; p < kSpecialCount; ++p) {
    const bool open = p == 0 || p == 3;
    EXPECT_EQ(Shown(mode->SpecialItemCards[size_t(p)]->gameObject()), open) << p;
    EXPECT_EQ(mode->SpecialItemEnd[size_t(p)]->itemBtn->interactable, !open) << p;
    EXPECT_EQ(mode->SpecialItemCards[size_t(p)]->score, SpecialScoreValues()[size_t(p)]);
  }
  // The special dress with an ordinary hairstyle, lipstick and necklace is enough for the preview.
  mode->SpecialItemSelect(0);
  Click(Cat::Hair, 1);
  Click(Cat::LipStick, 1);
  Click(Cat::NeckLace, 1);
  EXPECT_TRUE(Shown(mode->oppElements.previewButton));
  // An ordinary dress then replaces the special one.
  Click(Cat::Dress, 2);
  EXPECT_FALSE(Shown(Special(Cat::Dress)));
  EXPECT_EQ(Value(Cat::Dress), 9100);
}

// ------------------------------------------------------------------ leaving

class Leaving : public ContestTest {
 protected:
  Leaving() { withAds = true; }
};

TEST_F(Leaving, PlayShowsAnInterstitialOnlyAfterTenSeconds) {
  Build();
  ads.admob->Fill(AdFormat::Interstitial);
  RunFor(9.5);
  mode->Play("Other");
  EXPECT_TRUE(Shown(mode->loadingPanel));
  EXPECT_FALSE(Shown(mode->uIElements.GamePlayPanel));
  RunFor(1);
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Interstitial), 0);
  RunFor(4);
  EXPECT_EQ(engine->scenes().ActiveSceneName(), "Other");
}

TEST_F(Leaving, PlayAfterTenSecondsShowsOneWhateverTheCoolDown) {
  Build();
  ads.admob->Fill(AdFormat::Interstitial);
  RunFor(10.5);
  ASSERT_FALSE(mode->canShowInterstitial);  // the 30-second cool-down still runs
  mode->Play("Other");
  RunFor(0.6);
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Interstitial), 1);
}

}  // namespace
}  // namespace sd::test
