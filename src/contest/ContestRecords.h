// The contest's two companion records: the UI record (panels, scroller panels, the character's worn,
// default and special images) and the opponent record (preview button, name plates, the opponent's
// images, the unlock panel's labels and badges). Per-category references are kept by category value;
// each mode registers them under its own field names from its ModeTable.
#pragma once

#include <array>

#include "contest/ModeTable.h"
#include "platform/engine/GameObject.h"

namespace sd {

class Image;
class Text;

struct ContestUiElements {
  GameObject* GamePlayPanel = nullptr;
  GameObject* RewardCollectPanel = nullptr;
  GameObject* UI_Panel = nullptr;
  GameObject* AdPenl = nullptr;
  GameObject* SS_Panel = nullptr;
  GameObject* aLLScrollers = nullptr;
  GameObject* makeUpScrolleers = nullptr;
  GameObject* dressUpScroller = nullptr;
  GameObject* itemsScroller = nullptr;
  std::array<GameObject*, kCategoryCount> scrollers{};  // scroller panel by category value

  GameObject* needMoreCoins = nullptr;
  GameObject* videoNotAvalible = nullptr;
  GameObject* unlockPanel = nullptr;
  GameObject* levelComplete = nullptr;
  GameObject* levelWin = nullptr;
  GameObject* RewardPanenl = nullptr;
  GameObject* levelFailed = nullptr;

  Image* screenShotImg = nullptr;
  Text* photoNote = nullptr;  // the photo panel's line: saving, saved, or not saved
  Image* rewardImage = nullptr;
  std::array<Image*, kCategoryCount> wornImages{};
  std::array<Image*, kCategoryCount> defaultImages{};  // only where the table names one
  std::array<Image*, kCategoryCount> specialImages{};

  GameObject* makeUpBtn = nullptr;
  GameObject* dressUpBtn = nullptr;
  GameObject* scorePanel = nullptr;
  // The bar of names and coins at the top. The preview pose stands her where it lies, so the preview takes it
  // away and Back or Submit bring it back (its coin counter pays a win).
  GameObject* topBar = nullptr;
  // Its names and avatars: the judging's name plates take over from them, and the bar they sit on would hide
  // the top of a tall hat on the stage, so the judging takes them away and leaves the coins.
  GameObject* topBarHeader = nullptr;
};

struct ContestOpponent {
  GameObject* previewButton = nullptr;
  GameObject* myInfo = nullptr;
  GameObject* oppoInfo = nullptr;
  std::array<Image*, kCategoryCount> oppoImages{};  // by category value; none for the background
  Text* playerTotal = nullptr;
  Text* oppoTotal = nullptr;
  Text* requirdCoins = nullptr;
  Text* unlockPanelScore = nullptr;
  // The player's balance beside the price on the unlock panel, so she sees what she can afford.
  Text* unlockPanelBalance = nullptr;
  // Both totals on the result screen, written at the verdict (the judging panel goes then).
  Text* playerFinalTotal = nullptr;
  Text* oppoFinalTotal = nullptr;
  GameObject* perfect = nullptr;
  GameObject* hot = nullptr;
  GameObject* premium = nullptr;
  Image* ItemIcon = nullptr;
};

}  // namespace sd
