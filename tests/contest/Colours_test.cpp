// Recolouring a worn layer: the pixel rule (shading, highlights and what is not the item's colour kept) and
// the pictures and maps artgen draws, read as the game reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "contest/Colours.h"
#include "contest/modes/CasualMode.h"
#include "contest/modes/LehngaScript.h"
#include "platform/data/AssetCatalog.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "shell/ShellTestHome.h"

namespace sd {
namespace {

// Tests recolouring at three levels: single pixels with worked numbers, the built pictures with
// their maps, and the stored choice of colour per card. A map pixel carries the lightness in its
// colour channels and the item's share in its alpha, and RecolourPixels blends a swatch in by
// both. The picture tests recolour one picture in two swatches and use the difference as a mask
// for measuring. Colour numbers run from 0 for the design through the category's swatches, and
// ColourMemory keeps only choices that a style really offers.
RgbaImage OnePixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {1, 1, {r, g, b, a}}; }

TEST(Recolour, ThePixelTakesTheColourAtItsLightnessByItsShare) {
  const Swatch ruby{"Ruby", 200, 20, 60};
  // In these rows lightness 150 gives the swatch itself. 75 is half of that, so ruby (200, 20, 60)
  // becomes (100, 10, 30), while 255 gives white. A map alpha of 128 is about half the share, so
  // over black it also ends at (100, 10, 30).
  struct Case {
    const char* what;
    RgbaImage picture, map;
    uint8_t r, g, b, a;
  } cases[] = {
      {"not the item's colour: as drawn", OnePixel(10, 200, 30, 255), OnePixel(0, 0, 0, 0), 10, 200, 30, 255},
      {"the colour itself", OnePixel(90, 90, 200, 255), OnePixel(150, 150, 150, 255), 200, 20, 60, 255},
      {"half as light: shading", OnePixel(45, 45, 100, 255), OnePixel(75, 75, 75, 255), 100, 10, 30, 255},
      {"the lightest: white", OnePixel(250, 250, 255, 255), OnePixel(255, 255, 255, 255), 255, 255, 255, 255},
      {"half the share: half way", OnePixel(0, 0, 0, 255), OnePixel(150, 150, 150, 128), 100, 10, 30, 255},
      {"a see-through edge keeps its alpha", OnePixel(90, 90, 200, 64), OnePixel(150, 150, 150, 255), 200, 20, 60, 64},
      {"nothing there: nothing drawn", OnePixel(0, 0, 0, 0), OnePixel(150, 150, 150, 255), 0, 0, 0, 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecolourPixels(c.picture, c.map, ruby);
    // The colour channels may be off by one through rounding; alpha must be exact, since
    // recolouring may not change a picture's outline.
    EXPECT_NEAR(c.picture.pixels[0], c.r, 1);
    EXPECT_NEAR(c.picture.pixels[1], c.g, 1);
    EXPECT_NEAR(c.picture.pixels[2], c.b, 1);
    EXPECT_EQ(c.picture.pixels[3], c.a);
  }
  // A highlight lies between the colour and white.
  RgbaImage lit = OnePixel(0, 0, 0, 255);
  // 200 lies between the swatch's level of 150 and white at 255, so red and green must rise above
  // 200 and 20 without green reaching 255.
  RecolourPixels(lit, OnePixel(200, 200, 200, 255), ruby);
  EXPECT_GT(lit.pixels[0], 200);
  EXPECT_GT(lit.pixels[1], 20);
  EXPECT_LT(lit.pixels[1], 255);
}

// Mean colour of the pixels `share` marks.
struct Measured {
  double r = 0, g = 0, b = 0;
  size_t recoloured = 0;
};
// Only the alpha of `share` is read, as a mask, and both images must have the same size because
// one index walks them. Fully transparent pixels are left out, and with nothing marked the means
// stay 0 instead of dividing by zero.
Measured Measure(const RgbaImage& after, const RgbaImage& share) {
  Measured m;
  for (size_t i = 0; i + 3 < after.pixels.size(); i += 4) {
    if (share.pixels[i + 3] == 255 && after.pixels[i + 3] > 0) {
      m.r += after.pixels[i];
      m.g += after.pixels[i + 1];
      m.b += after.pixels[i + 2];
      ++m.recoloured;
    }
  }
  if (m.recoloured) m.r /= double(m.recoloured), m.g /= double(m.recoloured), m.b /= double(m.recoloured);
  return m;
}

// Recolours picture `id` in two swatches: where the two part is the item's own colour, and each took its swatch
// there, whatever the design's colour was.
void ExpectRecolourable(const std::string& id) {
  SCOPED_TRACE(id);
  const Swatch emerald{"Emerald", 15, 123, 90}, gold{"Gold", 212, 175, 55};
  std::string error;
  auto green = RecolouredPicture(id, emerald, error);
  // A failed ASSERT returns from this helper only, so the calling test goes on to its next
  // picture.
  ASSERT_TRUE(green) << error;
  auto yellow = RecolouredPicture(id, gold, error);
  ASSERT_TRUE(yellow) << error;
  EXPECT_EQ(green->width, 600);
  EXPECT_EQ(green->height, 1200);
  RgbaImage share{green->width, green->height, std::vector<uint8_t>(green->pixels.size(), 0)};
  size_t differ = 0;
  for (size_t i = 0; i + 3 < green->pixels.size(); i += 4) {
    // Where the map gives the item no share, both results keep the drawn pixel and the difference
    // is 0. Where a pixel takes the swatches in full, green differs by 175 - 123 = 52 and blue by
    // 90 - 55 = 35.
    const int d = std::abs(int(green->pixels[i + 1]) - int(yellow->pixels[i + 1])) +
                  std::abs(int(green->pixels[i + 2]) - int(yellow->pixels[i + 2]));
    if (d > 0) ++differ;
    share.pixels[i + 3] = d > 0 ? 255 : 0;
  }
  // The picture has 600 x 1200 = 720000 pixels, so this is a low bar that mainly catches an empty
  // map.
  EXPECT_GT(differ, 200u) << "the item's own colour covers part of the picture";
  const Measured g = Measure(*green, share);
  ASSERT_GT(g.recoloured, 0u);
  // Only the order of the channels is checked, as shading scales them together and highlights pull
  // them towards white. Emerald is led by green, and in gold both red and green exceed blue.
  EXPECT_GT(g.g, g.r);
  EXPECT_GT(g.g, g.b * 0.9);
  const Measured y = Measure(*yellow, share);
  EXPECT_GT(y.r, y.b);
  EXPECT_GT(y.g, y.b);
}

TEST(Recolour, EveryRecolourableWornPictureTakesAColourFromItsMap) {
  // The pictures come from a separate asset build, so without them the test is skipped and not
  // failed.
  if (AssetCatalog::Global().pictures().empty()) GTEST_SKIP() << "no built assets";
  for (const auto& [table, art] : {std::pair{&CasualTable(), "casual"}, std::pair{&LehngaTable(), "lehnga"}}) {
    for (const char* category : {"Dress", "Hair", "Shoes", "Purse", "LipStick", "Eye", "EyeShade"}) {
      // Four to eight choices an item: the design and the category's own swatches.
      const size_t offered = SwatchesOf(*table, FindCategory(*table, category)).size() + 1;
      EXPECT_GE(offered, 4u) << category;
      EXPECT_LE(offered, 8u) << category;
      std::string lower = category;
      // The cast matters because tolower is undefined for negative char values. The result is a
      // path such as "casual/dress/03".
      for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
      ExpectRecolourable(std::string(art) + "/" + lower + "/03");
    }
  }
  for (const char* special : {"dress", "hair", "purse", "lipstick", "lenses"})
    ExpectRecolourable(std::string("special/") + special);
}

TEST(Recolour, ColoursAreOfferedByCategoryAndNamed) {
  const ModeTable& t = CasualTable();
  EXPECT_TRUE(SwatchesOf(t, FindCategory(t, "BG")).empty());
  EXPECT_TRUE(SwatchesOf(t, FindCategory(t, "NeckLace")).empty());
  EXPECT_TRUE(SwatchesOf(t, -1).empty());
  const int dress = FindCategory(t, "Dress");
  // Colour 0 is the design and has no name. Colour n is swatch n - 1, so 1 names the first swatch
  // and size() + 1 is the first number past the end.
  EXPECT_EQ(ColourName(t, dress, 0), "");
  EXPECT_EQ(ColourName(t, dress, 1), SwatchesOf(t, dress)[0].name);
  EXPECT_EQ(ColourName(t, dress, int32_t(SwatchesOf(t, dress).size()) + 1), "");
}

TEST(ColourMemory, WhatIsWrittenReadsBackAndWhatNoStyleOffersIsDropped) {
  ColourMemory m;
  m.Set("CasualMode", "Dress", 3, 2);
  // Card 14 is the last one accepted, as card 15 is refused just below.
  m.Set("LehngaScript", "Hair", 14, 7);
  m.Set("CasualMode", "BG", 1, 1);      // the background offers no colours: not kept
  m.Set("CasualMode", "Dress", 15, 1);  // past the cards: not kept
  ColourMemory back;
  std::string error;
  std::vector<std::string> dropped;
  ASSERT_TRUE(back.Parse(m.ToText(), error, dropped)) << error;
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(back.Colour("CasualMode", "Dress", 3), 2);
  EXPECT_EQ(back.Colour("LehngaScript", "Hair", 14), 7);
  EXPECT_EQ(back.Colour("CasualMode", "BG", 1), 0);
  EXPECT_EQ(back.Colour("CasualMode", "Dress", 15), 0);
  // Choosing the design erases the entry, which is why a stored 0 counts as invalid in the list
  // below.
  back.Set("CasualMode", "Dress", 3, 0);
  EXPECT_EQ(back.Colour("CasualMode", "Dress", 3), 0) << "the design forgets the colour";

  // Each text holds a single fault: an unknown mode or category, a category without colours, a
  // card number out of range or not a number, a colour of 0, past the swatches or of the wrong
  // type, or a wrong container.
  const char* bad[] = {
      R"({"styles": {"NoSuchMode": {"Dress": {"1": 1}}}})",
      R"({"styles": {"CasualMode": {"Tatto": {"1": 1}}}})",
      R"({"styles": {"CasualMode": {"BG": {"1": 1}}}})",
      R"({"styles": {"CasualMode": {"Dress": {"15": 1}}}})",
      R"({"styles": {"CasualMode": {"Dress": {"-1": 1}}}})",
      R"({"styles": {"CasualMode": {"Dress": {"x": 1}}}})",
      R"({"styles": {"CasualMode": {"Dress": {"1": 0}}}})",
      R"({"styles": {"CasualMode": {"Dress": {"1": 8}}}})",
      R"({"styles": {"CasualMode": {"Dress": {"1": "2"}}}})",
      R"({"styles": {"CasualMode": {"Dress": [1]}}})",
      R"({"styles": {"CasualMode": 3}})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    ColourMemory r;
    dropped.clear();
    // One bad entry leaves the file readable: Parse succeeds and reports one drop. It returns
    // false only further down, for text that is not JSON or whose root is not an object.
    ASSERT_TRUE(r.Parse(text, error, dropped)) << error;
    EXPECT_EQ(dropped.size(), 1u);
    EXPECT_EQ(r.ToText(), ColourMemory().ToText()) << "nothing kept";
  }
  EXPECT_FALSE(ColourMemory().Parse("{ damaged", error, dropped));
  EXPECT_FALSE(ColourMemory().Parse("[]", error, dropped));
}

TEST(ColourMemory, ADamagedFileIsSetAsideAndOneWithDropsWrittenAgain) {
  testing::ShellTestHome home;
  Log::SetCapture(true);
  const Files& files = *home.services().dataFiles;
  const std::filesystem::path file = home.data() / ColourMemory::kFile;
  auto aside = [&] {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator(home.data()))
      n += e.path().filename().string().rfind("Colours.json.corrupt-", 0) == 0 ? 1 : 0;
    return n;
  };
  auto logged = [](std::string_view part) {
    for (const LogLine& l : Log::Captured())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  };
  std::ofstream(file) << "{ damaged";
  ColourMemory m;
  m.Load(files);
  // Load moves the damaged file away and writes no new one in its place, unlike the collection,
  // which is rebuilt from the lock records.
  EXPECT_FALSE(std::filesystem::exists(file)) << "moved aside";
  EXPECT_EQ(aside(), 1u);
  EXPECT_TRUE(logged("Colours.json is not valid JSON"));

  // Card 2 with colour 1 is valid and must survive; colour 99 for card 3 is past the swatches, and
  // the log names it by its full path.
  std::ofstream(file) << R"({"styles": {"CasualMode": {"Dress": {"2": 1, "3": 99}}}})";
  m.Load(files);
  EXPECT_EQ(m.Colour("CasualMode", "Dress", 2), 1);
  EXPECT_EQ(aside(), 2u);
  EXPECT_TRUE(logged("dropped what is not this game's (CasualMode.Dress.3)"));
  ColourMemory back;
  // A second load that adds no aside copy proves that the repaired text reached the disk;
  // otherwise colour 99 would be dropped again and the count would be 3.
  back.Load(files);
  EXPECT_EQ(back.Colour("CasualMode", "Dress", 2), 1);
  EXPECT_EQ(aside(), 2u) << "the file written again holds nothing to drop";
  Log::SetCapture(false);
}

}  // namespace
}  // namespace sd
