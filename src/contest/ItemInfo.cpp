/*
 * Draws the badges on wardrobe cards and binds the card fields to the names used in scene data.
 * The card classes hold no drawing state of their own: both draw methods read the flags filled
 * from scene data and switch the badge objects to match. They can therefore be called again after
 * any flag changes. The lock drawing also hides badges, while the rank drawing only ever turns
 * them on.
 */
#include "contest/ItemInfo.h"

#include "contest/ContestController.h"
#include "contest/ContestServices.h"
#include "platform/data/Registry.h"
#include "platform/services/Language.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sd {

// A card not attached to an object yields nullptr, so callers must test the result. The frame is
// found by child order alone: it has to stay first in the card's hierarchy.
GameObject* CardInfo::Frame() const { return gameObject() ? gameObject()->GetChild(0) : nullptr; }

void CardInfo::DrawLockBadges() const {
  if (isLocked) {
    contest::Show(LockIcon, true);
    // Video is tested first and wins when both unlock flags are set: a locked card with
    // videoUnlock, coinsUnlock and requiredCoins 500 shows the video badge, and its price label is
    // not written.
    if (videoUnlock) {
      contest::Show(VideoSlot, true);
      contest::Show(coinSlot, false);
    } else if (coinsUnlock) {
      contest::Show(VideoSlot, false);
      if (coinSlot) {
        contest::Show(coinSlot, true);
        contest::SetLabel(unlockCoins, Language::Number(requiredCoins));
      }
    }
  } else {
    // An open card hides all three, so redrawing after an unlock clears what the locked drawing
    // had shown.
    contest::Show(LockIcon, false);
    contest::Show(VideoSlot, false);
    contest::Show(coinSlot, false);
  }
}

void ItemInfo::DrawRankBadges() const {
  if (isHot) contest::Show(hot, true);
  if (isPerfect) contest::Show(perfect, true);
  if (isPremium) contest::Show(premium, true);
}

// The inherited card fields are repeated here and for SpecialInfo, so a field added to CardInfo
// needs a line in both lists. The strings are lookup keys: a member can be renamed freely, its
// string only together with the scene data.
SD_REGISTER(ItemInfo) {
  t.Field("itemBtn", &ItemInfo::itemBtn)
      .Field("itemIcon", &ItemInfo::itemIcon)
      .Field("LockIcon", &ItemInfo::LockIcon)
      .Field("VideoSlot", &ItemInfo::VideoSlot)
      .Field("coinSlot", &ItemInfo::coinSlot)
      .Field("scoreText", &ItemInfo::scoreText)
      .Field("unlockCoins", &ItemInfo::unlockCoins)
      .Field("isHot", &ItemInfo::isHot)
      .Field("hot", &ItemInfo::hot)
      .Field("isPerfect", &ItemInfo::isPerfect)
      .Field("perfect", &ItemInfo::perfect)
      .Field("isPremium", &ItemInfo::isPremium)
      .Field("premium", &ItemInfo::premium)
      .Field("isLocked", &ItemInfo::isLocked)
      .Field("videoUnlock", &ItemInfo::videoUnlock)
      .Field("coinsUnlock", &ItemInfo::coinsUnlock)
      .Field("requiredCoins", &ItemInfo::requiredCoins)
      .Field("itemRank", &ItemInfo::itemRank)
      .Field("score", &ItemInfo::score);
}

SD_REGISTER(SpecialInfo) {
  t.Field("itemBtn", &SpecialInfo::itemBtn)
      .Field("itemIcon", &SpecialInfo::itemIcon)
      .Field("LockIcon", &SpecialInfo::LockIcon)
      .Field("VideoSlot", &SpecialInfo::VideoSlot)
      .Field("coinSlot", &SpecialInfo::coinSlot)
      .Field("scoreText", &SpecialInfo::scoreText)
      .Field("unlockCoins", &SpecialInfo::unlockCoins)
      .Field("isLocked", &SpecialInfo::isLocked)
      .Field("videoUnlock", &SpecialInfo::videoUnlock)
      .Field("coinsUnlock", &SpecialInfo::coinsUnlock)
      .Field("requiredCoins", &SpecialInfo::requiredCoins)
      .Field("itemRank", &SpecialInfo::itemRank)
      .Field("score", &SpecialInfo::score);
}

// Registered under the names the scene data and the runner use.
[[maybe_unused]] static const bool sd_registered_enum_RewardType = detail::RegisterEnum<ContestController::RewardType>(
    "RewardType", {{"none", ContestController::RewardType::none},
                   {"Coins", ContestController::RewardType::Coins},
                   {"SelectionItem", ContestController::RewardType::SelectionItem}});
// The spelling of each string counts, including the inner capitals of NeckLace and LipStick.
SD_REGISTER_ENUM(SpecialSelectedItem, {"Dress", SpecialSelectedItem::Dress},
                 {"NeckLace", SpecialSelectedItem::NeckLace}, {"Purse", SpecialSelectedItem::Purse},
                 {"Hair", SpecialSelectedItem::Hair}, {"LipStick", SpecialSelectedItem::LipStick},
                 {"Eye", SpecialSelectedItem::Eye});

}  // namespace sd
