// The beach contest, on the modern art: the shared machinery with the modern table, enumeration and records.
#pragma once

#include <cstdint>

#include "contest/ContestController.h"

namespace sd {

// The beach wardrobe's categories; the value is also the index of the category's tab.
enum class BeachSelectedItem : int32_t {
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

const ModeTable& BeachTable();

struct BeachUiElements : ContestUiElements {};
struct BeachOpponent : ContestOpponent {};

class BeachMode final : public ModeController<BeachSelectedItem, BeachUiElements, BeachOpponent> {
 public:
  BeachMode() : ModeController(BeachTable()) {}
};

}  // namespace sd
