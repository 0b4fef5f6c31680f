#include "menus/Links.h"

#include "contest/LookFile.h"
#include "platform/data/Registry.h"
#include "platform/services/LinkOpener.h"
#include "shell/AudioManager.h"

namespace sd {

void Links::OpenThenClick(const std::string& url) {
  // The opener refuses (and logs) anything but a web link, or the system may have nothing to open it with:
  // the player is told rather than left waiting for a browser. The click plays either way.
  if (!LinkOpener::Get().Open(url) && notice) notice->Say(kNotOpened);
  PlayIfSet(AudioManager::Instance().BtnSfx);
}

void Links::MoreGames() { OpenThenClick(moreGamesUrl); }
void Links::RateUs() { OpenThenClick(rateUsUrl); }
void Links::PrivacyPolicy() { OpenThenClick(privacyPolicyUrl); }

SD_REGISTER(Links) {
  t.Field("moreGamesUrl", &Links::moreGamesUrl)
      .Field("rateUsUrl", &Links::rateUsUrl)
      .Field("privacyPolicyUrl", &Links::privacyPolicyUrl)
      .Field("notice", &Links::notice)
      .Op("MoreGames", &Links::MoreGames)
      .Op("RateUs", &Links::RateUs)
      .Op("PrivacyPolicy", &Links::PrivacyPolicy);
}

}  // namespace sd
