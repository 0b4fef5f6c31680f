// The contest machinery on the casual table: set-up and catalogue, dressing, unlocking, rewards and the
// interstitial pacing, on a small wardrobe built in code.

#include "contest/ContestController.h"

#include <gtest/gtest.h>

#include <tuple>

#include <nlohmann/json.hpp>

#include "contest/ContestTestScene.h"
#include "platform/services/Language.h"
#include "shell/ReconcileLocks.h"
#include "support/SaveLocks.h"

namespace sd::test {
namespace {

using sdk::AdFormat;

// Runs CasualMode on a small wardrobe and checks what the player would see and what is saved. A
// test describes its cards in cardCount and cardSpecs first, because Build creates the scene from
// them and starts the mode. Clicks and direct calls on the mode then change the cards, the labels
// and SaveData, which holds the lock lists and the coins. Much of the feedback is delayed, so
// tests move time on with RunFor and often check just before and just after the expected moment.
// ContestAds adds an ad manager for the rewards and the interstitial pacing.
class Contest : public ContestTest {};

// ------------------------------------------------------------------ set-up and catalogue

TEST_F(Contest, FirstStartFillsEveryLockListFromTheCardsAndSaves) {
  cardCount[V(Cat::Dress)] = 6;
  cardCount[V(Cat::Ring)] = 2;
  cardSpecs[{V(Cat::Dress), 2}] = {.locked = true, .coins = true, .price = 500};
  cardSpecs[{V(Cat::Dress), 5}] = {.locked = true, .video = true};
  cardSpecs[{V(Cat::Ring), 1}] = {.locked = true, .video = true};
  Build();
  EXPECT_EQ(Locks(Cat::Dress), (LockList{false, false, true, false, false, true}));
  EXPECT_EQ(Locks(Cat::Ring), (LockList{false, true}));
  EXPECT_EQ(Locks(Cat::BG), (LockList(4, false)));
  EXPECT_EQ(test::Locks(SaveData::Instance(), "casualProps", "specialItemLocked"), LockList(6, true));
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_FALSE(mode->LockListOf(c)->empty()) << c;
  // The file written at the end of set-up holds the lists.
  auto file = nlohmann::json::parse(SaveText());
  EXPECT_EQ(file["casualProps"]["dressLocked"], nlohmann::json({false, false, true, false, false, true}));
  EXPECT_EQ(file["casualProps"]["ringLocked"], nlohmann::json({false, true}));
  EXPECT_EQ(file["casualProps"]["specialItemLocked"].size(), 6u);
  // Every card took its flag back from its list.
  EXPECT_TRUE(Card(Cat::Dress, 2)->isLocked);
  EXPECT_FALSE(Card(Cat::Dress, 3)->isLocked);
}

TEST_F(Contest, SavedListsWinOverTheScenesFlagsAndAreCutToTheCards) {
  // A previous session unlocked dress 2 and saw seven dress cards; the hair list is one entry short.
  test::Locks(SaveData::Instance(), "casualProps", "dressLocked") = {false, false, false, false, true, true, true};
  test::Locks(SaveData::Instance(), "casualProps", "hairLocked") = {true, false, true};
  GameManager::Instance().Initialized = true;  // the record above stands for the loaded file
  cardCount[V(Cat::Dress)] = 5;
  cardSpecs[{V(Cat::Dress), 2}] = {.locked = true, .coins = true, .price = 500};
  cardSpecs[{V(Cat::Hair), 3}] = {.locked = true, .video = true};
  Build();
  EXPECT_EQ(Locks(Cat::Dress), (LockList{false, false, false, false, true}));
  EXPECT_FALSE(Card(Cat::Dress, 2)->isLocked);  // the saved unlock stands
  EXPECT_TRUE(Card(Cat::Dress, 4)->isLocked);   // the saved lock stands over an open card
  EXPECT_EQ(Locks(Cat::Hair), (LockList{true, false, true, true}));
  EXPECT_TRUE(Card(Cat::Hair, 0)->isLocked);
  EXPECT_TRUE(Card(Cat::Hair, 3)->isLocked);
}

TEST_F(Contest, StartShowsTheDressCardsWithScoresFromTheTable) {
  cardCount[V(Cat::Dress)] = 15;
  Build();
  EXPECT_EQ(mode->selectedItem, Cat::Dress);
  // Each card holds its score, and its label shows it grouped.
  for (auto [p, score, label] :
       {std::tuple{0, 8200, "8,200"}, {1, 8300, "8,300"}, {9, 9150, "9,150"}, {14, 8650, "8,650"}}) {
    EXPECT_EQ(Card(Cat::Dress, p)->score, score) << p;
    EXPECT_EQ(Card(Cat::Dress, p)->scoreText->text, label) << p;
  }
  // The dress tab is marked as the chosen one from the start, before any tab is touched.
  EXPECT_TRUE(Shown(mode->categories[size_t(V(Cat::Dress))]->GetChild(0)));
  EXPECT_FALSE(Shown(mode->categories[size_t(V(Cat::Hair))]->GetChild(0)));
  // Other categories are drawn when first chosen; until then only the dress strip is shown.
  EXPECT_EQ(Card(Cat::Hair, 0)->scoreText->text, "");
  EXPECT_TRUE(Shown(mode->uIElements.scrollers[size_t(V(Cat::Dress))]));
  EXPECT_FALSE(Shown(mode->uIElements.scrollers[size_t(V(Cat::Hair))]));
  EXPECT_FALSE(mode->cardLists[size_t(V(Cat::Hair))].empty()) << "hidden only after the cards were gathered";
  mode->SelectedCatagory(V(Cat::Hair));
  EXPECT_EQ(Card(Cat::Hair, 0)->scoreText->text, "7,200");
  mode->SelectedCatagory(V(Cat::BG));
  EXPECT_EQ(Card(Cat::BG, 3)->scoreText->text, "3,300");
}

// The labels that name her rival show the drawn opponent; before any draw (a contest opened without the
// match-up) they keep their own word.
class RivalLabels : public Contest {
 protected:
  // Sets the name before Build, since the labels are filled while the mode starts. The null entry
  // added last must be passed over by the mode, and is left out of the returned texts as well.
  std::vector<std::string> ShownFor(const std::string& drawn) {
    SaveData::Instance().OpponentName = drawn;
    Build([&](CasualMode& m) {
      for (const char* name : {"TopBarName", "PlateName"}) {
        Text* label = Add(name)->AddComponent<Text>();
        label->text = "Rival";
        m.oppoNameInMode.push_back(label);
      }
      m.oppoNameInMode.push_back(nullptr);  // a path the scene left unset
    });
    std::vector<std::string> shown;
    for (Text* label : mode->oppoNameInMode)
      if (label) shown.push_back(label->text);
    return shown;
  }
};

TEST_F(RivalLabels, NameTheDrawnOpponent) {
  EXPECT_EQ(ShownFor("Diana"), (std::vector<std::string>{"Diana", "Diana"}));
}

TEST_F(RivalLabels, KeepTheirWordBeforeAnyDraw) {
  EXPECT_EQ(ShownFor(""), (std::vector<std::string>{"Rival", "Rival"}));
}

// Her judging and result plates name her as the top bar does: her profile's name, or the default name where
// the stored one is blank.
class HerLabels : public Contest {
 protected:
  std::vector<std::string> ShownFor(const std::string& stored) {
    SaveData::Instance().PlayerName = stored;
    Build([&](CasualMode& m) {
      m.PlayerNameInMode = Add("TopBarName")->AddComponent<Text>();
      for (const char* name : {"JudgingPlate", "ResultPlate"}) {
        Text* label = Add(name)->AddComponent<Text>();
        label->text = "You";
        m.playerNameOnPlates.push_back(label);
      }
      m.playerNameOnPlates.push_back(nullptr);  // a path the scene left unset
    });
    std::vector<std::string> shown{mode->PlayerNameInMode->text};
    for (Text* label : mode->playerNameOnPlates)
      if (label) shown.push_back(label->text);
    return shown;
  }
};

TEST_F(HerLabels, NameHerProfile) { EXPECT_EQ(ShownFor("Mia"), (std::vector<std::string>{"Mia", "Mia", "Mia"})); }

TEST_F(HerLabels, FallBackToTheDefaultNameWhenHersIsBlank) {
  EXPECT_EQ(ShownFor(" \t"), (std::vector<std::string>{"Player", "Player", "Player"}));
}

TEST_F(Contest, StartHidesTheGamePanelForOneFrame) {
  Build();
  EXPECT_FALSE(Shown(mode->GamePanel));
  Step();
  EXPECT_TRUE(Shown(mode->GamePanel));
}

TEST_F(Contest, RingsAndWatchesTakeTheirIconsFromTheirIconTables) {
  Build();
  // Rings and watches have a separate icon table for their cards, while a dress card shows the
  // same picture that is worn.
  EXPECT_EQ(Card(Cat::Ring, 2)->itemIcon->sprite.id, "casual/ring_icon/02");
  EXPECT_EQ(Card(Cat::Watch, 0)->itemIcon->sprite.id, "casual/watch_icon/00");
  EXPECT_EQ(Card(Cat::Dress, 3)->itemIcon->sprite.id, "casual/dress/03");
  // ...while wearing a ring puts the ring's picture on the character.
  Click(Cat::Ring, 2);
  EXPECT_EQ(Worn(Cat::Ring)->sprite.id, "casual/ring/02");
}

TEST_F(Contest, BadgesFollowTheLockAndUnlockKind) {
  cardSpecs[{V(Cat::Dress), 0}] = {.locked = true, .video = true, .coins = true, .price = 900};
  cardSpecs[{V(Cat::Dress), 1}] = {.locked = true, .coins = true, .price = 700};
  cardSpecs[{V(Cat::Dress), 2}] = {.locked = true};
  cardSpecs[{V(Cat::Dress), 3}] = {.hot = true, .premium = true};
  Build();
  struct Expect {
    int card;
    bool lock, video, coin;
  } rows[] = {{0, true, true, false}, {1, true, false, true}, {2, true, false, false}, {3, false, false, false}};
  // A card that offers both ways shows the video slot alone, and one with neither shows just its
  // lock. An open card shows none of the three.
  for (auto& r : rows) {
    ItemInfo* c = Card(Cat::Dress, r.card);
    EXPECT_EQ(Shown(c->LockIcon), r.lock) << r.card;
    EXPECT_EQ(Shown(c->VideoSlot), r.video) << r.card;
    EXPECT_EQ(Shown(c->coinSlot), r.coin) << r.card;
  }
  EXPECT_EQ(Card(Cat::Dress, 1)->unlockCoins->text, "700");
  EXPECT_TRUE(Shown(Card(Cat::Dress, 3)->hot));
  EXPECT_TRUE(Shown(Card(Cat::Dress, 3)->premium));
  EXPECT_FALSE(Shown(Card(Cat::Dress, 3)->perfect));
  // A clear flag leaves a badge the scene shows alone.
  Card(Cat::Dress, 2)->hot->SetActive(true);
  // Redraws the cards. The badge set by hand survives because a redraw turns badges on for set
  // flags and does not turn them off for clear ones.
  mode->GetItemsInfo();
  EXPECT_TRUE(Shown(Card(Cat::Dress, 2)->hot));
}

TEST_F(Contest, TheLeaveConfirmationOpensTwiceWithTwoSounds) {
  Build();
  mode->Exit(true);
  // Exit does not check whether the panel is already open, so the second call changes nothing
  // visible but plays the sound again.
  mode->Exit(true);
  EXPECT_TRUE(Shown(mode->exitPanel));
  EXPECT_EQ(Plays("PopinSfx"), 2);
  mode->Exit(false);
  EXPECT_FALSE(Shown(mode->exitPanel));
  EXPECT_EQ(Plays("PopOutSfx"), 1);
}

// ------------------------------------------------------------------ choosing categories

TEST_F(Contest, TabsMoveTheCharacterToTheirView) {
  Build();
  GameObject* character = mode->CharactorMover->gameObject();
  mode->SelectedCatagory(V(Cat::Hat));
  // The move is animated. After 0.6 seconds it must have ended exactly on the target, as the
  // positions are compared for equality.
  RunFor(0.6);
  EXPECT_EQ(character->localPosition, kDressUpPos);
  mode->SelectedCatagory(V(Cat::Glasses));
  RunFor(0.6);
  EXPECT_EQ(character->localPosition, kMakeUpPos);
  EXPECT_EQ(mode->selectedItem, Cat::Glasses);
  EXPECT_EQ(mode->catindex, V(Cat::Glasses));
  // Only the chosen panel and its tab highlight show.
  for (int c = 0; c < kCategoryCount; ++c) {
    EXPECT_EQ(Shown(mode->uIElements.scrollers[size_t(c)]), c == V(Cat::Glasses)) << c;
    EXPECT_EQ(Shown(mode->categories[size_t(c)]->GetChild(0)), c == V(Cat::Glasses)) << c;
  }
}

TEST_F(Contest, MakeUpSwitchesTheHalfAndItsFirstCategory) {
  Build();
  GameObject* character = mode->CharactorMover->gameObject();
  mode->MakeUp(0);
  RunFor(0.6);
  EXPECT_EQ(mode->selectedItem, Cat::LipStick);
  EXPECT_EQ(character->localPosition, kMakeUpPos);
  EXPECT_TRUE(Shown(mode->uIElements.makeUpScrolleers));
  EXPECT_FALSE(Shown(mode->uIElements.dressUpScroller));
  EXPECT_TRUE(Shown(mode->uIElements.scrollers[size_t(V(Cat::LipStick))]));
  EXPECT_EQ(Card(Cat::LipStick, 0)->scoreText->text, "2,200");

  mode->MakeUp(1);
  RunFor(0.6);
  EXPECT_EQ(mode->selectedItem, Cat::Dress);
  EXPECT_EQ(character->localPosition, kDressUpPos);
  EXPECT_FALSE(Shown(mode->uIElements.makeUpScrolleers));
  EXPECT_TRUE(Shown(mode->uIElements.dressUpScroller));
  EXPECT_TRUE(Shown(mode->uIElements.scrollers[size_t(V(Cat::Dress))]));
  EXPECT_FALSE(Shown(mode->uIElements.scrollers[size_t(V(Cat::LipStick))]));

  // Any other value only plays the click and redraws.
  mode->MakeUp(2);
  EXPECT_EQ(mode->selectedItem, Cat::Dress);
}

TEST_F(Contest, ChoosingACategoryClosesTheUnlockPanel) {
  cardSpecs[{V(Cat::Dress), 1}] = {.locked = true, .coins = true, .price = 700};
  Build();
  ClickCard(Cat::Dress, 1);
  ASSERT_TRUE(Shown(mode->uIElements.unlockPanel));
  // Were the panel left open, it would still offer dress 1 for sale while the hair cards are on
  // show.
  mode->SelectedCatagory(V(Cat::Hair));
  EXPECT_FALSE(Shown(mode->uIElements.unlockPanel));
}

// ------------------------------------------------------------------ wearing and taking off

TEST_F(Contest, WearingTheSecondDressCountsItsCardsScoreAndTheTotalFollows) {
  Build();
  mode->totalScore->SetText("0");
  // The label is only what the player reads (here as Spanish groups it): the card's own score counts.
  Card(Cat::Dress, 1)->scoreText->SetText("8.300");
  Click(Cat::Dress, 1);
  EXPECT_EQ(Value(Cat::Dress), 8300);
  EXPECT_EQ(Worn(Cat::Dress)->sprite.id, "casual/dress/01");
  EXPECT_TRUE(Shown(Worn(Cat::Dress)));
  EXPECT_FALSE(Shown(Default(Cat::Dress)));
  EXPECT_TRUE(mode->IsDressTrue);
  EXPECT_TRUE(Shown(Card(Cat::Dress, 1)->Frame()));
  EXPECT_FALSE(Shown(Card(Cat::Dress, 0)->Frame()));
  EXPECT_EQ(mode->categories[size_t(V(Cat::Dress))]->GetChild(1)->GetComponent<Image>()->sprite.id, "ui/tick_green");
  // The total follows 1.6 seconds later, after the particle's flight.
  RunFor(1.5);
  EXPECT_EQ(mode->totalScore->text, "0");
  RunFor(0.15);
  EXPECT_EQ(mode->totalScore->text, "8,300");
  EXPECT_EQ(Plays("CollectSfx"), 1);
  EXPECT_GE(Plays("Move0"), 1);
}

TEST_F(Contest, TheWornCardWaitsForTheNextChoiceOfItsCategory) {
  Build();
  // Wearing a card switches its button off, and wearing another of the same category switches it
  // on again. Position 3 is the last of four, so the end of the list is covered too.
  Click(Cat::Dress, 3);  // the last card of its list
  EXPECT_FALSE(Card(Cat::Dress, 3)->itemBtn->interactable);
  EXPECT_TRUE(Card(Cat::Dress, 0)->itemBtn->interactable);
  EXPECT_FALSE(ClickCard(Cat::Dress, 3));  // a second tap does nothing
  ClickCard(Cat::Dress, 0);
  EXPECT_TRUE(Card(Cat::Dress, 3)->itemBtn->interactable);
  EXPECT_EQ(Value(Cat::Dress), 8200);
}

TEST_F(Contest, TheRequiredFourShowThePreviewButtonWithOneAppearSound) {
  Build();
  GameObject* preview = mode->oppElements.previewButton;
  // The button needs a necklace, hair, lipstick and a dress to be worn; three of them are not
  // enough. The sound belongs to the button's appearance, so later choices such as the blush or
  // another dress add none.
  Click(Cat::NeckLace, 0);
  Click(Cat::Hair, 2);
  Click(Cat::LipStick, 1);
  EXPECT_FALSE(Shown(preview));
  EXPECT_EQ(Plays("AppearSfx"), 0);
  Click(Cat::Dress, 0);
  EXPECT_TRUE(Shown(preview));
  EXPECT_EQ(Plays("AppearSfx"), 1);
  Click(Cat::Blush, 1);
  Click(Cat::Dress, 2);
  EXPECT_EQ(Plays("AppearSfx"), 1);
  // Taking a required item off never hides the button again.
  mode->SelectedCatagory(V(Cat::Hair));
  mode->UnEquipItem();
  EXPECT_FALSE(mode->IsHairTrue);
  EXPECT_TRUE(Shown(preview));
}

TEST_F(Contest, TakingOffResetsTheCategoryByItsRule) {
  Build();
  Click(Cat::BG, 2);
  Click(Cat::Eye, 1);
  Click(Cat::Highlighter, 3);
  RunFor(2);
  ASSERT_EQ(mode->totalScore->text, Language::Number(3100 + 2300 + 3300));

  mode->SelectedCatagory(V(Cat::BG));
  mode->UnEquipItem();
  EXPECT_EQ(Value(Cat::BG), 0);
  EXPECT_TRUE(Shown(Worn(Cat::BG)));  // the background stays, with the first picture
  EXPECT_EQ(Worn(Cat::BG)->sprite.id, "casual/bg/00");
  EXPECT_EQ(mode->totalScore->text, Language::Number(2300 + 3300));  // at once

  mode->SelectedCatagory(V(Cat::Eye));
  mode->UnEquipItem();
  EXPECT_FALSE(Shown(Worn(Cat::Eye)));
  EXPECT_TRUE(Shown(Default(Cat::Eye)));  // the default lenses come back
  EXPECT_FALSE(Shown(Special(Cat::Eye)));

  mode->SelectedCatagory(V(Cat::Highlighter));
  mode->UnEquipItem();
  EXPECT_FALSE(Shown(Worn(Cat::Highlighter)));
  EXPECT_EQ(Default(Cat::Highlighter), nullptr);  // nothing to show instead
  EXPECT_EQ(mode->totalScore->text, "0");
  EXPECT_EQ(mode->categories[size_t(V(Cat::Highlighter))]->GetChild(1)->GetComponent<Image>()->sprite.id,
            "ui/tick_grey");
  for (int p = 0; p < 4; ++p) {
    EXPECT_TRUE(Card(Cat::Highlighter, p)->itemBtn->interactable);
    EXPECT_FALSE(Shown(Card(Cat::Highlighter, p)->Frame()));
  }
}

TEST_F(Contest, NoCardPositionReadsPastItsTables) {
  // Three cards meet one picture and two scores. Card 2 has neither, so its label stays empty and
  // a click on it wears nothing.
  cardCount[V(Cat::Hat)] = 3;
  Build([](CasualMode& m) {
    m.pictureTables[size_t(V(Cat::Hat))].resize(1);  // pictures for the first card only
    m.scoreTables[size_t(V(Cat::Hat))].resize(2);    // a scene that cut the score table short
  });
  mode->SelectedCatagory(V(Cat::Hat));
  EXPECT_EQ(Card(Cat::Hat, 2)->scoreText->text, "");
  Click(Cat::Hat, 2);  // open, but no picture: not worn
  EXPECT_EQ(Value(Cat::Hat), 0);
  EXPECT_FALSE(Shown(Worn(Cat::Hat)));
  // 40 lies past the fifteen cards a category can have. Selecting and both ways of unlocking must
  // check the index and leave everything as it was.
  mode->selectedIndex = 40;
  mode->SelectItem(40);
  mode->UnlockSingleItem();
  mode->CoinUnlock();
  EXPECT_EQ(Value(Cat::Hat), 0);
}

TEST_F(Contest, AWardrobeOfMoreThanFifteenCardsKeepsTheFirstFifteen) {
  // Two cards over the limit: they are left out of both the card list and the saved lock list, so
  // the two stay equal in length, and a message is logged.
  cardCount[V(Cat::Shoes)] = 17;
  Build();
  EXPECT_EQ(mode->cardLists[size_t(V(Cat::Shoes))].size(), 15u);
  EXPECT_EQ(Locks(Cat::Shoes).size(), 15u);
  EXPECT_TRUE(Logged("only the first 15 are used"));
}

// ------------------------------------------------------------------ unlocking

TEST_F(Contest, ALockedCardWithBothKindsAsksForAVideoAndOpensThePanel) {
  cardSpecs[{V(Cat::Dress), 1}] = {.locked = true, .video = true, .coins = true, .price = 900, .hot = true};
  Build();
  ClickCard(Cat::Dress, 1);
  EXPECT_EQ(mode->tempItem, Card(Cat::Dress, 1));
  EXPECT_EQ(mode->rewardType, ContestController::RewardType::SelectionItem);
  EXPECT_TRUE(Shown(mode->uIElements.videoNotAvalible));  // no ad manager: no video
  EXPECT_TRUE(Shown(mode->uIElements.unlockPanel));
  EXPECT_EQ(mode->oppElements.requirdCoins->text, "900");
  EXPECT_EQ(mode->oppElements.unlockPanelScore->text, "8,300");
  EXPECT_EQ(mode->oppElements.unlockPanelBalance->text, Language::Number(SaveData::Instance().Coins));
  EXPECT_EQ(mode->oppElements.ItemIcon->sprite.id, "casual/dress/01");
  EXPECT_TRUE(Shown(mode->oppElements.hot));
  EXPECT_FALSE(Shown(mode->oppElements.premium));
  EXPECT_EQ(Value(Cat::Dress), 0);  // nothing worn
  RunFor(1.2);
  EXPECT_TRUE(Shown(mode->uIElements.videoNotAvalible));
  RunFor(0.2);
  EXPECT_FALSE(Shown(mode->uIElements.videoNotAvalible));  // gone 1.3 s later
}

// The coins held against a price of 1200, and whether they are enough: an equal balance buys, one
// coin less does not.
struct PurchaseCase {
  const char* name;
  int coins;
  bool bought;
};

class Purchase : public ContestTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchase, PaysExactlyThePriceOrAsksForMoreCoins) {
  const PurchaseCase& c = GetParam();
  cardSpecs[{V(Cat::Shoes), 2}] = {.locked = true, .coins = true, .price = 1200};
  Build();
  SaveData::Instance().Coins = c.coins;
  Click(Cat::Shoes, 2);
  ASSERT_TRUE(Shown(mode->uIElements.unlockPanel));
  const std::string before = SaveText();
  mode->CoinUnlock();
  if (c.bought) {
    EXPECT_EQ(SaveData::Instance().Coins, c.coins - 1200);
    EXPECT_FALSE(Card(Cat::Shoes, 2)->isLocked);
    EXPECT_FALSE(Locks(Cat::Shoes)[2]);
    EXPECT_FALSE(Shown(mode->uIElements.unlockPanel));
    EXPECT_EQ(Value(Cat::Shoes), 6100);  // worn at once
    EXPECT_FALSE(Shown(Card(Cat::Shoes, 2)->LockIcon));
    EXPECT_FALSE(Shown(Card(Cat::Shoes, 2)->coinSlot));
    EXPECT_EQ(mode->TotalCoins->text, Language::Number(c.coins - 1200));
    auto file = nlohmann::json::parse(SaveText());
    EXPECT_EQ(file["casualProps"]["shoesLocked"][2], false);
    EXPECT_EQ(file["Coins"], c.coins - 1200);
  } else {
    EXPECT_EQ(SaveData::Instance().Coins, c.coins);
    EXPECT_TRUE(Card(Cat::Shoes, 2)->isLocked);
    EXPECT_TRUE(Shown(mode->uIElements.needMoreCoins));
    EXPECT_EQ(SaveText(), before);  // nothing saved
    EXPECT_EQ(Value(Cat::Shoes), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(, Purchase,
                         ::testing::Values(PurchaseCase{"ExactlyEnough", 1200, true},
                                           PurchaseCase{"OneCoinShort", 1199, false},
                                           PurchaseCase{"Plenty", 5000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contest, APurchaseSavesTwiceWithTheSameText) {
  cardSpecs[{V(Cat::Purse), 0}] = {.locked = true, .coins = true, .price = 300};
  Build();
  std::vector<std::string> saves;
  // Copies the saved text at each save. Equal copies mean that the coins, the lock and everything
  // else saved were already final at the first one.
  contest::Saved().Add(this, [&] { saves.push_back(SaveText()); });
  Click(Cat::Purse, 0);
  mode->CoinUnlock();
  // The callback refers to the local list of saves, so it has to be removed before that list goes
  // out of scope.
  contest::Saved().Remove(this);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0], saves[1]);
  EXPECT_EQ(nlohmann::json::parse(saves[0])["casualProps"]["purseLocked"][0], false);
  // The bought item is never paid for again.
  SaveData::Instance().Coins = 1000;
  // The purse card is still the selected one and 1000 coins would cover its price of 300, but a
  // card that is already open costs nothing.
  mode->CoinUnlock();
  EXPECT_EQ(SaveData::Instance().Coins, 1000);
}

// ------------------------------------------------------------------ rewards and interstitials

class ContestAds : public ContestTest {
 protected:
  // Set in the constructor so that it is in place before a test calls Build.
  ContestAds() { withAds = true; }
  // Loads an interstitial and a rewarded video. Call it after Build, since the manager that asks
  // for them is made there.
  void FillBoth() {
    ads.admob->Fill(AdFormat::Interstitial);
    ads.admob->Fill(AdFormat::Rewarded);
  }
  // A rewarded video shown and rewarded; its event arrives 0.4 s later.
  void WatchVideo() {
    ASSERT_TRUE(ads.admob->IsShowing(AdFormat::Rewarded));
    ads.admob->Reward();
    // Longer than the 0.4 seconds the event needs; the wait after closing leaves time for what the
    // reward sets off.
    RunFor(0.5);
    ads.admob->Close(AdFormat::Rewarded);
    RunFor(0.5);
  }
  int Interstitials() const { return ads.admob->ShowCount(AdFormat::Interstitial); }
  // The 1.5 seconds let the manager ask for the next interstitial before it is filled. They also
  // count towards the cool-down a test is timing.
  void CloseInterstitialAndRefill() {
    ads.admob->Close(AdFormat::Interstitial);
    RunFor(1.5);
    ads.admob->Fill(AdFormat::Interstitial);
  }
};

TEST_F(ContestAds, ACoinVideoPaysExactly2000AndSaves) {
  Build();
  FillBoth();
  const int before = SaveData::Instance().Coins;
  mode->GetRewardedCoins();
  WatchVideo();
  EXPECT_EQ(SaveData::Instance().Coins, before + 2000);
  EXPECT_EQ(mode->TotalCoins->text, Language::Number(before + 2000));
  EXPECT_EQ(nlohmann::json::parse(SaveText())["Coins"], before + 2000);
  EXPECT_EQ(mode->rewardType, ContestController::RewardType::none);
}

// The reward lands 0.4 s after the video paid, so a card tapped right after closing a coins video (here a
// video-locked one, whose own video cannot load yet) must not turn the coins into that card's unlock.
TEST_F(ContestAds, ACardTappedAsACoinVideoPaysDoesNotTakeItsReward) {
  cardSpecs[{V(Cat::Dress), 2}] = {.locked = true, .video = true};
  Build();
  FillBoth();
  const int before = SaveData::Instance().Coins;
  mode->GetRewardedCoins();
  ASSERT_TRUE(ads.admob->IsShowing(AdFormat::Rewarded));
  ads.admob->Reward();
  ads.admob->Close(AdFormat::Rewarded);
  // A single step is far less than 0.4 seconds, so the click below falls between the video's
  // payment and the arrival of its reward.
  Step();
  // This tap makes a request of its own. The reward on its way has to follow the purpose its video
  // was shown for, not the latest tap.
  Click(Cat::Dress, 2);
  RunFor(0.5);
  EXPECT_EQ(SaveData::Instance().Coins, before + 2000);
  EXPECT_TRUE(Card(Cat::Dress, 2)->isLocked);
  EXPECT_TRUE(Locks(Cat::Dress)[2]);
}

// Likewise an item video: a card tapped before its reward lands (here a video-locked card of another category
// at another place) keeps its lock, and the card the video was shown for is the one unlocked.
TEST_F(ContestAds, ACardTappedAsAnItemVideoPaysDoesNotTakeItsUnlock) {
  cardSpecs[{V(Cat::Dress), 2}] = {.locked = true, .video = true};
  cardSpecs[{V(Cat::Shoes), 1}] = {.locked = true, .video = true};
  Build();
  FillBoth();
  // The video belongs to dress 2. The later tap is on shoes 1, so both the category and the
  // position differ, and mixing up either one would unlock the wrong card.
  Click(Cat::Dress, 2);
  ASSERT_TRUE(ads.admob->IsShowing(AdFormat::Rewarded));
  ads.admob->Reward();
  ads.admob->Close(AdFormat::Rewarded);
  Step();
  Click(Cat::Shoes, 1);
  RunFor(0.5);
  EXPECT_FALSE(Card(Cat::Dress, 2)->isLocked);
  EXPECT_FALSE(Locks(Cat::Dress)[2]);
  EXPECT_TRUE(Card(Cat::Shoes, 1)->isLocked);
  EXPECT_TRUE(Locks(Cat::Shoes)[1]);
}

TEST_F(ContestAds, SavedCountersStopAtTheirLimit) {
  Build();
  SaveData& save = SaveData::Instance();
  save.Coins = 2147483647 - 1;
  mode->rewardType = ContestController::RewardType::Coins;
  mode->OnRewardedVideoComplete();
  EXPECT_EQ(save.Coins, 2147483647);
  EXPECT_EQ(nlohmann::json::parse(SaveText())["Coins"], 2147483647);
  EXPECT_EQ(mode->TotalCoins->text, "2,147,483,647");

  save.LevelsUnlocked = 2147483647;
  Click(Cat::Dress, 0);
  Click(Cat::Hair, 0);
  Click(Cat::LipStick, 0);
  Click(Cat::NeckLace, 0);
  RunFor(2);
  mode->Submit();
  EXPECT_EQ(save.LevelsUnlocked, 2147483647);
}

TEST_F(ContestAds, AVideoUnlocksTheClickedCardAndWearsIt) {
  cardSpecs[{V(Cat::Hair), 3}] = {.locked = true, .video = true};
  Build();
  FillBoth();
  // With a video loaded, the tap starts it straight away, so the notice about a missing video
  // stays hidden.
  Click(Cat::Hair, 3);
  EXPECT_FALSE(Shown(mode->uIElements.videoNotAvalible));
  WatchVideo();
  EXPECT_FALSE(Card(Cat::Hair, 3)->isLocked);
  EXPECT_FALSE(Locks(Cat::Hair)[3]);
  EXPECT_EQ(nlohmann::json::parse(SaveText())["casualProps"]["hairLocked"][3], false);
  // The reward also puts the hair on, and 8300 is the score of position 3 in its table.
  EXPECT_EQ(Value(Cat::Hair), 8300);
  EXPECT_FALSE(Shown(Card(Cat::Hair, 3)->VideoSlot));
  EXPECT_FALSE(Shown(Card(Cat::Hair, 3)->LockIcon));
}

TEST_F(ContestAds, WearingShowsAnInterstitialOnlyEvery30Seconds) {
  Build();
  FillBoth();
  // The cool-down runs from the start of the contest, so the choices at 0 and 29 seconds bring
  // nothing. The one at about 30.6 seconds opens the overlay, and the interstitial follows half a
  // second later, between the checks at 0.45 and 0.55.
  Click(Cat::Dress, 0);
  RunFor(29);
  Click(Cat::Dress, 1);
  RunFor(0.6);
  EXPECT_EQ(Interstitials(), 0);  // the first 30 seconds show none
  RunFor(1);
  Click(Cat::Dress, 2);
  EXPECT_TRUE(Shown(mode->uIElements.AdPenl));
  RunFor(0.45);
  EXPECT_EQ(Interstitials(), 0);
  RunFor(0.1);
  EXPECT_FALSE(Shown(mode->uIElements.AdPenl));
  EXPECT_EQ(Interstitials(), 1);  // after the 0.5 s overlay
  CloseInterstitialAndRefill();
  RunFor(10);
  Click(Cat::Dress, 3);
  RunFor(1);
  EXPECT_EQ(Interstitials(), 1);  // cooling down
  // Since the interstitial 1.5, 10, 1 and 18.5 seconds have passed, 31 in all, so the next choice
  // may show another.
  RunFor(18.5);
  Click(Cat::Dress, 0);
  RunFor(0.6);
  EXPECT_EQ(Interstitials(), 2);
}

TEST_F(ContestAds, ACompletedVideoRestartsTheCoolDown) {
  Build();
  FillBoth();
  RunFor(31);
  ASSERT_TRUE(mode->canShowInterstitial);
  mode->GetRewardedCoins();
  WatchVideo();
  // The completed video uses up the permission gained after 31 seconds and starts a new wait of
  // 30.
  EXPECT_FALSE(mode->canShowInterstitial);
  RunFor(20);
  Click(Cat::Dress, 0);
  RunFor(1);
  EXPECT_EQ(Interstitials(), 0);
  // About 0.6 seconds remained of WatchVideo after the reward; with 20, 1 and 10 more that makes
  // 31.6, past the new cool-down.
  RunFor(10);
  Click(Cat::Dress, 1);
  RunFor(1);
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(ContestAds, NoInterstitialFollowsAWearPaidByAVideo) {
  cardSpecs[{V(Cat::Dress), 2}] = {.locked = true, .video = true};
  Build();
  FillBoth();
  // The first cool-down is over by now, so wearing the card would bring an interstitial if the
  // reward did not start a new one.
  RunFor(31);
  Click(Cat::Dress, 2);
  WatchVideo();
  // The value proves that the card was really worn, without which the missing interstitial would
  // show nothing.
  EXPECT_EQ(Value(Cat::Dress), 9100);
  RunFor(1);
  EXPECT_EQ(Interstitials(), 0);
}

TEST_F(ContestAds, TheRewardReachesOnlyAnActiveController) {
  Build();
  FillBoth();
  // An inactive controller does not take the reward event. The type is still set to Coins below,
  // so only the inactive state can keep the balance as it was.
  mode->gameObject()->SetActive(false);
  const int before = SaveData::Instance().Coins;
  mode->rewardType = ContestController::RewardType::Coins;
  ads.admob->Fill(AdFormat::Rewarded);
  // Shown through the manager directly, so the video is paid for without any call on the inactive
  // controller.
  adsManager->ShowRewardedVideos();
  ads.admob->Reward();
  RunFor(0.5);
  EXPECT_EQ(SaveData::Instance().Coins, before);
}

}  // namespace
}  // namespace sd::test
