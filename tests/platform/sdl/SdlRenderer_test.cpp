// The SDL renderer on its off-screen canvas: where things land (screen space is centre-origin, y up),
// blending, rotation and mirroring, fills, clipping, text, missing pictures, and the window letterbox maths.
#include "platform/sdl/SdlRenderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "../services/TempDir.h"
#include "platform/data/AssetCatalog.h"
#include "platform/services/Log.h"

namespace sd {
namespace {

struct Px {
  int r, g, b;
};

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCapture();
    Log::SetStderr(false);
    std::string error;
    r = SdlRenderer::Offscreen({}, error);
    ASSERT_TRUE(r) << error;
    r->BeginFrame({0, 0, 0, 1});
  }
  void TearDown() override {
    r.reset();
    Log::SetStderr(true);
    Log::SetCapture(false);
  }
  // Ends the frame and reads it back.
  void Finish() {
    r->EndFrame();
    ASSERT_TRUE(r->ReadPixels(img));
    ASSERT_EQ(img.width, kScreenWidth);
    ASSERT_EQ(img.height, kScreenHeight);
  }
  // Pixel at canvas coordinates (top-left origin, y down).
  Px At(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
  }
  // A 2×1 runtime picture: red on the left, blue on the right.
  void AddRedBlue() {
    RgbaImage pic{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    r->SetRuntimePicture("test/redblue", pic);
  }
  static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

  std::unique_ptr<SdlRenderer> r;
  RgbaImage img;
};

bool Near(int a, int b, int tol = 3) { return std::abs(a - b) <= tol; }

TEST_F(SdlRendererTest, SolidLandsWhereScreenSpaceSays) {
  // A 100×100 square centred 500 units above the screen centre: canvas (540, 460).
  r->DrawSolid(Translate(0, 500), {-50, -50, 100, 100}, {0, 1, 0, 1});
  Finish();
  EXPECT_EQ(At(540, 460).g, 255);
  EXPECT_EQ(At(495, 415).g, 255);  // inside, near the top-left corner
  EXPECT_EQ(At(540, 960).g, 0);    // the screen centre stays clear
  EXPECT_EQ(At(540, 405).g, 0);    // above the square
  EXPECT_EQ(At(540, 515).g, 0);    // below it
}

TEST_F(SdlRendererTest, AlphaBlendsOverWhatIsBelow) {
  r->DrawSolid({}, {-100, -100, 200, 200}, {1, 1, 1, 1});
  r->DrawSolid({}, {-100, -100, 200, 200}, {0, 0, 0, 0.5f});
  r->DrawSolid({}, {-100, -100, 200, 200}, {0, 0, 0, 0});  // fully transparent: no change
  Finish();
  EXPECT_TRUE(Near(At(540, 960).r, 128, 2)) << At(540, 960).r;
}

TEST_F(SdlRendererTest, RotationTurnsTheQuad) {
  // A 400×40 bar turned 90°: it becomes tall and thin.
  Affine turn{0, 1, -1, 0, 0, 0};
  r->DrawSolid(turn, {-200, -20, 400, 40}, {1, 0, 0, 1});
  Finish();
  EXPECT_EQ(At(540, 960 - 150).r, 255);  // along the (now vertical) bar
  EXPECT_EQ(At(540, 960 + 150).r, 255);
  EXPECT_EQ(At(540 + 150, 960).r, 0);  // where the unturned bar would be
}

TEST_F(SdlRendererTest, PicturesMirrorAndFill) {
  AddRedBlue();
  struct Case {
    const char* name;
    Affine m;
    FillShape fill;
    Px left, right;  // sampled at x = 440 and x = 640 on the centre row
  };
  const Px red{255, 0, 0}, blue{0, 0, 255}, black{0, 0, 0};
  const Case cases[] = {
      {"plain", {}, {FillMethod::Horizontal, 1, 0}, red, blue},
      {"mirrored", {-1, 0, 0, 1, 0, 0}, {FillMethod::Horizontal, 1, 0}, blue, red},
      {"rotated 180", {-1, 0, 0, -1, 0, 0}, {FillMethod::Horizontal, 1, 0}, blue, red},
      {"half from the left", {}, {FillMethod::Horizontal, 0.5f, 0}, red, black},
      {"half from the right", {}, {FillMethod::Horizontal, 0.5f, 1}, black, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r->BeginFrame({0, 0, 0, 1});
    r->DrawPicture("test/redblue", c.m, {-200, -100, 400, 200}, {1, 1, 1, 1}, &c.fill);
    Finish();
    Px l = At(440, 960), rt = At(640, 960);
    EXPECT_TRUE(Near(l.r, c.left.r) && Near(l.g, c.left.g) && Near(l.b, c.left.b)) << l.r << "," << l.g << "," << l.b;
    EXPECT_TRUE(Near(rt.r, c.right.r) && Near(rt.g, c.right.g) && Near(rt.b, c.right.b))
        << rt.r << "," << rt.g << "," << rt.b;
  }
}

TEST_F(SdlRendererTest, VerticalAndRadialFills) {
  RgbaImage white{1, 1, {255, 255, 255, 255}};
  r->SetRuntimePicture("test/white", white);
  const Rect rect{-200, -200, 400, 400};
  struct Case {
    const char* name;
    FillShape fill;
    bool topLeft, topRight, bottomLeft, bottomRight;  // quadrant centres drawn?
  };
  const Case cases[] = {
      {"vertical from the bottom", {FillMethod::Vertical, 0.5f, 0}, false, false, true, true},
      {"vertical from the top", {FillMethod::Vertical, 0.5f, 1}, true, true, false, false},
      {"radial quarter from the top, clockwise", {FillMethod::Radial360, 0.25f, 0}, false, true, false, false},
      {"radial three quarters", {FillMethod::Radial360, 0.75f, 0}, false, true, true, true},
      {"empty", {FillMethod::Radial360, 0, 0}, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    r->BeginFrame({0, 0, 0, 1});
    r->DrawPicture("test/white", {}, rect, {1, 1, 1, 1}, &c.fill);
    Finish();
    EXPECT_EQ(At(440, 860).r > 128, c.topLeft);
    EXPECT_EQ(At(640, 860).r > 128, c.topRight);
    EXPECT_EQ(At(440, 1060).r > 128, c.bottomLeft);
    EXPECT_EQ(At(640, 1060).r > 128, c.bottomRight);
  }
}

TEST_F(SdlRendererTest, TintMultipliesThePicture) {
  RgbaImage white{1, 1, {255, 255, 255, 255}};
  r->SetRuntimePicture("test/white", white);
  r->DrawPicture("test/white", {}, {-100, -100, 200, 200}, {1, 0.5f, 0, 1});
  Affine turned{0.7071f, 0.7071f, -0.7071f, 0.7071f, 0, 400};  // the rotated path tints too
  r->DrawPicture("test/white", turned, {-100, -100, 200, 200}, {0, 0, 1, 1});
  Finish();
  Px p = At(540, 960);
  EXPECT_EQ(p.r, 255);
  EXPECT_TRUE(Near(p.g, 128, 2));
  EXPECT_EQ(p.b, 0);
  Px q = At(540, 560);
  EXPECT_EQ(q.r, 0);
  EXPECT_EQ(q.b, 255);
}

TEST_F(SdlRendererTest, ClipLimitsDrawingAndAnEmptyClipDrawsNothing) {
  Rect leftHalf{-540, -960, 540, 1920};
  r->SetClip(&leftHalf);
  r->DrawSolid({}, {-300, -100, 600, 200}, {1, 1, 1, 1});
  Rect none{100, 100, 0, 0};
  r->SetClip(&none);
  r->DrawSolid({}, {-300, 300, 600, 200}, {1, 1, 1, 1});
  r->SetClip(nullptr);
  r->DrawSolid({}, {-300, -600, 600, 100}, {1, 1, 1, 1});
  Finish();
  EXPECT_EQ(At(400, 960).r, 255);
  EXPECT_EQ(At(700, 960).r, 0);     // right of the clip
  EXPECT_EQ(At(540, 560).r, 0);     // under the empty clip
  EXPECT_EQ(At(700, 1510).r, 255);  // after the clip was cleared
}

TEST_F(SdlRendererTest, TextDrawsInsideItsRect) {
  TextStyle style;
  style.sizePx = 80;
  for (const char* font : {"ui", "title"}) {
    SCOPED_TRACE(font);
    style.font = font;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Hello", style, {}, {-300, -60, 600, 120}, {1, 1, 1, 1});
    Finish();
    int lit = 0, outside = 0;
    for (int y = 800; y < 1120; ++y)
      for (int x = 100; x < 980; ++x) {
        bool on = At(x, y).r > 128;
        bool inRect = x >= 240 && x < 840 && y >= 900 && y < 1020;
        (inRect ? lit : outside) += on;
      }
    EXPECT_GT(lit, 500);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(SdlRendererTest, AlignmentMovesTheText) {
  TextStyle style;
  style.sizePx = 60;
  auto litColumns = [&](TextAlign align, int& first, int& last) {
    style.align = align;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText("Hi", style, {}, {-500, -50, 1000, 100}, {1, 1, 1, 1});
    Finish();
    first = kScreenWidth, last = -1;
    for (int x = 0; x < kScreenWidth; ++x)
      for (int y = 900; y < 1020; ++y)
        if (At(x, y).r > 128) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
  };
  int l0, l1, c0, c1, r0, r1;
  litColumns(TextAlign::Left, l0, l1);
  litColumns(TextAlign::Center, c0, c1);
  litColumns(TextAlign::Right, r0, r1);
  EXPECT_LT(l0, 80);
  EXPECT_GT(r1, 1000);
  EXPECT_NEAR((c0 + c1) / 2.0, 540, 12);
}

// A character the game's faces lack (a star in a name) is drawn by the fallback face, never as an empty box:
// the text looks as the fallback face draws it, while a text the face has keeps the face.
TEST_F(SdlRendererTest, ACharacterTheFaceLacksFallsBackToAFaceThatHasIt) {
  TextStyle style;
  style.sizePx = 90;
  auto drawn = [&](const char* font, const char* text) {
    style.font = font;
    r->BeginFrame({0, 0, 0, 1});
    r->DrawText(text, style, {}, {-400, -80, 800, 160}, {1, 1, 1, 1});
    Finish();
    std::vector<uint8_t> lit;
    for (int y = 880; y < 1040; ++y)
      for (int x = 140; x < 940; ++x) lit.push_back(At(x, y).r > 128);
    return lit;
  };
  const std::vector<uint8_t> fallback = drawn("fallback", "Mia\u2606");
  EXPECT_GT(std::count(fallback.begin(), fallback.end(), 1), 500);
  for (const char* font : {"ui", "title"}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(drawn(font, "Mia\u2606"), fallback);
    EXPECT_NE(drawn(font, "Mia"), drawn("fallback", "Mia"));
    EXPECT_EQ(r->MeasureText("Mia\u2606", TextStyle{font, 90}).x,
              r->MeasureText("Mia\u2606", TextStyle{"fallback", 90}).x);
  }
}

TEST_F(SdlRendererTest, UnknownPictureIsMagentaAndLoggedOnce) {
  r->DrawPicture("no/such_picture", {}, {-50, -50, 100, 100}, {1, 1, 1, 1});
  r->DrawPicture("no/such_picture", {}, {-50, -50, 100, 100}, {1, 1, 1, 1});
  Finish();
  Px p = At(540, 960);
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
  EXPECT_EQ(p.b, 255);
  int lines = 0;
  for (auto& l : Log::Captured()) lines += l.text.find("no/such_picture") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(r->PictureSize("no/such_picture").x, 0);
}

TEST_F(SdlRendererTest, RuntimePicturesComeAndGo) {
  AddRedBlue();
  EXPECT_EQ(r->PictureSize("test/redblue").x, 2);
  EXPECT_EQ(r->PictureSize("test/redblue").y, 1);
  r->RemoveRuntimePicture("test/redblue");
  r->SetRuntimePicture("test/bad", RgbaImage{4, 4, {1, 2, 3}});  // too few pixels: refused, logged
  EXPECT_EQ(r->PictureSize("test/bad").x, 0);
}

TEST_F(SdlRendererTest, ReadPixelsIsTheLastFinishedFrame) {
  r->DrawSolid({}, {-540, -960, 1080, 1920}, {0, 0, 1, 1});
  Finish();
  RgbaImage again;
  ASSERT_TRUE(r->ReadPixels(again));
  EXPECT_EQ(again.pixels, img.pixels);
  EXPECT_EQ(img.pixels[3], 255);  // opaque
}

// A worn layer ships as its content box alone: drawn, it lands at its offset on its canvas, plain and mirrored,
// so it lines up with the layers drawn on the same rect.
TEST(SdlRendererCropped, AContentBoxFileIsDrawnAtItsOffset) {
  Log::SetCapture(true);
  Log::ClearCapture();
  test::TempDir dir;
  const std::filesystem::path file = dir.path() / "ring.png";
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(red);
  SDL_FillRect(red, nullptr, 0xFFFF0000u);
  ASSERT_EQ(IMG_SavePNG(red, file.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(red);
  AssetCatalog::Global().AddPicture("test/cropped_ring", 8, 8, file.string());
  AssetCatalog::Global().SetPictureBox("test/cropped_ring", 2, 2, 2, 2);
  std::string error;
  auto r = SdlRenderer::Offscreen([&](std::string_view) { return file; }, error);
  ASSERT_TRUE(r) << error;
  // The 8x8 canvas over 800x800 units at the centre: its box covers canvas x 340..540, y 760..960; mirrored,
  // x 540..740.
  struct Case {
    Affine m;
    int inX, outX;
  } cases[] = {{{1, 0, 0, 1, 0, 0}, 440, 640}, {{-1, 0, 0, 1, 0, 0}, 640, 440}};
  for (const Case& c : cases) {
    r->BeginFrame({0, 0, 0, 1});
    r->DrawPicture("test/cropped_ring", c.m, {-400, -400, 800, 800}, {1, 1, 1, 1});
    r->EndFrame();
    RgbaImage img;
    ASSERT_TRUE(r->ReadPixels(img));
    auto at = [&](int x, int y) { return img.pixels[(size_t(y) * img.width + x) * 4]; };
    EXPECT_EQ(at(c.inX, 860), 255) << c.m.a;
    EXPECT_EQ(at(c.outX, 860), 0) << c.m.a;
    EXPECT_EQ(at(c.inX, 660), 0) << c.m.a;   // above the box: the canvas' transparent border
    EXPECT_EQ(at(c.inX, 1060), 0) << c.m.a;  // below it
  }
  for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find("cropped_ring"), std::string::npos) << line.text;
  Log::SetCapture(false);
}

TEST(Letterbox, FitsThePortraitCanvasAndMapsPointsBack) {
  struct Case {
    int w, h;
    SDL_FRect fit;
    Vec2 window, logical;
  };
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}, {270, 480}, {540, 960}},        // exact half size
      {1000, 960, {230, 0, 540, 960}, {230, 0}, {0, 0}},           // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}, {540, 1080}, {1080, 1920}},  // tall: bars top and bottom
      {1080, 1920, {0, 0, 1080, 1920}, {100, 200}, {100, 200}},    // full size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SDL_FRect f = FitCanvas(c.w, c.h);
    EXPECT_FLOAT_EQ(f.x, c.fit.x);
    EXPECT_FLOAT_EQ(f.y, c.fit.y);
    EXPECT_FLOAT_EQ(f.w, c.fit.w);
    EXPECT_FLOAT_EQ(f.h, c.fit.h);
    Vec2 p = WindowToLogical(c.window, c.w, c.h);
    EXPECT_NEAR(p.x, c.logical.x, 0.01);
    EXPECT_NEAR(p.y, c.logical.y, 0.01);
  }
  SDL_FRect zero = FitCanvas(0, 0);
  EXPECT_EQ(zero.w, 0);
}

}  // namespace
}  // namespace sd
