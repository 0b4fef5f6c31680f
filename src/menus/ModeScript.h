// The second versus screen, the quick duel of the main menu: the player's avatar from the "MyAvatar"
// preference, a versus animation that slides both avatars in and shuffles an opponent, and Next (the casual
// contest) / Home (the main menu). The drawn rival becomes the contest's opponent in memory; nothing is
// saved, and it runs neither the load guard nor the scene event. Nothing in code starts the animation: the
// screen's data does (VSAnim).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Image;
class Text;

class ModeScript : public Component {
 public:
  // ---- settings (scene data) ----
  Image* vSMyAv = nullptr;
  Image* vSOppoAv = nullptr;
  Text* vSMyName = nullptr;
  Text* vSOppoName = nullptr;
  GameObject* vSPanel = nullptr;
  GameObject* gamePlay = nullptr;
  std::vector<Sprite> avatars;
  std::vector<std::string> oppoNames = {"Jackline", "Alex", "Diana", "Muskan", "Jannat", "Iqra", "Dipti", "Maria"};
  GameObject* loading = nullptr;
  Image* fillBar = nullptr;
  int32_t loadingTime = 2;
  Image* myAvatar = nullptr;
  Image* oppoAvatar = nullptr;
  Text* myName = nullptr;
  Text* oppoName = nullptr;

  // ---- state ----
  int32_t oppoAvatarNum = 0;
  int32_t oppoNameNum = 0;

  // Where the animation slides the two avatars (anchored positions), and how long it takes.
  static constexpr Vec2 kMyAvatarTo{-250, 525};
  static constexpr Vec2 kOppoAvatarTo{250, -525};
  static constexpr float kSlideSeconds = 0.8f;

  void Start() override;
  void Next();
  void Home();
  // Starts the versus animation.
  void VSAnim();

 private:
  Routine VersusAnimation();
  Sprite AvatarPicture(int64_t index) const;
  const std::string& NameAt(int32_t index) const;
};

}  // namespace sd
