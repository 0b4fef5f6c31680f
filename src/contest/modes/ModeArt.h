// The outfit modes whose pictures artgen draws, as plain data: their picture folder, their style's title (painted
// on their own mode card, "ui/mode_card_<folder>") and their eighteen categories by enumeration name, in
// enumeration order (each category's pictures are under "<folder>/<name in lower case>/NN"). artgen builds its
// list of modes from this and nothing else (it does not link the game); the game's mode tables are held to it by
// a test (tests/contest/ModeArt_test.cpp). A mode drawn on another mode's pictures needs no entry here.
//
// The order is artgen's: a mode's place shifts its make-up colours, so it stays as it is.
#pragma once

#include <array>

namespace sd {

struct ModeArt {
  const char* folder;  // the mode table's `art`
  const char* title;   // the mode table's `style`
  std::array<const char*, 18> categories;
};

inline constexpr std::array<ModeArt, 5> kModeArt{{
    {"casual",
     "Casual",
     {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush", "Dress", "Hair", "Mufferl", "NeckLace", "Ring",
      "Watch", "Hat", "Glasses", "Flower", "Purse", "Shoes", "BG"}},
    {"lehnga",
     "Indian Lehnga",
     {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush", "Dress", "Hair", "Earring", "NeckLace",
      "ChotiBindi", "Bindi", "VarMala", "Bangels", "Jhumka", "Purse", "Shoes", "BG"}},
    {"saree",
     "Saree",
     {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush", "Dress", "Hair", "Earring", "NeckLace",
      "ChotiBindi", "Bindi", "VarMala", "Bangels", "Jhumka", "Purse", "Shoes", "BG"}},
    {"prewedding",
     "Pre-Wedding",
     {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush", "Dress", "Hair", "Earring", "HairPin",
      "HeadWears", "NeckLace", "NosePin", "Bracelet", "Tatto", "Purse", "Shoes", "BG"}},
    {"modern",
     "Modern",
     {"LipStick", "Eye", "EyeBrow", "EyeShade", "Highlighter", "Blush", "Dress", "Hair", "Earring", "NeckLace",
      "HeadWears", "Bracelet", "Umbrella", "Purse", "Shoes", "Basket", "Pet", "BG"}},
}};

}  // namespace sd
