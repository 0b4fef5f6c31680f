#include "platform/sdl/SdlBackend.h"

#include "platform/engine/AppEvents.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Log.h"
#include "platform/ui/InputField.h"

namespace sd {

SDL_Point SdlBackend::PortraitWindowSize(int usableW, int usableH) {
  int h = std::max(320, usableH * 9 / 10);
  int w = h * 9 / 16;
  if (usableW > 0 && w > usableW) {  // a display narrower than tall-and-thin: fit the width instead
    w = usableW * 9 / 10;
    h = w * 16 / 9;
  }
  return {w, h};
}

SDL_Point SdlBackend::MinimumWindowSize() {
  return {static_cast<int>(std::ceil(kScreenWidth * kMinimumScale)),
          static_cast<int>(std::ceil(kScreenHeight * kMinimumScale))};
}

namespace {
// SDL's file reading: the file system on the desktop, the assets packed into the app on a phone.
bool SdlReadFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    error = "cannot read " + path.string() + " (" + SDL_GetError() + ")";
    return false;
  }
  const Sint64 size = SDL_RWsize(rw);
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
    SDL_RWclose(rw);
    error = size < 0 ? "cannot read " + path.string()
                     : path.filename().string() + " is " + std::to_string(size) + " bytes, more than " +
                           std::to_string(maxBytes);
    return false;
  }
  out.resize(static_cast<size_t>(size));
  const size_t got = out.empty() ? 0 : SDL_RWread(rw, out.data(), 1, out.size());
  SDL_RWclose(rw);
  if (got != out.size()) {
    out.clear();
    error = "cannot read " + path.string();
    return false;
  }
  return true;
}
// The name of the GL implementation behind the current context ("" when there is none).
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get && SDL_GL_GetCurrentContext() ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
// Whether the machine has a graphics device a GL could draw with: a DRM node (Mesa's drivers) or NVIDIA's own.
// Without one, any GL draws on the processor, and trying it first (loading it, a context, finding out) costs
// about 0.1 s of the start.
bool HasGpuDevice() {
  std::error_code ec;
  for (const char* folder : {"/dev/dri", "/dev"}) {
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.starts_with(std::string_view(folder) == "/dev" ? "nvidia" : "card") || name.starts_with("renderD"))
        return true;
    }
  }
  return false;
}
// Mesa's rasterisers that run on the processor.
bool IsSoftwareGl() {
  const std::string name = GlRendererName();
  for (const char* soft : {"llvmpipe", "softpipe", "swrast"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(Options options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
#if defined(__GLIBC__)
  // One allocator arena for every thread: the picture-decoding threads, SDL's and the downloads' each kept an
  // arena of their own, about 26 MB of the window's peak, for allocations that are few and short. The pixels
  // themselves live in textures either way.
  mallopt(M_ARENA_MAX, 1);
  // Pictures, canvases and read-backs (a megabyte or more) always from pages of their own, given back when they
  // go: once a large block had been freed the allocator's moving threshold served the next ones from the heap,
  // where a screen's pictures left holes no later screen could give back (the heap stood at 107 MB with 62 in
  // use).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  AssetFiles::SetReader(SdlReadFile);
  SDL_Rect usable{0, 0, 1080 / 2, 1920 / 2};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  SDL_Point size = PortraitWindowSize(usable.w, usable.h);
#ifdef __EMSCRIPTEN__
  // A page's canvas is sized in device pixels by the web layer (web::FillPage): SDL's high-DPI canvas would
  // hold a software window's pixels in a corner of it.
  const Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
#else
  const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                windowFlags);
  if (!b->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  const SDL_Point smallest = MinimumWindowSize();
  SDL_SetWindowMinimumSize(b->window_, smallest.x, smallest.y);
  Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  const bool gpu = !options.software && HasGpuDevice();
  if (gpu) b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, flags | SDL_RENDERER_ACCELERATED);
  bool softwareGl = false;
  if (b->sdlRenderer_ && IsSoftwareGl()) {
    softwareGl = true;
    // A GL that rasterises on the processor (a virtual display, no GPU driver) redraws and composites the
    // whole window every frame; SDL's own software renderer sends only what changed.
    Log::Info(std::string("Window: the GL renderer draws on the processor (") + GlRendererName() +
              "), drawing in software instead");
    SDL_DestroyRenderer(b->sdlRenderer_);
    b->sdlRenderer_ = nullptr;
  }
  std::string drawer = "software";
  if (b->sdlRenderer_) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->sdlRenderer_, &info) == 0 && info.name) drawer = info.name;
    b->renderer_ = SdlRenderer::ForWindow(b->sdlRenderer_, std::move(options.pictures), error);
  } else {
    if (!options.software && !gpu)
      Log::Info("Window: no graphics device, drawing in software");
    else if (!options.software && !softwareGl)
      Log::Info(std::string("Window: no accelerated renderer, drawing in software (") + SDL_GetError() + ")");
    // The window's own pixels, sent to the display a rectangle at a time, not a texture on a GL that would
    // draw the whole window again for each; the canvas is scaled straight into them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->renderer_ = SdlRenderer::ForSoftwareWindow(b->window_, std::move(options.pictures), error);
  }
  if (!b->renderer_) return nullptr;
  Log::Info(std::string("Window: ") + std::to_string(size.x) + "x" + std::to_string(size.y) + ", drawing with " +
            drawer);
  b->audio_ = std::make_unique<SdlAudio>(std::move(options.sounds));
  b->text_.append = [](std::string_view s) { InputField::KeyText(s); };
  b->text_.backspace = [] { InputField::KeyPress(InputField::Key::Backspace); };
  b->text_.submit = [] { InputField::KeyPress(InputField::Key::Enter); };
  b->text_.key = [](InputField::Key k) { InputField::KeyPress(k); };
  b->wakeEvent_ = SDL_RegisterEvents(1);
  SDL_StartTextInput();
  // SDL keeps the screen awake by default; the game asks for it when it wants it.
  SDL_EnableScreenSaver();
  return b;
}

SdlBackend::~SdlBackend() {
  AssetFiles::SetReader({});
  audio_.reset();
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlBackend::ToLogical(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return WindowToLogical({x, y}, w, h);
}

bool SdlBackend::Poll(std::vector<PointerEvent>& out) {
  bool keepRunning = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND: appEvents_.push_back(AppEvent::EnteringBackground); break;
      case SDL_APP_DIDENTERFOREGROUND:
        appEvents_.push_back(AppEvent::EnteredForeground);
        renderer_->ForgetLastFrame();
        break;
      case SDL_WINDOWEVENT:
        // The window's pixels may be gone (uncovered, resized): the next frame is presented even if unchanged.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
          renderer_->ForgetLastFrame();
          exposed_ = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) appEvents_.push_back(AppEvent::Minimised);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) appEvents_.push_back(AppEvent::Restored);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) appEvents_.push_back(AppEvent::FocusLost);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) appEvents_.push_back(AppEvent::FocusGained);
        break;
      // The mouse stands in for a finger. Touches arrive as finger events; SDL's mouse copies of them are
      // skipped so a tap is not seen twice.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
          mouseDown_ = true;
          out.push_back({PointerEvent::Kind::Down, ToLogical(float(e.button.x), float(e.button.y))});
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
          out.push_back({PointerEvent::Kind::Move, ToLogical(float(e.motion.x), float(e.motion.y))});
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
          mouseDown_ = false;
          out.push_back({PointerEvent::Kind::Up, ToLogical(float(e.button.x), float(e.button.y))});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        Vec2 p = WindowToLogical({e.tfinger.x * w, e.tfinger.y * h}, w, h);
        if (e.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          out.push_back({PointerEvent::Kind::Down, p});
        } else if (fingerDown_ && e.tfinger.fingerId == finger_) {  // one finger is the pointer
          if (e.type == SDL_FINGERMOTION) out.push_back({PointerEvent::Kind::Move, p});
          if (e.type == SDL_FINGERUP) {
            fingerDown_ = false;
            out.push_back({PointerEvent::Kind::Up, p});
          }
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
          out.push_back({PointerEvent::Kind::Wheel,
                         ToLogical(float(e.wheel.mouseX), float(e.wheel.mouseY)),
                         {flip * e.wheel.preciseX, flip * e.wheel.preciseY}});
        }
        break;
      case SDL_TEXTINPUT:
        if (text_.append) text_.append(e.text.text);
        break;
      case SDL_KEYDOWN: {
        if (e.key.keysym.sym == SDLK_BACKSPACE && text_.backspace) text_.backspace();
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && text_.submit) text_.submit();
        // The caret's keys, Delete and Ctrl+A go to the field being edited; Escape leaves the open panel.
        const Uint16 mod = e.key.keysym.mod;
        if (text_.key) {
          const SDL_Keycode sym = e.key.keysym.sym;
          if (sym == SDLK_LEFT) text_.key(InputField::Key::Left);
          if (sym == SDLK_RIGHT) text_.key(InputField::Key::Right);
          if (sym == SDLK_HOME) text_.key(InputField::Key::Home);
          if (sym == SDLK_END) text_.key(InputField::Key::End);
          if (sym == SDLK_DELETE) text_.key(InputField::Key::Delete);
          if (sym == SDLK_a && (mod & KMOD_CTRL)) text_.key(InputField::Key::SelectAll);
        }
        if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) AppEvents::Shortcuts().Invoke(Shortcut::Back);
        // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
        if ((mod & KMOD_CTRL) && !e.key.repeat) {
          if (e.key.keysym.sym == SDLK_z)
            AppEvents::Shortcuts().Invoke((mod & KMOD_SHIFT) ? Shortcut::Redo : Shortcut::Undo);
          if (e.key.keysym.sym == SDLK_y) AppEvents::Shortcuts().Invoke(Shortcut::Redo);
        }
        break;
      }
      case SDL_DROPFILE:
        if (e.drop.file) {
          AppEvents::PostOpenFile(e.drop.file);
          SDL_free(e.drop.file);
        }
        break;
      default:
        break;
    }
  }
  return keepRunning;
}

int64_t SdlBackend::FrameRealTicks() {
  uint64_t now = SDL_GetPerformanceCounter();
  int64_t ticks = kTicksPerSecond / 60;
  if (lastCounter_ != 0) {
    double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    // A stall (a dragged window, a breakpoint) must not jump the game forward: at most 1/15 s a frame beyond
    // the time the loop chose to wait.
    ticks = std::clamp<int64_t>(SecondsToTicks(seconds), 0, idleTicks_ + kTicksPerSecond / 15);
  }
  idleTicks_ = 0;
  lastCounter_ = now;
  return ticks;
}

void SdlBackend::Idle(int64_t realTicks) {
#ifdef __EMSCRIPTEN__
  (void)realTicks;
  return;  // the browser calls the next frame itself; a wait here would stall the page
#endif
  if (realTicks <= 0) return;
  const uint64_t start = SDL_GetPerformanceCounter();
  const int ms = static_cast<int>(std::min<int64_t>((realTicks * 1000 + kTicksPerSecond - 1) / kTicksPerSecond, 1000));
  SDL_WaitEventTimeout(nullptr, ms);  // the event stays queued for the next Poll
  const double waited =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  idleTicks_ += SecondsToTicks(waited);
}

void SdlBackend::Wake() {
  if (wakeEvent_ == 0 || wakeEvent_ == static_cast<Uint32>(-1)) return;
  SDL_Event e{};
  e.type = wakeEvent_;
  SDL_PushEvent(&e);
}

void SdlBackend::Present() {
  renderer_->PresentToWindow();
#ifdef __EMSCRIPTEN__
  return;  // the browser's frame callback keeps the pace
#endif
  // Where vsync is not honoured (software drawing, some X servers) the loop would spin: keep it near 60 Hz.
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t now = SDL_GetPerformanceCounter();
  if (lastPresent_ != 0) {
    double ms = static_cast<double>(now - lastPresent_) * 1000.0 / static_cast<double>(freq);
    if (ms < kMinFrameMs) SDL_Delay(static_cast<Uint32>(kMinFrameMs - ms));
  }
  const uint64_t presented = SDL_GetPerformanceCounter();
  pacedMs_ = lastPresent_ != 0 ? static_cast<double>(presented - now) * 1000.0 / static_cast<double>(freq) : 0;
  lastPresent_ = presented;
}

void SdlBackend::WaitForEvents() {
#ifdef __EMSCRIPTEN__
  return;  // the browser's frame callback comes back when it has news
#endif
  // Until the next event, and never long, so a quit or a posted callback is not left waiting.
  SDL_WaitEventTimeout(nullptr, 250);
}

void SdlBackend::SetKeepScreenAwake(bool on) {
  keepAwake_ = on;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace sd
