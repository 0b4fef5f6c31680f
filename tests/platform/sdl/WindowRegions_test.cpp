// A window redraws only where a frame differs from the one before, and what it then holds (what a capture
// reads, and what the window shows) is the same, pixel for pixel, as drawing every frame whole.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/ScreenOverlay.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Png.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

class WindowRegionsTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
      const char* v = std::getenv(name);
      saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      setenv(name, "dummy", 1);
    }
    std::string tmpl = (fs::temp_directory_path() / "sdregions-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir = tmpl;
    WritePicture("bg", 1080, 1920, true);
    WritePicture("button", 300, 300, false);
    WritePicture("card", 200, 260, false);
    WritePicture("panel", 700, 900, false, 24);
    std::string error;
    SdlBackend::Options o;
    o.software = true;
    o.vsync = false;
    o.pictures = [this](std::string_view id) { return Resolve(id); };
    window = SdlBackend::Create(std::move(o), error);
    ASSERT_TRUE(window) << error;
    whole = SdlRenderer::Offscreen([this](std::string_view id) { return Resolve(id); }, error);
    ASSERT_TRUE(whole) << error;
  }
  void TearDown() override {
    whole.reset();
    window.reset();
    uitest::UiTest::TearDown();
    std::error_code ec;
    fs::remove_all(dir, ec);
    for (auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  fs::path Resolve(std::string_view id) const {
    fs::path f = dir / (std::string(id) + ".png");
    return fs::exists(f) ? f : fs::path();
  }
  // A picture with a pattern of colours and alphas, so a pixel taken from the wrong place shows.
  // `border` > 0: opaque inside a translucent border of that width (a panel with soft edges).
  void WritePicture(const std::string& id, int w, int h, bool opaque, int border = 0) {
    RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &img.pixels[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 5),
        p[2] = static_cast<uint8_t>((x ^ y) * 3);
        p[3] = opaque ? 255 : static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 100 + (x * y) % 156);
        if (border > 0) {
          const bool inside = x >= border && y >= border && x < w - border && y < h - border;
          p[3] = inside ? 255 : static_cast<uint8_t>((x * 3) % 120);
        }
      }
    std::string error;
    auto png = Png::Encode(img, Png::Channels::Rgba, &error);
    ASSERT_FALSE(png.empty()) << error;
    ASSERT_TRUE(Files::WriteAtomic(dir / (id + ".png"),
                                   std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
  }
  Image* Picture(const char* name, const char* id, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject* o = Box(name, pos, size, parent);
    auto* img = o->AddComponent<Image>();
    img->sprite = {id};
    return img;
  }
  RgbaImage Frame(SdlRenderer& r) {
    r.BeginFrame({0, 0, 0, 1});
    engine->DrawScene(r);
    engine->DrawOverlays(r);
    r.EndFrame();
    if (&r != whole.get()) window->Present();
    RgbaImage img;
    EXPECT_TRUE(r.ReadPixels(img));
    return img;
  }
  std::vector<uint32_t> WindowPixels() {
    SDL_Surface* s = SDL_GetWindowSurface(window->window());
    std::vector<uint32_t> out;
    if (!s || SDL_LockSurface(s) != 0) return out;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    SDL_UnlockSurface(s);
    return out;
  }

  // What the window should show for a canvas: SDL's own nearest-pixel scaling of it, letterboxed on black.
  std::vector<uint32_t> ScaledBySdl(const RgbaImage& canvas) {
    SDL_Surface* out = SDL_GetWindowSurface(window->window());
    std::vector<uint32_t> pixels;
    if (!out) return pixels;
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(canvas.pixels.data()), canvas.width,
                                                           canvas.height, 32, canvas.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* from = rgba ? SDL_ConvertSurfaceFormat(rgba, out->format->format, 0) : nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, out->w, out->h, 32, out->format->format);
    if (from && to) {
      SDL_FillRect(to, nullptr, SDL_MapRGB(to->format, 0, 0, 0));
      SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
      const SDL_FRect f = FitCanvas(out->w, out->h);
      SDL_Rect at{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
      EXPECT_EQ(SDL_BlitScaled(from, nullptr, to, &at), 0) << SDL_GetError();
      for (int y = 0; y < to->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(to->pixels) + y * to->pitch);
        pixels.insert(pixels.end(), row, row + to->w);
      }
    }
    for (SDL_Surface* s : {rgba, from, to})
      if (s) SDL_FreeSurface(s);
    return pixels;
  }
  // The window's pixels in colour alone (a canvas in ARGB leaves its alpha in them, which no display shows).
  static std::vector<uint32_t> Colours(std::vector<uint32_t> pixels) {
    for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
    return pixels;
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  fs::path dir;
  std::unique_ptr<SdlBackend> window;
  std::unique_ptr<SdlRenderer> whole;
};

// A translucent strip above the game's frame (as a banner ad is drawn), across the pulsing button.
class Strip : public ScreenOverlay {
 public:
  void DrawOverlay(Renderer& r) override { r.DrawSolid({}, {-540, -260, 1080, 80}, {0.1f, 0.7f, 0.3f, 0.6f}); }
};

TEST_F(WindowRegionsTest, ChangedRegionsAloneMatchWholeFrames) {
  auto* windowRenderer = static_cast<SdlRenderer*>(window->renderer());
  ASSERT_TRUE(windowRenderer);
  Strip strip;
  engine->AddOverlay(&strip);
  Picture("Bg", "bg", {0, 0}, {1080, 1920});
  // A button that pulses (drawn scaled, its label with it), over a card that it half covers.
  Image* card = Picture("Card", "card", {60, -120}, {200, 260});
  GameObject* button = Picture("Button", "button", {0, -200}, {300, 300})->gameObject();
  GameObject* label = Box("Label", {0, 0}, {260, 80}, button);
  auto* text = label->AddComponent<Text>();
  text->text = "Play";
  // A scrolled list: its cards are clipped to its box, one straddling the edge.
  GameObject* list = Box("List", {0, 500}, {600, 300});
  list->AddComponent<ScrollContainer>();
  Image* inList = Picture("InList", "card", {250, 0}, {200, 260}, list);
  // A counter whose text changes, and a badge that comes and goes. (Pictures held mirrored are pre-scaled from
  // their file after a few frames, which moves a pixel here and there: only the pulse is scaled here, at a new
  // size almost every frame, its sizes coming round every eight.)
  GameObject* counter = Box("Counter", {-300, 800}, {300, 80});
  auto* coins = counter->AddComponent<Text>();
  Image* badge = Picture("Badge", "card", {350, 750}, {200, 260});

  auto state = [&](int k) {
    const float s = 1.0f - 0.013f * static_cast<float>(k % 8);  // a new size almost every frame
    button->localScale = {s, s, 1};
    coins->text = std::to_string(1000 + (k / 3) * 250);
    badge->gameObject()->SetActive(k % 5 != 4);
    inList->gameObject()->localPosition.x = 250.0f + 7.0f * static_cast<float>(k / 4);
    card->color.a = k == 9 ? 0.5f : 1.0f;
  };
  constexpr int kFrames = 14;
  std::vector<RgbaImage> partial;
  int partialFrames = 0;
  for (int k = 0; k < kFrames; ++k) {
    state(k);
    partial.push_back(Frame(*windowRenderer));
    if (!windowRenderer->presentedRects().empty()) ++partialFrames;
  }
  EXPECT_GE(partialFrames, kFrames / 2) << "most frames are redrawn in part";
  const std::vector<uint32_t> shownInParts = WindowPixels();

  for (int k = 0; k < kFrames; ++k) {
    state(k);
    const RgbaImage full = Frame(*whole);
    ASSERT_EQ(full.pixels.size(), partial[k].pixels.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < full.pixels.size(); ++i)
      if (full.pixels[i] != partial[k].pixels[i] && differ++ == 0) first = i / 4;
    EXPECT_EQ(differ, 0u) << "frame " << k << ": first different pixel at " << first % kScreenWidth << ","
                          << first / kScreenWidth;
  }

  // The window too: its pixels after the presents in part are those of presenting the last frame whole, and
  // those are SDL's own scaling of what was drawn (the overlay with the game's frame).
  windowRenderer->ForgetLastFrame();
  Frame(*windowRenderer);
  EXPECT_TRUE(windowRenderer->presentedRects().empty());
  EXPECT_TRUE(WindowPixels() == shownInParts) << "the window shows what a whole present shows (overlay too)";
  engine->RemoveOverlay(&strip);
  const RgbaImage gameAlone = Frame(*windowRenderer);
  EXPECT_TRUE(Colours(WindowPixels()) == Colours(ScaledBySdl(gameAlone))) << "the overlay is gone from the window";

  // A window whose size changed shows the whole frame in its new pixels, even before it says so by an event.
  SDL_SetWindowSize(window->window(), 480, 860);  // above the window's minimum size
  state(3);
  const RgbaImage resized = Frame(*windowRenderer);
  EXPECT_TRUE(windowRenderer->presentedRects().empty()) << "presented whole";
  EXPECT_TRUE(Colours(WindowPixels()) == Colours(ScaledBySdl(resized)));
}

// What changes under an opaque panel shows nowhere: such frames are kept (nothing drawn or presented, the
// loop may sleep), and once the panel goes the change is drawn.
TEST_F(WindowRegionsTest, ChangesHiddenUnderAnOpaquePanelAreNotDrawn) {
  auto* windowRenderer = static_cast<SdlRenderer*>(window->renderer());
  ASSERT_TRUE(windowRenderer);
  Picture("Bg", "bg", {0, 0}, {1080, 1920});
  GameObject* button = Picture("Button", "button", {0, -200}, {300, 300})->gameObject();
  GameObject* panel = Picture("Panel", "panel", {0, -150}, {700, 900})->gameObject();
  GameObject* underFill = Picture("UnderFill", "card", {0, 600}, {200, 260})->gameObject();
  GameObject* fill = Box("Fill", {0, 600}, {500, 300});
  fill->AddComponent<Image>()->color = {0.3f, 0.2f, 0.1f, 1};
  GameObject* sticker = Picture("Sticker", "card", {0, -200}, {200, 260})->gameObject();  // on the panel
  sticker->SetActive(false);
  Frame(*windowRenderer);
  fs::remove(Resolve("panel"));  // its opaque body was found as it was decoded: the file is not read again
  for (int k = 1; k <= 4; ++k) {
    const float s = 1.0f - 0.02f * static_cast<float>(k);
    button->localScale = {s, s, 1};                             // under the panel's opaque body
    underFill->localPosition.x = static_cast<float>(k) * 5.0f;  // under the opaque fill
    Frame(*windowRenderer);
    EXPECT_TRUE(windowRenderer->keptFrame()) << "frame " << k;
  }
  sticker->SetActive(true);  // only a new draw, above the panel: it shows
  Frame(*windowRenderer);
  EXPECT_FALSE(windowRenderer->keptFrame());
  panel->SetActive(false);
  const RgbaImage shown = Frame(*windowRenderer);
  EXPECT_FALSE(windowRenderer->keptFrame());
  EXPECT_TRUE(Frame(*whole).pixels == shown.pixels) << "the last look is drawn once the panel goes";
}

TEST_F(WindowRegionsTest, APictureNotDrawnInManyWholeFramesIsLetGoAndComesBackFromItsFile) {
  auto* windowRenderer = static_cast<SdlRenderer*>(window->renderer());
  ASSERT_TRUE(windowRenderer);
  Picture("Bg", "bg", {0, 0}, {1080, 1920});
  GameObject* button = Picture("Button", "button", {0, -200}, {300, 300})->gameObject();
  GameObject* card = Picture("Card", "card", {300, 600}, {200, 260})->gameObject();  // a closed ad, say
  const RgbaImage shown = Frame(*windowRenderer);
  card->SetActive(false);
  // Their files gone, a picture let go would come back as the missing picture's mark.
  for (const char* id : {"bg", "card"}) fs::remove(Resolve(id));
  auto pixel = [](const RgbaImage& img, int x, int y) {
    uint32_t p = 0;
    std::memcpy(&p, &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4], 4);
    return p;
  };
  auto showCard = [&] {
    card->SetActive(true);
    windowRenderer->ForgetLastFrame();
    const RgbaImage img = Frame(*windowRenderer);
    card->SetActive(false);
    return img;
  };
  const int cardX = 540 + 300, cardY = 960 - 600, bgX = 100, bgY = 100;
  for (int k = 0; k < 150; ++k) {  // only the button redrawn: such frames show only part of what is kept
    const float s = 1.0f - 0.01f * static_cast<float>(k % 8 + 1);
    button->localScale = {s, s, 1};
    Frame(*windowRenderer);
  }
  button->localScale = {1, 1, 1};
  EXPECT_EQ(pixel(showCard(), cardX, cardY), pixel(shown, cardX, cardY)) << "kept through frames drawn in part";
  for (int k = 0; k < 150; ++k) {
    windowRenderer->ForgetLastFrame();  // drawn whole, without the card
    Frame(*windowRenderer);
  }
  const RgbaImage after = showCard();
  EXPECT_NE(pixel(after, cardX, cardY), pixel(shown, cardX, cardY)) << "let go, and read again from its file";
  EXPECT_EQ(pixel(after, bgX, bgY), pixel(shown, bgX, bgY)) << "the background, drawn all along, stayed";
}

// A window in another pixel format than the canvas (a 16-bit display) is sent whole frames, SDL converting as
// it scales: an overlay that stays as it was is on all of such a frame, not only on the parts the game redrew.
TEST_F(WindowRegionsTest, AWindowOfAnotherFormatShowsTheWholeOverlay) {
  auto* windowRenderer = static_cast<SdlRenderer*>(window->renderer());
  ASSERT_TRUE(windowRenderer);
  SDL_Surface* display = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 16, SDL_PIXELFORMAT_RGB565);
  ASSERT_TRUE(display) << SDL_GetError();
  windowRenderer->PresentIntoForTests(display);
  auto shown = [&] {
    return std::vector<uint8_t>(static_cast<const uint8_t*>(display->pixels),
                                static_cast<const uint8_t*>(display->pixels) + display->pitch * display->h);
  };
  Strip strip;
  engine->AddOverlay(&strip);
  Picture("Bg", "bg", {0, 0}, {1080, 1920});
  GameObject* button = Picture("Button", "button", {0, -200}, {300, 300})->gameObject();
  for (int k = 0; k < 4; ++k) {
    const float s = 1.0f - 0.013f * static_cast<float>(k);  // a pulse: only the button's part changes
    button->localScale = {s, s, 1};
    Frame(*windowRenderer);
    const std::vector<uint8_t> afterChange = shown();
    windowRenderer->ForgetLastFrame();  // the same frame drawn and presented whole
    Frame(*windowRenderer);
    EXPECT_TRUE(afterChange == shown()) << "frame " << k;
  }
  engine->RemoveOverlay(&strip);
  windowRenderer->PresentIntoForTests(nullptr);
  SDL_FreeSurface(display);
}

}  // namespace
}  // namespace sd
