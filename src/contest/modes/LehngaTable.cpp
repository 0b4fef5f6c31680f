// The Indian lehnga mode as data: its six accessories (earrings, the choti bindi with icons of its own, the
// bindi, the garland, bangles, jhumkas), its views and its orders.
#include "contest/ContestRegistration.h"
#include "contest/modes/LehngaScript.h"

namespace sd {

// The table is a function-local static, built on the first call and then shared by every later
// one. The language makes that first initialisation happen once even if threads race for it, and
// building it on demand means LehngaScript's constructor can pass it to ModeController whatever
// order the source files initialise in.
const ModeTable& LehngaTable() {
  using E = IndianLehngaSelectedItem;
  using V = View;
  // A category's place in .categories must equal its enumeration value, because the score card
  // indexes the array with values taken from .judgingOrder. Its third step is VarMala, value 12,
  // which reads categories[12], the "VarMala" entry; swapping two entries without the enumeration
  // would show the wrong name. BG is absent from .judgingOrder since the first step carries it.
  // The other orders are not interchangeable: the catalogue has ChotiBindi before Bindi, the
  // elements the reverse. Field strings mix spellings, as in "bangelsScroller" beside
  // "banglesList", so they cannot be derived from the category name.
  static const ModeTable table{
      .scene = "LehngaMode",
      .controller = "LehngaScript",
      .uiRecord = "IndianLehngaUiElements",
      .oppRecord = "IndianLehngaOpponent",
      .categoryEnum = "IndianLehngaSelectedItem",
      .style = "Indian Lehnga",
      .art = "lehnga",
      .categories = {{
          SharedCategory("LipStick"),
          SharedCategory("Eye"),
          SharedCategory("EyeBrow"),
          SharedCategory("EyeShade"),
          SharedCategory("Highlighter"),
          SharedCategory("Blush"),
          SharedCategory("Dress"),
          SharedCategory("Hair"),
          // name, scroller, card list, lock list, score table, pictures, icons, view, worn value, worn image,
          // opponent value, opponent image
          Accessory("Earring", "earRingScroller", "earRingList", "earringLocked", "EarRingsScore", "earRingSprites",
                    "earRingIconsSprites", V::MakeUp, "earRingValue", "earRingImage", "oppoEarRingValue",
                    "oppoEarRingImage"),
          SharedCategory("NeckLace"),
          Accessory("ChotiBindi", "chotiBindiScroller", "chotiBindiList", "chotiBindiLocked", "ChotiBindiScore",
                    "chotiBindiSprites", "chotiBindiIconsSprites", V::MakeUp, "chotiBindiValue", "chotiBindiImage",
                    "oppoChotiBindiValue", "oppoChotiBindiImage"),
          Accessory("Bindi", "bindiScroller", "bindiList", "bindiLocked", "BindiScore", "bindiSprites", nullptr,
                    V::MakeUp, "bindiValue", "bindiImage", "oppoBindiValue", "oppoBindiImage"),
          Accessory("VarMala", "varMalaScroller", "varMalaList", "varMalaLocked", "VarMalaScore", "varMalaSprites",
                    nullptr, V::DressUp, "varMalaValue", "varMalaImage", "oppoVarMalaValue", "oppoVarMalaImage"),
          Accessory("Bangels", "bangelsScroller", "banglesList", "banglesLocked", "BanglesScore", "banglesSprites",
                    "banglesIconsSprites", V::DressUp, "banglesValue", "bangelsImage", "oppoBanglesValue",
                    "oppoBangelsImage"),
          Accessory("Jhumka", "jhumkaScroller", "jhumkaList", "jhumkaLocked", "JhumkaScore", "jhumkaSprites",
                    "jhumkaIconsSprites", V::DressUp, "jhumkaValue", "jhumkaImage", "oppoJhumkaValue",
                    "oppoJhumkaImage"),
          SharedCategory("Purse"),
          SharedCategory("Shoes"),
          SharedCategory("BG"),
      }},
      .catalogueOrder =
          WardrobeOrder<E>({E::Earring, E::NeckLace, E::Jhumka, E::ChotiBindi, E::Bindi, E::VarMala, E::Bangels}),
      .scoreOrder =
          ScoreTableOrder<E>({E::Earring, E::NeckLace, E::Jhumka, E::ChotiBindi, E::Bindi, E::VarMala, E::Bangels}),
      .elementOrder =
          WardrobeOrder<E>({E::Earring, E::NeckLace, E::Jhumka, E::Bindi, E::ChotiBindi, E::VarMala, E::Bangels}),
      // The first step also counts the background.
      .judgingOrder =
          Order(E::Dress, E::Shoes, E::VarMala, E::Jhumka, E::Purse, E::Eye, E::EyeBrow, E::EyeShade, E::LipStick,
                E::Hair, E::Blush, E::Highlighter, E::Bangels, E::Earring, E::NeckLace, E::Bindi, E::ChotiBindi),
      .judging = {.markWithMoveToCentre = false,
                  .cheerAtOpponentFirstStep = true,
                  .hideJudgingPanelAtComparison = false},
      .particleFirstWait = 0.5f,
      .declarations = {.greenTickField = "GreenTickSprites",
                       .rewardPanelAfterLevelComplete = true,
                       .rewardedEndBeforeCanShowAd = true,
                       .hotBeforePerfect = false},
      // The record's lists in the file's order: the shared eight, the mode's own seven, then purse, shoes and
      // background (and "specialItemLocked").
      .lockList = {.key = "lehngaProps",
                   .position = 0,
                   .order = WardrobeOrder<E>(
                       {E::Earring, E::NeckLace, E::Jhumka, E::Bindi, E::ChotiBindi, E::VarMala, E::Bangels})},
      .card =
          {.name = "Lehnga", .position = 0, .price = 3000, .title = "Indian Lehnga", .picture = "ui/mode_card_lehnga"},
  };
  // Returns a reference to the static, so callers share one const table and the reference stays
  // valid after the function ends.
  return table;
}

// The enumeration and the two records come in the same order as ModeController's template
// arguments in LehngaScript's base, and the last argument names the table function without calling
// it. The table repeats these type names as strings in .controller, .categoryEnum, .uiRecord and
// .oppRecord, and renaming a type in C++ does not change those strings.
SD_REGISTER_CONTEST_MODE(LehngaScript, IndianLehngaSelectedItem, IndianLehngaUiElements, IndianLehngaOpponent,
                         LehngaTable);

}  // namespace sd
