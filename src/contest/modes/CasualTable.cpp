// The casual mode as data: its six accessories (a muffler, rings and watches with icons of their own, a hat,
// glasses, a flower), its views and its orders.
#include "contest/modes/CasualMode.h"

#include "contest/ContestRegistration.h"

namespace sd {

const ModeTable& CasualTable() {
  using E = CasualSelectedItem;
  using V = View;
  static const ModeTable table{
      .scene = "CasualMode",
      .controller = "CasualMode",
      .uiRecord = "CasualUiElements",
      .oppRecord = "CasualOpponent",
      .categoryEnum = "CasualSelectedItem",
      .style = "Casual",
      .art = "casual",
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
          StandardAccessory("Mufferl", V::DressUp, {.lockList = "mufflerLocked"}),
          SharedCategory("NeckLace"),
          StandardAccessory("Ring", V::DressUp, {.iconTable = "RingIconprites"}),
          StandardAccessory("Watch", V::DressUp, {.iconTable = "WatchIconSprites"}),
          StandardAccessory("Hat", V::DressUp),
          StandardAccessory("Glasses", V::MakeUp),
          StandardAccessory("Flower", V::DressUp),
          SharedCategory("Purse"),
          SharedCategory("Shoes"),
          SharedCategory("BG"),
      }},
      .catalogueOrder = WardrobeOrder<E>({E::Mufferl, E::NeckLace, E::Flower, E::Ring, E::Watch, E::Hat, E::Glasses}),
      .scoreOrder = ScoreTableOrder<E>({E::Mufferl, E::NeckLace, E::Flower, E::Ring, E::Watch, E::Hat, E::Glasses}),
      .elementOrder = WardrobeOrder<E>({E::Mufferl, E::NeckLace, E::Flower, E::Watch, E::Ring, E::Hat, E::Glasses}),
      // The first step also counts the background.
      .judgingOrder =
          Order(E::Dress, E::Shoes, E::Hat, E::Flower, E::Purse, E::Eye, E::EyeBrow, E::EyeShade, E::LipStick, E::Hair,
                E::Blush, E::Highlighter, E::Glasses, E::Mufferl, E::NeckLace, E::Watch, E::Ring),
      .judging = {.markWithMoveToCentre = true,
                  .cheerAtOpponentFirstStep = false,
                  .hideJudgingPanelAtComparison = true},
      .particleFirstWait = 0.1f,
      .declarations = {.greenTickField = "GreenTickSprites",
                       .rewardPanelAfterLevelComplete = false,
                       .rewardedEndBeforeCanShowAd = false,
                       .hotBeforePerfect = false},
      // The record's lists in the file's order: the shared eight, the mode's own seven, then purse, shoes and
      // background (and "specialItemLocked").
      .lockList = {.key = "casualProps",
                   .position = 1,
                   .order =
                       WardrobeOrder<E>({E::Ring, E::Mufferl, E::NeckLace, E::Watch, E::Flower, E::Glasses, E::Hat})},
      .card = {.name = "Casual", .position = 2, .price = 0, .title = "Casual", .picture = "ui/mode_card_casual"},
  };
  return table;
}

SD_REGISTER_CONTEST_MODE(CasualMode, CasualSelectedItem, CasualUiElements, CasualOpponent, CasualTable);

}  // namespace sd
