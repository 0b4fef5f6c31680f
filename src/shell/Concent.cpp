/*
 * Gates the splash scene behind a stored flag: Start either shows the dialog or goes straight on,
 * and both Yes and No end by loading SplashScreen.
 */
#include "shell/Concent.h"

#include "platform/data/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Prefs.h"
#include "shell/AudioManager.h"
#include "shell/ShellNames.h"

namespace sd {

void Concent::Start() {
  Prefs& prefs = Prefs::Get();
  // Whatever the key's name suggests, 0 means not agreed yet and 1 means agreed.
  if (!prefs.HasKey(PrefKeys::kIsFirstTime)) prefs.SetInt(PrefKeys::kIsFirstTime, 0);
  if (prefs.GetInt(PrefKeys::kIsFirstTime) != 0) {
    // No() serves here only to hide the dialog and load the next scene; it writes no preference,
    // so the earlier agreement stands.
    No();
    return;
  }
  if (dialog) dialog->SetActive(true);
}

void Concent::Yes() {
  Prefs& prefs = Prefs::Get();
  prefs.SetInt(PrefKeys::kIsFirstTime, 1);
  prefs.Save();
  if (dialog) dialog->SetActive(false);
  prefs.SetInt(PrefKeys::kMyAvatar, 0);
  prefs.SetInt(PrefKeys::kTotalCoins, 0);
  prefs.SetString(PrefKeys::kMyName, "Player");
  // The store writes only when flushed: flush the three starting values too, so they outlive this run.
  prefs.Save();
  Engine::Get().scenes().LoadScene(SplashScreen);
}

void Concent::No() {
  if (dialog) dialog->SetActive(false);
  Engine::Get().scenes().LoadScene(SplashScreen);
}

// Loads no scene, so the dialog stays up and still waits for an answer.
void Concent::PrivacyPolicy() {
  LinkOpener::Get().Open(privacyPolicyUrl);
  PlayIfSet(AudioManager::Instance().BtnSfx);
}

SD_REGISTER(Concent) {
  t.Field("SplashScreen", &Concent::SplashScreen)
      .Field("dialog", &Concent::dialog)
      .Field("privacyPolicyUrl", &Concent::privacyPolicyUrl)
      .Op("Yes", &Concent::Yes)
      .Op("No", &Concent::No)
      .Op("PrivacyPolicy", &Concent::PrivacyPolicy);
}

}  // namespace sd
