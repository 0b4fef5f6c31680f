/*
 * Shows the player beside a rival drawn at random, then hands that rival to the contest through
 * SaveData. Start fills in the player's side, and VSAnim runs the coroutine that slides the
 * avatars, shuffles the rival and swaps the versus panel for the next one. The shuffle keeps its
 * latest draw in oppoAvatarNum and oppoNameNum, from which the final labels and the save data are
 * filled. Next and Home only leave through the loading bar, so the coroutine must have finished
 * before Next for the contest to get this rival.
 */
#include "menus/ModeScript.h"

#include <algorithm>

#include "menus/MenuUi.h"
#include "platform/data/Registry.h"
#include "platform/engine/Tween.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "shell/SafeIndex.h"
#include "shell/SaveData.h"
#include "shell/SceneFlow.h"
#include "shell/ShellNames.h"

namespace sd {

Sprite ModeScript::AvatarPicture(int64_t index) const {
  // A null result becomes an empty Sprite, so callers can pass it on without a check.
  const Sprite* s = SafePicture(avatars, index);
  return s ? *s : Sprite{};
}

const std::string& ModeScript::NameAt(int32_t index) const {
  // Static because the method returns a reference: the empty fallback has to outlive the call.
  static const std::string none;
  if (index < 0 || static_cast<size_t>(index) >= oppoNames.size()) return none;
  return oppoNames[static_cast<size_t>(index)];
}

void ModeScript::Start() {
  // The preference may hold anything: an index outside the pictures shows the first one.
  const Sprite mine = AvatarPicture(Prefs::Get().GetInt(PrefKeys::kMyAvatar, 0));
  // Both panels get her picture and name now, so the swap at the end of the animation has only the
  // rival's side left to fill.
  menus::SetPicture(vSMyAv, mine);
  menus::SetPicture(myAvatar, mine);
  // Her name as every other screen shows it.
  const std::string name = ShownPlayerName(SaveData::Instance().PlayerName);
  menus::SetLabel(vSMyName, name);
  menus::SetLabel(myName, name);
}

void ModeScript::Next() {
  StartCoroutine(LoadingBar({.panel = loading,
                             .fillBar = fillBar,
                             .firstWait = 0.1,
                             .fillSeconds = static_cast<float>(loadingTime),
                             .target = SceneNames::kCasualMode}));
}

void ModeScript::Home() {
  StartCoroutine(LoadingBar({.panel = loading,
                             .fillBar = fillBar,
                             .firstWait = 0.1,
                             .fillSeconds = static_cast<float>(loadingTime),
                             .target = SceneNames::kMyMainMenu}));
}

void ModeScript::VSAnim() { StartCoroutine(VersusAnimation()); }

Routine ModeScript::VersusAnimation() {
  co_await WaitSeconds{0.1};
  // The slides run beside this coroutine and take 0.8 s, so they are over before the 1.5 s wait
  // ends and the shuffle begins.
  if (vSMyAv) Tweens::Get().MoveAnchored(vSMyAv->gameObject(), kMyAvatarTo, kSlideSeconds, {.ease = Ease::linear});
  if (vSOppoAv)
    Tweens::Get().MoveAnchored(vSOppoAv->gameObject(), kOppoAvatarTo, kSlideSeconds, {.ease = Ease::linear});
  co_await WaitSeconds{1.5};

  Random& random = Random::Get();
  // Range leaves out its upper bound, so at most indices 0 to 6 are drawn; the eighth name of the
  // default list takes no part.
  const int names = std::min<int>(7, static_cast<int>(oppoNames.size()));
  // A fresh limit is drawn before every step: 5 to 29 steps in all.
  for (int i = 0; i < random.Range(5, 30); ++i) {
    // Since the limit is redrawn, the chance of stopping grows with each step: when i is 10, the
    // six draws from 5 to 10 out of 25 end the loop.
    oppoAvatarNum = random.Range(0, static_cast<int>(avatars.size()));
    menus::SetPicture(vSOppoAv, AvatarPicture(oppoAvatarNum));
    oppoNameNum = random.Range(0, names);
    menus::SetLabel(vSOppoName, NameAt(oppoNameNum));
    co_await WaitSeconds{0.2};
  }
  co_await WaitSeconds{2.0};

  // The indices still hold the last step's draw, so the rival shown here is the one the shuffle
  // stopped on.
  menus::SetPicture(oppoAvatar, AvatarPicture(oppoAvatarNum));
  menus::SetLabel(oppoName, NameAt(oppoNameNum));
  // The contest that Next opens shows the saved opponent: she must be the rival just drawn here. In memory
  // only, as the match-up keeps it.
  SaveData& save = SaveData::Instance();
  // The avatar is kept as an index but the name as text, so a reader of the save data needs no
  // access to this screen's name list.
  save.OpponentIndex = oppoAvatarNum;
  save.OpponentName = NameAt(oppoNameNum);
  menus::Show(vSPanel, false);
  menus::Show(gamePlay, true);
}

SD_REGISTER(ModeScript) {
  t.Field("vSMyAv", &ModeScript::vSMyAv)
      .Field("vSOppoAv", &ModeScript::vSOppoAv)
      .Field("vSMyName", &ModeScript::vSMyName)
      .Field("vSOppoName", &ModeScript::vSOppoName)
      .Field("vSPanel", &ModeScript::vSPanel)
      .Field("gamePlay", &ModeScript::gamePlay)
      .Field("avatars", &ModeScript::avatars)
      .Field("oppoNames", &ModeScript::oppoNames)
      .Field("loading", &ModeScript::loading)
      .Field("fillBar", &ModeScript::fillBar)
      .Field("loadingTime", &ModeScript::loadingTime)
      .Field("myAvatar", &ModeScript::myAvatar)
      .Field("oppoAvatar", &ModeScript::oppoAvatar)
      .Field("myName", &ModeScript::myName)
      .Field("oppoName", &ModeScript::oppoName)
      .Field("oppoAvatarNum", &ModeScript::oppoAvatarNum)
      .Field("oppoNameNum", &ModeScript::oppoNameNum)
      .Op("Next", &ModeScript::Next)
      .Op("Home", &ModeScript::Home)
      .Op("VSAnim", &ModeScript::VSAnim);
}

}  // namespace sd
