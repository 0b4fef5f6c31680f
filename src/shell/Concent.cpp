#include "shell/Concent.h"

#include "analytics/GAManager.h"
#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/ShellNames.h"

namespace sd {

void Concent::Start() {
  Prefs& prefs = Prefs::Get();
  if (!prefs.HasKey(PrefKeys::kIsFirstTime)) prefs.SetInt(PrefKeys::kIsFirstTime, 0);
  if (prefs.GetInt(PrefKeys::kIsFirstTime) != 0) {
    // Agreed at an earlier launch: that answer holds for this one.
    Answer(ConsentAnswer::Yes);
    return;
  }
  if (dialog) dialog->SetActive(true);
}

void Concent::Yes() {
  Prefs& prefs = Prefs::Get();
  prefs.SetInt(PrefKeys::kIsFirstTime, 1);
  // The starting profile, only where the store holds nothing yet: a player who said "Not now" before has
  // made her profile since, and agreeing now must not take it from her.
  if (!prefs.HasKey(PrefKeys::kMyAvatar)) prefs.SetInt(PrefKeys::kMyAvatar, 0);
  if (!prefs.HasKey(PrefKeys::kTotalCoins)) prefs.SetInt(PrefKeys::kTotalCoins, 0);
  if (!prefs.HasKey(PrefKeys::kMyName)) prefs.SetString(PrefKeys::kMyName, "Player");
  prefs.Save();
  Answer(ConsentAnswer::Yes);
}

void Concent::No() { Answer(ConsentAnswer::NotNow); }

void Concent::Answer(ConsentAnswer answer) {
  // "Not now" holds for the whole launch: no event is counted, and ads are asked for non-personalised.
  GameManager::Instance().consent = answer;
  GAManager::SetCollecting(answer == ConsentAnswer::Yes);
  if (dialog) dialog->SetActive(false);
  Engine::Get().scenes().LoadScene(SplashScreen);
}

void Concent::PrivacyPolicy() {
  if (!LinkOpener::Get().Open(privacyPolicyUrl) && privacyLabel) privacyLabel->SetText(kNotOpened);
  PlayIfSet(AudioManager::Instance().BtnSfx);
}

SD_REGISTER(Concent) {
  t.Field("SplashScreen", &Concent::SplashScreen)
      .Field("dialog", &Concent::dialog)
      .Field("privacyPolicyUrl", &Concent::privacyPolicyUrl)
      .Field("privacyLabel", &Concent::privacyLabel)
      .Op("Yes", &Concent::Yes)
      .Op("No", &Concent::No)
      .Op("PrivacyPolicy", &Concent::PrivacyPolicy);
}

}  // namespace sd
