// The main menu's three outward links. The targets are settings of the scene data; each opens through the
// system's link opener (web links only) and then clicks.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace sd {

class Links : public Component {
 public:
  std::string moreGamesUrl;      // the maker's developer page in the store
  std::string rateUsUrl;         // this game's own store page
  std::string privacyPolicyUrl;  // the privacy-policy web page

  void MoreGames();
  void RateUs();
  void PrivacyPolicy();

 private:
  static void OpenThenClick(const std::string& url);
};

}  // namespace sd
