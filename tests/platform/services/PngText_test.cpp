// The PNG text chunk: written into encoded pictures and read back from any file, refusing damaged, oversized
// and foreign input without reading past it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/Png.h"
#include "platform/services/PngText.h"

namespace sd {
namespace {

std::vector<uint8_t> SmallPng() {
  RgbaImage img;
  img.width = 3;
  img.height = 2;
  img.pixels.assign(size_t(3 * 2 * 4), 200);
  return Png::Encode(img, Png::Channels::Rgb);
}

// `png` with a tEXt chunk of exactly `data` (keyword, NUL, text) after the header, as another program might
// write it.
std::vector<uint8_t> WithRawText(const std::vector<uint8_t>& png, const std::string& data) {
  constexpr size_t kHeaderEnd = 33;  // signature and header chunk
  const std::string typed = "tEXt" + data;
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : typed) {
    crc ^= ch;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  std::vector<uint8_t> out(png.begin(), png.begin() + kHeaderEnd);
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(data.size() >> s));
  for (unsigned char ch : typed) out.push_back(ch);
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(crc >> s));
  out.insert(out.end(), png.begin() + kHeaderEnd, png.end());
  return out;
}

TEST(PngText, WrittenTextReadsBackAndThePictureStillDecodes) {
  const auto png = SmallPng();
  auto withText = PngText::Insert(png, "StyleDuel look", "styleduel-look/1;CasualMode;Dress=3");
  ASSERT_FALSE(withText.empty());
  auto r = PngText::Find(withText, "StyleDuel look");
  EXPECT_EQ(r.status, PngText::Status::Found);
  EXPECT_EQ(r.text, "styleduel-look/1;CasualMode;Dress=3");
  auto decoded = Png::Decode(withText);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  // Two texts: each keyword finds its own.
  auto both = PngText::Insert(withText, "Other", "x");
  EXPECT_EQ(PngText::Find(both, "StyleDuel look").text, "styleduel-look/1;CasualMode;Dress=3");
  EXPECT_EQ(PngText::Find(both, "Other").text, "x");
}

TEST(PngText, RefusesWhatItCannotWrite) {
  const auto png = SmallPng();
  EXPECT_TRUE(PngText::Insert(png, "", "x").empty());
  EXPECT_TRUE(PngText::Insert(png, std::string(80, 'k'), "x").empty());
  EXPECT_TRUE(PngText::Insert(png, " lead", "x").empty());
  EXPECT_TRUE(PngText::Insert(png, "key", std::string("a\0b", 3)).empty());
  const std::vector<uint8_t> notPng = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_TRUE(PngText::Insert(notPng, "key", "x").empty());
}

TEST(PngText, DamagedOversizedAndForeignFilesAreTold) {
  const auto png = SmallPng();
  const auto good = PngText::Insert(png, "StyleDuel look", "hello");
  // Byte offsets of the text chunk, which sits right after the 33-byte signature and header.
  constexpr size_t kText = 33, kTextData = kText + 8;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PngText::Status status;
  };
  auto with = [&](auto edit) {
    auto b = good;
    edit(b);
    return b;
  };
  const Case cases[] = {
      {"no text at all", png, PngText::Status::Missing},
      {"another keyword only", PngText::Insert(png, "Comment", "hello"), PngText::Status::Missing},
      {"empty file", {}, PngText::Status::NotPng},
      {"not a PNG", std::vector<uint8_t>(good.begin() + 1, good.end()), PngText::Status::NotPng},
      {"cut inside the text", std::vector<uint8_t>(good.begin(), good.begin() + kTextData + 3),
       PngText::Status::Damaged},
      {"cut after the signature", std::vector<uint8_t>(good.begin(), good.begin() + 8), PngText::Status::Damaged},
      {"text changed under its checksum", with([&](auto& b) { b[kTextData + 16] ^= 1; }), PngText::Status::Damaged},
      {"length past the end", with([&](auto& b) { b[kText] = 0x7F; }), PngText::Status::Damaged},
      {"length over the format's cap", with([&](auto& b) { b[kText] = 0xFF; }), PngText::Status::Damaged},
      {"chunk type not letters", with([&](auto& b) { b[kText + 4] = '1'; }), PngText::Status::Damaged},
      {"header chunk missing", with([&](auto& b) { b[12] = 'X'; }), PngText::Status::Damaged},
      {"written by another program", WithRawText(png, std::string("StyleDuel look\0hello", 20)),
       PngText::Status::Found},
      {"a NUL inside the text", WithRawText(png, std::string("StyleDuel look\0he\0llo", 22)), PngText::Status::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PngText::Find(c.bytes, "StyleDuel look").status, c.status);
  }
  // Longer than the reader's limit.
  auto big = PngText::Insert(png, "StyleDuel look", std::string(5000, 'a'));
  EXPECT_EQ(PngText::Find(big, "StyleDuel look", 4096).status, PngText::Status::TooLong);
  EXPECT_EQ(PngText::Find(big, "StyleDuel look", 5000).status, PngText::Status::Found);
}

// Every truncation and every single-byte change of a picture with text is read without a crash, and a
// text is only ever reported as found with the text that was written.
TEST(PngText, NoCutOrFlippedByteIsReadAsSomethingElse) {
  const auto good = PngText::Insert(SmallPng(), "StyleDuel look", "styleduel-look/1;CasualMode;Hair=2");
  for (size_t n = 0; n < good.size(); ++n) {
    auto r = PngText::Find(std::span(good.data(), n), "StyleDuel look");
    if (r.status == PngText::Status::Found) {
      EXPECT_EQ(r.text, "styleduel-look/1;CasualMode;Hair=2");
    }
  }
  for (size_t i = 0; i < good.size(); ++i)
    for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
      auto b = good;
      b[i] ^= flip;
      auto r = PngText::Find(b, "StyleDuel look");
      if (r.status == PngText::Status::Found) {
        EXPECT_EQ(r.text, "styleduel-look/1;CasualMode;Hair=2") << i;
      }
    }
}

}  // namespace
}  // namespace sd
