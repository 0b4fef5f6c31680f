// artgen draws the pictures of the modes declared in contest/modes/ModeArt.h; the game's mode tables must say
// the same of each: its folder, its style's title, its categories in enumeration order and its own card's art.
// The fixture mode's program runs these too, for a mode drawn on another mode's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "contest/ModeTable.h"
#include "contest/modes/ModeArt.h"

namespace sd {
namespace {

static_assert(std::tuple_size_v<decltype(ModeArt::categories)> == kCategoryCount);

const ModeTable* TableDrawnIn(const char* folder) {
  for (const ModeTable* t : RegisteredModeTables())
    if (std::string(t->art) == folder && t->card.picture) return t;  // the mode with its own card there
  return nullptr;
}

TEST(ModeArt, EachDrawnModeIsARegisteredTableThatSaysTheSame) {
  for (const ModeArt& art : kModeArt) {
    SCOPED_TRACE(art.folder);
    const ModeTable* t = TableDrawnIn(art.folder);
    ASSERT_NE(t, nullptr) << "no registered mode with its own card draws from this folder";
    EXPECT_STREQ(t->style, art.title);
    EXPECT_EQ(std::string(t->card.picture), std::string("ui/mode_card_") + art.folder);
    for (int c = 0; c < kCategoryCount; ++c)
      EXPECT_STREQ(t->categories[size_t(c)].name, art.categories[size_t(c)]) << "category " << c;
  }
}

TEST(ModeArt, EveryRegisteredModeDrawsFromADeclaredFolder) {
  for (const ModeTable* t : RegisteredModeTables()) {
    SCOPED_TRACE(t->controller);
    const auto at = std::find_if(kModeArt.begin(), kModeArt.end(),
                                 [&](const ModeArt& a) { return std::string(a.folder) == t->art; });
    ASSERT_NE(at, kModeArt.end()) << "artgen draws nothing in " << t->art;
    // A mode on another's pictures finds each of its categories' pictures there.
    for (const CategoryBinding& b : t->categories)
      EXPECT_NE(std::find_if(at->categories.begin(), at->categories.end(),
                             [&](const char* name) { return std::string(name) == b.name; }),
                at->categories.end())
          << "no " << b.name << " pictures in " << t->art;
  }
}

}  // namespace
}  // namespace sd
