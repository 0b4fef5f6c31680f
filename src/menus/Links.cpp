#include "menus/Links.h"

#include "platform/data/Registry.h"
#include "platform/services/LinkOpener.h"
#include "shell/AudioManager.h"

namespace sd {

void Links::OpenThenClick(const std::string& url) {
  // The opener refuses (and logs) anything but a web link; the click plays either way.
  LinkOpener::Get().Open(url);
  PlayIfSet(AudioManager::Instance().BtnSfx);
}

void Links::MoreGames() { OpenThenClick(moreGamesUrl); }
void Links::RateUs() { OpenThenClick(rateUsUrl); }
void Links::PrivacyPolicy() { OpenThenClick(privacyPolicyUrl); }

SD_REGISTER(Links) {
  t.Field("moreGamesUrl", &Links::moreGamesUrl)
      .Field("rateUsUrl", &Links::rateUsUrl)
      .Field("privacyPolicyUrl", &Links::privacyPolicyUrl)
      .Op("MoreGames", &Links::MoreGames)
      .Op("RateUs", &Links::RateUs)
      .Op("PrivacyPolicy", &Links::PrivacyPolicy);
}

}  // namespace sd
