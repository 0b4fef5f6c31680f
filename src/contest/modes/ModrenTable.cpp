// The modern mode as data: its six accessories (earrings, head wear and a bracelet with icons of their own, an
// umbrella, a basket, a pet), its views (the bracelet and basket have a third) and its orders.
#include "contest/ContestRegistration.h"
#include "contest/modes/ModrenMode.h"

namespace sd {

const ModeTable& ModrenTable() {
  using E = ModrenSelectedItem;
  using V = View;
  static const ModeTable table{
      .scene = "ModrenMode",
      .controller = "ModrenMode",
      .uiRecord = "ModrenUiElements",
      .oppRecord = "ModrenOpponent",
      .categoryEnum = "ModrenSelectedItem",
      .style = "Modern",
      .art = "modern",
      .categories = {{
          SharedCategory("LipStick"),
          SharedCategory("Eye"),
          SharedCategory("EyeBrow"),
          SharedCategory("EyeShade"),
          SharedCategory("Highlighter"),
          SharedCategory("Blush"),
          SharedCategory("Dress"),
          SharedCategory("Hair"),
          // The accessories take the standard field names of their names, but for those the save file and the
          // scenes spell otherwise.
          StandardAccessory("Earring", V::MakeUp, {.icons = true}),
          SharedCategory("NeckLace"),
          StandardAccessory("HeadWears", V::MakeUp, {.icons = true}),
          StandardAccessory("Bracelet", V::Third, {.icons = true}),
          StandardAccessory("Umbrella", V::DressUp),
          SharedCategory("Purse"),
          SharedCategory("Shoes"),
          StandardAccessory("Basket", V::Third),
          StandardAccessory("Pet", V::DressUp, {.lockList = "animalsLocked"}),
          SharedCategory("BG"),
      }},
      .catalogueOrder =
          WardrobeOrder<E>({E::Earring, E::NeckLace, E::Pet, E::Bracelet, E::Basket, E::HeadWears, E::Umbrella}),
      .scoreOrder =
          ScoreTableOrder<E>({E::Earring, E::NeckLace, E::Umbrella, E::Pet, E::Basket, E::HeadWears, E::Bracelet}),
      .elementOrder =
          WardrobeOrder<E>({E::Earring, E::NeckLace, E::Pet, E::Basket, E::Bracelet, E::HeadWears, E::Umbrella}),
      // The first step also counts the background.
      .judgingOrder =
          Order(E::Dress, E::Shoes, E::HeadWears, E::Pet, E::Purse, E::Eye, E::EyeBrow, E::EyeShade, E::LipStick,
                E::Hair, E::Blush, E::Highlighter, E::Umbrella, E::Earring, E::NeckLace, E::Basket, E::Bracelet),
      .judging = {.markWithMoveToCentre = false,
                  .cheerAtOpponentFirstStep = true,
                  .hideJudgingPanelAtComparison = false},
      .particleFirstWait = 0.5f,
      .declarations = {.greenTickField = "greenTickSprites",
                       .rewardPanelAfterLevelComplete = true,
                       .rewardedEndBeforeCanShowAd = true,
                       .hotBeforePerfect = false},
      // The record's lists in the file's order: the shared eight, the mode's own seven, then purse, shoes and
      // background (and "specialItemLocked").
      .lockList = {.key = "modernProps",
                   .position = 2,
                   .order = WardrobeOrder<E>(
                       {E::HeadWears, E::NeckLace, E::Bracelet, E::Earring, E::Umbrella, E::Pet, E::Basket})},
      .card = {.name = "Modern", .position = 4, .price = 6000, .title = "Modern", .picture = "ui/mode_card_modern"},
  };
  return table;
}

// The last argument is the table function's name without a call, and the types before it must be
// the ones that ModrenMode passes to ModeController in its header.
SD_REGISTER_CONTEST_MODE(ModrenMode, ModrenSelectedItem, ModrenUiElements, ModrenOpponent, ModrenTable);

}  // namespace sd
