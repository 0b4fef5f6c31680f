// The ad settings' enumerations.
#pragma once

#include <cstdint>

namespace sd {

enum class AdsType { TestAds = 0, LiveAds = 1 };

// Which networks serve an ad kind, the first named tried first. Orvad has no adapter: every value that
// names it serves through the other network named, or not at all.
enum class AdSequence : int32_t {
  None = 0,
  Admob = 1,
  Applovin = 2,
  Orvad = 3,
  Admob_Orvad = 4,
  Orvad_Admob = 5,
  Admob_Applovin = 6,
  Applovin_Admob = 7,
  Applovin_Orvad = 8,
  Admob_Applovin_Orvad = 9,
  Admob_Orvad_Applovin = 10,
  Applovin_Admob_Orvad = 11,
};

}  // namespace sd
