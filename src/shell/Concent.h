// The consent screen, the first scene of every launch. On the very first launch (and after every "No") it
// shows its dialog; once the player has agreed it opens the splash on its first frame. The answer holds for
// the launch: after "Not now" no analytics event is counted and every ad request asks for non-personalised
// ads (ads still show).
//
// The process's persistent services (the audio holder, the analytics wrapper, the ad manager) sit on other
// objects of this scene: it opens once per process, so each of them is made exactly once.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "shell/GameManager.h"

namespace sd {

class Text;

class Concent : public Component {
 public:
  std::string SplashScreen = "Splash";  // the scene opened after the dialog
  GameObject* dialog = nullptr;
  // The privacy-policy page the dialog links to.
  std::string privacyPolicyUrl = "https://styleduel.example.com/privacy";
  // The link's own label: it says so when the page cannot be opened.
  Text* privacyLabel = nullptr;
  static constexpr const char* kNotOpened = "The page could not be opened";

  void Start() override;
  // The dialog's buttons.
  void Yes();
  void No();
  // The dialog's privacy link: opens the page in the browser, then the click.
  void PrivacyPolicy();

 private:
  void Answer(ConsentAnswer answer);
};

}  // namespace sd
