// A small casual contest built in code for the contest's unit tests: every category with a few cards
// (flags chosen per test), the character's worn, default and special images, the tabs, the panels, the
// special rows, a sound holder, a test home for the save file and, when asked, the ad manager on fake
// networks.
//
//   class MyTest : public ContestTest {};
//   TEST_F(MyTest, Wears) {
//     Build();                                   // 4 cards per category, all open
//     Click(CasualSelectedItem::Dress, 1);       // the tab, then the card's button
//     EXPECT_EQ(mode->wornValues[6], 8300);
//   }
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
#include "support/EngineFixture.h"
#include "support/SoundSlots.h"
#include "support/FakeAds.h"

namespace sd::test {

using Cat = CasualSelectedItem;

inline int V(Cat c) { return static_cast<int>(c); }

// The flags of one card in the scene data.
struct CardSpec {
  bool locked = false;
  bool video = false;
  bool coins = false;
  int price = 0;
  bool hot = false, perfect = false, premium = false;
};

class ContestTest : public EngineFixture {
 protected:
  ContestTest() = default;
  ~ContestTest() override { ResetProcessRecords(); }

  // Cards per category (default 4) and card flags by (category, position).
  std::map<int, int> cardCount;
  std::map<std::pair<int, int>, CardSpec> cardSpecs;
  int defaultCards = 4;
  bool withAds = false;
  bool withAudio = true;

  // Builds the scene and starts the controller (one frame).
  void Build(const std::function<void(CasualMode&)>& configure = {}) {
    if (withAudio) BuildAudio();
    if (withAds) {
      adsManager = AddAdsManager(*scene());
      Step();
      ads.CompleteInits();
      Step();
      RunFor(2.1);
    }
    GameObject* canvas = Add("Canvas");
    GameObject* ctrl = Add("Controller", nullptr, false);
    mode = ctrl->AddComponent<CasualMode>();
    CasualUiElements& ui = mode->uIElements;
    CasualOpponent& opp = mode->oppElements;

    GameObject* character = Add("Character", canvas);
    mode->CharactorMover = character->AddComponent<CharacterMover>();
    for (int c = 0; c < kCategoryCount; ++c) {
      const CategoryBinding& b = CasualTable().categories[size_t(c)];
      ui.wornImages[size_t(c)] = NewImage(b.wornImage, character, false);
      if (b.defaultImage) ui.defaultImages[size_t(c)] = NewImage(b.defaultImage, character, true);
      if (b.specialImage) ui.specialImages[size_t(c)] = NewImage(b.specialImage, character, false);
    }
    GameObject* rival = Add("Opponent", canvas, false);
    mode->OpponentMover = rival->AddComponent<CharacterMover>();
    for (int c = 0; c < kCategoryCount; ++c)
      if (const char* name = CasualTable().categories[size_t(c)].oppoImage)
        opp.oppoImages[size_t(c)] = NewImage(name, rival, false);
    // The background is always there.
    contest_Show(ui.wornImages[size_t(V(Cat::BG))], true);

    GameObject* tabs = Add("Tabs", canvas);
    GameObject* wardrobe = Add("Wardrobe", canvas);
    for (int c = 0; c < kCategoryCount; ++c) {
      const CategoryBinding& b = CasualTable().categories[size_t(c)];
      GameObject* tab = Add(std::string("Tab") + b.name, tabs);
      tab->AddComponent<Button>();
      Add("Highlight", tab, false);
      GameObject* tick = Add("Tick", tab);
      tick->AddComponent<Image>();
      Add("Marker", tick, false);
      mode->categories.push_back(tab);

      GameObject* panel = Add(b.scroller, wardrobe);
      ui.scrollers[size_t(c)] = panel;
      const int n = cardCount.count(c) ? cardCount[c] : defaultCards;
      for (int p = 0; p < n; ++p) {
        CardSpec spec = cardSpecs.count({c, p}) ? cardSpecs[{c, p}] : CardSpec{};
        NewCard(panel, std::string(b.name) + std::to_string(p), spec);
      }
      std::vector<Sprite> pictures, icons;
      for (int p = 0; p < std::max(n, 1); ++p) {
        char nn[16];
        snprintf(nn, sizeof nn, "%02d", p);
        std::string cat = b.name;
        for (auto& ch : cat) ch = char(std::tolower(ch));
        pictures.push_back({"casual/" + cat + "/" + nn});
        icons.push_back({"casual/" + cat + "_icon/" + nn});
      }
      mode->pictureTables[size_t(c)] = pictures;
      if (b.icons) mode->iconTables[size_t(c)] = icons;
    }

    GameObject* scoreLabel = Add("TotalScore", canvas);
    mode->totalScore = scoreLabel->AddComponent<Text>();
    Add("Burst", scoreLabel)->AddComponent<ParticleEffect>();
    mode->TotalCoins = Add("Coins", canvas)->AddComponent<Text>();
    GameObject* particle = Add("ScoreParticle", canvas, false);
    particle->AddComponent<Image>();
    mode->scorePartical = {particle};
    mode->GreenTickSprites = {"ui/tick_green"};
    mode->greyTickSprites = {"ui/tick_grey"};
    mode->GamePanel = Add("GamePanel", canvas);
    mode->exitPanel = Add("ExitPanel", canvas, false);
    ui.unlockPanel = Add("UnlockPanel", canvas, false);
    ui.needMoreCoins = Add("NeedMoreCoins", canvas, false);
    ui.videoNotAvalible = Add("NoVideo", canvas, false);
    ui.AdPenl = Add("AdPanel", canvas, false);
    ui.RewardCollectPanel = Add("RewardCollect", canvas, false);
    ui.makeUpScrolleers = Add("MakeUpHalf", canvas);
    ui.dressUpScroller = Add("DressUpHalf", canvas);
    opp.previewButton = Add("PreviewButton", canvas, false);
    opp.requirdCoins = Add("Price", ui.unlockPanel)->AddComponent<Text>();
    opp.unlockPanelScore = Add("Score", ui.unlockPanel)->AddComponent<Text>();
    opp.unlockPanelBalance = Add("Balance", ui.unlockPanel)->AddComponent<Text>();
    opp.ItemIcon = Add("Icon", ui.unlockPanel)->AddComponent<Image>();
    opp.hot = Add("Hot", ui.unlockPanel, false);
    opp.perfect = Add("Perfect", ui.unlockPanel, false);
    opp.premium = Add("Premium", ui.unlockPanel, false);

    mode->judgementPanel = Add("Judging", canvas, false);
    Add("Mark", mode->judgementPanel, false);
    opp.myInfo = Add("MyInfo", mode->judgementPanel);
    opp.oppoInfo = Add("OppoInfo", mode->judgementPanel);
    opp.playerTotal = Add("PlayerTotal", opp.myInfo)->AddComponent<Text>();
    Add("Burst", opp.playerTotal->gameObject())->AddComponent<ParticleEffect>();
    opp.oppoTotal = Add("OppoTotal", opp.oppoInfo)->AddComponent<Text>();
    opp.playerFinalTotal = Add("PlayerFinal", canvas)->AddComponent<Text>();
    opp.oppoFinalTotal = Add("OppoFinal", canvas)->AddComponent<Text>();
    Add("Burst", opp.oppoTotal->gameObject())->AddComponent<ParticleEffect>();
    mode->preViewPanel = Add("Preview", canvas, false);
    mode->Confetti = Add("Confetti", canvas, false);
    ui.levelComplete = Add("LevelComplete", canvas, false);
    ui.levelWin = Add("LevelWin", ui.levelComplete, false);
    ui.RewardPanenl = Add("RewardPanel", ui.levelComplete, false);
    ui.levelFailed = Add("LevelFailed", ui.levelComplete, false);
    for (int k = 0; k < 3; ++k) mode->Star.push_back(Add("Star" + std::to_string(k), ui.levelWin, false));
    ui.scorePanel = Add("ScorePanel", canvas);
    ui.topBar = Add("TopBar", canvas);
    ui.aLLScrollers = wardrobe;
    ui.GamePlayPanel = Add("GamePlayPanel", canvas);
    ui.UI_Panel = Add("UI_Panel", canvas);
    GameObject* coinBar = Add("CoinBar", canvas);
    mode->coinsAdder = coinBar->AddComponent<CoinsAdder>();
    mode->coinsAdder->coins = mode->TotalCoins;
    mode->loadingPanel = Add("Loading", canvas, false);
    GameObject* specials = Add("Specials", canvas);
    GameObject* endSpecials = Add("EndSpecials", canvas);
    for (int p = 0; p < kSpecialCount; ++p) {
      mode->SpecialItemCards.push_back(NewSpecial(specials, "Special" + std::to_string(p), false, false));
      mode->SpecialItemEnd.push_back(NewSpecial(endSpecials, "End" + std::to_string(p), specialLocked, specialVideo));
    }
    if (configure) configure(*mode);
    ctrl->SetActive(true);
    Step();  // Start
  }

  // ---- playing ----
  // The tab of `c`, then its card at position `p` (through the card's button, as a tap).
  bool Click(Cat c, int p) {
    mode->SelectedCatagory(V(c));
    return ClickCard(c, p);
  }
  bool ClickCard(Cat c, int p) {
    auto& list = mode->cardLists[size_t(V(c))];
    if (p >= int(list.size())) return false;
    return list[size_t(p)]->itemBtn->Click();
  }
  int Value(Cat c) const { return mode->wornValues[size_t(V(c))]; }
  ItemInfo* Card(Cat c, int p) { return mode->cardLists[size_t(V(c))][size_t(p)]; }
  Image* Worn(Cat c) { return mode->uIElements.wornImages[size_t(V(c))]; }
  Image* Default(Cat c) { return mode->uIElements.defaultImages[size_t(V(c))]; }
  Image* Special(Cat c) { return mode->uIElements.specialImages[size_t(V(c))]; }
  static bool Shown(Image* img) { return img && img->gameObject()->activeSelf(); }
  static bool Shown(GameObject* obj) { return obj && obj->activeSelf(); }
  LockList& Locks(Cat c) { return *mode->LockListOf(V(c)); }
  int Plays(const std::string& slot) {
    int n = 0;
    for (auto& r : backend.audio().records())
      if (r.kind == SoundRecord::Kind::Play && r.slot == slot) ++n;
    return n;
  }
  std::string SaveText() const {
    std::ifstream in(home.saveFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  sd::testing::ShellTestHome home;
  FakeAds ads;
  MyAdsManager* adsManager = nullptr;
  CasualMode* mode = nullptr;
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
    GameObject* card = Add(name, row, row->name == "EndSpecials");
    Add("Frame", card, false);
    auto* info = card->AddComponent<SpecialInfo>();
    info->itemBtn = card->AddComponent<Button>();
    info->itemIcon = Add("Icon", card)->AddComponent<Image>();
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
    audio->ParticalMoveSfx = {slot("Move0"), slot("Move1")};
    audio->chearSfx = {slot("Cheer0"), slot("Cheer1"), slot("Cheer2")};
    audio->CelebrateSfx = slot("CelebrateSfx");
    audio->LoseSfx = slot("LoseSfx");
    holder->SetActive(true);
  }

 public:
  AudioManager* audio = nullptr;
};

}  // namespace sd::test
