// The pre-wedding mode as data: its six accessories (earrings, a hair pin, head wear, a nose pin, a bracelet, a
// henna tattoo; all but the tattoo with icons of their own), its views and its orders.
#include "contest/ContestRegistration.h"
#include "contest/modes/PreWeddingMode.h"

namespace sd {

const ModeTable& PreWeddingTable() {
  using E = PreWeddingSelectedItem;
  using V = View;
  static const ModeTable table{
      .scene = "PreWeddingMode",
      .controller = "PreWeddingMode",
      .uiRecord = "PreWeddingUiElements",
      .oppRecord = "PreWeddingOpponent",
      .categoryEnum = "PreWeddingSelectedItem",
      .style = "Pre-Wedding",
      .art = "prewedding",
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
          StandardAccessory("HairPin", V::MakeUp, {.icons = true, .lockList = "hairpinLocked"}),
          StandardAccessory("HeadWears", V::MakeUp, {.icons = true, .lockList = "headwearsLocked"}),
          SharedCategory("NeckLace"),
          StandardAccessory("NosePin", V::MakeUp, {.icons = true}),
          StandardAccessory("Bracelet", V::DressUp, {.icons = true}),
          StandardAccessory("Tatto", V::DressUp, {.lockList = "tattoosLocked"}),
          SharedCategory("Purse"),
          SharedCategory("Shoes"),
          SharedCategory("BG"),
      }},
      .catalogueOrder =
          WardrobeOrder<E>({E::Earring, E::NeckLace, E::NosePin, E::Bracelet, E::Tatto, E::HeadWears, E::HairPin}),
      .scoreOrder =
          ScoreTableOrder<E>({E::Earring, E::NeckLace, E::NosePin, E::Bracelet, E::HeadWears, E::HairPin, E::Tatto}),
      .elementOrder =
          WardrobeOrder<E>({E::Earring, E::NeckLace, E::NosePin, E::Tatto, E::Bracelet, E::HeadWears, E::HairPin}),
      // The first step also counts the background.
      .judgingOrder =
          Order(E::Dress, E::Shoes, E::HeadWears, E::NosePin, E::Purse, E::Eye, E::EyeBrow, E::EyeShade, E::LipStick,
                E::Hair, E::Blush, E::Highlighter, E::HairPin, E::Earring, E::NeckLace, E::Tatto, E::Bracelet),
      .judging = {.markWithMoveToCentre = false,
                  .cheerAtOpponentFirstStep = false,
                  .hideJudgingPanelAtComparison = false},
      .particleFirstWait = 0.5f,
      .declarations = {.greenTickField = "GreenTickSprites",
                       .rewardPanelAfterLevelComplete = true,
                       .rewardedEndBeforeCanShowAd = true,
                       .hotBeforePerfect = false},
      // The record's lists in the file's order: the shared eight, the mode's own seven, then purse, shoes and
      // background (and "specialItemLocked").
      .lockList = {.key = "preWeddingProps",
                   .position = 4,
                   .order = WardrobeOrder<E>(
                       {E::Earring, E::Bracelet, E::NeckLace, E::HairPin, E::NosePin, E::Tatto, E::HeadWears})},
      .card = {.name = "PreWedding",
               .position = 3,
               .price = 5000,
               .title = "Pre-Wedding",
               .picture = "ui/mode_card_prewedding"},
  };
  return table;
}

// The two record types add no members to their bases. They are separate types so that this mode's
// records can be told apart from those of the other contests.
SD_REGISTER_CONTEST_MODE(PreWeddingMode, PreWeddingSelectedItem, PreWeddingUiElements, PreWeddingOpponent,
                         PreWeddingTable);

}  // namespace sd
