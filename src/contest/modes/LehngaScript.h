// The Indian lehnga contest: the shared machinery with the lehnga table, enumeration and records.
#pragma once

#include <cstdint>

#include "contest/ContestController.h"

namespace sd {

// The lehnga wardrobe's categories; the value is also the index of the category's tab.
enum class IndianLehngaSelectedItem : int32_t {
  LipStick = 0,
  Eye = 1,  // lenses
  EyeBrow = 2,
  EyeShade = 3,
  Highlighter = 4,
  Blush = 5,
  Dress = 6,
  Hair = 7,
  Earring = 8,
  NeckLace = 9,
  ChotiBindi = 10,  // the jewel along the parting
  Bindi = 11,
  VarMala = 12,  // the garland
  Bangels = 13,
  Jhumka = 14,
  Purse = 15,
  Shoes = 16,
  BG = 17,
};

const ModeTable& LehngaTable();

struct IndianLehngaUiElements : ContestUiElements {};
struct IndianLehngaOpponent : ContestOpponent {};

class LehngaScript final
    : public ModeController<IndianLehngaSelectedItem, IndianLehngaUiElements, IndianLehngaOpponent> {
 public:
  LehngaScript() : ModeController(LehngaTable()) {}
};

}  // namespace sd
