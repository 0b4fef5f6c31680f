// The software renderer's shortcuts look like the plain draws they replace: text with its outline baked
// into one picture, translucent fills drawn as strips of their colour, pictures pre-scaled (or mirrored) once their
// size holds, the others stretched and then blended, the clear left out under an opaque full-screen picture; and a
// window keeps an unchanged frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"

namespace sd {
namespace {

Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

class FastPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::SetStderr(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "sdfast-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Log::SetStderr(true);
    Log::SetCapture(false);
  }
  std::unique_ptr<SdlRenderer> Make() {
    std::string error;
    auto r = SdlRenderer::Offscreen([this](std::string_view id) { return Resolve(id); }, error);
    EXPECT_TRUE(r) << error;
    return r;
  }
  std::filesystem::path Resolve(std::string_view id) const {
    std::filesystem::path f = dir / (std::string(id) + ".png");
    return std::filesystem::exists(f) ? f : std::filesystem::path();
  }
  // A picture file of w×h with a pattern of colours and alphas, so wrong pixels show; `border` pixels round it
  // are wholly transparent.
  void WritePicture(const std::string& id, int w, int h, bool opaque, int border = 0) {
    RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 5), p[2] = static_cast<uint8_t>((x ^ y) * 3);
        p[3] = opaque ? 255 : static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 100 + (x * y) % 156);
        if (x < border || y < border || x >= w - border || y >= h - border) p[3] = 0;
      }
    std::string error;
    auto png = Png::Encode(img, Png::Channels::Rgba, &error);
    ASSERT_FALSE(png.empty()) << error;
    ASSERT_TRUE(Files::WriteAtomic(dir / (id + ".png"),
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
  }
  static RgbaImage Read(SdlRenderer& r) {
    RgbaImage img;
    EXPECT_TRUE(r.ReadPixels(img));
    return img;
  }
  // The largest difference of any channel between two frames, and how many pixels differ at all.
  static std::pair<int, int> Diff(const RgbaImage& a, const RgbaImage& b) {
    int worst = 0, count = 0;
    for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(a.pixels[i + c] - b.pixels[i + c]));
      worst = std::max(worst, d);
      count += d > 0;
    }
    return {worst, count};
  }
  static void Background(Renderer& r) {
    r.DrawSolid({}, {-540, -960, 1080, 960}, {0.2f, 0.6f, 0.9f, 1});
    r.DrawSolid({}, {-540, 0, 1080, 960}, {0.95f, 0.9f, 0.3f, 1});
  }

  std::filesystem::path dir;
};

TEST_F(FastPathTest, OutlinedTextLooksLikeItsFiveCopies) {
  struct Case {
    Color text, outline;
    Vec2 distance;
    TextAlign align;
  } cases[] = {
      {{1, 1, 1, 1}, {0, 0, 0, 0.5f}, {2, -2}, TextAlign::Center},
      {{1, 0.8f, 0.2f, 1}, {0.4f, 0, 0.3f, 1}, {3, 0}, TextAlign::Left},
      {{1, 1, 1, 0.6f}, {0, 0, 0, 0.3f}, {1, -1}, TextAlign::Right},        // faded: drawn as copies
      {{1, 1, 1, 1}, {0, 0, 0, 0.5f}, {1.5f, -1.5f}, TextAlign::Center},  // fractional: drawn as copies
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance.x << "," << c.distance.y);
    TextStyle style;
    style.sizePx = 64;
    style.align = c.align;
    auto baked = Make(), copies = Make();
    for (SdlRenderer* r : {baked.get(), copies.get()}) {
      r->BeginFrame({0, 0, 0, 1});
      Background(*r);
    }
    const Rect box{-400, -60, 800, 120};
    baked->DrawTextOutlined("Play now!", style, Translate(0, 20), box, c.text, c.outline, c.distance);
    copies->Renderer::DrawTextOutlined("Play now!", style, Translate(0, 20), box, c.text, c.outline, c.distance);
    baked->EndFrame(), copies->EndFrame();
    auto [worst, count] = Diff(Read(*baked), Read(*copies));
    EXPECT_LE(worst, 8);  // rounding of the blends only
    EXPECT_LT(count, 4000);
  }
}

TEST_F(FastPathTest, TranslucentFillsBlendAsFillsDo) {
  // Large fills go through strips of their colour; small ones stay fills. Both blend the same, every row of a
  // large one once (300 rows: four strips and a part), and one larger than the canvas (a dim) covers it whole.
  const Color colours[] = {{0, 0, 0, 0.5f}, {0.2f, 0.4f, 0.6f, 0.3f}, {1, 1, 1, 0.9f}};
  for (const Color& c : colours) {
    auto r = Make();
    r->BeginFrame({0, 0, 0, 1});
    Background(*r);
    r->DrawSolid(Translate(-200, 300), {-150, -150, 300, 300}, c);  // large
    r->DrawSolid(Translate(200, 300), {-20, -20, 40, 40}, c);       // small
    r->EndFrame();
    RgbaImage img = Read(*r);
    auto at = [&](int x, int y) { return &img.pixels[(static_cast<size_t>(y) * kScreenWidth + x) * 4]; };
    const uint8_t* big = at(340, 660);
    const uint8_t* small = at(740, 660);
    const float bg[3] = {0.95f, 0.9f, 0.3f};
    const float want[3] = {c.r, c.g, c.b};
    for (int ch = 0; ch < 3; ++ch) {
      const float expected = (want[ch] * c.a + bg[ch] * (1 - c.a)) * 255;
      EXPECT_NEAR(big[ch], expected, 2.5) << ch;
      EXPECT_NEAR(small[ch], big[ch], 2) << ch;
    }
    EXPECT_NEAR(at(189, 660)[0], 0.95f * 255, 1) << "nothing outside the fill";
    for (int y = 510; y < 810; ++y)
      for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(at(340, y)[ch], big[ch]) << "row " << y;
    EXPECT_NEAR(at(340, 509)[0], 0.95f * 255, 1) << "the row above";
    EXPECT_NEAR(at(340, 810)[0], 0.95f * 255, 1) << "the row below";

    const uint8_t blended[3] = {big[0], big[1], big[2]};
    r->BeginFrame({0, 0, 0, 1});
    Background(*r);
    r->DrawSolid({}, {-700, -1100, 1400, 2200}, c);
    r->EndFrame();
    img = Read(*r);
    const uint8_t* lower = at(0, kScreenHeight - 1);  // over the other colour
    for (int y : {0, 63, 64, 500, kScreenHeight / 2 - 1, kScreenHeight / 2, 1300, kScreenHeight - 1})
      for (int x : {0, 539, kScreenWidth - 1})
        for (int ch = 0; ch < 3; ++ch)
          ASSERT_EQ(at(x, y)[ch], y < kScreenHeight / 2 ? blended[ch] : lower[ch]) << x << "," << y;
  }
}

TEST_F(FastPathTest, PicturesHeldAtOneSizeArePreScaledAndLookTheSame) {
  WritePicture("pattern", 97, 61, false);
  WritePicture("opaque", 50, 40, true);
  WritePicture("framed", 90, 70, false, 17);  // the copy keeps only its middle
  struct Case {
    const char* id;
    Affine m;
    Rect rect;
  } cases[] = {
      {"pattern", Translate(-100, 200), {-60, -40, 240, 150}},  // enlarged, not uniformly
      {"pattern", Translate(300, -500), {0, 0, 48, 30}},        // shrunk
      {"opaque", {1.5f, 0, 0, 1.5f, 10, 10}, {-25, -20, 50, 40}},
      {"pattern", {-1, 0, 0, 1, 120, -80}, {-48, -30, 97, 61}},      // mirrored (the opponent), at its size
      {"pattern", {-2.5f, 0, 0, 2, -200, 400}, {-48, -30, 97, 61}},  // mirrored and enlarged
      {"framed", {1.7f, 0, 0, 1.3f, 33, -71}, {-45, -35, 90, 70}},
      {"framed", {-1, 0, 0, 1, -120, 80}, {-45, -35, 90, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto r = Make();
    RgbaImage first;
    for (int frame = 0; frame < 5; ++frame) {
      r->BeginFrame({0, 0, 0, 1});
      Background(*r);
      r->DrawPicture(c.id, c.m, c.rect, {1, 1, 1, 1});
      r->EndFrame();
      if (frame == 0) first = Read(*r);
    }
    auto [worst, count] = Diff(first, Read(*r));
    // The same nearest pixels (a wrong one would differ by far more), blended with a rounding of its own.
    EXPECT_LE(worst, 3) << count << " pixels differ";
  }
}

// SDL's own scaled blend of a picture file onto the test background, on a bare software renderer: what a
// scaled draw must look like.
RgbaImage SdlScaledBlend(const std::filesystem::path& file, SDL_FRect dst, SDL_Color mod) {
  RgbaImage out;
  std::string why;
  std::optional<RgbaImage> picture = ReadPictureFile(file, why);
  EXPECT_TRUE(picture) << why;
  if (!picture) return out;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(canvas);
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(picture->pixels.data(), picture->width, picture->height, 32,
                                                         picture->width * 4, SDL_PIXELFORMAT_ABGR8888);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, argb);
  EXPECT_TRUE(tex) << SDL_GetError();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const SDL_Rect halves[] = {{0, 960, 1080, 960}, {0, 0, 1080, 960}};  // the test background's two fills
  const SDL_Color colours[] = {{51, 153, 230, 255}, {242, 230, 77, 255}};
  for (int i = 0; i < 2; ++i) {
    SDL_SetRenderDrawColor(r, colours[i].r, colours[i].g, colours[i].b, 255);
    SDL_RenderFillRect(r, &halves[i]);
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
  SDL_SetTextureAlphaMod(tex, mod.a);
  SDL_RenderCopyF(r, tex, nullptr, &dst);
  SDL_RenderFlush(r);
  out = {kScreenWidth, kScreenHeight, std::vector<uint8_t>(size_t{kScreenWidth} * kScreenHeight * 4)};
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), kScreenWidth * 4);
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(rgba);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(canvas);
  return out;
}

// A picture drawn at a size not its own (a pulse, a new size every frame) is stretched to it and blended once:
// the same nearest pixels as SDL's scaled blend, tinted and faded alike, off the canvas's edge too; and drawn
// at that size again after another (the pulse coming round, from the stretch it kept), the same again.
TEST_F(FastPathTest, APictureDrawnScaledLooksAsSdlsScaledBlend) {
  WritePicture("pattern", 97, 61, false);
  struct Case {
    const char* what;
    Affine m;
    Color tint;
  } cases[] = {
      {"enlarged unevenly", {2.47f, 0, 0, 1.63f, -100, 200}, {1, 1, 1, 1}},
      {"shrunk", {0.61f, 0, 0, 0.77f, 300, -500}, {1, 1, 1, 1}},
      {"tinted and faded", {1.9f, 0, 0, 1.9f, 40, -60}, {0.9f, 0.5f, 0.7f, 0.6f}},
      {"over the top-left corner", {3.1f, 0, 0, 2.2f, -540, 960}, {1, 1, 1, 1}},
  };
  const Rect rect{-48.5f, -30.5f, 97, 61};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SDL_Color mod{
        static_cast<Uint8>(std::lround(c.tint.r * 255)), static_cast<Uint8>(std::lround(c.tint.g * 255)),
        static_cast<Uint8>(std::lround(c.tint.b * 255)), static_cast<Uint8>(std::lround(c.tint.a * 255))};
    auto expected = [&](const Affine& m) {
      const Vec2 p0 = m.Apply({rect.x, rect.y + rect.h}), p1 = m.Apply({rect.x + rect.w, rect.y});
      return SdlScaledBlend(dir / "pattern.png", {p0.x + 540, 960 - p0.y, p1.x - p0.x, p0.y - p1.y}, mod);
    };
    const Affine other{c.m.a * 0.93f, 0, 0, c.m.d * 0.93f, c.m.tx, c.m.ty};
    const RgbaImage atSize = expected(c.m), atOther = expected(other);
    auto r = Make();
    for (int frame = 0; frame < 3; ++frame) {
      r->BeginFrame({0, 0, 0, 1});
      Background(*r);
      r->DrawPicture("pattern", frame == 1 ? other : c.m, rect, c.tint);
      r->EndFrame();
      auto [worst, count] = Diff(frame == 1 ? atOther : atSize, Read(*r));
      // The same nearest pixels (a neighbour's differs by far more), blended with a rounding of its own.
      EXPECT_LE(worst, 3) << "frame " << frame << ": " << count << " pixels differ";
    }
  }
}

// A clip across a scaled picture (a changed region's edge through a pulsing button) moves none of its pixels,
// and what is drawn after it stays inside the clip.
TEST_F(FastPathTest, AClipAcrossAScaledPictureMovesNoneOfItsPixels) {
  WritePicture("pattern", 97, 61, false);
  const Affine m{2.47f, 0, 0, 1.63f, -100, 200};
  const Rect rect{-48.5f, -30.5f, 97, 61};
  const Rect clip{-150, 190, 70, 40};  // screen points: canvas x 390..460, y 730..770, through the picture
  auto whole = Make(), clipped = Make();
  for (SdlRenderer* r : {whole.get(), clipped.get()}) {
    r->BeginFrame({0, 0, 0, 1});
    Background(*r);
    if (r == clipped.get()) r->SetClip(&clip);
    r->DrawPicture("pattern", m, rect, {1, 1, 1, 1});
    r->DrawSolid({}, {-540, -960, 1080, 1920}, {1, 0, 0, 0.5f});
    r->SetClip(nullptr);
    r->EndFrame();
  }
  const RgbaImage a = Read(*whole), b = Read(*clipped);
  auto background = Make();
  background->BeginFrame({0, 0, 0, 1});
  Background(*background);
  background->EndFrame();
  const RgbaImage bare = Read(*background);
  int moved = 0, leaked = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = (static_cast<size_t>(y) * kScreenWidth + x) * 4;
      const bool inside = x >= 390 && x < 460 && y >= 730 && y < 770;
      const RgbaImage& expected = inside ? a : bare;
      moved += inside && std::memcmp(&expected.pixels[i], &b.pixels[i], 3) != 0;
      leaked += !inside && std::memcmp(&expected.pixels[i], &b.pixels[i], 3) != 0;
    }
  EXPECT_EQ(moved, 0) << "pixels inside the clip differ from the unclipped draw";
  EXPECT_EQ(leaked, 0) << "pixels outside the clip were drawn";
}

// A card's icon is a part of a large picture: made a picture of its own at its drawn size, it must land as
// the part cut from the whole picture does.
TEST_F(FastPathTest, APartOfAPictureDrawnOnItsOwnLooksLikeThePartCutFromTheWhole) {
  WritePicture("layer", 300, 400, false);
  struct Case {
    Rect source, rect;
  } cases[] = {
      {{40, 60, 120, 90}, {-60, -45, 120, 90}},    // at its own size
      {{40, 60, 120, 90}, {-120, -90, 240, 180}},  // enlarged
      {{10, 20, 200, 300}, {-50, -75, 100, 150}},  // shrunk
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rect.w);
    auto own = Make(), cut = Make();
    cut->PictureSize("layer");  // the whole picture is loaded: the part is cut from it as drawn
    for (SdlRenderer* r : {own.get(), cut.get()}) {
      r->BeginFrame({0, 0, 0, 1});
      Background(*r);
      r->DrawPictureRegion("layer", Translate(100, 300), c.rect, c.source, {1, 1, 1, 1});
      r->EndFrame();
    }
    auto [worst, count] = Diff(Read(*own), Read(*cut));
    // The same nearest pixels (a wrong or shifted one would differ by far more), rounded by their own blends.
    EXPECT_LE(worst, 3) << count << " pixels differ";
  }
}

// A cached group (a character) is drawn from one layer of its draws: the layer must blend onto the frame as
// its draws one by one would, translucent edges and tints included.
TEST_F(FastPathTest, ALayerOfDrawsBlendsLikeTheDrawsThemselves) {
  WritePicture("body", 97, 61, false);
  WritePicture("dress", 60, 80, false);
  auto draws = [](Renderer& r, float x, float y) {
    r.DrawPicture("body", Translate(x, y), {-48, -30, 97, 61}, {1, 1, 1, 1});
    r.DrawPicture("dress", Translate(x + 10, y - 5), {-30, -40, 60, 80}, {0.9f, 0.5f, 0.7f, 0.8f});
    r.DrawSolid(Translate(x, y), {-20, -20, 40, 40}, {0.2f, 0.3f, 1, 0.4f});
  };
  auto direct = Make(), layered = Make();
  direct->BeginFrame({0, 0, 0, 1});
  Background(*direct);
  draws(*direct, 100, 300);
  direct->EndFrame();
  layered->BeginFrame({0, 0, 0, 1});
  Background(*layered);
  // The draws cover x -48..49, y -45..35 around the group's origin; the layer asked for has 10 pixels of air
  // on every side (kept out of its picture, which is still the whole layer). Its top-left pixel sits where the
  // canvas has its own.
  ASSERT_TRUE(layered->RenderLayer("layer", 117, 100, [&](Renderer& r) { draws(r, -540 + 58, 960 - 45); }));
  EXPECT_EQ(layered->PictureSize("layer").x, 117);
  EXPECT_EQ(layered->PictureSize("layer").y, 100);
  layered->DrawPicture("layer", Translate(100, 300), {-58, -55, 117, 100}, {1, 1, 1, 1});
  layered->EndFrame();
  auto [worst, count] = Diff(Read(*direct), Read(*layered));
  EXPECT_LE(worst, 4) << count << " pixels differ";
}

// Drawn with the group's scale (a character seen through the stage's camera) or mirrored (the opponent), the
// layer made at her own scale shows what her draws would: the same nearest pixels, blended once.
TEST_F(FastPathTest, ALayerDrawnScaledOrMirroredLooksLikeItsDrawsSo) {
  // Patterns that change at every pixel (a pixel picked from a neighbour shows), in transparent borders.
  WritePicture("body", 120, 200, false, 30);
  WritePicture("dress", 120, 200, false, 45);
  const Rect box{-60, -100, 120, 200};  // every layer on the same rect, as a character's are
  auto draws = [&](Renderer& r, const Affine& m) {
    r.DrawPicture("body", m, box, {1, 1, 1, 1});
    r.DrawPicture("dress", m, box, {0.9f, 0.6f, 0.8f, 1});
  };
  for (const Affine& m : {Affine{0.78f, 0, 0, 0.78f, 100, 300}, Affine{-1, 0, 0, 1, -200, -100},
                          Affine{-0.7f, 0, 0, 0.7f, 150, -400}, Affine{2.4f, 0, 0, 2.4f, 0, 200},
                          Affine{-10, 0, 0, 10, -400, 600}}) {  // larger than the canvas: what lies on it is kept
    SCOPED_TRACE(testing::Message() << "scale " << m.a << ", " << m.d);
    auto direct = Make(), layered = Make();
    ASSERT_TRUE(
        layered->RenderLayer("layer", 120, 200, [&](Renderer& r) { draws(r, Translate(-540 + 60, 960 - 100)); }));
    for (int frame = 0; frame < 4; ++frame)  // both as a still screen shows them
      for (SdlRenderer* r : {direct.get(), layered.get()}) {
        r->BeginFrame({0, 0, 0, 1});
        Background(*r);
        if (r == direct.get())
          draws(*r, m);
        else
          r->DrawPicture("layer", m, box, {1, 1, 1, 1});
        r->EndFrame();
      }
    auto [worst, count] = Diff(Read(*direct), Read(*layered));
    EXPECT_LE(worst, 4) << count << " pixels differ";  // rounding of the blends only
  }
}

TEST_F(FastPathTest, TheClearIsLeftOutOnlyUnderAnOpaqueFullScreenPicture) {
  WritePicture("full", kScreenWidth, kScreenHeight, true);
  WritePicture("holes", kScreenWidth, kScreenHeight, false);
  auto r = Make();
  auto corner = [&](const RgbaImage& img) { return std::vector<int>(img.pixels.begin(), img.pixels.begin() + 3); };
  const Rect full{-540, -960, 1080, 1920};
  // A red frame first, so a missing clear would show.
  r->BeginFrame({0, 0, 0, 1});
  r->DrawSolid({}, full, {1, 0, 0, 1});
  r->EndFrame();
  r->BeginFrame({0, 0, 0, 1});
  r->DrawPicture("full", {}, full, {1, 1, 1, 1});
  r->EndFrame();
  EXPECT_EQ(corner(Read(*r)), (std::vector<int>{0, 0, 0})) << "the picture's own top-left pixel";

  struct Case {
    const char* what;
    std::function<void()> draw;
  } cases[] = {
      {"a picture with transparent pixels", [&] { r->DrawPicture("holes", {}, full, {1, 1, 1, 1}); }},
      {"a faded opaque picture", [&] { r->DrawPicture("full", {}, full, {1, 1, 1, 0.5f}); }},
      {"a clipped opaque picture",
       [&] {
         Rect clip{0, 0, 100, 100};
         r->SetClip(&clip);
         r->DrawPicture("full", {}, full, {1, 1, 1, 1});
         r->SetClip(nullptr);
       }},
      {"nothing", [] {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r->BeginFrame({0, 0, 0, 1});
    r->DrawSolid({}, {-540, 860, 100, 100}, {1, 0, 0, 1});  // paints the corner red
    r->EndFrame();
    r->BeginFrame({0, 0, 1, 1});  // blue clear: must show where the draw leaves pixels uncovered
    c.draw();
    r->EndFrame();
    RgbaImage img = Read(*r);
    // The top-left pixel of "holes" is transparent; the clip keeps the picture off the corner.
    if (std::string(c.what) != "a faded opaque picture")
      EXPECT_EQ(corner(img), (std::vector<int>{0, 0, 255}));
    else
      EXPECT_EQ(corner(img)[0], 0) << "no red left from the frame before";
  }
}

// The window keeps a frame whose signature it presented last, until told its pixels may be gone.
TEST(WindowFrames, AnUnchangedFrameIsKeptAndAChangedOneDrawn) {
  Log::SetCapture(true);
  Log::SetStderr(false);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
    const char* v = std::getenv(name);
    saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    std::string error;
    SdlBackend::Options o;
    o.software = true;
    o.vsync = false;
    auto backend = SdlBackend::Create(std::move(o), error);
    ASSERT_TRUE(backend) << error;
    auto* r = static_cast<SdlRenderer*>(backend->renderer());
    auto centre = [&] {
      RgbaImage img;
      EXPECT_TRUE(r->ReadPixels(img));
      const uint8_t* p = &img.pixels[(960u * kScreenWidth + 540u) * 4];
      return std::vector<int>{p[0], p[1], p[2]};
    };
    auto frame = [&](uint64_t signature, Color c) {
      r->BeginFrame({0, 0, 0, 1});
      bool kept = r->PlanFrame(signature, 0, nullptr) == FramePlan::Keep;
      if (!kept) r->DrawSolid({}, {-100, -100, 200, 200}, c);
      r->EndFrame();
      backend->Present();
      return kept;
    };
    EXPECT_FALSE(frame(7, {1, 0, 0, 1}));
    EXPECT_TRUE(frame(7, {0, 1, 0, 1}));
    EXPECT_EQ(centre(), (std::vector<int>{255, 0, 0})) << "kept as it was";
    EXPECT_FALSE(frame(8, {0, 1, 0, 1}));
    EXPECT_EQ(centre(), (std::vector<int>{0, 255, 0}));
    r->ForgetLastFrame();
    EXPECT_FALSE(frame(8, {0, 0, 1, 1})) << "after an expose the frame is drawn again";
    r->SetRuntimePicture("shot", RgbaImage{1, 1, {1, 2, 3, 255}});
    EXPECT_FALSE(frame(8, {0, 0, 1, 1})) << "a runtime picture changed: same draws, other pixels";
    EXPECT_TRUE(frame(8, {0, 0, 1, 1}));

    // Off-screen renderers draw every frame they are asked for (captures, benchmarks).
    auto off = SdlRenderer::Offscreen({}, error);
    ASSERT_TRUE(off);
    off->BeginFrame({0, 0, 0, 1});
    EXPECT_FALSE(off->PlanFrame(1, 0, nullptr) == FramePlan::Keep);
    off->EndFrame();
    off->BeginFrame({0, 0, 0, 1});
    EXPECT_FALSE(off->PlanFrame(1, 0, nullptr) == FramePlan::Keep);
    off->EndFrame();
  }
  for (auto& [name, value] : saved) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  Log::SetStderr(true);
  Log::SetCapture(false);
}

}  // namespace
}  // namespace sd
