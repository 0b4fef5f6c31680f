/*
 * Turns the cards under the scroller into a list of contest modes, lets the player open or buy
 * one, and draws an opponent before leaving for its scene. A card's place in modeList is its
 * identity: the same index finds its saved lock and its registered mode. A tap goes through
 * SelectItem, which stores the scene in GameManager's modeName and starts the match-up; Play later
 * reads that name back. matchUp_ is non-zero while the opponent is being drawn and blocks both a
 * second draw and the way back. Coins and locks are saved as soon as they change, the opponent
 * only in memory.
 */
#include "menus/ModeSelection.h"

#include <algorithm>

#include "ads/MyAdsManager.h"
#include "contest/ItemInfo.h"
#include "contest/ModeTable.h"
#include "menus/MenuUi.h"
#include "platform/data/Registry.h"
#include "platform/services/Language.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/Image.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/ReconcileLocks.h"
#include "shell/SafeIndex.h"
#include "shell/SaveData.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNames.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd {

using menus::Show;

Sprite ModeSelection::AvatarPicture(int64_t index) const {
  const Sprite* s = SafePicture(AvatarSprites, index);
  return s ? *s : Sprite{};
}

const std::string& ModeSelection::NameAt(int32_t index) const {
  static const std::string none;
  if (index < 0 || static_cast<size_t>(index) >= oppoNames.size()) return none;
  return oppoNames[static_cast<size_t>(index)];
}

// Finds the mode whose table gives this card position, for example 1 for the saree and 3 for the
// pre-wedding mode. The first match wins, and an empty string means that no mode claims the card.
std::string ModeSelection::SceneOfCard(int32_t index) {
  for (const ModeTable* t : RegisteredModeTables())
    if (t->card.position == index) return t->scene;
  return {};
}

void ModeSelection::MarkUnavailableCards() {
  for (size_t i = 0; i < modeList.size(); ++i) {
    ItemInfo* card = modeList[i];
    if (!card || !SceneOfCard(static_cast<int32_t>(i)).empty()) continue;
    // Only the card is locked; the saved lock list stays as it was. With both ways to unlock
    // cleared, RefreshBadges leaves the card's slots alone.
    card->isLocked = true;
    card->coinsUnlock = false;
    card->videoUnlock = false;
    if (Image* art = card->gameObject()->GetComponent<Image>()) art->color = Color{0.5f, 0.5f, 0.5f, 0.6f};
    Log::Warning("ModeSelection: card " + std::to_string(i) + " (" + card->gameObject()->name +
                 ") belongs to no registered mode; shown as unavailable");
  }
}

void ModeSelection::Start() {
  SendSceneEvent();
  LoadGuard();

  SaveData& save = SaveData::Instance();
  menus::SetLabel(PlayerName, ShownPlayerName(save.PlayerName));
  menus::SetPicture(playerAvater, AvatarPicture(save.PlayerIndex));
  ShowCoins();

  if (ModeScroller) {
    std::vector<ItemInfo*> cards;
    ModeScroller->GetComponentsInChildren<ItemInfo>(cards, true);
    // The order found here fixes each card's index, so moving a card in the scene also changes
    // which mode and which saved lock it stands for.
    for (ItemInfo* card : cards) modeList.push_back(card);
  }
  // Not saved here: the reconciled list reaches the file with the next save.
  ReconcileLocks(
      save.modeProps.ModeLocked, modeList.size(), [&](size_t i) { return modeList[i] && modeList[i]->isLocked; },
      [&](size_t i, bool locked) {
        // The reconciled value is written back to the card, because SelectItem and RefreshBadges
        // read the lock from there and not from the save data.
        if (modeList[i]) modeList[i]->isLocked = locked;
      });
  // Has to follow the reconciling, which could otherwise overwrite the lock set on a card without
  // a mode.
  MarkUnavailableCards();
  // Two cards to a row: a lone card in the last row stands in the middle.
  if (modeList.size() % 2 == 1 && modeList.back()) {
    // With five cards the fifth is centred. An empty list never gets this far, since 0 % 2 is 0
    // and back() is not reached.
    GameObject* last = modeList.back()->gameObject();
    last->localPosition.x = 0;
  }
  for (size_t i = 0; i < modeList.size(); ++i) {
    ItemInfo* card = modeList[i];
    if (!card || !card->itemBtn) continue;
    // Captured by value, so each listener keeps the index of its own card after the loop has moved
    // on.
    const int32_t index = static_cast<int32_t>(i);
    card->itemBtn->AddListener(this, [this, index] {
      // Set before the call because SelectItem works from this field and ignores its argument.
      selectedIndex = index;
      SelectItem(index);
    });
  }
  RefreshBadges();
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowBanner();
}

// Subscribed only while the screen is enabled, with this as the key by which OnDisable removes the
// listener again.
void ModeSelection::OnEnable() {
  if (MyAdsManager* ads = MyAdsManager::Instance())
    ads->onRewardedVideoAdCompletedEvent.Add(this, [this] { OnRewardedVideoComplete(); });
}

void ModeSelection::OnDisable() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->onRewardedVideoAdCompletedEvent.Remove(this);
  // The ended routine can no longer clear the handle itself; left non-zero, it would make
  // StartMatchUp refuse every later draw.
  matchUp_ = 0;  // routines end when the object goes inactive
}

void ModeSelection::ShowCoins() { menus::SetLabel(TotalCoins, Language::Number(SaveData::Instance().Coins)); }

// Called again after every selection, as a purchase changes which badges apply. The video flag is
// tested first, so a locked card with both flags shows only the video slot; one with neither keeps
// its slots as they are.
void ModeSelection::RefreshBadges() {
  for (ItemInfo* card : modeList) {
    if (!card) continue;
    if (!card->isLocked) {
      Show(card->VideoSlot, false);
      Show(card->coinSlot, false);
    } else if (card->videoUnlock) {
      Show(card->VideoSlot, true);
      Show(card->coinSlot, false);
    } else if (card->coinsUnlock) {
      Show(card->VideoSlot, false);
      Show(card->coinSlot, true);
      menus::SetLabel(card->unlockCoins, Language::Number(card->requiredCoins));
    }
  }
}

// Acts on selectedIndex, not on the parameter, so a caller must set that field first. An index
// outside the list or a null card only refreshes the coins and badges.
void ModeSelection::SelectItem(int32_t) {
  AudioManager& audio = AudioManager::Instance();
  if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < modeList.size() && modeList[selectedIndex]) {
    ItemInfo* card = modeList[static_cast<size_t>(selectedIndex)];
    SaveData& save = SaveData::Instance();
    const std::string scene = SceneOfCard(selectedIndex);
    if (scene.empty()) {
      // Shown as unavailable (and logged) at the start: opens nothing.
    } else if (!card->isLocked) {
      PlayIfSet(audio.BtnSfx);
      // Stored before the match-up starts, since Play leaves for whatever scene this names.
      GameManager::Instance().modeName = scene;
      StartMatchUp();
    } else if (!card->coinsUnlock) {
      // A video-locked card opens by no path of this screen; the rewarded video pays coins instead.
    } else if (save.Coins >= card->requiredCoins) {
      // The card, the coins and the saved lock all change before the one SaveProgress call, so the
      // file receives the payment and the unlocking together. A balance equal to the price is
      // enough: 4000 coins for a 4000-coin card leaves 0.
      card->isLocked = false;
      save.Coins -= card->requiredCoins;
      ShowCoins();
      LockList& locks = save.modeProps.ModeLocked;
      // The card and the save list each hold a copy of the lock; this one makes the purchase last
      // beyond the current screen.
      if (static_cast<size_t>(selectedIndex) < locks.size()) locks[static_cast<size_t>(selectedIndex)] = false;
      Vorn_SaveLoad::SaveProgress();
      PlayIfSet(audio.purchaseSFX);
      // Recurses once at most: the card is unlocked by now, so the second call takes the branch
      // that starts the match-up.
      SelectItem(selectedIndex);  // now open: starts the match-up
    } else {
      Show(needMoreCoins, true);
      PlayIfSet(audio.PopinSfx);
    }
  }
  ShowCoins();
  RefreshBadges();
}

// Only asks for the video. The coins are paid in OnRewardedVideoComplete, when the ads manager
// raises its completed event.
void ModeSelection::CheckVideoStatus() {
  MyAdsManager* ads = MyAdsManager::Instance();
  if (ads && ads->IsRewardedAvailable()) {
    ads->ShowRewardedVideos();
    return;
  }
  PlayIfSet(AudioManager::Instance().PopinSfx);
  Show(videoNotAvalible, true);
  // The method is named by a string, so renaming it means changing this text too; the notice hides
  // again after 1.3 s.
  Invoke("videoPanelOf", 1.3f);
}

void ModeSelection::videoPanelOf() { Show(videoNotAvalible, false); }

void ModeSelection::OnRewardedVideoComplete() {
  Show(needMoreCoins, false);
  // The event says nothing about who asked for the video, so each completion while the screen is
  // enabled pays: 3500 coins become 5500.
  SaveData::Instance().Coins = SaturatingAdd(SaveData::Instance().Coins, 2000);
  ShowCoins();
  Vorn_SaveLoad::SaveProgress();
  PlayIfSet(AudioManager::Instance().purchaseSFX);
}

// Takes the scene from the caller instead of from a card's position, then joins the same path as
// an unlocked card.
void ModeSelection::SelectedScene(std::string scene) {
  PlayIfSet(AudioManager::Instance().BtnSfx);
  GameManager::Instance().modeName = std::move(scene);
  StartMatchUp();
}

void ModeSelection::StartMatchUp() {
  // One match-up at a time: a second tap while the versus panel shuffles does not start another draw.
  if (matchUp_ != 0) return;
  // The handle is assigned after the coroutine has started. MatchUp waits before it does its work,
  // so its own reset to 0 comes later than this assignment; without any wait the handle would stay
  // set.
  matchUp_ = StartCoroutine(MatchUp());
}

// Shows the versus panel, shuffles avatar and name, stores the last pair and offers the start
// button. The waits add up to between 5.5 and 5.9 s, of which the shuffle takes 2.5 to 2.9 s.
Routine ModeSelection::MatchUp() {
  Show(VsPanel, true);
  co_await WaitSeconds{1.5};
  if (AudioManager* audio = AudioManager::Registered()) PlayIfSet(audio->VsSfx);
  co_await WaitSeconds{1.0};

  Random& random = Random::Get();
  // Caps the draw at the first kDrawnNames names, or at the whole list when it is shorter.
  const int names = std::min<int>(kDrawnNames, static_cast<int>(oppoNames.size()));
  // A fresh limit is drawn before every step: 25 to 29 steps in all.
  for (int i = 0; i < random.Range(25, 30); ++i) {
    // From i = 25 on the redrawn limit can end the loop: one draw in five does so at 25, two in
    // five at 26, and all of them at 29.
    oppoIndex = random.Range(0, static_cast<int>(AvatarSprites.size()));
    menus::Reshow(OpponentAvater);
    PlayIfSet(AudioManager::Instance().IconChangeSfx);
    menus::SetPicture(OpponentAvater, AvatarPicture(oppoIndex));

    oppoNameNum = random.Range(0, names);
    menus::Reshow(OpponentName);
    PlayIfSet(AudioManager::Instance().IDChangdSfx);
    menus::SetLabel(OpponentName, NameAt(oppoNameNum));
    co_await WaitSeconds{0.1};
  }

  // In memory only: the opponent reaches the file with the next save.
  SaveData& save = SaveData::Instance();
  // Both indices come from the last step, so the contest meets the opponent left on the panel.
  save.OpponentIndex = oppoIndex;
  save.OpponentName = NameAt(oppoNameNum);
  menus::SetPicture(OpponentAvater, AvatarPicture(oppoIndex));
  menus::SetLabel(OpponentName, save.OpponentName);
  co_await WaitSeconds{0.5};

  PlayIfSet(AudioManager::Instance().AppearSfx);
  Show(StartBtn, true);
  // Cleared last, so until the start button is up a tap cannot start another draw and BackToStyles
  // does nothing.
  matchUp_ = 0;
}

// Works only once the draw is over and the panel is still open. The start button is hidden too,
// otherwise it would already be there when the next match-up opens the panel.
void ModeSelection::BackToStyles() {
  if (matchUp_ != 0 || !VsPanel || !VsPanel->activeSelf()) return;
  PlayIfSet(AudioManager::Instance().BtnSfx);
  Show(StartBtn, false);
  Show(VsPanel, false);
}

Routine ModeSelection::InterstitialRoutine() {
  MyAdsManager* ads = MyAdsManager::Instance();
  // Without an ad ready the routine ends here, so the notice panel does not flash up for nothing.
  if (!ads || !ads->IsInterstitialAvailable()) co_return;
  if (AdPenl) {
    Show(AdPenl, true);
    co_await WaitSeconds{0.5};
    Show(AdPenl, false);
  }
  // Looked up again: the manager may have gone during the wait.
  if (MyAdsManager* now = MyAdsManager::Instance()) now->ShowInterstitialAds();
}

void ModeSelection::Play() {
  // Not waited for: the half-second notice and the ad run alongside the loading bar that LeaveTo
  // starts.
  StartCoroutine(InterstitialRoutine());
  LeaveTo(GameManager::Instance().modeName);
}

void ModeSelection::OpenScene(std::string scene) { LeaveTo(std::move(scene)); }

void ModeSelection::Back() { LeaveTo(SceneNames::kMyMainMenu); }

// The common way out for Play, OpenScene and Back: it hides the menu and the banner first, so that
// only the loading bar is left while the scene changes.
void ModeSelection::LeaveTo(std::string scene) {
  Show(UI_Panel, false);
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->HideBanner();
  PlayIfSet(AudioManager::Instance().BtnSfx);
  StartCoroutine(LoadingBar({.panel = loadingPanel,
                             .fillBar = fillBar,
                             .firstWait = 0.1,
                             .fillSeconds = static_cast<float>(loadingTime),
                             .target = std::move(scene)}));
}

// The strings are the names the registry knows these members by, so renaming a member in C++ does
// not rename its entry here.
SD_REGISTER(ModeSelection) {
  t.Field("AdPenl", &ModeSelection::AdPenl)
      .Field("UI_Panel", &ModeSelection::UI_Panel)
      .Field("ModeScroller", &ModeSelection::ModeScroller)
      .Field("needMoreCoins", &ModeSelection::needMoreCoins)
      .Field("videoNotAvalible", &ModeSelection::videoNotAvalible)
      .Field("loadingPanel", &ModeSelection::loadingPanel)
      .Field("fillBar", &ModeSelection::fillBar)
      .Field("loadingTime", &ModeSelection::loadingTime)
      .Field("VsPanel", &ModeSelection::VsPanel)
      .Field("StartBtn", &ModeSelection::StartBtn)
      .Field("OpponentAvater", &ModeSelection::OpponentAvater)
      .Field("OpponentName", &ModeSelection::OpponentName)
      .Field("playerAvater", &ModeSelection::playerAvater)
      .Field("TotalCoins", &ModeSelection::TotalCoins)
      .Field("PlayerName", &ModeSelection::PlayerName)
      .Field("AvatarSprites", &ModeSelection::AvatarSprites)
      .Field("oppoNames", &ModeSelection::oppoNames)
      .Field("modeList", &ModeSelection::modeList)
      .Field("selectedIndex", &ModeSelection::selectedIndex)
      .Field("oppoIndex", &ModeSelection::oppoIndex)
      .Field("oppoNameNum", &ModeSelection::oppoNameNum)
      .Op("SelectItem", &ModeSelection::SelectItem)
      .Op("CheckVideoStatus", &ModeSelection::CheckVideoStatus)
      .Op("SelectedScene", &ModeSelection::SelectedScene)
      .Op("Play", &ModeSelection::Play)
      .Op("Back", &ModeSelection::Back)
      .Op("BackToStyles", &ModeSelection::BackToStyles)
      .Op("OpenScene", &ModeSelection::OpenScene)
      .Op("videoPanelOf", &ModeSelection::videoPanelOf)
      .Op("OnRewardedVideoComplete", &ModeSelection::OnRewardedVideoComplete);
}

}  // namespace sd
