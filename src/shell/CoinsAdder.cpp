#include "shell/CoinsAdder.h"

#include <algorithm>
#include <string>

#include "platform/data/Registry.h"
#include "platform/services/Language.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/SaveData.h"
#include "shell/Vorn_SaveLoad.h"

namespace sd {

CoinsAdder::Split CoinsAdder::SplitAmount(int32_t amount, int32_t iterations) {
  // A negative count of iterations is bad scene data: counted like none, one coin a step.
  Split s{0, 0, iterations};
  if (iterations > 0) {
    s.perStep = amount / iterations;
    s.remainder = amount % iterations;
  }
  if (s.perStep == 0) s = {1, 0, amount};
  return s;
}

void CoinsAdder::Start() {
  LoadGuard();
  if (coins) coins->SetText(Language::Number(SaveData::Instance().Coins));
}

void CoinsAdder::Award(int32_t amount) {
  if (amount <= 0) return;
  awarded_ = SaturatingAdd(awarded_, amount);
  Vorn_SaveLoad::CoinsOnTheWay() = SaturatingAdd(Vorn_SaveLoad::CoinsOnTheWay(), amount);
  Vorn_SaveLoad::SaveProgress();
}

void CoinsAdder::Credit(int32_t amount) {
  int32_t& balance = SaveData::Instance().Coins;
  balance = SaturatingAdd(balance, amount);
  const int32_t paid = std::clamp(amount, 0, awarded_);
  awarded_ -= paid;
  Vorn_SaveLoad::CoinsOnTheWay() -= paid;
}

void CoinsAdder::OnDestroy() {
  // Gone before the count was over (the scene left): what was awarded is paid all the same.
  if (awarded_ > 0) Credit(awarded_);
}

void CoinsAdder::Update() {
  if (addNow) {
    totalCoins = SaveData::Instance().Coins;
    addNow = false;
    // Shown before the count starts: an empty count ends at once and must be able to hide it again.
    if (coinsAnim) coinsAnim->SetActive(true);
    StartCoroutine(Count());
  }
  if (resetNow) {
    resetNow = false;
    totalCoins = 0;
    addCoins = 0;
  }
}

void CoinsAdder::Show() {
  if (coins) coins->SetText(Language::Number(totalCoins));
}

Routine CoinsAdder::Count() {
  const Split split = SplitAmount(addCoins, doItrations);
  if (addCoins > awarded_) Award(addCoins - awarded_);
  PlayIfSet(AudioManager::Instance().CoinSfx);
  // Each step shows the balance itself, not a total of its own: coins paid meanwhile (a video watched
  // during the count) stay on the label instead of being counted over.
  auto credit = [this](int32_t amount) {
    Credit(amount);
    totalCoins = SaveData::Instance().Coins;
    Show();
  };
  for (int32_t i = 0; i < split.steps; ++i) {
    credit(split.perStep);
    co_await WaitRealSeconds{0.1};
  }
  credit(split.remainder);
  StopIfSet(AudioManager::Instance().CoinSfx);
  Vorn_SaveLoad::SaveProgress();
  if (coinsAnim) coinsAnim->SetActive(false);
}

SD_REGISTER(CoinsAdder) {
  t.Field("coins", &CoinsAdder::coins)
      .Field("totalCoins", &CoinsAdder::totalCoins)
      .Field("addCoins", &CoinsAdder::addCoins)
      .Field("doItrations", &CoinsAdder::doItrations)
      .Field("addNow", &CoinsAdder::addNow)
      .Field("resetNow", &CoinsAdder::resetNow)
      .Field("coinsAnim", &CoinsAdder::coinsAnim);
}

}  // namespace sd
