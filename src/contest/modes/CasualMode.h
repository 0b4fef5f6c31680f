// The casual contest: the shared machinery with the casual table, enumeration and records.
#pragma once

#include <cstdint>

#include "contest/ContestController.h"

namespace sd {

// The casual wardrobe's categories; the value is also the index of the category's tab.
enum class CasualSelectedItem : int32_t {
  LipStick = 0,
  Eye = 1,  // lenses
  EyeBrow = 2,
  EyeShade = 3,
  Highlighter = 4,
  Blush = 5,
  Dress = 6,
  Hair = 7,
  Mufferl = 8,  // muffler
  NeckLace = 9,
  Ring = 10,
  Watch = 11,
  Hat = 12,
  Glasses = 13,
  Flower = 14,
  Purse = 15,
  Shoes = 16,
  BG = 17,  // the background behind the character
};

const ModeTable& CasualTable();

struct CasualUiElements : ContestUiElements {};
struct CasualOpponent : ContestOpponent {};

class CasualMode final : public ModeController<CasualSelectedItem, CasualUiElements, CasualOpponent> {
 public:
  CasualMode() : ModeController(CasualTable()) {}
};

}  // namespace sd
