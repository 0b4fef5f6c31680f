#include "platform/web/WebPage.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/services/Log.h"
#include "platform/ui/InputField.h"

extern "C" {
void sd_web_storage_mount(const char* dir);
void sd_web_storage_flush(int force);
}

namespace sd::web {

namespace {

PageHooks g_hooks;
bool g_running = false;
bool g_hidden = false;
double g_lastFlush = 0;
constexpr double kFlushEveryMs = 1000;

// The phone's keyboard follows the game's text field: the page's hidden text input takes the focus while a field
// has it (page.js forwards what is typed there), and gives it back when the edit ends.
void FollowTextFocus() {
  static bool keyboard = false;
  const bool wanted = InputField::Focused() != nullptr;
  if (wanted == keyboard) return;
  keyboard = wanted;
  EM_ASM(
      {
        if (Module['setKeyboard']) Module['setKeyboard']($0);
      },
      wanted ? 1 : 0);
}

// The time of each of the last frames, for the web benchmark (bench/web_bench.mjs reads it).
std::vector<float> g_frameMs;
constexpr size_t kKeptFrames = 4096;

void Frame() {
  const double start = emscripten_get_now();
  const bool going = g_hooks.frame();
  FollowTextFocus();
  if (g_frameMs.size() < kKeptFrames) g_frameMs.push_back(static_cast<float>(emscripten_get_now() - start));
  if (!going) {
    g_running = false;
    emscripten_cancel_main_loop();
    FlushStorage();
    return;
  }
  static bool first = true;
  if (first) {
    first = false;
    EM_ASM({
      if (Module['onGameStarted']) Module['onGameStarted']();
    });  // the page's loading screen goes
  }
  const double now = emscripten_get_now();
  if (now - g_lastFlush >= kFlushEveryMs) {
    g_lastFlush = now;
    sd_web_storage_flush(0);  // nothing is written when nothing changed
  }
}

// The app event for the game, seen by the frame run at once: the browser runs no frame for a hidden page, and
// a page going away runs none again, so the suspension (and its save) happens inside this call.
void PostAppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
  if (g_running) g_hooks.frame();
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* window) {
  FillPage(static_cast<SDL_Window*>(window));
  // SDL's own handler of the event sets the canvas's size again, which blanks it, and tells of no change when
  // the size stayed (a resize event often leaves it as it was): the next frame is presented whole, as on a
  // window uncovered, or a still screen would stay blank.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
  SDL_PushEvent(&e);
  return EM_FALSE;
}

}  // namespace

void FillPage(SDL_Window* window) {
  // The window in device pixels, the canvas shown at the page's size: sharp at any pixel ratio. SDL maps the
  // pointer from the canvas's shown size to its pixels.
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = EM_ASM_INT({ return window.innerWidth; });
  const int height = EM_ASM_INT({ return window.innerHeight; });
  if (width <= 0 || height <= 0) return;
  SDL_SetWindowSize(window, static_cast<int>(width * ratio + 0.5), static_cast<int>(height * ratio + 0.5));
  emscripten_set_element_css_size("#canvas", width, height);
  static bool registered = false;
  if (!registered) {
    registered = true;  // in place of SDL's own, which would size the window in page pixels
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, window, EM_FALSE, OnResize);
  }
}

void FlushStorage() {
  g_lastFlush = emscripten_get_now();
  sd_web_storage_flush(0);
}

void RunPage(const std::filesystem::path& home, PageHooks hooks) {
  g_hooks = std::move(hooks);
  sd_web_storage_mount(home.string().c_str());
}

}  // namespace sd::web

extern "C" EMSCRIPTEN_KEEPALIVE void sd_web_storage_ready(int ok) {
  using namespace sd::web;
  if (!ok) sd::Log::Warning("Storage: IndexedDB could not be read; this visit starts afresh");
  if (!g_hooks.start()) return;
  g_running = true;
  emscripten_set_main_loop(Frame, 0, 0);
}

// The frames' times in ms since the last call, one a line; the list starts afresh.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sd_web_take_frame_times() {
  static std::string out;
  out.clear();
  for (float ms : sd::web::g_frameMs) out += std::to_string(ms) + "\n";
  sd::web::g_frameMs.clear();
  return out.c_str();
}

// A tap's end, from the page's own listener: the frame runs inside the touch (a field the tap focuses can then
// open the phone's keyboard, which browsers allow only during a touch).
extern "C" EMSCRIPTEN_KEEPALIVE void sd_web_touch_ended() {
  using namespace sd::web;
  if (!g_running || g_hidden) return;
  g_hooks.frame();
  FollowTextFocus();
}

// Text typed on the phone's keyboard (page.js), for the focused field: `key` 0 text, 1 backspace, 2 enter.
extern "C" EMSCRIPTEN_KEEPALIVE void sd_web_typed(int key, const char* text) {
  if (key == 1)
    sd::InputField::KeyPress(sd::InputField::Key::Backspace);
  else if (key == 2)
    sd::InputField::KeyPress(sd::InputField::Key::Enter);
  else if (text)
    sd::InputField::KeyText(text);
}

extern "C" EMSCRIPTEN_KEEPALIVE void sd_web_visibility(int hidden) {
  using namespace sd::web;
  if (static_cast<bool>(hidden) == g_hidden) return;
  g_hidden = hidden;
  PostAppEvent(hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
  if (hidden) FlushStorage();
}
