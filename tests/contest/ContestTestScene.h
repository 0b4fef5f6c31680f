// A small contest built in code for the contest's unit tests: every category with a few cards (flags chosen
// per test), the character's worn, default and special images, the tabs, the panels, the special rows, a
// sound holder, a test home for the save file and, when asked, the ad manager on fake networks.
//
// The casual mode by default (`mode` is its controller):
//   class MyTest : public ContestTest {};
//   TEST_F(MyTest, Wears) {
//     Build();                                   // 4 cards per category, all open
//     Click(CasualSelectedItem::Dress, 1);       // the tab, then the card's button
//     EXPECT_EQ(mode->wornValues[6], 8300);
//   }
// Once per mode (`contest` is the controller of any mode; categories by name):
//   class MyModeTest : public EveryContestMode {};
//   TEST_P(MyModeTest, Wears) {
//     Build();
//     Click(C("Dress"), 1);
//     EXPECT_EQ(contest->wornValues[size_t(C("Dress"))], 8300);
//   }
//   INSTANTIATE_TEST_SUITE_P(, MyModeTest, ::testing::ValuesIn(ContestModes()), ModeName);
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "contest/ContestServices.h"
#include "contest/modes/CasualMode.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/CharacterMover.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/CoinsAdder.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/ShellTestHome.h"
#include "shell/Vorn_SaveLoad.h"
#include "support/ContestModes.h"
#include "support/EngineFixture.h"
#include "support/FakeAds.h"
#include "support/SoundSlots.h"

namespace sd::test {

using Cat = CasualSelectedItem;

// The overloads taking Cat go through this to reach the int versions, so a casual category's
// enumeration value must equal its index in the per-category arrays.
inline int V(Cat c) { return static_cast<int>(c); }

// The flags of one card in the scene data.
struct CardSpec {
  // The defaults describe an open card with no price and no badge. NewCard copies every flag to
  // the card's ItemInfo as it stands and checks no combination, so a test that wants a priced card
  // sets locked, coins and price together.
  bool locked = false;
  bool video = false;
  bool coins = false;
  int price = 0;
  bool hot = false, perfect = false, premium = false;
};

// A test sets the fields that shape the scene first, calls Build or BuildMode once, then plays
// through Click and reads the outcome through Value, Worn, Shown, Plays or SaveText. Card counts,
// card flags and the switches are read during the build, so changing them afterwards has no effect
// on the scene.
class ContestTest : public EngineFixture {
 protected:
  ContestTest() = default;
  // gtest makes a new fixture object for each test, so this runs between tests of the same
  // process. The body runs before the members and the engine fixture beneath are destroyed.
  ~ContestTest() override { ResetProcessRecords(); }

  // Cards per category (default 4) and card flags by (category, position).
  std::map<int, int> cardCount;
  // The key is {category, position}. An entry whose position is at or past the category's card
  // count is never looked up.
  std::map<std::pair<int, int>, CardSpec> cardSpecs;
  int defaultCards = 4;
  // Both switches are read at the start of BuildMode, so set them before building.
  bool withAds = false;
  bool withAudio = true;

  // The mode under test: casual unless a per-mode test chose another before Build.
  const ContestModeCase* modeCase = &ContestMode("Casual");
  // Follows modeCase, so C and the scene builder agree on the mode under test.
  const ModeTable& table() const { return modeCase->table(); }
  // Category value of an enumeration name of the mode under test (-1 when the mode has no such category).
  int C(const char* name) const { return FindCategory(table(), name); }

  // Builds the casual scene and starts the controller (one frame).
  void Build(const std::function<void(CasualMode&)>& configure) {
    // The callback runs inside BuildMode once everything is wired. When modeCase names a mode
    // other than casual, the cast gives null and the callback is skipped, so per-mode tests should
    // pass theirs to BuildMode.
    BuildMode([&](ContestController& c) {
      if (auto* casual = dynamic_cast<CasualMode*>(&c); casual && configure) configure(*casual);
    });
  }
  // Leaves the callback empty, which BuildMode checks before calling it.
  void Build() { BuildMode(); }

  // Builds the scene of the mode under test and starts its controller (one frame).
  void BuildMode(const std::function<void(ContestController&)>& configure = {}) {
    // The sound holder is built and switched on before the controller, so it is already there on
    // the controller's first frame.
    if (withAudio) BuildAudio();
    // The order matters: one frame after the manager is added the fake networks report their inits
    // done, another frame follows, and then the clock runs on by 2.1. All of it passes before any
    // contest object exists, so contest timers lose none of that time.
    if (withAds) {
      adsManager = AddAdsManager(*scene());
      Step();
      ads.CompleteInits();
      Step();
      RunFor(2.1);
    }
    GameObject* canvas = Add("Canvas");
    // Added inactive so that the controller does not start while its references are still null. It
    // is switched on at the end, when the whole scene is wired.
    GameObject* ctrl = Add("Controller", nullptr, false);
    contest = modeCase->add(ctrl);
    // Stays null for every mode but casual, so tests run once per mode must use contest instead.
    mode = dynamic_cast<CasualMode*>(contest);
    ContestUiElements& ui = contest->ui();
    ContestOpponent& opp = contest->opp();
    const ModeTable& modeTable = table();

    GameObject* character = Add("Character", canvas);
    contest->CharactorMover = character->AddComponent<CharacterMover>();
    // The character starts with nothing worn: worn images are hidden and default images shown.
    // Default and special images exist only where the mode's table names one, and elsewhere the
    // slot stays unset, so Default and Special can return null.
    for (int c = 0; c < kCategoryCount; ++c) {
      const CategoryBinding& b = modeTable.categories[size_t(c)];
      ui.wornImages[size_t(c)] = NewImage(b.wornImage, character, false);
      if (b.defaultImage) ui.defaultImages[size_t(c)] = NewImage(b.defaultImage, character, true);
      if (b.specialImage) ui.specialImages[size_t(c)] = NewImage(b.specialImage, character, false);
    }
    // The opponent begins hidden with every outfit image hidden too. Categories without an
    // opponent image in the table are skipped.
    GameObject* rival = Add("Opponent", canvas, false);
    contest->OpponentMover = rival->AddComponent<CharacterMover>();
    for (int c = 0; c < kCategoryCount; ++c)
      if (const char* name = modeTable.categories[size_t(c)].oppoImage)
        opp.oppoImages[size_t(c)] = NewImage(name, rival, false);
    // The background is always there.
    contest_Show(ui.wornImages[size_t(C("BG"))], true);

    GameObject* tabs = Add("Tabs", canvas);
    GameObject* wardrobe = Add("Wardrobe", canvas);
    // Tabs are pushed in category order, so the index in contest->categories equals the category
    // value, just as it does for the scrollers and picture tables.
    for (int c = 0; c < kCategoryCount; ++c) {
      const CategoryBinding& b = modeTable.categories[size_t(c)];
      GameObject* tab = Add(std::string("Tab") + b.name, tabs);
      tab->AddComponent<Button>();
      Add("Highlight", tab, false);
      GameObject* tick = Add("Tick", tab);
      tick->AddComponent<Image>();
      Add("Marker", tick, false);
      contest->categories.push_back(tab);

      GameObject* panel = Add(b.scroller, wardrobe);
      ui.scrollers[size_t(c)] = panel;
      // A count of 0 in cardCount is honoured and gives an empty panel, while a category missing
      // from the map gets defaultCards. With cardCount[6] = 0, category 6 has no cards and the
      // others still have four. Asking count first keeps the lookup from inserting a zero.
      const int n = cardCount.count(c) ? cardCount[c] : defaultCards;
      for (int p = 0; p < n; ++p) {
        CardSpec setup = cardSpecs.count({c, p}) ? cardSpecs[{c, p}] : CardSpec{};
        NewCard(panel, std::string(b.name) + std::to_string(p), setup);
      }
      std::vector<Sprite> pictures, icons;
      // At least one picture is made even for a category with no cards, so its picture table is
      // never empty.
      for (int p = 0; p < std::max(n, 1); ++p) {
        char nn[16];
        // The position is padded to two digits and the category name lowered: position 1 of Dress
        // gives <art>/dress/01 for the picture and <art>/dress_icon/01 for the icon.
        snprintf(nn, sizeof nn, "%02d", p);
        std::string cat = b.name;
        for (auto& ch : cat) ch = char(std::tolower(ch));
        pictures.push_back({std::string(modeCase->art) + "/" + cat + "/" + nn});
        icons.push_back({std::string(modeCase->art) + "/" + cat + "_icon/" + nn});
      }
      contest->pictureTables[size_t(c)] = pictures;
      // Icons are set only for categories whose binding asks for them, so the other icon tables
      // keep what the controller gave them.
      if (b.icons) contest->iconTables[size_t(c)] = icons;
    }

    GameObject* scoreLabel = Add("TotalScore", canvas);
    contest->totalScore = scoreLabel->AddComponent<Text>();
    Add("Burst", scoreLabel)->AddComponent<ParticleEffect>();
    contest->TotalCoins = Add("Coins", canvas)->AddComponent<Text>();
    GameObject* particle = Add("ScoreParticle", canvas, false);
    particle->AddComponent<Image>();
    contest->scorePartical = {particle};
    contest->GreenTickSprites = {"ui/tick_green"};
    contest->greyTickSprites = {"ui/tick_grey"};
    // From here on, panels that belong to normal play are added active and popups inactive, so a
    // test can see a popup open by asking Shown before and after.
    contest->GamePanel = Add("GamePanel", canvas);
    contest->exitPanel = Add("ExitPanel", canvas, false);
    ui.unlockPanel = Add("UnlockPanel", canvas, false);
    ui.needMoreCoins = Add("NeedMoreCoins", canvas, false);
    ui.videoNotAvalible = Add("NoVideo", canvas, false);
    ui.AdPenl = Add("AdPanel", canvas, false);
    ui.RewardCollectPanel = Add("RewardCollect", canvas, false);
    ui.makeUpScrolleers = Add("MakeUpHalf", canvas);
    ui.dressUpScroller = Add("DressUpHalf", canvas);
    opp.previewButton = Add("PreviewButton", canvas, false);
    // These labels are active children of a hidden panel. Shown looks at an object's own flag, so
    // it answers true for them even while the unlock panel is closed.
    opp.requirdCoins = Add("Price", ui.unlockPanel)->AddComponent<Text>();
    opp.unlockPanelScore = Add("Score", ui.unlockPanel)->AddComponent<Text>();
    opp.unlockPanelBalance = Add("Balance", ui.unlockPanel)->AddComponent<Text>();
    opp.ItemIcon = Add("Icon", ui.unlockPanel)->AddComponent<Image>();
    opp.hot = Add("Hot", ui.unlockPanel, false);
    opp.perfect = Add("Perfect", ui.unlockPanel, false);
    opp.premium = Add("Premium", ui.unlockPanel, false);

    contest->judgementPanel = Add("Judging", canvas, false);
    Add("Mark", contest->judgementPanel, false);
    opp.myInfo = Add("MyInfo", contest->judgementPanel);
    opp.oppoInfo = Add("OppoInfo", contest->judgementPanel);
    opp.playerTotal = Add("PlayerTotal", opp.myInfo)->AddComponent<Text>();
    Add("Burst", opp.playerTotal->gameObject())->AddComponent<ParticleEffect>();
    opp.oppoTotal = Add("OppoTotal", opp.oppoInfo)->AddComponent<Text>();
    opp.playerFinalTotal = Add("PlayerFinal", canvas)->AddComponent<Text>();
    opp.oppoFinalTotal = Add("OppoFinal", canvas)->AddComponent<Text>();
    Add("Burst", opp.oppoTotal->gameObject())->AddComponent<ParticleEffect>();
    contest->preViewPanel = Add("Preview", canvas, false);
    contest->Confetti = Add("Confetti", canvas, false);
    ui.levelComplete = Add("LevelComplete", canvas, false);
    // The win, reward and failed panels hang below levelComplete, and the stars below levelWin,
    // each with its own flag off. To see one on screen, its parents have to be switched on as
    // well.
    ui.levelWin = Add("LevelWin", ui.levelComplete, false);
    ui.RewardPanenl = Add("RewardPanel", ui.levelComplete, false);
    ui.levelFailed = Add("LevelFailed", ui.levelComplete, false);
    for (int k = 0; k < 3; ++k) contest->Star.push_back(Add("Star" + std::to_string(k), ui.levelWin, false));
    ui.scorePanel = Add("ScorePanel", canvas);
    ui.topBar = Add("TopBar", canvas);
    ui.topBarHeader = Add("Header", ui.topBar);
    // This is the same object that parents every category panel made above, not a separate one.
    ui.aLLScrollers = wardrobe;
    ui.GamePlayPanel = Add("GamePlayPanel", canvas);
    ui.UI_Panel = Add("UI_Panel", canvas);
    GameObject* coinBar = Add("CoinBar", canvas);
    contest->coinsAdder = coinBar->AddComponent<CoinsAdder>();
    // The adder and the controller share one coins label, so both write to and read from the same
    // text.
    contest->coinsAdder->coins = contest->TotalCoins;
    contest->loadingPanel = Add("Loading", canvas, false);
    GameObject* specials = Add("Specials", canvas);
    GameObject* endSpecials = Add("EndSpecials", canvas);
    for (int p = 0; p < kSpecialCount; ++p) {
      // The cards of the first row are always open with no video. Only the end row follows
      // specialLocked and specialVideo, which must therefore be set before the build.
      contest->SpecialItemCards.push_back(NewSpecial(specials, "Special" + std::to_string(p), false, false));
      contest->SpecialItemEnd.push_back(
          NewSpecial(endSpecials, "End" + std::to_string(p), specialLocked, specialVideo));
    }
    // Runs last but before activation, so the callback can replace any reference or value made
    // above and the controller's first frame already sees the change.
    if (configure) configure(*contest);
    ctrl->SetActive(true);
    Step();  // Start
  }

  // ---- playing ----
  // The tab of `c`, then its card at position `p` (through the card's button, as a tap).
  // Categories by value (any mode) or by the casual enumeration.
  bool Click(int c, int p) {
    // The category is chosen by calling the controller directly, not through the tab's button.
    // Only the card is tapped through its button, and that tap's result is returned.
    contest->SelectedCatagory(c);
    return ClickCard(c, p);
  }
  // Leaves the current category as it is. The card lists belong to the controller and are not
  // filled by this scene, so they can be used only after the build. A position past the end
  // returns false instead of failing, and p must be 0 or more.
  bool ClickCard(int c, int p) {
    auto& list = contest->cardLists[size_t(c)];
    if (p >= int(list.size())) return false;
    return list[size_t(p)]->itemBtn->Click();
  }
  int Value(int c) const { return contest->wornValues[size_t(c)]; }
  // Unlike ClickCard this does not check the position, so p must be below the category's card
  // count.
  ItemInfo* Card(int c, int p) { return contest->cardLists[size_t(c)][size_t(p)]; }
  Image* Worn(int c) { return contest->ui().wornImages[size_t(c)]; }
  Image* Default(int c) { return contest->ui().defaultImages[size_t(c)]; }
  Image* Special(int c) { return contest->ui().specialImages[size_t(c)]; }
  // Call this only for a category that has a lock list, since the pointer is followed without a
  // check.
  LockList& Locks(int c) { return *contest->LockListOf(c); }
  // The casual overloads only convert with V and hand on, so both spellings behave the same.
  bool Click(Cat c, int p) { return Click(V(c), p); }
  bool ClickCard(Cat c, int p) { return ClickCard(V(c), p); }
  int Value(Cat c) const { return Value(V(c)); }
  ItemInfo* Card(Cat c, int p) { return Card(V(c), p); }
  Image* Worn(Cat c) { return Worn(V(c)); }
  Image* Default(Cat c) { return Default(V(c)); }
  Image* Special(Cat c) { return Special(V(c)); }
  LockList& Locks(Cat c) { return Locks(V(c)); }
  // A null image counts as not shown, which suits categories without a default or special image.
  // Only the object's own flag is read, not its parents'.
  static bool Shown(Image* img) { return img && img->gameObject()->activeSelf(); }
  static bool Shown(GameObject* obj) { return obj && obj->activeSelf(); }
  // Counts the starts recorded under exactly this slot name and skips other kinds of record. The
  // names are those given in BuildAudio, such as "BtnSfx" or "Cheer1".
  int Plays(const std::string& slot) {
    int n = 0;
    for (auto& r : backend.audio().records())
      if (r.kind == SoundRecord::Kind::Play && r.slot == slot) ++n;
    return n;
  }
  // Reads the whole file afresh on each call. A save file that does not exist yet gives an empty
  // string.
  std::string SaveText() const {
    std::ifstream in(home.saveFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // As a member it exists before the test body runs, so the save home is in place before the
  // controller starts.
  sd::testing::ShellTestHome home;
  FakeAds ads;
  // Stays null unless withAds was set before the build.
  MyAdsManager* adsManager = nullptr;
  ContestController* contest = nullptr;  // the controller of the mode under test
  CasualMode* mode = nullptr;            // the same, when the mode is casual
  // These two reach only the end row of special cards.
  bool specialLocked = true;
  bool specialVideo = true;

 private:
  static void contest_Show(Image* img, bool on) {
    if (img) img->gameObject()->SetActive(on);
  }
  Image* NewImage(const std::string& name, GameObject* parent, bool active) {
    GameObject* o = Add(name, parent, active);
    Add("Effect", o, false);  // the score effect of the judging
    return o->AddComponent<Image>();
  }
  // Lock starts shown and Video and Coin start hidden whatever the flags say. A test that finds
  // them otherwise after the build is therefore seeing the game's work, not the scene's.
  void NewCard(GameObject* panel, const std::string& name, const CardSpec& s) {
    GameObject* card = Add(name, panel);
    Add("Frame", card, false);
    auto* info = card->AddComponent<ItemInfo>();
    info->itemBtn = card->AddComponent<Button>();
    info->itemIcon = Add("Icon", card)->AddComponent<Image>();
    info->scoreText = Add("Score", card)->AddComponent<Text>();
    info->LockIcon = Add("Lock", card);
    info->VideoSlot = Add("Video", card, false);
    info->coinSlot = Add("Coin", card, false);
    info->unlockCoins = Add("Price", info->coinSlot)->AddComponent<Text>();
    info->hot = Add("Hot", card, false);
    info->perfect = Add("Perfect", card, false);
    info->premium = Add("Premium", card, false);
    info->isLocked = s.locked;
    info->videoUnlock = s.video;
    info->coinsUnlock = s.coins;
    info->requiredCoins = s.price;
    info->isHot = s.hot;
    info->isPerfect = s.perfect;
    info->isPremium = s.premium;
  }
  SpecialInfo* NewSpecial(GameObject* row, const std::string& name, bool locked, bool video) {
    // The row's name decides whether the card starts visible: those under "EndSpecials" are
    // active, those in any other row hidden. Renaming that row in BuildMode would hide its cards.
    GameObject* card = Add(name, row, row->name == "EndSpecials");
    Add("Frame", card, false);
    auto* info = card->AddComponent<SpecialInfo>();
    info->itemBtn = card->AddComponent<Button>();
    info->itemIcon = Add("Icon", card)->AddComponent<Image>();
    // The icon path follows the card's name, so End0 shows special/End0_icon.
    info->itemIcon->sprite = {"special/" + name + "_icon"};
    info->scoreText = Add("Score", card)->AddComponent<Text>();
    info->LockIcon = Add("Lock", card);
    info->VideoSlot = Add("Video", card, false);
    info->coinSlot = Add("Coin", card, false);
    info->isLocked = locked;
    info->videoUnlock = video;
    return info;
  }
  void BuildAudio() {
    // The holder stays inactive until every slot is assigned, so the AudioManager never starts
    // with some of its sounds missing.
    GameObject* holder = Add("Audio", nullptr, false);
    audio = holder->AddComponent<AudioManager>();
    auto slot = [&](const char* name) { return AddSoundSlot(holder, name); };
    audio->AppearSfx = slot("AppearSfx");
    audio->BtnSfx = slot("BtnSfx");
    audio->itemSelectSFX = slot("itemSelectSFX");
    audio->CategorySelectSFX = slot("CategorySelectSFX");
    audio->PopinSfx = slot("PopinSfx");
    audio->PopOutSfx = slot("PopOutSfx");
    audio->purchaseSFX = slot("purchaseSFX");
    audio->CollectSfx = slot("CollectSfx");
    // Each variant has a slot name of its own, so a test that doesn't care which cheer was played
    // must add up Plays for Cheer0, Cheer1 and Cheer2.
    audio->ParticalMoveSfx = {slot("Move0"), slot("Move1")};
    audio->chearSfx = {slot("Cheer0"), slot("Cheer1"), slot("Cheer2")};
    audio->CelebrateSfx = slot("CelebrateSfx");
    audio->LoseSfx = slot("LoseSfx");
    holder->SetActive(true);
  }

 public:
  // Null when withAudio is off.
  AudioManager* audio = nullptr;
};

// The fixture once per outfit mode.
class EveryContestMode : public ContestTest, public ::testing::WithParamInterface<ContestModeCase> {
 protected:
  // gtest sets the parameter before it constructs the fixture, so the mode is chosen before any
  // test body can call Build. The pointer refers to gtest's own copy, which outlives the fixture.
  EveryContestMode() { modeCase = &GetParam(); }
};

}  // namespace sd::test
