// Mode selection: start-up (profile, coins, lock reconcile, badges), buying a mode, too few coins, the video
// card that opens by no path here, the rewarded video and its no-video notice, the reward event heard
// exactly while the screen is active, the match-up's timeline and draws, Play with the interstitial routine,
// and Back.
#include "menus/ModeSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/MyAdsManager.h"
#include "contest/ModeTable.h"
#include "menus/MenusTestScene.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "shell/ShellNames.h"
#include "shell/Vorn_SaveLoad.h"
#include "support/FakeAds.h"

namespace sd {
namespace {

using sdk::AdFormat;

// What a test wants of one card, in the order used by the brace lists: {true, false, true, 750} is
// a coin lock at 750, {true, true, false, 0} a video lock, and {} an open card.
struct CardSetup {
  bool locked = false;
  bool video = false;
  bool coins = false;
  int price = 0;
};

// The real screen's cards: one per registered mode, by card position, open when free and locked for coins
// otherwise.
const std::vector<CardSetup>& UsualCards() {
  // Built on the first call and kept for the whole run, so the modes must be registered before any
  // test asks for the cards.
  static const std::vector<CardSetup> cards = [] {
    std::vector<CardSetup> out;
    for (const ModeTable* t : RegisteredModeTables()) {
      const bool locked = t->card.price > 0;
      // One price decides both flags: above 0 the card is locked and sold for coins, at 0 it is
      // open and neither flag is set.
      out.push_back({locked, false, locked, t->card.price});
    }
    return out;
  }();
  return cards;
}
// The first card locked for coins, and the first open one, on the real screen.
size_t FirstLockedCard() {
  for (size_t i = 0; i < UsualCards().size(); ++i)
    if (UsualCards()[i].locked) return i;
  // A function that returns a value cannot use ASSERT, so this records the failure and lets the
  // caller go on with card 0.
  ADD_FAILURE() << "no mode costs coins";
  return 0;
}
size_t FirstOpenCard() {
  for (size_t i = 0; i < UsualCards().size(); ++i)
    if (!UsualCards()[i].locked) return i;
  ADD_FAILURE() << "no mode is open from the start";
  return 0;
}
// Cards and registered modes share their positions; at() throws for a card past the last mode
// instead of reading beyond the table.
std::string SceneOf(size_t card) { return RegisteredModeTables().at(card)->scene; }

class ModeSelectionTest : public test::MenusTest {
 protected:
  // The scenes of the registered modes are listed along with the main menu, so that Play and Back
  // have somewhere to go.
  ModeSelectionTest() { engine->scenes().SetBuildList(BuildList()); }

  static std::vector<std::string> BuildList() {
    std::vector<std::string> names = {"Test", SceneNames::kMyMainMenu};
    for (const ModeTable* t : RegisteredModeTables()) names.push_back(t->scene);
    return names;
  }

  // Builds the screen (it starts at the next frame) with one card per entry.
  ModeSelection* Build(const std::vector<CardSetup>& setups = UsualCards(), int avatarCount = 12) {
    GameObject* canvas = Add("Canvas");
    uiPanel = Add("UI_Panel", canvas);
    GameObject* scroller = Add("ModeScroller", uiPanel);
    // A test may build a second screen, and cards[i] must then mean the new screen's card.
    cards.clear();
    for (size_t i = 0; i < setups.size(); ++i) {
      GameObject* cardObj = Add("Mode" + std::to_string(i), scroller);
      auto* card = cardObj->AddComponent<ItemInfo>();
      cardObj->AddComponent<Image>();
      card->itemBtn = cardObj->AddComponent<Button>();
      // Both badges start hidden, so a visible one was switched on by the screen, and a card with
      // neither kind of lock keeps both hidden.
      card->VideoSlot = Add("VideoSlot", cardObj, false);
      card->coinSlot = Add("CoinSlot", cardObj, false);
      card->unlockCoins = NewText("Price", card->coinSlot);
      card->isLocked = setups[i].locked;
      card->videoUnlock = setups[i].video;
      card->coinsUnlock = setups[i].coins;
      card->requiredCoins = setups[i].price;
      cards.push_back(card);
    }
    needMoreCoins = Add("NeedMoreCoins", uiPanel, false);
    videoNotice = Add("VideoNotAvailable", uiPanel, false);
    vsPanel = Add("VsPanel", uiPanel, false);
    loadingPanel = Add("LoadingPanel", canvas, false);
    adPanel = Add("AdPenl", canvas, false);
    controllerObj = Add("ModeSelection");
    screen = controllerObj->AddComponent<ModeSelection>();
    screen->AdPenl = adPanel;
    screen->UI_Panel = uiPanel;
    screen->ModeScroller = scroller;
    screen->needMoreCoins = needMoreCoins;
    screen->videoNotAvalible = videoNotice;
    screen->loadingPanel = loadingPanel;
    screen->fillBar = NewImage("Fill", loadingPanel);
    screen->loadingTime = 1;
    screen->VsPanel = vsPanel;
    // Start is hidden until a match-up settles, which is what RunMatchUp waits for. Tests that run
    // several match-ups hide it again after each one.
    screen->StartBtn = NewButton("Start", vsPanel, false);
    screen->OpponentAvater = NewImage("OpponentAvatar", vsPanel);
    screen->OpponentName = NewText("OpponentName", vsPanel);
    screen->playerAvater = NewImage("PlayerAvatar", vsPanel);
    screen->PlayerName = NewText("PlayerName", vsPanel);
    screen->TotalCoins = NewText("Coins", uiPanel);
    // A count of 0 leaves the picture list empty, which the short-list test relies on.
    for (int i = 0; i < avatarCount; ++i) screen->AvatarSprites.push_back({"avatar/" + std::to_string(i)});
    return screen;
  }
  ModeSelection* BuildAndStart(const std::vector<CardSetup>& setups = UsualCards()) {
    Build(setups);
    Step();
    return screen;
  }
  // The card's tap, as its button gives it.
  void Tap(size_t card) { cards[card]->itemBtn->Click(); }
  bool Shown(GameObject* o) const { return o->activeSelf(); }
  bool Shown(Component* c) const { return c->gameObject()->activeSelf(); }
  // Runs the match-up to its end; the game time when Start showed.
  double RunMatchUp() {
    // The longest match-up takes about 5.9 s: the first step at 2.5 s, 28 more at 0.1 s, then 0.6
    // s until Start shows. The 8 s limit leaves room for that.
    EXPECT_TRUE(RunUntil([&] { return Shown(screen->StartBtn); }, 8));
    return Now();
  }
  // A started ad manager on the fake networks, both ready and their start-up loads asked.
  MyAdsManager* StartAds() {
    // The order matters: the manager gets a frame to start before the networks report ready, then
    // another frame and 2.1 s in which it asks for its ads. Tests fill an ad after this, when
    // there is a request to answer.
    MyAdsManager* m = test::AddAdsManager(*scene());
    Step();
    ads.CompleteInits();
    Step();
    RunFor(2.1);
    return m;
  }

  test::FakeAds ads;
  ModeSelection* screen = nullptr;
  std::vector<ItemInfo*> cards;
  GameObject *uiPanel = nullptr, *needMoreCoins = nullptr, *videoNotice = nullptr, *vsPanel = nullptr,
             *loadingPanel = nullptr, *adPanel = nullptr, *controllerObj = nullptr;
};

TEST_F(ModeSelectionTest, StartShowsTheProfileAndCoinsAndFillsTheLockListFromTheCardsWithoutSaving) {
  SaveData& save = SaveData::Instance();
  save.PlayerName = "Mira";
  save.PlayerIndex = 4;
  save.Coins = 1234;
  BuildAndStart();
  EXPECT_EQ(screen->PlayerName->text, "Mira");
  EXPECT_EQ(screen->playerAvater->sprite.id, "avatar/4");
  EXPECT_EQ(screen->TotalCoins->text, "1,234");
  ASSERT_EQ(screen->modeList.size(), UsualCards().size());
  // The expected list is taken from the setups in card order, since a lock's position is its only
  // link to a card.
  LockList locked;
  for (const CardSetup& c : UsualCards()) locked.push_back(c.locked);
  EXPECT_EQ(save.modeProps.ModeLocked, locked);
  // The first start created the file before the list was filled; Start itself does not save.
  EXPECT_EQ(SavedFile()["modeProps"]["ModeLocked"], Json::array());
}

TEST_F(ModeSelectionTest, SavedLocksWinOverTheCardsAndExtraEntriesAreCut) {
  // Differs from the scene data on purpose and has more entries than there are cards. Cards 0 and
  // 1 must take their state from here, and the surplus must be gone after the start.
  SaveData::Instance().modeProps.ModeLocked = {false, true, false, true, true, true, false};
  Vorn_SaveLoad::SaveProgress();
  NewProcess();  // the next launch reads that file
  BuildAndStart();
  EXPECT_FALSE(cards[0]->isLocked);  // bought earlier
  EXPECT_TRUE(cards[1]->isLocked);
  EXPECT_EQ(SaveData::Instance().modeProps.ModeLocked.size(), cards.size());
  EXPECT_FALSE(Shown(cards[0]->coinSlot));
  EXPECT_TRUE(Shown(cards[1]->coinSlot));
}

TEST_F(ModeSelectionTest, BadgesFollowEachCardsLock) {
  // open, video lock, coin lock, a lock of neither kind (its badges stay as the scene data left them)
  BuildAndStart({{}, {true, true, false, 0}, {true, false, true, 750}, {true, false, false, 0}});
  EXPECT_FALSE(Shown(cards[0]->VideoSlot));
  EXPECT_FALSE(Shown(cards[0]->coinSlot));
  EXPECT_TRUE(Shown(cards[1]->VideoSlot));
  EXPECT_FALSE(Shown(cards[1]->coinSlot));
  EXPECT_FALSE(Shown(cards[2]->VideoSlot));
  EXPECT_TRUE(Shown(cards[2]->coinSlot));
  // The price label is filled from requiredCoins; Build leaves it without a text.
  EXPECT_EQ(cards[2]->unlockCoins->text, "750");
  EXPECT_FALSE(Shown(cards[3]->VideoSlot));
  EXPECT_FALSE(Shown(cards[3]->coinSlot));
}

TEST_F(ModeSelectionTest, AnOpenCardStoresItsSceneAndStartsTheMatchUp) {
  // Default setups make every card open, including those that normally cost coins, so the loop can
  // go through all the modes without buying.
  BuildAndStart(std::vector<CardSetup>(UsualCards().size()));
  for (size_t i = 0; i < UsualCards().size(); ++i) {
    SCOPED_TRACE(i);
    Tap(i);
    EXPECT_EQ(GameManager::Instance().modeName, SceneOf(i));
    EXPECT_EQ(screen->selectedIndex, static_cast<int32_t>(i));
    EXPECT_TRUE(Shown(vsPanel));
    RunMatchUp();
    // Put back by hand for the next round: a panel left open would satisfy the check above without
    // a new match-up, and a visible Start would end the wait at once.
    vsPanel->SetActive(false);
    screen->StartBtn->gameObject()->SetActive(false);
  }
  EXPECT_EQ(Plays("BtnSfx"), static_cast<int>(UsualCards().size()));
}

// A card past the registered modes (a scene with a card too many, or a mode that failed to register) is
// shown as unavailable and logged; tapping it, even with a save that says it was bought, opens nothing.
TEST_F(ModeSelectionTest, ACardOfNoRegisteredModeIsUnavailableAndTappingItOpensNothing) {
  std::vector<CardSetup> setups = UsualCards();
  setups.push_back({});  // open in the scene data
  const size_t extra = setups.size() - 1;
  // The save claims that all cards are open, the surplus one included, so the screen has to lock
  // that card against both the save and the scene data.
  SaveData::Instance().modeProps.ModeLocked.assign(setups.size(), false);
  BuildAndStart(setups);
  EXPECT_TRUE(cards[extra]->isLocked);
  EXPECT_TRUE(Log::HasLine("ModeSelection: card " + std::to_string(extra) + " (Mode" + std::to_string(extra) +
                           ") belongs to no registered mode; shown as unavailable"));
  // Drops whatever the start played, so the empty order below speaks for the tap and the direct
  // call.
  backend.audio().ClearRecords();
  Tap(extra);
  // Goes past the button and calls the selection directly, so the refusal is also tested where the
  // button's own state cannot help.
  screen->selectedIndex = static_cast<int32_t>(extra);
  screen->SelectItem(static_cast<int32_t>(extra));
  EXPECT_FALSE(Shown(vsPanel));
  EXPECT_FALSE(Shown(needMoreCoins));
  EXPECT_EQ(GameManager::Instance().modeName, "");
  EXPECT_TRUE(PlayOrder().empty());
  // The registered modes' cards are as they were.
  Tap(FirstOpenCard());
  EXPECT_EQ(GameManager::Instance().modeName, SceneOf(FirstOpenCard()));
}

TEST_F(ModeSelectionTest, BuyingWithExactlyThePriceLeavesNothingSavesAndStartsTheMatchUp) {
  const size_t card = FirstLockedCard();
  const int price = UsualCards()[card].price;
  // The exact price is the lower edge of what is enough; the next test takes one coin less.
  SaveData::Instance().Coins = price;
  BuildAndStart();
  Tap(card);
  EXPECT_EQ(SaveData::Instance().Coins, 0);
  EXPECT_EQ(screen->TotalCoins->text, "0");
  EXPECT_FALSE(cards[card]->isLocked);
  EXPECT_FALSE(Shown(cards[card]->coinSlot));
  Json file = SavedFile();
  EXPECT_EQ(file["Coins"], 0);
  Json locks = Json::array();
  // The usual locks with the bought card opened: if they were {false, true, true} and card 1 was
  // bought, the file must hold {false, false, true}.
  for (size_t i = 0; i < UsualCards().size(); ++i) locks.push_back(i != card && UsualCards()[i].locked);
  EXPECT_EQ(file["modeProps"]["ModeLocked"], locks);
  // The purchase sound comes first and the click of the opening card second; both come from a
  // single tap.
  EXPECT_EQ(PlayOrder(), (std::vector<std::string>{"purchaseSFX", "BtnSfx"}));
  EXPECT_EQ(GameManager::Instance().modeName, SceneOf(card));
  EXPECT_TRUE(Shown(vsPanel));
  EXPECT_FALSE(Shown(needMoreCoins));
  // Bought for good: a later launch finds it open.
  NewProcess();
  // With the records reset, the old controller is removed and given a frame to go, so the second
  // screen starts alone and can learn of the purchase only from the file.
  GameObject::Destroy(controllerObj);
  Step();
  BuildAndStart();
  EXPECT_FALSE(cards[card]->isLocked);
}

TEST_F(ModeSelectionTest, TooFewCoinsShowsTheNeedMoreCoinsPanelAndChangesNothingElse) {
  const size_t card = FirstLockedCard();
  const int price = UsualCards()[card].price;
  SaveData::Instance().Coins = price - 1;
  BuildAndStart();
  // Taken after the start, because the first start creates the save file; a copy made earlier
  // would differ for that reason alone.
  const Json before = SavedFile();
  Tap(card);
  EXPECT_TRUE(Shown(needMoreCoins));
  EXPECT_EQ(PlayOrder(), (std::vector<std::string>{"PopinSfx"}));
  EXPECT_EQ(SaveData::Instance().Coins, price - 1);
  EXPECT_EQ(screen->TotalCoins->text, Language::Number(price - 1));
  EXPECT_TRUE(cards[card]->isLocked);
  // The card and the saved list hold the lock separately, so both are checked.
  EXPECT_TRUE(SaveData::Instance().modeProps.ModeLocked[card]);
  EXPECT_EQ(SavedFile(), before);
  EXPECT_FALSE(Shown(vsPanel));
  EXPECT_EQ(GameManager::Instance().modeName, "");
}

TEST_F(ModeSelectionTest, ALockedVideoCardDoesNothingVisible) {
  // More than enough coins, so a refusal cannot come from the balance.
  SaveData::Instance().Coins = 99999;
  BuildAndStart({{true, true, false, 0}, {}});
  const Json before = SavedFile();
  Tap(0);
  // A few extra frames give a delayed panel or sound time to show up before the checks.
  Step(5);
  EXPECT_TRUE(backend.audio().records().empty());
  EXPECT_FALSE(Shown(needMoreCoins));
  EXPECT_FALSE(Shown(vsPanel));
  EXPECT_TRUE(Shown(cards[0]->VideoSlot));  // the badge refresh leaves it as it was
  EXPECT_TRUE(cards[0]->isLocked);
  EXPECT_EQ(SaveData::Instance().Coins, 99999);
  EXPECT_EQ(SavedFile(), before);
  EXPECT_EQ(GameManager::Instance().modeName, "");
}

TEST_F(ModeSelectionTest, AnIndexOutsideTheCardsOnlyRefreshesTheLabels) {
  BuildAndStart();
  SaveData::Instance().Coins = 42;
  // The index 5 is outside the usual cards only while at most five modes are registered; a sixth
  // would make it a real card and change what this test covers.
  for (int32_t bad : {5, 100, -1}) {
    screen->selectedIndex = bad;
    // The argument 0 names a real card, yet nothing opens: selectedIndex decides which card is
    // looked up. The coins were changed after the start, so the label shows 42 only if this call
    // refreshed it.
    screen->SelectItem(0);
  }
  EXPECT_EQ(screen->TotalCoins->text, "42");
  EXPECT_FALSE(Shown(vsPanel));
  EXPECT_TRUE(backend.audio().records().empty());
}

TEST_F(ModeSelectionTest, WithNoVideoReadyTheNoticeShowsForOnePointThreeSecondsAndPaysNothing) {
  StartAds();  // nothing filled: no rewarded video is ready
  BuildAndStart();
  const double shownAt = Now();
  screen->CheckVideoStatus();
  EXPECT_TRUE(Shown(videoNotice));
  EXPECT_EQ(Plays("PopinSfx"), 1);
  ASSERT_TRUE(RunUntil([&] { return !Shown(videoNotice); }, 3));
  EXPECT_NEAR(Now() - shownAt, 1.3, 1.5 / 60);
  // The balance of a fresh save, since this test sets no coins. The reward tests count from it
  // too: 2000 + 2000 = 4000.
  EXPECT_EQ(SaveData::Instance().Coins, 2000);
  // Without an ad manager at all it is the same notice.
  GameObject::Destroy(MyAdsManager::Instance()->gameObject());
  Step();
  screen->CheckVideoStatus();
  EXPECT_TRUE(Shown(videoNotice));
}

TEST_F(ModeSelectionTest, AWatchedRewardedVideoPaysTwoThousandCoinsHere) {
  MyAdsManager* m = StartAds();
  // Filled before the screen asks, so CheckVideoStatus finds a video ready and shows it instead of
  // the notice.
  ASSERT_TRUE(ads.admob->Fill(AdFormat::Rewarded));
  Step();
  BuildAndStart();
  // Opened by hand to show that the payment closes it.
  needMoreCoins->SetActive(true);
  screen->CheckVideoStatus();
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Rewarded), 1);
  EXPECT_FALSE(Shown(videoNotice));
  ASSERT_TRUE(ads.admob->Reward());
  ASSERT_TRUE(ads.admob->Close(AdFormat::Rewarded));
  // The payment may arrive some frames after the ad closes, so the test waits for the balance and
  // checks the rest afterwards.
  ASSERT_TRUE(RunUntil([&] { return SaveData::Instance().Coins == 4000; }, 2));
  EXPECT_FALSE(Shown(needMoreCoins));
  EXPECT_EQ(screen->TotalCoins->text, "4,000");
  EXPECT_EQ(SavedFile()["Coins"], 4000);
  EXPECT_EQ(Plays("purchaseSFX"), 1);
  EXPECT_TRUE(m->onRewardedVideoAdCompletedEvent.Has(screen));
}

TEST_F(ModeSelectionTest, AVideoRewardAtTheTopOfTheBalanceStopsThere) {
  BuildAndStart();
  // Five below the largest 32-bit signed value. A full reward of 2000 would overflow, so the
  // balance must stop at 2147483647, and a second reward must leave it there.
  SaveData::Instance().Coins = 2147483647 - 5;
  screen->OnRewardedVideoComplete();
  EXPECT_EQ(SaveData::Instance().Coins, 2147483647);
  EXPECT_EQ(SavedFile()["Coins"], 2147483647);
  screen->OnRewardedVideoComplete();
  EXPECT_EQ(SavedFile()["Coins"], 2147483647);
}

TEST_F(ModeSelectionTest, TheRewardEventIsHeardExactlyWhileTheScreenIsActive) {
  MyAdsManager* m = StartAds();
  BuildAndStart();
  auto& event = m->onRewardedVideoAdCompletedEvent;
  EXPECT_EQ(event.Count(), 1u);
  // Raises the event directly, with no ad shown, so the balance tells how many times the screen
  // heard it.
  event.Invoke();
  EXPECT_EQ(SaveData::Instance().Coins, 4000);

  controllerObj->SetActive(false);
  EXPECT_FALSE(event.Has(screen));
  event.Invoke();
  EXPECT_EQ(SaveData::Instance().Coins, 4000);

  controllerObj->SetActive(true);
  EXPECT_EQ(event.Count(), 1u);  // once again, not twice
  event.Invoke();
  // One reward on top of 4000. A listener added twice on reactivation would have paid 4000 and
  // left 8000.
  EXPECT_EQ(SaveData::Instance().Coins, 6000);

  GameObject::Destroy(controllerObj);
  // The removal needs a frame to go through; after it the event must hold no listener that points
  // to the destroyed screen.
  Step();
  EXPECT_TRUE(event.Empty());
}

TEST_F(ModeSelectionTest, MatchUpTimeline) {
  BuildAndStart();
  backend.audio().ClearRecords();
  // All times below count from the tap: the versus sound at 1.5 s, the first change at 2.5 s, then
  // one every 0.1 s. With 25 changes the last falls at 4.9 s and Start shows at 5.5 s.
  const double t0 = Now();
  Tap(FirstOpenCard());
  EXPECT_TRUE(Shown(vsPanel));
  const double startShown = RunMatchUp();

  auto vs = PlaysOf("VsSfx");
  ASSERT_EQ(vs.size(), 1u);
  EXPECT_NEAR(vs[0].time - t0, 1.5, 1.5 / 60);
  auto icons = PlaysOf("IconChangeSfx");
  auto ids = PlaysOf("IDChangdSfx");
  // These are ASSERTs because the lines below read the first and last record, which an empty list
  // does not have.
  ASSERT_GE(icons.size(), 25u);
  ASSERT_LE(icons.size(), 29u);
  // Picture and name change together, so their sounds come in equal number.
  EXPECT_EQ(ids.size(), icons.size());
  EXPECT_NEAR(icons[0].time - t0, 2.5, 1.5 / 60);
  for (size_t i = 1; i < icons.size(); ++i) EXPECT_NEAR(icons[i].time - icons[i - 1].time, 0.1, 1.5 / 60);
  // Settled 0.1 s after the last step, then 0.5 s before Start shows with its sound.
  EXPECT_NEAR(startShown - icons.back().time, 0.6, 1.5 / 60);
  auto appear = PlaysOf("AppearSfx");
  ASSERT_EQ(appear.size(), 1u);
  EXPECT_NEAR(appear[0].time, startShown, 1.5 / 60);

  const SaveData& save = SaveData::Instance();
  EXPECT_EQ(save.OpponentIndex, screen->oppoIndex);
  EXPECT_EQ(save.OpponentName, screen->oppoNames[static_cast<size_t>(screen->oppoNameNum)]);
  EXPECT_EQ(screen->OpponentName->text, save.OpponentName);
  EXPECT_EQ(screen->OpponentAvater->sprite.id, "avatar/" + std::to_string(save.OpponentIndex));
  // In memory only: the next save writes it.
  EXPECT_EQ(SavedFile()["OpponentName"], "");
}

TEST_F(ModeSelectionTest, TheMatchUpAlwaysEndsOnOneOfTheFirstSevenNames) {
  BuildAndStart({{}});
  std::set<std::string> names;
  std::set<int> steps, avatars;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Random::Get().Seed(seed);
    // Cleared each round so that the count of icon sounds is the number of steps in this match-up
    // alone.
    backend.audio().ClearRecords();
    screen->SelectItem(0);
    RunMatchUp();
    steps.insert(Plays("IconChangeSfx"));
    names.insert(SaveData::Instance().OpponentName);
    avatars.insert(SaveData::Instance().OpponentIndex);
    screen->StartBtn->gameObject()->SetActive(false);
  }
  EXPECT_EQ(names.count("Maria"), 0u);
  for (const std::string& n : names) {
    const auto& list = screen->oppoNames;
    EXPECT_NE(std::find(list.begin(), list.begin() + 7, n), list.begin() + 7) << n;
  }
  EXPECT_GE(names.size(), 5u);  // the draw does move around
  // The set is sorted, so its first and last elements are the fewest and the most steps over all
  // seeds. The same holds for the avatars, whose range of 0 to 11 comes from Build's twelve
  // pictures.
  EXPECT_GE(*steps.begin(), 25);
  EXPECT_LE(*steps.rbegin(), 29);
  EXPECT_GE(*avatars.begin(), 0);
  EXPECT_LE(*avatars.rbegin(), 11);
}

TEST_F(ModeSelectionTest, ShortNameAndAvatarListsNeverReadPastTheirEnd) {
  Build({{}}, 0);
  // Replaced before the first frame, with fewer than the seven names the draw normally ends on, so
  // the draw has to keep to the length of the list.
  screen->oppoNames = {"Ayla", "Bea"};
  Step();
  std::set<std::string> names;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Random::Get().Seed(seed);
    screen->SelectItem(0);
    RunMatchUp();
    names.insert(SaveData::Instance().OpponentName);
    // With no pictures the index stays 0 and the portrait gets an empty sprite id; nothing is read
    // from the empty list.
    EXPECT_EQ(SaveData::Instance().OpponentIndex, 0);
    EXPECT_EQ(screen->OpponentAvater->sprite.id, "");
    screen->StartBtn->gameObject()->SetActive(false);
  }
  EXPECT_EQ(names, (std::set<std::string>{"Ayla", "Bea"}));
  // The last edge: with no names at all the match-up still runs to its end and stores an empty
  // name.
  screen->oppoNames.clear();
  screen->SelectItem(0);
  RunMatchUp();
  EXPECT_EQ(SaveData::Instance().OpponentName, "");
}

TEST_F(ModeSelectionTest, ASecondTapDuringTheMatchUpStartsNoSecondDraw) {
  BuildAndStart();
  Tap(FirstOpenCard());
  // One second in, the match-up is running but its versus sound, due at 1.5 s, has not played. A
  // second run started here would add a second one to the count.
  RunFor(1.0);
  Tap(FirstOpenCard());
  screen->SelectedScene("ModrenMode");
  RunMatchUp();
  EXPECT_EQ(Plays("VsSfx"), 1);
  EXPECT_EQ(GameManager::Instance().modeName, "ModrenMode");  // the last tap's choice still counts
  // Once it has settled a new one may run.
  screen->SelectedScene("SareeMode");
  // Long enough to pass the 1.5 s at which the new match-up plays its versus sound, though not to
  // finish it.
  RunFor(2.0);
  EXPECT_EQ(Plays("VsSfx"), 2);
}

TEST_F(ModeSelectionTest, PlayShowsTheAdPanelThenTheInterstitialAndOpensTheMode) {
  StartAds();
  ASSERT_TRUE(ads.admob->Fill(AdFormat::Interstitial));
  Step();
  BuildAndStart();
  Tap(FirstOpenCard());
  RunMatchUp();
  // Both times below count from Play. The ad panel closes after 0.5 s and the scene opens after
  // 1.1 s, not 1.6 s, so the loading bar runs alongside the ad panel and does not wait for it.
  const double t0 = Now();
  screen->Play();
  EXPECT_FALSE(Shown(uiPanel));
  EXPECT_TRUE(Shown(loadingPanel));
  EXPECT_TRUE(Shown(adPanel));
  ASSERT_TRUE(RunUntil([&] { return !Shown(adPanel); }, 2));
  EXPECT_NEAR(Now() - t0, 0.5, 1.5 / 60);
  EXPECT_EQ(ads.admob->ShowCount(AdFormat::Interstitial), 1);
  ASSERT_TRUE(RunUntil([&] { return SceneName() == SceneOf(FirstOpenCard()); }, 3));
  EXPECT_NEAR(Now() - t0, 0.1 + 1.0, 3.0 / 60);
}

TEST_F(ModeSelectionTest, PlayWithoutAnInterstitialOnlyLoads) {
  BuildAndStart();  // no ad manager
  screen->SelectedScene("SareeMode");
  RunMatchUp();
  screen->Play();
  // Forty frames are about 0.67 s at 60 per second: later than the 0.5 s at which the ad panel
  // closes, and before the 1.1 s at which the scene changes and takes the panel with it.
  Step(40);
  EXPECT_FALSE(Shown(adPanel));
  ASSERT_TRUE(RunUntil([&] { return SceneName() == "SareeMode"; }, 3));
}

TEST_F(ModeSelectionTest, BackHidesTheScreenAndOpensTheMainMenu) {
  BuildAndStart();
  backend.audio().ClearRecords();
  screen->Back();
  // Checked right after the call, while the old scene is still loaded; the loading panel sits
  // under the canvas and not under UI_Panel, so it can show while the screen is hidden.
  EXPECT_FALSE(Shown(uiPanel));
  EXPECT_TRUE(Shown(loadingPanel));
  EXPECT_EQ(PlayOrder(), (std::vector<std::string>{"BtnSfx"}));
  ASSERT_TRUE(RunUntil([&] { return SceneName() == SceneNames::kMyMainMenu; }, 3));
}

}  // namespace
}  // namespace sd
