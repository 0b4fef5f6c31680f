// The saree contest: the lehnga's categories and field names, with the saree's own records and lock record.
#pragma once

#include <cstdint>

#include "contest/ContestController.h"

namespace sd {

// The saree wardrobe's categories (those of the lehnga); the value is also the index of the category's tab.
enum class SareeSelectedItem : int32_t {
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
  ChotiBindi = 10,
  Bindi = 11,
  VarMala = 12,
  Bangels = 13,
  Jhumka = 14,
  Purse = 15,
  Shoes = 16,
  BG = 17,
};

const ModeTable& SareeTable();

struct SareeUiElements : ContestUiElements {};
struct SareeOpponent : ContestOpponent {};

class SareeMode final : public ModeController<SareeSelectedItem, SareeUiElements, SareeOpponent> {
 public:
  SareeMode() : ModeController(SareeTable()) {}
};

}  // namespace sd
