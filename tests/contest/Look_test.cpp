// Look texts: what the game writes reads back, and what it did not write is refused with a reason.
#include <gtest/gtest.h>

#include "contest/Look.h"
#include "contest/modes/CasualMode.h"

namespace sd {
namespace {

// The casual contest's cards as its scene has them: fifteen in most categories, eight eyebrows.
CardCounts CasualCards() {
  CardCounts cards;
  cards.fill(kMaxCards);
  cards[size_t(FindCategory(CasualTable(), "EyeBrow"))] = 8;
  return cards;
}

TEST(Look, EncodedLooksReadBackTheSame) {
  Look look;
  look.mode = "CasualMode";
  look.worn[6] = WornChoice::Card(3);     // Dress
  look.worn[7] = WornChoice::Special(3);  // Hair: the special hairstyle
  look.worn[17] = WornChoice::Card(14);   // BG
  const std::string text = EncodeLook(CasualTable(), look);
  EXPECT_EQ(text, "styleduel-look/1;CasualMode;Dress=3;Hair=S3;BG=14");
  std::string error;
  auto parsed = ParseLookText(text, error);
  ASSERT_TRUE(parsed) << error;
  auto back = ResolveLook(CasualTable(), *parsed, CasualCards(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, look);
  // An empty look is a valid one.
  EXPECT_TRUE(ParseLookText("styleduel-look/1;CasualMode", error));
}

TEST(Look, AColourMakesTheSecondVersionAndReadsBack) {
  Look look;
  look.mode = "CasualMode";
  look.worn[6] = WornChoice::Card(3, 2);     // Dress, in its second swatch
  look.worn[7] = WornChoice::Special(3, 1);  // Hair: the special hairstyle, in the first swatch
  look.worn[16] = WornChoice::Card(1, 6);    // Shoes, in their last swatch
  const std::string text = EncodeLook(CasualTable(), look);
  EXPECT_EQ(text, "styleduel-look/2;CasualMode;Dress=3c2;Hair=S3c1;Shoes=1c6");
  std::string error;
  auto parsed = ParseLookText(text, error);
  ASSERT_TRUE(parsed) << error;
  auto back = ResolveLook(CasualTable(), *parsed, CasualCards(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, look);
  // A look of the first version still reads, its cards as designed.
  auto first = ParseLookText("styleduel-look/1;CasualMode;Dress=3", error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(first->entries.at(0).second, WornChoice::Card(3));
}

TEST(Look, TextsTheGameDidNotWriteAreRefused) {
  struct Case {
    const char* text;
    bool parses;  // false: refused when read; true: read, then refused against the casual table
  };
  const Case cases[] = {
      {"", false},
      {"hello", false},
      {"styleduel-look/", false},
      {"styleduel-look/3;CasualMode", false},  // a newer version
      {"styleduel-look/0;CasualMode", false},
      {"styleduel-look/1;CasualMode;Dress=1c2", false},  // colours came with the second version
      {"styleduel-look/2;CasualMode;Dress=1c0", false},  // the design is written without a colour
      {"styleduel-look/2;CasualMode;Dress=1c", false},
      {"styleduel-look/2;CasualMode;NeckLace=S1c1", true},  // the special necklace offers no colours
      {"styleduel-look/2;CasualMode;Dress=1c8", true},      // past the dress's seven swatches
      {"styleduel-look/2;CasualMode;BG=1c1", true},         // the background offers no colours
      {"styleduel-look/x;CasualMode", false},
      {"styleduel-look/1", false},  // no mode
      {"styleduel-look/1;Casual Mode", false},
      {"styleduel-look/1;CasualMode;Dress", false},
      {"styleduel-look/1;CasualMode;Dress=", false},
      {"styleduel-look/1;CasualMode;Dress=abc", false},
      {"styleduel-look/1;CasualMode;Dress=1234", false},
      {"styleduel-look/1;CasualMode;Dress=1;Dress=2", false},
      {"styleduel-look/1;CasualMode;;", false},
      {"styleduel-look/1;SareeMode;Dress=1", true},    // another mode
      {"styleduel-look/1;CasualMode;Tatto=1", true},   // a category casual does not have
      {"styleduel-look/1;CasualMode;Dress=15", true},  // past the fifteen cards
      {"styleduel-look/1;CasualMode;Dress=-1", true},
      {"styleduel-look/1;CasualMode;Shoes=S0", true},  // the special dress is no shoe
      {"styleduel-look/1;CasualMode;Dress=S6", true},
      {"styleduel-look/1;CasualMode;EyeBrow=8", true},  // past the category's own eight cards
      {"styleduel-look/1;CasualMode;EyeBrow=14", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto parsed = ParseLookText(c.text, error);
    EXPECT_EQ(parsed.has_value(), c.parses);
    if (!parsed) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_FALSE(ResolveLook(CasualTable(), *parsed, CasualCards(), error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(ParseLookText("styleduel-look/1;CasualMode;" + std::string(kMaxLookText, 'a'), error));
  // The last eyebrow card is one the category has.
  auto last = ParseLookText("styleduel-look/1;CasualMode;EyeBrow=7", error);
  ASSERT_TRUE(last) << error;
  EXPECT_TRUE(ResolveLook(CasualTable(), *last, CasualCards(), error)) << error;
}

}  // namespace
}  // namespace sd
