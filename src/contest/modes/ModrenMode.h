// The modern contest: the shared machinery with the modern table, enumeration and records.
#pragma once

#include <cstdint>

#include "contest/ContestController.h"

namespace sd {

// The modern wardrobe's categories; the value is also the index of the category's tab.
enum class ModrenSelectedItem : int32_t {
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
  HeadWears = 10,
  Bracelet = 11,
  Umbrella = 12,
  Purse = 13,
  Shoes = 14,
  Basket = 15,
  Pet = 16,
  BG = 17,
};

const ModeTable& ModrenTable();

struct ModrenUiElements : ContestUiElements {};
struct ModrenOpponent : ContestOpponent {};

class ModrenMode final : public ModeController<ModrenSelectedItem, ModrenUiElements, ModrenOpponent> {
 public:
  ModrenMode() : ModeController(ModrenTable()) {}
};

}  // namespace sd
