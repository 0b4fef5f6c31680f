// The desktop backend on SDL's dummy video driver (no display, no GL): pointer events in window
// pixels arrive as logical points, touch is one pointer and not seen twice, typed text reaches its target
// and the focused field of a running game, frames are clamped, a drawn frame reaches the window and can be
// read back.
#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AppEvents.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ScreenOverlay.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

// SDL on its dummy drivers for the life of the object; the drivers the environment named come back after.
class DummySdl {
 public:
  DummySdl() {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~DummySdl() {
    backend.reset();
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  // A software window with no pending events; false (with SDL's reason) when none opens.
  bool Open(std::string& error) {
    SdlBackend::Options o;
    o.software = true;
    o.vsync = false;
    backend = SdlBackend::Create(std::move(o), error);
    if (!backend) return false;
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    return true;
  }
  std::unique_ptr<SdlBackend> backend;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

void PushText(const char* utf8) {
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof t.text.text, "%s", utf8);
  SDL_PushEvent(&t);
}

void PushKey(SDL_Keycode key) {
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = key;
  SDL_PushEvent(&k);
}

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::SetStderr(false);
    sdl.emplace();
    std::string error;
    ASSERT_TRUE(sdl->Open(error)) << error;
    backend = sdl->backend.get();
    SDL_GetWindowSize(backend->window(), &w, &h);
  }
  void TearDown() override {
    backend = nullptr;
    sdl.reset();
    Log::SetStderr(true);
    Log::SetCapture(false);
  }
  void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x, e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void PushFinger(Uint32 type, SDL_FingerID id, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = nx, e.tfinger.y = ny;
    SDL_PushEvent(&e);
  }
  std::vector<PointerEvent> Poll(bool* running = nullptr) {
    std::vector<PointerEvent> out;
    bool r = backend->Poll(out);
    if (running) *running = r;
    return out;
  }
  // Window pixel of a logical point.
  SDL_Point Px(float lx, float ly) {
    SDL_FRect f = FitCanvas(w, h);
    return {static_cast<int>(f.x + lx * f.w / kScreenWidth), static_cast<int>(f.y + ly * f.h / kScreenHeight)};
  }

  std::optional<DummySdl> sdl;
  SdlBackend* backend = nullptr;
  int w = 0, h = 0;
};

TEST_F(SdlBackendTest, WindowIsPortrait) {
  EXPECT_GT(h, w);
  EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.01);
}

TEST_F(SdlBackendTest, MouseIsThePointerInLogicalPoints) {
  SDL_Point c = Px(540, 960), q = Px(270, 480);
  PushMouse(SDL_MOUSEMOTION, c.x, c.y);  // hovering is not a drag: ignored
  PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
  PushMouse(SDL_MOUSEMOTION, q.x, q.y);
  PushMouse(SDL_MOUSEBUTTONUP, q.x, q.y);
  auto ev = Poll();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Down);
  EXPECT_EQ(ev[1].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(ev[2].kind, PointerEvent::Kind::Up);
  const float tol = 2.0f * kScreenWidth / w;  // a window pixel in logical points, twice
  EXPECT_NEAR(ev[0].point.x, 540, tol);
  EXPECT_NEAR(ev[0].point.y, 960, tol);
  EXPECT_NEAR(ev[2].point.x, 270, tol);
  EXPECT_NEAR(ev[2].point.y, 480, tol);
}

TEST_F(SdlBackendTest, OneFingerIsThePointerAndItsMouseCopiesAreSkipped) {
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  PushMouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
  PushFinger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);                        // a second finger: ignored
  PushFinger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
  PushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.25f);
  PushFinger(SDL_FINGERUP, 7, 0.25f, 0.25f);
  PushMouse(SDL_MOUSEBUTTONUP, w / 2, h / 2, SDL_TOUCH_MOUSEID);
  auto ev = Poll();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Down);
  EXPECT_NEAR(ev[0].point.x, 540, 4);
  EXPECT_NEAR(ev[0].point.y, 960, 4);
  EXPECT_EQ(ev[1].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(ev[2].kind, PointerEvent::Kind::Up);
  Vec2 expect = WindowToLogical({0.25f * w, 0.25f * h}, w, h);
  EXPECT_NEAR(ev[2].point.x, expect.x, 0.5);
  EXPECT_NEAR(ev[2].point.y, expect.y, 0.5);
}

TEST_F(SdlBackendTest, TypedTextGoesToItsTarget) {
  std::string typed;
  int submits = 0;
  backend->SetTextTarget({[&](std::string_view s) { typed += s; }, [&] { typed.pop_back(); }, [&] { ++submits; }});
  PushText("Ann");
  PushKey(SDLK_BACKSPACE);
  PushKey(SDLK_RETURN);
  Poll();
  EXPECT_EQ(typed, "An");
  EXPECT_EQ(submits, 1);
}

TEST_F(SdlBackendTest, TheWheelComesAtThePointerInNotches) {
  const SDL_Point at = Px(540, 1500);
  for (Uint32 direction : {Uint32(SDL_MOUSEWHEEL_NORMAL), Uint32(SDL_MOUSEWHEEL_FLIPPED)}) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.direction = direction;
    e.wheel.y = -2;
    e.wheel.preciseY = -2;
    e.wheel.mouseX = at.x, e.wheel.mouseY = at.y;
    SDL_PushEvent(&e);
    auto events = Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PointerEvent::Kind::Wheel);
    EXPECT_NEAR(events[0].point.x, 540, 3);
    EXPECT_NEAR(events[0].point.y, 1500, 3);
    EXPECT_FLOAT_EQ(events[0].wheel.y, direction == SDL_MOUSEWHEEL_NORMAL ? -2 : 2);
  }
}

TEST_F(SdlBackendTest, AnExposedWindowIsReportedOnce) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(backend->window());
  SDL_PushEvent(&e);
  Poll();
  EXPECT_TRUE(backend->TakeExposed());
  EXPECT_FALSE(backend->TakeExposed());
}

TEST_F(SdlBackendTest, TheWindowCannotBeMadeSmallerThanItsMinimum) {
  int mw = 0, mh = 0;
  SDL_GetWindowMinimumSize(backend->window(), &mw, &mh);
  const SDL_Point smallest = SdlBackend::MinimumWindowSize();
  EXPECT_EQ(mw, smallest.x);
  EXPECT_EQ(mh, smallest.y);
}

TEST_F(SdlBackendTest, QuitEndsTheLoop) {
  bool running = true;
  Poll(&running);
  EXPECT_TRUE(running);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  Poll(&running);
  EXPECT_FALSE(running);
}

TEST_F(SdlBackendTest, FramesAreClampedAndDrawnFramesReadBack) {
  EXPECT_EQ(backend->FrameRealTicks(), kTicksPerSecond / 60);  // the first frame
  SDL_Delay(120);
  EXPECT_EQ(backend->FrameRealTicks(), kTicksPerSecond / 15);  // a stall counts as 1/15 s at most
  ASSERT_TRUE(backend->WantsDraw());
  Renderer* r = backend->renderer();
  ASSERT_TRUE(r);
  r->BeginFrame({0, 0, 1, 1});
  r->DrawSolid({}, {-100, -100, 200, 200}, {1, 0, 0, 1});
  r->EndFrame();
  backend->Present();
  RgbaImage img;
  ASSERT_TRUE(r->ReadPixels(img));  // the canvas, at logical size whatever the window's
  ASSERT_EQ(img.width, kScreenWidth);
  size_t centre = (960u * kScreenWidth + 540u) * 4, corner = 0;
  EXPECT_EQ(img.pixels[centre], 255);
  EXPECT_EQ(img.pixels[corner + 2], 255);
  backend->SetKeepScreenAwake(true);
  EXPECT_TRUE(backend->keepScreenAwake());
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  backend->SetKeepScreenAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// The overlay pass goes to the window over the game's frame, while a read-back (every capture of the game's
// screen) sees the game's frame alone; an unchanged frame and overlay are not drawn again.
TEST_F(SdlBackendTest, TheOverlayReachesTheWindowButNeverTheReadBack) {
  auto* r = static_cast<SdlRenderer*>(backend->renderer());
  ASSERT_TRUE(r);
  SDL_Surface* window = SDL_GetWindowSurface(backend->window());
  ASSERT_TRUE(window);
  auto windowCentre = [&] {
    SDL_Color c{};
    Uint32 px = 0;
    SDL_LockSurface(window);
    const auto* row = static_cast<const uint8_t*>(window->pixels) + (window->h / 2) * window->pitch;
    std::memcpy(&px, row + (window->w / 2) * window->format->BytesPerPixel, window->format->BytesPerPixel);
    SDL_UnlockSurface(window);
    SDL_GetRGB(px, window->format, &c.r, &c.g, &c.b);
    return c;
  };
  RgbaImage img;
  const size_t centre = (960u * kScreenWidth + 540u) * 4;
  auto frame = [&](uint64_t overlay) {
    r->BeginFrame({0, 0, 1, 1});
    r->DrawSolid({}, {-100, -100, 200, 200}, {1, 0, 0, 1});
    bool drew = r->BeginOverlay(overlay);
    if (drew) r->DrawSolid({}, {-50, -50, 100, 100}, {0, 1, 0, 1});
    r->EndFrame();
    // Read between the drawing and the present (a software window holds the overlay on its canvas then).
    EXPECT_TRUE(r->ReadPixels(img));
    EXPECT_EQ(img.pixels[centre + 1], 0) << "no overlay green in a read-back before the present";
    backend->Present();
    return drew;
  };
  EXPECT_TRUE(frame(42));
  EXPECT_EQ(windowCentre().g, 255);
  EXPECT_EQ(windowCentre().r, 0);
  ASSERT_TRUE(r->ReadPixels(img));
  EXPECT_EQ(img.pixels[centre], 255);    // the game's red
  EXPECT_EQ(img.pixels[centre + 1], 0);  // and no overlay green

  EXPECT_TRUE(frame(42));  // the game's frame was drawn again (not kept), so is the overlay
  EXPECT_FALSE(frame(FramePlanner::kNoOverlay));
  EXPECT_EQ(windowCentre().r, 255);
  EXPECT_EQ(windowCentre().g, 0);
}

// The keyboard's own route, from SDL's events to a real field in a running game: a tap on a field showing a
// preset name selects it, so the first typed text replaces the preset instead of adding to it.
class SdlKeyboardTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sdl.Open(error)) << error;
    obj = Box("Name", {0, 0}, {500, 100});
    obj->AddComponent<Image>();
    label = Box("Text", {0, 0}, {500, 100}, obj)->AddComponent<Text>();
    field = obj->AddComponent<InputField>();
    field->textComponent = label;
    field->characterLimit = 16;
    field->onEndEdit.Add(this, [this](const std::string& s) { ends.push_back(s); });
    field->SetText("Player");
    Step();
  }
  void Deliver() {
    std::vector<PointerEvent> ignored;
    sdl.backend->Poll(ignored);
    Step();
  }
  DummySdl sdl;
  GameObject* obj = nullptr;
  Text* label = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> ends;
};

TEST_F(SdlKeyboardTest, TypingAfterATapReplacesThePresetAndEnterEndsTheEdit) {
  PushText("Anna");
  Deliver();
  EXPECT_EQ(field->text, "Player") << "no field has the keyboard before a tap";

  backend.Tap(At(0, 0));
  Step();
  ASSERT_TRUE(field->isFocused());
  PushText("An");  // SDL sends a word in pieces as the keys come
  PushText("na");
  Deliver();
  EXPECT_EQ(field->text, "Anna");
  EXPECT_EQ(label->text, "Anna");
  PushKey(SDLK_BACKSPACE);
  PushText("e");
  PushKey(SDLK_KP_ENTER);
  Deliver();
  EXPECT_EQ(field->text, "Anne");
  EXPECT_EQ(ends, (std::vector<std::string>{"Anne"}));
  EXPECT_FALSE(field->isFocused());

  backend.Tap(At(0, 0));  // focused again: Backspace clears the selected name at once
  Step();
  PushKey(SDLK_BACKSPACE);
  Deliver();
  EXPECT_EQ(field->text, "");
}

// The caret's keys, Delete and Ctrl+A reach the field; Escape is the Back shortcut.
TEST_F(SdlKeyboardTest, CaretKeysSelectAllAndEscapeComeThroughTheKeyboard) {
  backend.Tap(At(0, 0));
  Step();
  auto pushMod = [](SDL_Keycode key, Uint16 mod) {
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = key;
    k.key.keysym.mod = mod;
    SDL_PushEvent(&k);
  };
  PushKey(SDLK_HOME);
  PushText("X");
  PushKey(SDLK_END);
  PushKey(SDLK_LEFT);
  PushKey(SDLK_DELETE);
  PushKey(SDLK_RIGHT);
  PushText("!");
  Deliver();
  EXPECT_EQ(field->text, "XPlaye!");
  pushMod(SDLK_a, KMOD_LCTRL);
  PushText("Mo");
  Deliver();
  EXPECT_EQ(field->text, "Mo");
  int backs = 0;
  AppEvents::Shortcuts().Add(this, [&](Shortcut s) { backs += s == Shortcut::Back; });
  PushKey(SDLK_ESCAPE);
  Deliver();
  AppEvents::Shortcuts().Remove(this);
  EXPECT_EQ(backs, 1);
}

// The runner's `type` takes the same route, and so ends in the same text as the keys above.
TEST_F(SdlKeyboardTest, TheRunnersTypeMatchesTheKeyboard) {
  std::string error;
  ASSERT_TRUE(field->TypeText("Anna", error)) << error;
  EXPECT_EQ(field->text, "Anna");
  EXPECT_EQ(ends, (std::vector<std::string>{"Anna"}));
}

// While a full-screen ad covers the game, keys go nowhere: neither the keyboard's nor the runner's.
TEST_F(SdlKeyboardTest, KeysGoNowhereWhileAnAdCoversTheGame) {
  struct Cover : ScreenOverlay {
    void DrawOverlay(Renderer&) override {}
    bool CoversGame() const override { return true; }
  } cover;
  backend.Tap(At(0, 0));
  Step();
  ASSERT_TRUE(field->isFocused());
  engine->AddOverlay(&cover);
  Step();
  PushText("Zed");
  PushKey(SDLK_RETURN);
  Deliver();
  EXPECT_EQ(field->text, "Player");
  EXPECT_TRUE(ends.empty());
  std::string error;
  EXPECT_FALSE(field->TypeText("Zed", error));
  EXPECT_EQ(error, "a full-screen overlay covers the input field");
  engine->RemoveOverlay(&cover);
  Step();
  PushText("Zed");
  Deliver();
  EXPECT_EQ(field->text, "Zed");
}

TEST(PortraitWindow, NinetyPercentOfTheUsableHeight) {
  struct Case {
    int uw, uh, w, h;
  };
  const Case cases[] = {{1920, 1040, 526, 936}, {1080, 1920, 972, 1728}, {300, 1920, 270, 480}};
  for (const Case& c : cases) {
    SDL_Point p = SdlBackend::PortraitWindowSize(c.uw, c.uh);
    EXPECT_EQ(p.x, c.w) << c.uw << "x" << c.uh;
    EXPECT_EQ(p.y, c.h) << c.uw << "x" << c.uh;
  }
}

}  // namespace
}  // namespace sd
