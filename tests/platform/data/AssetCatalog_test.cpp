/*
 * Feeds the asset catalogue JSON documents written into the tests and checks what it then holds.
 * One test mixes good entries with unknown keys, wrong types and a box that does not fit; the
 * other gives broken documents and checks the reason returned. Sounds are added by hand before
 * each load, so the tests can see whether it replaces them, keeps them or leaves them alone.
 */
#include "platform/data/AssetCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sd {
namespace {

// Every field the game reads, among keys and nesting it skips.
TEST(AssetCatalog, ReadsEntriesAndSkipsWhatItDoesNotKnow) {
  AssetCatalog c;
  c.AddSound("click", "sounds/old.ogg");  // the file's entry takes its place
  c.AddSound("tap", "sounds/tap.ogg");    // kept
  std::string error;
  // "about" and "note" hold decoys: a nested "pictures" must add no "fake", and a nested "file"
  // and "w" must not overwrite those of "ui/a".
  ASSERT_TRUE(c.LoadText(R"({
    "about": {"pictures": {"fake": {"file": "no.webp"}}, "list": [1, [2, {"w": 3}]]},
    "pictures": {
      "ui/a": {"file": "pictures/ui/a.webp", "w": 40, "h": 20, "bbox": [1, 2, 30, 15], "note": {"file": "x", "w": 9}},
      "ui/b": {"h": 8, "w": 10, "file": "pictures/ui/b.webp", "bbox": [0, 0, 99, 99]},
      "ui/c": {"file": "pictures/ui/c.webp", "w": 1.5, "h": -4, "bbox": [1, "2", [3], 4]},
      "ui/d": {"file": 7, "bbox": [1, 2, 3]}
    },
    "sounds": {"click": {"file": "sounds/click.ogg", "bbox": [0, 0, 1, 1]}},
    "fonts": {"ui": {"file": "fonts/ui.ttf"}}
  })",
                         64, error))
      << error;
  ASSERT_EQ(c.pictures().size(), 4u);
  const auto* a = c.FindPicture("ui/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->file, "pictures/ui/a.webp");
  EXPECT_EQ(std::vector<int>({a->w, a->h, a->bx, a->by, a->bw, a->bh}), std::vector<int>({40, 20, 1, 2, 30, 15}));
  const auto* b = c.FindPicture("ui/b");  // its box does not fit the picture: unknown
  EXPECT_EQ(std::vector<int>({b->w, b->h, b->bw}), std::vector<int>({10, 8, 0}));
  // -4 is an integer and stays; one bad box member clears all four, the good 1 and 4 too.
  const auto* d = c.FindPicture("ui/c");  // what is not an integer reads as 0
  EXPECT_EQ(std::vector<int>({d->w, d->h, d->bx, d->by, d->bw, d->bh}), std::vector<int>({0, -4, 0, 0, 0, 0}));
  // A file of the wrong type still leaves an entry, with an empty path, so the count above is 4.
  EXPECT_EQ(c.FindPicture("ui/d")->file, "");
  EXPECT_FALSE(c.FindPicture("ui/d")->HasBox());
  EXPECT_FALSE(c.HasPicture("fake"));
  EXPECT_EQ(c.FindSound("click")->file, "sounds/click.ogg");
  EXPECT_EQ(c.FindSound("tap")->file, "sounds/tap.ogg");
  EXPECT_FALSE(c.FontPath("ui").empty());
}

// A bad document says why and adds nothing, not even the entries before the fault.
TEST(AssetCatalog, BadDocumentAddsNothing) {
  // The last case puts six lists inside an object, past the limit of 4 passed below.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([1, 2])", "the catalogue is not a JSON object"},
      {R"("pictures")", "the catalogue is not a JSON object"},
      {R"({"sounds": {"a": {"file": "a.ogg"}}, "pictures": []})", "\"pictures\" is not an object"},
      {R"({"sounds": {"a": {"file": "a.ogg"}, "b": "b.ogg"}})", "sounds.b is not an object"},
      {R"({"fonts": {"ui": {"file": "fonts/ui.ttf"}}, "pictures": {"x": {"file": "x.webp"})", "parse error"},
      {R"({"pictures": {"x": {"file": "x.webp"}}} trailing)", "parse error"},
      {R"({"a": [[[[[[]]]]]]})", "nests deeper than 4 levels"},
  };
  for (const auto& [text, why] : cases) {
    AssetCatalog c;
    c.AddSound("kept", "kept.ogg");
    std::string error;
    EXPECT_FALSE(c.LoadText(text, 4, error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    EXPECT_TRUE(c.pictures().empty()) << text;
    // Only "kept" is left: the good sound "a" ahead of the fault was not added.
    EXPECT_EQ(c.sounds().size(), 1u) << text;
    EXPECT_FALSE(c.HasPicture("x")) << text;
  }
}

}  // namespace
}  // namespace sd
