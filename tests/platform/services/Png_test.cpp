/*
 * Encodes generated pictures to PNG and decodes them again, comparing pixels exactly, then feeds
 * in inconsistent pictures and broken bytes. Encode reports failure as an empty vector and Decode
 * as an empty optional, both with an optional error text.
 */
#include "platform/services/Png.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

// Each channel follows its own formula, so swapped channels, rows or columns would show up in a
// comparison. In a 7 by 4 picture the last pixel, x = 6 and y = 3, is 240, 180, 18, 192.
RgbaImage Pattern(int w, int h) {
  RgbaImage img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.pixels[static_cast<size_t>((y * w + x) * 4)];
      p[0] = static_cast<uint8_t>(x * 40);
      p[1] = static_cast<uint8_t>(y * 60);
      p[2] = static_cast<uint8_t>(x * y);
      p[3] = static_cast<uint8_t>(255 - x * 10 - y);
    }
  return img;
}

TEST(Png, RgbaRoundTripIsExact) {
  const RgbaImage img = Pattern(7, 4);
  auto bytes = Png::Encode(img);
  ASSERT_FALSE(bytes.empty());
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes[0], 0x89);
  EXPECT_EQ(bytes[1], 'P');
  auto back = Png::Decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 7);
  EXPECT_EQ(back->height, 4);
  EXPECT_EQ(back->pixels, img.pixels);
}

TEST(Png, RgbDropsAlphaAndKeepsColour) {
  const RgbaImage img = Pattern(5, 3);
  auto bytes = Png::Encode(img, Png::Channels::Rgb);
  ASSERT_FALSE(bytes.empty());
  auto back = Png::Decode(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->pixels.size(), img.pixels.size());
  // Decode gives four bytes per pixel even for an RGB file, with alpha filled in as 255.
  for (size_t i = 0; i < img.pixels.size(); i += 4) {
    EXPECT_EQ(back->pixels[i], img.pixels[i]);
    EXPECT_EQ(back->pixels[i + 1], img.pixels[i + 1]);
    EXPECT_EQ(back->pixels[i + 2], img.pixels[i + 2]);
    EXPECT_EQ(back->pixels[i + 3], 255);
  }
}

// The limit of 63 in the last check is one less than the 64 pixels of an 8 by 8 picture.
TEST(Png, MismatchedSizesAndBadBytesAreRefused) {
  RgbaImage wrong = Pattern(4, 4);
  // Leaves 63 bytes where 4 by 4 pixels need 64.
  wrong.pixels.pop_back();
  std::string error;
  EXPECT_TRUE(Png::Encode(wrong, Png::Channels::Rgba, &error).empty());
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(Png::Encode(RgbaImage{}).empty());

  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_FALSE(Png::Decode(junk, &error));
  EXPECT_FALSE(Png::Decode({}, &error));
  auto good = Png::Encode(Pattern(8, 8));
  good.resize(good.size() / 2);  // cut off mid-stream
  EXPECT_FALSE(Png::Decode(good, &error));
  // A picture bigger than the caller allows is refused before decoding.
  EXPECT_FALSE(Png::Decode(Png::Encode(Pattern(8, 8)), &error, 63));
}

}  // namespace
}  // namespace sd
