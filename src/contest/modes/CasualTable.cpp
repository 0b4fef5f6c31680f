// The casual mode as data: its categories, their field names and views, and its orders.
#include "contest/modes/CasualMode.h"

namespace sd {

const ModeTable& CasualTable() {
  using V = View;
  using S = ScoreRow;
  using R = Required;
  static const ModeTable table{
      .controller = "CasualMode",
      .uiRecord = "CasualUiElements",
      .oppRecord = "CasualOpponent",
      .categoryEnum = "CasualSelectedItem",
      .categories = {{
          // name, scroller, card list, lock list, score table, pictures, icons, view,
          // worn value, worn image, default image, special image, opponent value, opponent image,
          // score row, required, take-off shows the first picture
          {"LipStick", "lipstickScroller", "lipstickList", "lipStickLocked", "LipstickScore", "lipStickSprites",
           nullptr, V::MakeUp, "lipstickValue", "lipstickImage", "DefaultLips", "SpecialLips", "oppoLipstickValue",
           "oppoLipstickImage", S::MakeUp, R::Lips, false},
          {"Eye", "eyeScroller", "eyeList", "eyesLocked", "EyeScore", "eyeSprites", nullptr, V::MakeUp, "eyeValue",
           "eyeImage", "DefaultLenz", "SpecialLenz", "oppoEyeValue", "oppoEyeImage", S::MakeUp, R::None, false},
          {"EyeBrow", "eyeBrowScroller", "eyeBrowList", "eyeBrowLocked", "EyeBrowScore", "eyeBrowSprites", nullptr,
           V::MakeUp, "eyeBrowValue", "eyeBrowImage", "DefaultEyeBrow", nullptr, "oppoEyeBrowValue",
           "oppoEyeBrowImage", S::MakeUp, R::None, false},
          {"EyeShade", "eyeShadesScroller", "eyeShadeList", "eyeShadeLocked", "EyeShadesScore", "eyeShadeSprites",
           nullptr, V::MakeUp, "eyeShadeValue", "eyeShadeImage", "DefaultEyeShades", nullptr, "oppoEyeShadeValue",
           "oppoEyeShadeImage", S::MakeUp, R::None, false},
          {"Highlighter", "highlighterScroller", "highLighterList", "highlighterLocked", "HighLighterScore",
           "highLighterSprites", nullptr, V::MakeUp, "highLighterValue", "highlighterImage", nullptr, nullptr,
           "oppoHighLighterValue", "oppoHighlighterImage", S::MakeUp, R::None, false},
          {"Blush", "blushScroller", "blushList", "blushLocked", "BlushScore", "blushSprites", nullptr, V::MakeUp,
           "blushValue", "blushImage", nullptr, nullptr, "oppoBlushValue", "oppoBlushImage", S::MakeUp, R::None,
           false},
          {"Dress", "dressScroller", "dressList", "dressLocked", "DressScore", "dressSprites", nullptr, V::DressUp,
           "dressValue", "dressImage", "DefaultdressImage", "SpecialdressImage", "oppoDressValue", "oppoDressImage",
           S::Dress, R::Dress, false},
          {"Hair", "hairScroller", "hairList", "hairLocked", "HairScore", "hairSprites", nullptr, V::MakeUp,
           "hairValue", "hairImage", "DefaultHairs", "SpecialHairs", "oppoHairValue", "oppoHairImage", S::Hair,
           R::Hair, false},
          {"Mufferl", "MufferlScroller", "MufferlList", "mufflerLocked", "MufferlScore", "MufferlSprites", nullptr,
           V::DressUp, "MufferlValue", "MufferlImage", nullptr, nullptr, "oppoMufferlValue", "oppoMufferlImage",
           S::Accessory, R::None, false},
          {"NeckLace", "necklaceScroller", "necklaceList", "necklaceLocked", "NeckLaceScore", "necklaceSprites",
           nullptr, V::MakeUp, "neckLaceValue", "necklaceImage", nullptr, "SpecialNecklace", "oppoNeckLaceValue",
           "oppoNecklaceImage", S::Accessory, R::Necklace, false},
          {"Ring", "RingScroller", "RingList", "ringLocked", "RingScore", "RingSprites", "RingIconprites",
           V::DressUp, "RingValue", "RingImage", nullptr, nullptr, "oppoRingValue", "oppoRingImage", S::Accessory,
           R::None, false},
          {"Watch", "WatchScroller", "WatchList", "watchLocked", "WatchScore", "WatchSprites", "WatchIconSprites",
           V::DressUp, "WatchValue", "WatchImage", nullptr, nullptr, "oppoWatchValue", "oppoWatchImage",
           S::Accessory, R::None, false},
          {"Hat", "HatScroller", "HatList", "hatLocked", "HatScore", "HatSprites", nullptr, V::DressUp, "HatValue",
           "HatImage", nullptr, nullptr, "oppoHatValue", "oppoHatImage", S::Accessory, R::None, false},
          {"Glasses", "GlassesScroller", "GlassesList", "glassesLocked", "GlassesScore", "GlassesSprites", nullptr,
           V::MakeUp, "GlassesValue", "GlassesImage", nullptr, nullptr, "oppoGlassesValue", "oppoGlassesImage",
           S::Accessory, R::None, false},
          {"Flower", "FlowerScroller", "FlowerList", "flowerLocked", "FlowerScore", "FlowerSprites", nullptr,
           V::DressUp, "FlowerValue", "FlowerImage", nullptr, nullptr, "oppoFlowerValue", "oppoFlowerImage",
           S::Accessory, R::None, false},
          {"Purse", "purseScroller", "purseList", "purseLocked", "PurseScore", "purseSprites", nullptr, V::DressUp,
           "purseValue", "purseImage", nullptr, "Specialpurse", "oppoPurseValue", "oppoPurseImage", S::Accessory,
           R::None, false},
          {"Shoes", "shoeScroller", "shoesList", "shoesLocked", "ShoesScore", "shoesSprites", nullptr, V::DressUp,
           "shoesValue", "shoeImage", nullptr, nullptr, "oppoShoesValue", "oppoShoeImage", S::Shoes, R::None, false},
          {"BG", "bGScroller", "bGList", "bGLocked", "BGScore", "bGSprites", nullptr, V::DressUp, "bGValue",
           "bGImage", nullptr, nullptr, nullptr, nullptr, S::MakeUp, R::None, true},
      }},
      // Dress, Hair, LipStick, Eye, EyeBrow, EyeShade, Highlighter, Blush, Mufferl, NeckLace, Flower, Ring,
      // Watch, Hat, Glasses, Purse, Shoes, BG
      .catalogueOrder = {6, 7, 0, 1, 2, 3, 4, 5, 8, 9, 14, 10, 11, 12, 13, 15, 16, 17},
      // Dress, Hair, Shoes, BG, LipStick, Eye, EyeBrow, EyeShade, Highlighter, Blush, Mufferl, NeckLace,
      // Flower, Ring, Watch, Hat, Glasses, Purse
      .scoreOrder = {6, 7, 16, 17, 0, 1, 2, 3, 4, 5, 8, 9, 14, 10, 11, 12, 13, 15},
      // as the catalogue, but Watch before Ring
      .elementOrder = {6, 7, 0, 1, 2, 3, 4, 5, 8, 9, 14, 11, 10, 12, 13, 15, 16, 17},
      // Dress (+ BG), Shoes, Hat, Flower, Purse, Eye, EyeBrow, EyeShade, LipStick, Hair, Blush, Highlighter,
      // Glasses, Mufferl, NeckLace, Watch, Ring
      .judgingOrder = {6, 16, 12, 14, 15, 1, 2, 3, 0, 7, 5, 4, 13, 8, 9, 11, 10},
      .judging = {.markWithMoveToCentre = true, .cheerAtOpponentFirstStep = false,
                  .hideJudgingPanelAtComparison = true},
      .particleFirstWait = 0.1f,
      .greenTickField = "GreenTickSprites",
      .lockList = &FindLockList<&SaveData::casualProps>,
  };
  return table;
}

}  // namespace sd
