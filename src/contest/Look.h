// A look: what the player wears in each category of one mode. It is what undo steps between, what the
// lookbook keeps, what surprise me draws and what a saved or shared picture carries as text.
//
// The text form is versioned and names categories by their enumeration names, so a look stays readable
// when a mode's table gains a category:
//
//   styleduel-look/1;CasualMode;Dress=3;Hair=S3;BG=0
//
// (a number is a wardrobe card's position, S and a number a special card's position; categories not
// listed are empty). A look with a colour is written as version 2, where a position may be followed by c and
// the colour ("Dress=3c2", "Hair=S3c1"); a look without one stays version 1, which both versions read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contest/ModeTable.h"

namespace sd {

// What is worn in one category.
struct WornChoice {
  enum class Kind : int32_t { None = 0, Card = 1, Special = 2 };
  Kind kind = Kind::None;
  int32_t position = -1;  // card position (Card) or special card position (Special)
  int32_t colour = 0;     // 0 as designed, i the category's swatch i (Colours.h)

  static WornChoice Card(int p, int32_t colour = 0) { return {Kind::Card, p, colour}; }
  static WornChoice Special(int p, int32_t colour = 0) { return {Kind::Special, p, colour}; }
  bool empty() const { return kind == Kind::None; }
  bool operator==(const WornChoice&) const = default;
};

// The worn choice of every category of a mode, by category value.
using WornLook = std::array<WornChoice, kCategoryCount>;

struct Look {
  std::string mode;  // the mode's controller name ("CasualMode")
  WornLook worn{};
  bool operator==(const Look&) const = default;
};

inline constexpr std::string_view kLookTextPrefix = "styleduel-look/";
inline constexpr int kLookTextVersion = 2;
// Longest look text accepted: eighteen entries fit in a few hundred characters.
inline constexpr size_t kMaxLookText = 2048;

std::string EncodeLook(const ModeTable& table, const Look& look);

// A look text read without a mode table: its mode and its entries by category name.
struct LookText {
  std::string mode;
  std::vector<std::pair<std::string, WornChoice>> entries;
};
// Reads a look text; nullopt with the reason (for the player) when it is not one this game wrote.
std::optional<LookText> ParseLookText(std::string_view text, std::string& error);
// How many wardrobe cards each category of a contest holds, by category value (its card lists as the scene
// has them; at most kMaxCards).
using CardCounts = std::array<int, kCategoryCount>;
// Resolves a parsed text against the mode's table and the contest's cards: every category must exist, a
// card must be one the category has and a special card must belong to its category. nullopt with the
// reason otherwise.
std::optional<Look> ResolveLook(const ModeTable& table, const LookText& text, const CardCounts& cards,
                                std::string& error);

}  // namespace sd
