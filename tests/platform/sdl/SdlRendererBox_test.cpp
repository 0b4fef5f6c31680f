// A picture stored as its content box alone is kept as a texture of that box and drawn at its offset: every way
// of drawing it shows what the same picture stored on its whole transparent canvas shows.
#include <gtest/gtest.h>
#include <webp/encode.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/data/AssetCatalog.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"

namespace sd {
namespace {

constexpr int kW = 120, kH = 90;                       // the canvas
constexpr int kBx = 30, kBy = 20, kBw = 50, kBh = 44;  // its content box

class BoxedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::SetStderr(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "sdbox-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir = tmpl;
    // One pattern: transparent outside the box, smooth colours and alphas inside it, so a pixel sampled one
    // over differs a little and a box drawn out of place a lot.
    RgbaImage canvas{kW, kH, std::vector<uint8_t>(size_t(kW) * kH * 4, 0)};
    RgbaImage box{kBw, kBh, std::vector<uint8_t>(size_t(kBw) * kBh * 4)};
    for (int y = 0; y < kBh; ++y)
      for (int x = 0; x < kBw; ++x) {
        const uint8_t px[4] = {uint8_t(x * 5), uint8_t(y * 5), uint8_t(200 - (x + y) * 2), uint8_t(150 + x + y)};
        std::copy_n(px, 4, &box.pixels[(size_t(y) * kBw + x) * 4]);
        std::copy_n(px, 4, &canvas.pixels[(size_t(y + kBy) * kW + x + kBx) * 4]);
      }
    Write("boxtest/whole", canvas);
    Write("boxtest/box", box);
    AssetCatalog& c = AssetCatalog::Global();
    c.AddPicture("boxtest/whole", kW, kH);
    c.AddPicture("boxtest/box", kW, kH);
    c.SetPictureBox("boxtest/box", kBx, kBy, kBw, kBh);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Log::SetStderr(true);
    Log::SetCapture(false);
  }
  void Write(const std::string& id, const RgbaImage& img) {
    std::filesystem::create_directories((dir / id).parent_path());
    auto png = Png::Encode(img);
    ASSERT_TRUE(Files::WriteAtomic(dir / (id + ".png"),
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
  }
  std::unique_ptr<SdlRenderer> Make() {
    std::string error;
    auto r = SdlRenderer::Offscreen([this](std::string_view id) { return dir / (std::string(id) + ".png"); }, error);
    EXPECT_TRUE(r) << error;
    return r;
  }
  // Draws `draw` for a few frames (so the pre-scaled copies are made) and returns the last one.
  RgbaImage Frames(const std::function<void(Renderer&, const char*)>& draw, const char* id) {
    auto r = Make();
    RgbaImage img;
    for (int i = 0; i < 5; ++i) {
      r->BeginFrame({0.3f, 0.5f, 0.2f, 1});
      draw(*r, id);
      r->EndFrame();
    }
    EXPECT_TRUE(r->ReadPixels(img));
    return img;
  }

  std::filesystem::path dir;
};

TEST_F(BoxedPictureTest, DrawsAsItsWholeCanvasWould) {
  const Color white{1, 1, 1, 1};
  const Rect canvas{-kW / 2.0f, -kH / 2.0f, float(kW), float(kH)};
  struct Case {
    const char* what;
    std::function<void(Renderer&, const char*)> draw;
    int far;  // pixels allowed to differ by more than a sample one pixel over does (the box's edge when rotated)
  } cases[] = {
      {"at its own size",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {1, 0, 0, 1, 10, 20}, canvas, white);
       },
       0},
      {"at a fractional place",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {1, 0, 0, 1, 10.4f, -3.7f}, canvas, white);
       },
       0},
      {"scaled down",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {0.63f, 0, 0, 0.63f, -100.3f, 40}, canvas, white);
       },
       0},
      {"scaled up",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {2.5f, 0, 0, 2.5f, 0, 0}, canvas, white);
       },
       0},
      {"mirrored and scaled (the opponent)",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {-0.8f, 0, 0, 0.8f, 200, 0}, canvas, white);
       },
       0},
      {"faded",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {}, canvas, {1, 1, 1, 0.5f});
       },
       0},
      {"rotated",
       [&](Renderer& r, const char* id) {
         r.DrawPicture(id, {0.8f, 0.6f, -0.6f, 0.8f, 0, 0}, canvas, white);
       },
       2 * (kBw + kBh)},
      {"filled to 60 % from the left",
       [&](Renderer& r, const char* id) {
         FillShape fill{FillMethod::Horizontal, 0.6f, 0};
         r.DrawPicture(id, {}, canvas, white, &fill);
       },
       0},
      {"filled to 30 % from the top",
       [&](Renderer& r, const char* id) {
         FillShape fill{FillMethod::Vertical, 0.3f, 1};
         r.DrawPicture(id, {2, 0, 0, 2, 0, 0}, canvas, white, &fill);
       },
       0},
      {"filled radially",
       [&](Renderer& r, const char* id) {
         FillShape fill{FillMethod::Radial360, 0.7f, 0};
         r.DrawPicture(id, {2, 0, 0, 2, 0, 0}, canvas, white, &fill);
       },
       0},
      {"a region across the box's edge, at its size",
       [&](Renderer& r, const char* id) {
         r.DrawPictureRegion(id, {}, {-40, -30, 80, 60}, {10, 10, 80, 60}, white);
       },
       0},
      {"a region inside the box, scaled up (a card's icon)",
       [&](Renderer& r, const char* id) {
         r.DrawPictureRegion(id, {}, {-90, -90, 180, 180}, {kBx, kBy, kBw, kBh}, white);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RgbaImage whole = Frames(c.draw, "boxtest/whole"), box = Frames(c.draw, "boxtest/box");
    int far = 0;
    for (size_t i = 0; i < whole.pixels.size(); i += 4) {
      int d = 0;
      for (int ch = 0; ch < 3; ++ch) d = std::max(d, std::abs(whole.pixels[i + ch] - box.pixels[i + ch]));
      far += d > 12;
    }
    EXPECT_LE(far, c.far);
  }
  auto r = Make();
  EXPECT_EQ(r->PictureSize("boxtest/box"), Vec2(kW, kH));  // the game still sees the canvas
}

// A damaged picture file is logged and shown as the missing-picture mark; nothing crashes, nothing huge is made.
TEST_F(BoxedPictureTest, DamagedWebpFilesAreLoggedNotDrawn) {
  const std::string riff = "RIFF\x20\0\0\0WEBP";
  // A lossless header (VP8L) claiming 16384 × 16384 pixels, then nothing.
  const std::string huge = riff + std::string("VP8L\x05\0\0\0\x2f\xff\xff\xff\x0f", 13);
  const struct {
    const char* id;
    std::string bytes;
  } files[] = {{"boxtest/empty_webp", riff}, {"boxtest/huge", huge}, {"boxtest/cut", riff + "VP8 \x10\0\0\0garbage"}};
  auto r = Make();
  for (const auto& f : files) {
    SCOPED_TRACE(f.id);
    ASSERT_TRUE(Files::WriteAtomic(dir / (std::string(f.id) + ".png"), f.bytes));
    Log::ClearCapture();
    r->BeginFrame({0, 0, 0, 1});
    r->DrawPicture(f.id, {}, {-50, -50, 100, 100}, {1, 1, 1, 1});
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    const uint8_t* centre = &img.pixels[(size_t(kScreenHeight / 2) * kScreenWidth + kScreenWidth / 2) * 4];
    EXPECT_EQ(centre[0], 255);  // the magenta mark
    EXPECT_EQ(centre[1], 0);
    bool logged = false;
    for (const auto& line : Log::Captured()) logged |= line.text.find(f.id) != std::string::npos;
    EXPECT_TRUE(logged);
    std::string why;
    EXPECT_FALSE(ReadPictureFile(dir / (std::string(f.id) + ".png"), why));
  }
}

// Pictures decoded ahead, side by side while the frame goes on, are the pictures a draw would have loaded: the
// same pixels, the content box at its offset, their size known before their pixels; a damaged or unknown one
// (its header, or its body past a good header) is logged once and left to show the missing-picture mark.
TEST_F(BoxedPictureTest, PreloadedPicturesDrawAsLoadedOnes) {
  auto webp = [&](const std::string& id, const std::string& from) {
    const std::string png = dir / (from + ".png");
    std::string why;
    auto img = ReadPictureFile(png, why);
    ASSERT_TRUE(img) << why;
    uint8_t* out = nullptr;
    const size_t n = WebPEncodeLosslessRGBA(img->pixels.data(), img->width, img->height, img->width * 4, &out);
    ASSERT_GT(n, 0u);
    ASSERT_TRUE(Files::WriteAtomic(dir / (id + ".png"), std::string_view(reinterpret_cast<char*>(out), n)));
    WebPFree(out);
  };
  webp("boxtest/whole_webp", "boxtest/whole");
  webp("boxtest/box_webp", "boxtest/box");
  AssetCatalog::Global().AddPicture("boxtest/box_webp", kW, kH);
  AssetCatalog::Global().SetPictureBox("boxtest/box_webp", kBx, kBy, kBw, kBh);
  ASSERT_TRUE(
      Files::WriteAtomic(dir / "boxtest/cut_webp.png", std::string("RIFF\x20\0\0\0WEBPVP8 \x10\0\0\0junk", 24)));
  const std::optional<std::string> whole = Files::ReadWhole(dir / "boxtest/whole_webp.png");
  ASSERT_TRUE(whole);
  ASSERT_TRUE(Files::WriteAtomic(dir / "boxtest/short_webp.png", whole->substr(0, whole->size() / 2)));
  const std::vector<std::string> ids = {"boxtest/whole_webp", "boxtest/box_webp", "boxtest/cut_webp",  "boxtest/whole",
                                        "boxtest/none",       "boxtest/box_webp", "boxtest/short_webp"};
  auto frame = [&](SdlRenderer& r) {
    r.BeginFrame({0.3f, 0.5f, 0.2f, 1});
    float x = -480;
    for (const std::string& id : ids) r.DrawPicture(id, {}, {x += 150, -45, float(kW), float(kH)}, {1, 1, 1, 1});
    r.EndFrame();
    RgbaImage img;
    EXPECT_TRUE(r.ReadPixels(img));
    return img;
  };
  auto lazy = Make();
  const RgbaImage expected = frame(*lazy);
  Log::ClearCapture();
  auto ahead = Make();
  ahead->PreloadPictures(ids);
  int cutLogged = 0;
  for (const auto& line : Log::Captured()) cutLogged += line.text.find("boxtest/cut_webp") != std::string::npos;
  EXPECT_EQ(cutLogged, 1);
  EXPECT_EQ(ahead->PictureSize("boxtest/box_webp"), Vec2(kW, kH));
  const RgbaImage got = frame(*ahead);
  int shortLogged = 0;
  for (const auto& line : Log::Captured()) shortLogged += line.text.find("boxtest/short_webp") != std::string::npos;
  EXPECT_EQ(shortLogged, 1);
  ASSERT_EQ(got.pixels.size(), expected.pixels.size());
  EXPECT_TRUE(got.pixels == expected.pixels);
  const uint8_t* cut = &got.pixels[(size_t(kScreenHeight / 2) * kScreenWidth + kScreenWidth / 2 + 30) * 4];
  EXPECT_EQ(cut[0], 255);  // the magenta mark where the damaged one goes
  EXPECT_EQ(cut[1], 0);
}

}  // namespace
}  // namespace sd
