// The contest's reach into the sound holder, the ad manager and the shell (the UI half is ContestUi.cpp).
#include "contest/ContestServices.h"

#include "ads/MyAdsManager.h"
#include "shell/AudioManager.h"
#include "shell/CoinsAdder.h"
#include "shell/GameManager.h"
#include "shell/SceneFlow.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd::contest {

// ---- sounds ----

void Play(Sfx sfx) {
  AudioManager& a = AudioManager::Instance();
  AudioSource* source = nullptr;
  switch (sfx) {
    case Sfx::CategorySelect: source = a.CategorySelectSFX; break;
    case Sfx::Btn: source = a.BtnSfx; break;
    case Sfx::ItemSelect: source = a.itemSelectSFX; break;
    case Sfx::Appear: source = a.AppearSfx; break;
    case Sfx::Collect: source = a.CollectSfx; break;
    case Sfx::Popin: source = a.PopinSfx; break;
    case Sfx::PopOut: source = a.PopOutSfx; break;
    case Sfx::Purchase: source = a.purchaseSFX; break;
    case Sfx::Celebrate: source = a.CelebrateSfx; break;
    case Sfx::Lose: source = a.LoseSfx; break;
  }
  // The pointer starts null, so a value that matches no case arrives here as null, just as an
  // unset slot of the holder does.
  PlayIfSet(source);
}

// Asks Registered(), which can answer null, so the question can be put before the holder is there.
// The two cycling lists below look it up the same way.
bool AudioHolderExists() { return AudioManager::Registered() != nullptr; }

// Gives 0 both for a missing holder and for an empty list. A caller that wraps its index by this
// count must deal with 0 first, because a modulo by zero is undefined.
size_t ParticalMoveCount() {
  AudioManager* a = AudioManager::Registered();
  return a ? a->ParticalMoveSfx.size() : 0;
}

void PlayParticalMove(size_t index) {
  AudioManager* a = AudioManager::Registered();
  // Checks the holder before the index. With three entries, 0 to 2 reach PlayIfSet and 3 is
  // ignored; nothing wraps here, so cycling is the caller's work.
  if (a && index < a->ParticalMoveSfx.size()) PlayIfSet(a->ParticalMoveSfx[index]);
}

size_t CheerCount() {
  AudioManager* a = AudioManager::Registered();
  return a ? a->chearSfx.size() : 0;
}

void PlayCheer(size_t index) {
  AudioManager* a = AudioManager::Registered();
  if (a && index < a->chearSfx.size()) PlayIfSet(a->chearSfx[index]);
}

// ---- the ad manager ----

bool AdsExist() { return MyAdsManager::Instance() != nullptr; }

// Answers false when there is no manager, so callers cannot tell that from a manager with no video
// ready; AdsExist makes the difference.
bool IsRewardedAvailable() {
  MyAdsManager* ads = MyAdsManager::Instance();
  return ads && ads->IsRewardedAvailable();
}

void ShowRewardedVideos() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowRewardedVideos();
}

bool IsInterstitialAvailable() {
  MyAdsManager* ads = MyAdsManager::Instance();
  return ads && ads->IsInterstitialAvailable();
}

void ShowInterstitialAds() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowInterstitialAds();
}

void ShowBanner() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->ShowBanner();
}

void HideBanner() {
  if (MyAdsManager* ads = MyAdsManager::Instance()) ads->HideBanner();
}

void SubscribeReward(const void* owner, std::function<void()> fn) {
  if (MyAdsManager* ads = MyAdsManager::Instance()) {
    // One subscription per controller, however often it is enabled.
    ads->onRewardedVideoAdCompletedEvent.Remove(owner);
    ads->onRewardedVideoAdCompletedEvent.Add(owner, std::move(fn));
  }
}

// Repeats until Has finds nothing under `owner`, so no handler is left even if Remove takes out
// one entry per call. A handler left behind could run for a controller that is gone.
void UnsubscribeReward(const void* owner) {
  if (MyAdsManager* ads = MyAdsManager::Instance())
    while (ads->onRewardedVideoAdCompletedEvent.Has(owner)) ads->onRewardedVideoAdCompletedEvent.Remove(owner);
}

// ---- shell ----

void SendSceneEvent() { sd::SendSceneEvent(); }
void RunLoadGuard() { LoadGuard(); }
// Invokes the event after the save call has returned, so a listener runs once that step is over,
// on every call.
void SaveProgress() {
  Vorn_SaveLoad::SaveProgress();
  Saved().Invoke();
}

// The event is built on the first call and shared by every later one, so it can be used from other
// static initialisers without depending on their order.
Event<>& Saved() {
  static Event<> saved;
  return saved;
}

void AwardCoins(CoinsAdder* adder, int coins) {
  if (adder) adder->Award(coins);
}

// Sets the amount before raising the flag, so the counter finds both in place. The amount is
// assigned, not summed: 50 followed by 20 leaves 20 in `addCoins`. Saving is not done here;
// AwardCoins comes first.
void AddCoinsTo(CoinsAdder* adder, int coins) {
  if (!adder) return;
  adder->addCoins = coins;
  adder->addNow = true;
}

}  // namespace sd::contest
