// Mode selection ("ModeSelection"): a card per registered outfit mode (locked ones bought with coins), the
// rewarded video that pays 2000 coins, and the match-up that draws the opponent before the chosen mode opens.
// Card i is the mode whose table gives it card position i: the scene the card opens comes from there. A card
// that belongs to no registered mode is shown as unavailable and logged; tapping it does nothing.
//
// The screen hears the ad manager's reward event exactly while it is active (OnEnable / OnDisable), so a
// finished rewarded video pays here whatever button started it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/AssetRefs.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Button;
class Image;
class ItemInfo;
class Text;

class ModeSelection : public Component {
 public:
  // The scene opened by mode card `index`, or empty when no registered mode has that card.
  static std::string SceneOfCard(int32_t index);
  // How many names of the list the match-up draws from: the first seven, never the eighth.
  static constexpr int kDrawnNames = 7;

  // ---- settings (scene data) ----
  GameObject* AdPenl = nullptr;
  GameObject* UI_Panel = nullptr;
  GameObject* ModeScroller = nullptr;  // holds the mode cards, in display order
  GameObject* needMoreCoins = nullptr;
  GameObject* videoNotAvalible = nullptr;
  GameObject* loadingPanel = nullptr;
  Image* fillBar = nullptr;
  int32_t loadingTime = 2;
  GameObject* VsPanel = nullptr;
  Button* StartBtn = nullptr;
  Image* OpponentAvater = nullptr;
  Text* OpponentName = nullptr;
  Image* playerAvater = nullptr;
  Text* TotalCoins = nullptr;
  Text* PlayerName = nullptr;
  std::vector<Sprite> AvatarSprites;
  std::vector<std::string> oppoNames = {"Jackline", "Alex", "Diana", "Muskan", "Jannat", "Iqra", "Dipti", "Maria"};

  // ---- state ----
  std::vector<ItemInfo*> modeList;
  int32_t selectedIndex = 0;
  int32_t oppoIndex = 0;
  int32_t oppoNameNum = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- bound to controls ----
  void SelectItem(int32_t index);  // works on selectedIndex, which the card's tap sets first
  void CheckVideoStatus();
  void SelectedScene(std::string scene);
  void Play();
  void Back();
  // From the drawn match-up back to the style cards, to choose another (nothing while the draw runs).
  void BackToStyles();
  // Leaves for a scene the button names, through the loading bar, keeping the chosen mode (the versus
  // panel's "Spa first": the spa's Next then opens that mode).
  void OpenScene(std::string scene);
  // Run by a delayed call 1.3 s after the no-video notice shows.
  void videoPanelOf();
  // Run by the ad manager's reward event.
  void OnRewardedVideoComplete();

  // Whether a match-up is running now.
  bool MatchUpRunning() const { return matchUp_ != 0; }

 private:
  void RefreshBadges();
  void MarkUnavailableCards();
  void ShowCoins();
  void StartMatchUp();
  void LeaveTo(std::string scene);  // hides the screen and the banner, clicks, runs the loading bar
  Routine MatchUp();
  Routine InterstitialRoutine();
  Sprite AvatarPicture(int64_t index) const;
  const std::string& NameAt(int32_t index) const;

  RoutineId matchUp_ = 0;
};

}  // namespace sd
