// The pre-wedding contest: the shared machinery with the pre-wedding table, enumeration and records.
#pragma once

#include <cstdint>

#include "contest/ContestController.h"

namespace sd {

// The pre-wedding wardrobe's categories; the value is also the index of the category's tab.
enum class PreWeddingSelectedItem : int32_t {
  LipStick = 0,
  Eye = 1,  // lenses
  EyeBrow = 2,
  EyeShade = 3,
  Highlighter = 4,
  Blush = 5,
  Dress = 6,
  Hair = 7,
  Earring = 8,
  HairPin = 9,
  HeadWears = 10,
  NeckLace = 11,
  NosePin = 12,
  Bracelet = 13,
  Tatto = 14,  // a henna tattoo
  Purse = 15,
  Shoes = 16,
  BG = 17,
};

const ModeTable& PreWeddingTable();

struct PreWeddingUiElements : ContestUiElements {};
struct PreWeddingOpponent : ContestOpponent {};

class PreWeddingMode final : public ModeController<PreWeddingSelectedItem, PreWeddingUiElements, PreWeddingOpponent> {
 public:
  PreWeddingMode() : ModeController(PreWeddingTable()) {}
};

}  // namespace sd
