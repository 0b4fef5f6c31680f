// The main menu's three outward links. The targets are settings of the scene data; each opens through the
// system's link opener (web links only) and then clicks. A link that cannot be opened says so on the
// screen's notice.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"

namespace sd {

class LookNotice;

class Links : public Component {
 public:
  std::string moreGamesUrl;      // the maker's developer page in the store
  std::string rateUsUrl;         // this game's own store page
  std::string privacyPolicyUrl;  // the privacy-policy web page
  LookNotice* notice = nullptr;  // where a link that did not open says so
  static constexpr const char* kNotOpened = "That page could not be opened";

  void MoreGames();
  void RateUs();
  void PrivacyPolicy();

 private:
  void OpenThenClick(const std::string& url);
};

}  // namespace sd
