// The wardrobe's cards: an item card (`ItemInfo`) in a category's scroller panel, and a special card
// (`SpecialInfo`) in the wardrobe's or the end screen's special row. Both are plain holders of scene data
// and references; the contest controller reads and redraws them. A card's first child is its selection
// frame.
#pragma once

#include <cstdint>

#include "platform/engine/GameObject.h"

namespace sd {

class Button;
class Image;
class Text;

// What both kinds of card carry: the button, icon, lock / video / price badges, score and price labels,
// and the lock state with its unlock kinds.
class CardInfo : public Component {
 public:
  Button* itemBtn = nullptr;
  Image* itemIcon = nullptr;
  GameObject* LockIcon = nullptr;
  GameObject* VideoSlot = nullptr;
  GameObject* coinSlot = nullptr;
  Text* scoreText = nullptr;
  Text* unlockCoins = nullptr;
  bool isLocked = false;
  bool videoUnlock = false;
  bool coinsUnlock = false;
  int32_t requiredCoins = 0;
  int32_t itemRank = 0;
  // What the judges count for the card, written by the contest with its label (the label is only its picture).
  int32_t score = 0;

  // The selection frame (first child), or nullptr.
  GameObject* Frame() const;
  // Lock, video and price badges by the lock state: a locked video item shows the video badge, a locked
  // coin item its price, a locked item of neither kind only the lock; an open item none of them.
  void DrawLockBadges() const;
};

class ItemInfo : public CardInfo {
 public:
  bool isHot = false;
  GameObject* hot = nullptr;
  bool isPerfect = false;
  GameObject* perfect = nullptr;
  bool isPremium = false;
  GameObject* premium = nullptr;

  // Shows the hot, perfect and premium badges whose flags are set; a clear flag leaves its badge alone.
  void DrawRankBadges() const;
};

class SpecialInfo : public CardInfo {};

}  // namespace sd
