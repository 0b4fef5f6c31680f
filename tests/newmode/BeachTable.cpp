// A beach mode made as a new mode is made: the modern mode's own files copied under new names (controller,
// enumeration, records, scene, lock record, style, card), on the modern art. It is built into its own test
// program only, so the game's five modes and their save file stay as they are everywhere else.
#include "contest/ContestRegistration.h"
#include "newmode/BeachMode.h"

namespace sd {

const ModeTable& BeachTable() {
  using E = BeachSelectedItem;
  using V = View;
  static const ModeTable table{
      .scene = "BeachMode",
      .controller = "BeachMode",
      .uiRecord = "BeachUiElements",
      .oppRecord = "BeachOpponent",
      .categoryEnum = "BeachSelectedItem",
      .style = "Beach",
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
          StandardAccessory("HeadWears", V::MakeUp),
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
      .lockList = {.key = "beachProps",
                   .position = 5,
                   .order = WardrobeOrder<E>(
                       {E::HeadWears, E::NeckLace, E::Bracelet, E::Earring, E::Umbrella, E::Pet, E::Basket})},
      .card = {.name = "Beach", .position = 5, .price = 7000, .title = "Beach"},
  };
  return table;
}

SD_REGISTER_CONTEST_MODE(BeachMode, BeachSelectedItem, BeachUiElements, BeachOpponent, BeachTable);

}  // namespace sd
