/*
 * Turns a look into its text form and back. Reading takes two steps: ParseLookText checks the form
 * alone and needs no mode table, then ResolveLook checks the result against one mode's table and
 * card counts. The split lets a caller learn which mode a text names before choosing the table.
 * Both steps stop at the first problem, put a reason in `error` and return nullopt, so a partly
 * read look never gets out.
 */
#include "contest/Look.h"

#include "contest/Colours.h"

#include <algorithm>
#include <charconv>

namespace sd {

namespace {

// The whole string must be the number: "3x" fails because ptr stops before the end. Three
// characters at most keep the value far from overflow. A minus sign still parses ("-1"), so range
// checks are left to the callers.
bool ParseNumber(std::string_view s, int& out) {
  if (s.empty() || s.size() > 3) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Neither ';' nor '=' can be in a name, so names never clash with the separators of the text form.
bool IsName(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!IsNameChar(c)) return false;
  return true;
}

// Splits on ';' without copying.
std::vector<std::string_view> Fields(std::string_view text) {
  // The views point into `text`, which must outlive them. There is always at least one field, even
  // for empty text, so fields[0] needs no check. A trailing ';' gives an empty last field, which
  // ParseLookText refuses for lack of '='.
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    out.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

std::string EncodeLook(const ModeTable& table, const Look& look) {
  // Without a colour a look reads the same in both versions, so it keeps the first, which older games read.
  bool coloured = false;
  for (const WornChoice& w : look.worn) coloured = coloured || w.colour != 0;
  std::string text = std::string(kLookTextPrefix) + std::to_string(coloured ? kLookTextVersion : 1) + ";" + look.mode;
  // Entries follow category order, so equal looks give equal texts. The lookbook depends on this,
  // as it finds duplicates by comparing texts.
  for (int c = 0; c < kCategoryCount; ++c) {
    const WornChoice& w = look.worn[size_t(c)];
    if (w.empty()) continue;
    text += ";";
    text += table.categories[size_t(c)].name;
    text += "=";
    if (w.kind == WornChoice::Kind::Special) text += "S";
    text += std::to_string(w.position);
    if (w.colour != 0) text += "c" + std::to_string(w.colour);
  }
  return text;
}

std::optional<LookText> ParseLookText(std::string_view text, std::string& error) {
  if (text.size() > kMaxLookText) {
    error = "the look in this picture is too long";
    return std::nullopt;
  }
  if (text.substr(0, kLookTextPrefix.size()) != kLookTextPrefix) {
    error = "this picture holds no Style Duel look";
    return std::nullopt;
  }
  // After the prefix, field 0 is the version, field 1 the mode, and the rest are category entries.
  const std::vector<std::string_view> fields = Fields(text.substr(kLookTextPrefix.size()));
  int version = 0;
  if (!ParseNumber(fields[0], version)) {
    error = "the look in this picture is damaged";
    return std::nullopt;
  }
  if (version < 1 || version > kLookTextVersion) {
    error = "this look was made by a newer version of the game";
    return std::nullopt;
  }
  if (fields.size() < 2 || !IsName(fields[1])) {
    error = "the look in this picture is damaged";
    return std::nullopt;
  }
  LookText out;
  out.mode = std::string(fields[1]);
  for (size_t i = 2; i < fields.size(); ++i) {
    const std::string_view f = fields[i];
    const size_t eq = f.find('=');
    if (eq == std::string_view::npos || !IsName(f.substr(0, eq))) {
      error = "the look in this picture is damaged";
      return std::nullopt;
    }
    std::string_view value = f.substr(eq + 1);
    WornChoice choice;
    choice.kind = WornChoice::Kind::Card;
    // "S3c1" is read from both ends: S is cut off and makes it a special card, c1 is cut off as
    // colour 1, and the remaining "3" is the position.
    if (!value.empty() && value[0] == 'S') {
      choice.kind = WornChoice::Kind::Special;
      value.remove_prefix(1);
    }
    // Version 2: a card's colour after its position.
    int colour = 0;
    if (const size_t c = value.find('c'); c != std::string_view::npos) {
      // Colour 0 is written by leaving the suffix out, so "3c0" is refused, as is any colour
      // suffix in a version 1 text.
      if (version < 2 || !ParseNumber(value.substr(c + 1), colour) || colour == 0) {
        error = "the look in this picture is damaged";
        return std::nullopt;
      }
      value = value.substr(0, c);
    }
    choice.colour = colour;
    int position = 0;
    if (!ParseNumber(value, position)) {
      error = "the look in this picture is damaged";
      return std::nullopt;
    }
    choice.position = position;
    const std::string name(f.substr(0, eq));
    // A category named twice is refused; otherwise the later entry would silently replace the
    // earlier one in ResolveLook.
    for (const auto& [seen, unused] : out.entries)
      if (seen == name) {
        error = "the look in this picture is damaged";
        return std::nullopt;
      }
    out.entries.emplace_back(name, choice);
  }
  return out;
}

std::optional<Look> ResolveLook(const ModeTable& table, const LookText& text, const CardCounts& cards,
                                std::string& error) {
  if (text.mode != table.controller) {
    error = "this look belongs to another style";
    return std::nullopt;
  }
  Look look;
  look.mode = text.mode;
  for (const auto& [name, choice] : text.entries) {
    const int c = FindCategory(table, name);
    if (c < 0) {
      error = "this look holds a category the style does not have (" + name + ")";
      return std::nullopt;
    }
    bool fits = false;
    if (choice.kind == WornChoice::Kind::Card) {
      // With 5 cards, positions 0 to 4 fit. Colour 0 always fits, and with 4 swatches so do 1 to
      // 4. The cast turns a negative colour into a huge number, which fails the same test.
      fits = choice.position >= 0 && choice.position < std::min(cards[size_t(c)], kMaxCards) &&
             size_t(choice.colour) <= SwatchesOf(table, c).size();
    } else if (choice.position >= 0 && choice.position < kSpecialCount) {
      // The position is range-checked before it indexes SpecialCards(). The special card's own
      // category must then be the one the entry names.
      fits = FindCategory(table, SpecialCards()[size_t(choice.position)].category) == c &&
             size_t(choice.colour) <= SwatchesOf(table, c).size();
    }
    if (!fits) {
      error = "this look holds an item the style does not have (" + name + ")";
      return std::nullopt;
    }
    // Categories the text does not list keep their default, empty choice.
    look.worn[size_t(c)] = choice;
  }
  return look;
}

}  // namespace sd
