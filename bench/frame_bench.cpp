// Frame benchmarks: what one frame of each screen costs on the software renderer (no GPU, one core),
// against a bare full-screen opaque copy measured in the same run. See bench/README.md for the numbers.
//
// Sections: helpers · the game under test (boot, open, settle) · the draw audit · reference draws ·
// screen frames · engine frames · registration and main.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/Services.h"
#include "sim/Runner.h"

#include "ContestScript.h"

namespace sd {
namespace {

// ---- helpers ----

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr double kSettleSeconds = 3.0;
constexpr int kFramesPerSecond = 60;  // the headless backend's fixed step

using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point t0) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
}

bool Verbose() {
  const char* v = std::getenv("STYLEDUEL_BENCH_VERBOSE");
  return v && *v && *v != '0';
}
bool AuditWanted() {
  const char* v = std::getenv("STYLEDUEL_BENCH_AUDIT");
  return v && *v && *v != '0';
}

// The last error and warning lines of the log, to say why a screen could not be opened.
std::string RecentProblems() {
  std::string out;
  int n = 0;
  auto lines = Log::Captured();
  for (auto it = lines.rbegin(); it != lines.rend() && n < 3; ++it) {
    if (it->level == LogLevel::Info) continue;
    out += (out.empty() ? "" : " | ") + it->text;
    ++n;
  }
  return out.empty() ? std::string("nothing in the log") : out;
}

const Rect kFullScreen{-kScreenWidth / 2.0f, -kScreenHeight / 2.0f, static_cast<float>(kScreenWidth),
                       static_cast<float>(kScreenHeight)};

// Whether every pixel of a catalogue picture is opaque (read from its file; cached).
bool PictureIsOpaque(std::string_view id) {
  static std::map<std::string, bool, std::less<>> cache;
  if (auto it = cache.find(id); it != cache.end()) return it->second;
  bool opaque = false;
  std::filesystem::path file = AssetCatalog::Global().PicturePath(id);
  std::string why;
  if (!file.empty())
    if (auto img = ReadPictureFile(file, why)) {
      opaque = true;
      for (size_t i = 3; i < img->pixels.size() && opaque; i += 4) opaque = img->pixels[i] == 255;
    }
  return cache.emplace(std::string(id), opaque).first->second;
}

// The reference picture: the first background, else the first full-screen picture that is not an ad.
std::string BaselinePicture() {
  const auto& pictures = AssetCatalog::Global().pictures();
  if (pictures.count("casual/bg/00")) return "casual/bg/00";
  for (const auto& [id, p] : pictures)
    if (p.w == kScreenWidth && p.h == kScreenHeight && !id.starts_with("ads/")) return id;
  return {};
}

// ---- the game under test ----

// The game booted headless the way the runner boots it (test services in a temporary home, the runner's
// boot hooks, the first scene), then moved to one screen and left to settle.
class BenchGame {
 public:
  // Boots and opens `scene`, then runs `settleFrames` frames undrawn. When the screen moves on by itself
  // during the settling (a splash), `leftAfter` says after how many frames and the result is nullptr.
  static std::unique_ptr<BenchGame> Open(const std::string& scene, int settleFrames, int& leftAfter,
                                         std::string& error) {
    leftAfter = -1;
    std::unique_ptr<BenchGame> g(new BenchGame());
    if (!g->Boot(error)) return nullptr;
    SceneManager& scenes = g->engine().scenes();
    if (scenes.ActiveSceneName() != scene) {
      if (scenes.BuildIndexOf(scene) < 0) {
        error = "\"" + scene + "\" is not in the build list";
        return nullptr;
      }
      scenes.LoadScene(scene);
      g->game_->RunFrame();  // the load happens at the end of this frame
      if (scenes.ActiveSceneName() != scene) {
        error = "\"" + scene + "\" did not open: " + RecentProblems();
        return nullptr;
      }
    }
    for (int i = 0; i < settleFrames; ++i) {
      g->game_->RunFrame();
      if (scenes.ActiveSceneName() != scene) {
        leftAfter = i;
        error = "\"" + scene + "\" moved on to \"" + scenes.ActiveSceneName() + "\" by itself";
        return nullptr;
      }
    }
    g->scene_ = scene;
    g->settledFrames_ = settleFrames;
    if (!g->backend_->renderer()) {
      error = "no off-screen renderer: " + g->backend_->rendererError();
      return nullptr;
    }
    // Two untimed frames: pictures load and text is laid out on the first one, as in the game.
    g->DrawFrame();
    g->DrawFrame();
    Log::ClearCapture();
    return g;
  }

  // Opens `scene` after kSettleSeconds, or just before it moves on by itself.
  static std::unique_ptr<BenchGame> OpenSettled(const std::string& scene, std::string& error) {
    int left = -1;
    auto g = Open(scene, static_cast<int>(kSettleSeconds * kFramesPerSecond), left, error);
    if (!g && left >= 0) {
      error.clear();
      g = Open(scene, std::max(0, left - kFramesPerSecond / 4), left, error);
    }
    return g;
  }

  ~BenchGame() {
    game_.reset();
    backend_.reset();
    if (services_) services_->Uninstall();
    services_.reset();
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
  }

  Engine& engine() { return game_->engine(); }
  HeadlessBackend& backend() { return *backend_; }
  SdlRenderer& renderer() { return *backend_->offscreen(); }
  const std::string& scene() const { return scene_; }
  double settledSeconds() const { return static_cast<double>(settledFrames_) / kFramesPerSecond; }
  bool RunFrame() { return game_->RunFrame(); }

  // One whole frame as the loop draws it: clear, every visible object, flush.
  void DrawFrame() { DrawFrame(renderer()); }
  void DrawFrame(Renderer& r) {
    r.BeginFrame(Color{0, 0, 0, 1});
    engine().DrawScene(r);
    r.EndFrame();
  }

 private:
  BenchGame() = default;

  bool Boot(std::string& error) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "styleduel-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      error = "cannot make a temporary home folder";
      return false;
    }
    home_ = tmpl;
    services_ = Services::ForTests(home_);
    services_->Install();
    Log::SetStderr(Verbose());
    Log::ClearCapture();
    backend_ = std::make_unique<HeadlessBackend>(app::PictureFiles(), app::SoundFiles());
    app::BootOptions boot;
    boot.beforeFirstScene = [] { sim::RunBootHooks(); };
    game_ = app::Game::Boot(*backend_, boot, error);
    if (!game_) {
      error = "boot: " + error;
      return false;
    }
    game_->RunFrame();  // the first scene starts
    return true;
  }

  std::filesystem::path home_;
  std::unique_ptr<Services> services_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<app::Game> game_;
  std::string scene_;
  int settledFrames_ = 0;
};

// One game at a time (the engine is process-wide), kept between the calls Google Benchmark makes to the
// same benchmark while it picks an iteration count.
std::unique_ptr<BenchGame> g_game;
std::string g_gameKey;

BenchGame* Acquire(const std::string& key, const std::string& scene, std::string& error) {
  if (g_game && g_gameKey == key) return g_game.get();
  g_game.reset();
  g_gameKey.clear();
  g_game = BenchGame::OpenSettled(scene, error);
  if (g_game) g_gameKey = key;
  return g_game.get();
}

// ---- the draw audit ----

// A renderer in front of the real one that writes down every draw of a frame: what it is, how many pixels
// it covers on screen (clipped) and whether the software renderer has to blend, modulate, scale or rotate.
class DrawAudit : public Renderer {
 public:
  struct Draw {
    std::string what;  // picture id, "solid" or "text: ..."
    double px = 0;     // screen pixels covered
    double ms = 0;     // time the software renderer took for it (when timed)
    bool blend = false, alphaMod = false, colorMod = false, rotated = false, scaled = false;
  };

  // With `timed`, every draw is flushed and timed on its own (SDL otherwise batches them to the frame's end).
  DrawAudit(SdlRenderer& inner, bool timed) : inner_(inner), timed_(timed) {}

  void BeginFrame(Color clear) override {
    draws_.clear();
    clip_.reset();
    inner_.BeginFrame(clear);
  }
  void EndFrame() override { inner_.EndFrame(); }
  void DrawPicture(std::string_view id, const Affine& m, Rect r, Color tint, const FillShape* fill) override {
    Draw d = Measure(std::string(id), m, r);
    if (fill && fill->amount < 1) d.px *= std::clamp(fill->amount, 0.0f, 1.0f);
    Vec2 native = inner_.PictureSize(id);
    Vec2 onScreen = ScreenSize(m, r);
    d.scaled = native.x > 0 && (std::fabs(native.x - onScreen.x) > 1 || std::fabs(native.y - onScreen.y) > 1);
    d.alphaMod = tint.a < 0.999f;
    d.colorMod = tint.r < 0.999f || tint.g < 0.999f || tint.b < 0.999f;
    d.blend = d.alphaMod || !PictureIsOpaque(id) || d.rotated || (fill && fill->amount < 1);
    Record(std::move(d), [&] { inner_.DrawPicture(id, m, r, tint, fill); });
  }
  // A part of a picture (a card's icon): measured over the part's own rectangle, drawn as the part it is.
  void DrawPictureRegion(std::string_view id, const Affine& m, Rect r, Rect source, Color tint) override {
    Draw d = Measure(std::string(id) + " (part)", m, r);
    d.alphaMod = tint.a < 0.999f;
    d.colorMod = tint.r < 0.999f || tint.g < 0.999f || tint.b < 0.999f;
    d.blend = true;
    Record(std::move(d), [&] { inner_.DrawPictureRegion(id, m, r, source, tint); });
  }
  void DrawSolid(const Affine& m, Rect r, Color c) override {
    Draw d = Measure("solid", m, r);
    d.blend = c.a < 0.999f;
    d.alphaMod = d.blend;
    Record(std::move(d), [&] { inner_.DrawSolid(m, r, c); });
  }
  void DrawText(std::string_view utf8, const TextStyle& style, const Affine& m, Rect r, Color c) override {
    // Only the laid-out text is drawn, not its whole rectangle.
    Draw d = Measure("text: " + std::string(utf8.substr(0, 24)), m, TextBox(utf8, style, r));
    d.blend = true;
    d.alphaMod = c.a < 0.999f;
    Record(std::move(d), [&] { inner_.DrawText(utf8, style, m, r, c); });
  }
  void SetClip(const Rect* screenRect) override {
    if (screenRect)
      clip_ = *screenRect;
    else
      clip_.reset();
    inner_.SetClip(screenRect);
  }
  Vec2 PictureSize(std::string_view id) override { return inner_.PictureSize(id); }
  void SetRuntimePicture(const std::string& id, const RgbaImage& image) override {
    inner_.SetRuntimePicture(id, image);
  }
  void RemoveRuntimePicture(const std::string& id) override { inner_.RemoveRuntimePicture(id); }
  bool ReadPixels(RgbaImage& out) override { return inner_.ReadPixels(out); }

  const std::vector<Draw>& draws() const { return draws_; }

 private:
  // The rectangle the renderer's text texture covers: one line, or wrapped at the rectangle's width.
  static Rect TextBox(std::string_view utf8, const TextStyle& style, Rect r) {
    static std::map<std::string, TTF_Font*> fonts;
    // A start of our own (TTF counts them), so the fonts outlive each game's renderer.
    static const bool started = TTF_Init() == 0;
    if (!started) return r;
    const int size = std::clamp(style.sizePx, 1, 1000);
    const std::string key = style.font + "/" + std::to_string(size) + (style.bold ? "b" : "");
    TTF_Font*& font = fonts[key];
    if (!font) font = TTF_OpenFont(SdlRenderer::FontFile(style.font).c_str(), size);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0 || w <= 0) return r;
    float tw = static_cast<float>(w), th = static_cast<float>(h);
    if (r.w >= 1 && tw > r.w) {
      th = std::ceil(tw / r.w) * static_cast<float>(TTF_FontLineSkip(font));
      tw = r.w;
    }
    return {r.x + (r.w - tw) / 2, r.y + (r.h - th) / 2, tw, th};
  }
  static Vec2 ScreenSize(const Affine& m, Rect r) { return {std::hypot(m.a, m.b) * r.w, std::hypot(m.c, m.d) * r.h}; }
  Draw Measure(std::string what, const Affine& m, Rect r) {
    Draw d;
    d.what = std::move(what);
    d.rotated = std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f;
    Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                       m.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners)
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    const double boxArea = static_cast<double>(x1 - x0) * (y1 - y0);
    // Clip the bounding box to the screen and the current clip rectangle (screen space, y up).
    Rect lim = kFullScreen;
    if (clip_) {
      float lx0 = std::max(lim.x, clip_->x), ly0 = std::max(lim.y, clip_->y);
      float lx1 = std::min(lim.x + lim.w, clip_->x + clip_->w), ly1 = std::min(lim.y + lim.h, clip_->y + clip_->h);
      lim = {lx0, ly0, std::max(0.0f, lx1 - lx0), std::max(0.0f, ly1 - ly0)};
    }
    float cx0 = std::max(x0, lim.x), cy0 = std::max(y0, lim.y);
    float cx1 = std::min(x1, lim.x + lim.w), cy1 = std::min(y1, lim.y + lim.h);
    double clipped = cx1 > cx0 && cy1 > cy0 ? static_cast<double>(cx1 - cx0) * (cy1 - cy0) : 0.0;
    // A rotated quad fills only part of its box.
    const double quadArea = std::fabs(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c) * r.w * r.h;
    d.px = boxArea > 0 ? clipped * std::min(1.0, quadArea / boxArea) : 0.0;
    return d;
  }
  template <class Fn>
  void Record(Draw d, Fn&& draw) {
    if (timed_) SDL_RenderFlush(inner_.sdl());
    auto t0 = SteadyClock::now();
    draw();
    if (timed_) {
      SDL_RenderFlush(inner_.sdl());
      d.ms = MsSince(t0);
    }
    draws_.push_back(std::move(d));
  }

  SdlRenderer& inner_;
  bool timed_ = false;
  std::optional<Rect> clip_;
  std::vector<Draw> draws_;
};

struct AuditSummary {
  int draws = 0, rotated = 0, scaled = 0, alphaModLarge = 0;
  double mpxCopy = 0, mpxBlend = 0, mpxAlphaMod = 0;
};

// Draws one frame of `g` through the audit and sums it up. When asked (STYLEDUEL_BENCH_AUDIT=1), also times
// every draw on its own (best of five frames) and prints where the frame's time goes, by picture.
AuditSummary AuditFrame(SdlRenderer& renderer, const std::string& name, const std::function<void(Renderer&)>& frame) {
  DrawAudit audit(renderer, false);
  frame(audit);
  AuditSummary s;
  for (const auto& d : audit.draws()) {
    if (d.px <= 0) continue;
    ++s.draws;
    (d.blend ? s.mpxBlend : s.mpxCopy) += d.px / 1e6;
    if (d.alphaMod) s.mpxAlphaMod += d.px / 1e6;
    if (d.alphaMod && d.px > 0.1 * kScreenWidth * kScreenHeight) ++s.alphaModLarge;
    s.rotated += d.rotated;
    s.scaled += d.scaled;
  }
  static std::set<std::string> printed;
  if (!AuditWanted() || !printed.insert(name).second) return s;

  std::vector<DrawAudit::Draw> best;
  for (int run = 0; run < 5; ++run) {
    DrawAudit timed(renderer, true);
    frame(timed);
    if (best.empty() || best.size() != timed.draws().size()) {
      best = timed.draws();
      continue;
    }
    for (size_t i = 0; i < best.size(); ++i) best[i].ms = std::min(best[i].ms, timed.draws()[i].ms);
  }
  // Grouped by what is drawn and how, costliest first: a picture drawn many times shows as one line.
  struct Group {
    std::string what, flags;
    int count = 0;
    double px = 0, ms = 0;
  };
  std::map<std::string, Group> groups;
  double totalMs = 0;
  for (const auto& d : best) {
    totalMs += d.ms;
    std::string flags = std::string(d.px <= 0 ? "offscreen"
                                    : d.blend ? "blend"
                                              : "copy") +
                        (d.alphaMod ? " alpha" : "") + (d.colorMod ? " tint" : "") + (d.scaled ? " scaled" : "") +
                        (d.rotated ? " rotated" : "");
    Group& gr = groups[d.what + '\x1f' + flags];
    gr.what = d.what, gr.flags = flags, ++gr.count, gr.px += d.px, gr.ms += d.ms;
  }
  std::vector<Group> top;
  for (auto& [k, gr] : groups) top.push_back(gr);
  std::sort(top.begin(), top.end(), [](const Group& a, const Group& b) { return a.ms > b.ms; });
  std::fprintf(stderr,
               "-- %s: %zu draws (%d on screen), %.2f Mpx blended, %.2f Mpx copied/filled, %.2f ms drawn one by one\n",
               name.c_str(), best.size(), s.draws, s.mpxBlend, s.mpxCopy, totalMs);
  for (size_t i = 0; i < top.size() && i < 15; ++i)
    std::fprintf(stderr, "   %6.2f ms %8.0f kpx %4dx %-24s %s\n", top[i].ms, top[i].px / 1e3, top[i].count,
                 top[i].flags.c_str(), top[i].what.c_str());
  return s;
}

void PublishAudit(benchmark::State& state, const AuditSummary& a) {
  state.counters["draws"] = a.draws;
  state.counters["Mpx_blend"] = a.mpxBlend;
  state.counters["Mpx_copy"] = a.mpxCopy;
  state.counters["Mpx_alpha"] = a.mpxAlphaMod;
  state.counters["big_alpha"] = a.alphaModLarge;
  state.counters["rotated"] = a.rotated;
  state.counters["scaled"] = a.scaled;
}

// ---- reference draws ----

// Milliseconds of the bare full-screen copy, measured again beside every benchmark: on a shared machine the
// load moves during a run, and one yardstick taken at the start would make later ratios wrong.
double g_baselineMs = 0;

std::unique_ptr<SdlRenderer> ReferenceRenderer(std::string& picture, std::string& error) {
  picture = BaselinePicture();
  if (picture.empty()) {
    error = "no full-screen picture in the asset catalogue (was artgen run?)";
    return nullptr;
  }
  auto r = SdlRenderer::Offscreen(app::PictureFiles(), error);
  if (!r) return nullptr;
  if (r->PictureSize(picture).x <= 0) {
    error = "picture '" + picture + "' cannot be loaded";
    return nullptr;
  }
  return r;
}

// One picture over the whole screen, tinted `tint`, then the flush that makes SDL do the work.
void FullScreenDraw(SdlRenderer& r, const std::string& picture, Color tint) {
  r.DrawPicture(picture, Affine{}, kFullScreen, tint);
  r.EndFrame();
}

double BaselineMs() {
  std::string picture, error;
  auto r = ReferenceRenderer(picture, error);
  if (!r) return 0;
  FullScreenDraw(*r, picture, Color{1, 1, 1, 1});
  constexpr int kRuns = 40;
  auto t0 = SteadyClock::now();
  for (int i = 0; i < kRuns; ++i) FullScreenDraw(*r, picture, Color{1, 1, 1, 1});
  g_baselineMs = MsSince(t0) / kRuns;
  return g_baselineMs;
}

void SetFrameCounters(benchmark::State& state, double msPerFrame) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["budget_pct"] = 100.0 * msPerFrame / kFrameBudgetMs;
  if (double base = BaselineMs(); base > 0) state.counters["x_copy"] = msPerFrame / base;
}

// The yardstick: one bare opaque full-screen copy (the picture is opaque and drawn at its own size, so the
// renderer copies it without blending).
void BM_CopyBaseline(benchmark::State& state) {
  std::string picture, error;
  auto r = ReferenceRenderer(picture, error);
  if (!r) return state.SkipWithError(error.c_str());
  FullScreenDraw(*r, picture, Color{1, 1, 1, 1});  // loads the texture
  auto t0 = SteadyClock::now();
  for (auto _ : state) FullScreenDraw(*r, picture, Color{1, 1, 1, 1});
  double ms = MsSince(t0) / static_cast<double>(state.iterations());
  g_baselineMs = ms;
  state.SetLabel(picture + (PictureIsOpaque(picture) ? "" : " (has alpha: this is a blend, not a copy)"));
  SetFrameCounters(state, ms);
}

// The same picture, faded to 90 %: the full-screen alpha-modulated blend a fade costs.
void BM_FullScreenAlphaBlend(benchmark::State& state) {
  std::string picture, error;
  auto r = ReferenceRenderer(picture, error);
  if (!r) return state.SkipWithError(error.c_str());
  const Color faded{1, 1, 1, 0.9f};
  FullScreenDraw(*r, picture, faded);
  auto t0 = SteadyClock::now();
  for (auto _ : state) FullScreenDraw(*r, picture, faded);
  state.SetLabel(picture + " at 90% alpha");
  SetFrameCounters(state, MsSince(t0) / static_cast<double>(state.iterations()));
}

// A full-screen dim (black at half alpha) over the first background: drawn as the renderer draws it
// (`DrawSolid`), and as SDL's own blended fill, to choose between them.
void BM_FullScreenDim(benchmark::State& state, bool sdlFill) {
  std::string picture, error;
  auto r = ReferenceRenderer(picture, error);
  if (!r) return state.SkipWithError(error.c_str());
  auto frame = [&] {
    r->BeginFrame(Color{0, 0, 0, 1});
    r->DrawPicture(picture, Affine{}, kFullScreen, Color{1, 1, 1, 1});
    if (sdlFill) {
      SDL_SetRenderDrawBlendMode(r->sdl(), SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r->sdl(), 0, 0, 0, 128);
      SDL_RenderFillRect(r->sdl(), nullptr);
    } else {
      r->DrawSolid(Affine{}, kFullScreen, Color{0, 0, 0, 0.5f});
    }
    r->EndFrame();
  };
  frame();
  auto t0 = SteadyClock::now();
  for (auto _ : state) frame();
  SetFrameCounters(state, MsSince(t0) / static_cast<double>(state.iterations()));
}

// What every frame pays before it draws anything: the clear and the flush.
void BM_EmptyFrame(benchmark::State& state) {
  std::string picture, error;
  auto r = ReferenceRenderer(picture, error);
  if (!r) return state.SkipWithError(error.c_str());
  auto t0 = SteadyClock::now();
  for (auto _ : state) {
    r->BeginFrame(Color{0, 0, 0, 1});
    r->EndFrame();
  }
  SetFrameCounters(state, MsSince(t0) / static_cast<double>(state.iterations()));
}

// ---- screen frames ----

// One drawn frame of a settled screen, the state held still: the drawing cost alone.
void BM_ScreenFrame(benchmark::State& state, const std::string& scene) {
  std::string error;
  BenchGame* g = Acquire("draw/" + scene, scene, error);
  if (!g) return state.SkipWithError(error.c_str());
  AuditSummary audit = AuditFrame(g->renderer(), g->scene(), [&](Renderer& r) { g->DrawFrame(r); });
  auto t0 = SteadyClock::now();
  for (auto _ : state) g->DrawFrame();
  SetFrameCounters(state, MsSince(t0) / static_cast<double>(state.iterations()));
  PublishAudit(state, audit);
  char label[64];
  std::snprintf(label, sizeof label, "settled %.2fs", g->settledSeconds());
  state.SetLabel(label);
}

// ---- engine frames ----

// Says where the game ended up, when a long run took it off the screen under test (an ad, a scene change).
std::string EndLabel(BenchGame& g) {
  const std::string& now = g.engine().scenes().ActiveSceneName();
  return now == g.scene() ? std::string("stayed on ") + now : "ended on " + now;
}

// One frame of the loop without drawing: input, Start/Update, routines, delayed calls, tweens, hooks.
void BM_EngineFrame(benchmark::State& state, const std::string& scene) {
  std::string error;
  BenchGame* g = Acquire("engine/" + scene, scene, error);
  if (!g) return state.SkipWithError(error.c_str());
  g->backend().SetAlwaysDraw(false);
  auto t0 = SteadyClock::now();
  for (auto _ : state)
    if (!g->RunFrame()) return state.SkipWithError("the game quit");
  SetFrameCounters(state, MsSince(t0) / static_cast<double>(state.iterations()));
  state.SetLabel(EndLabel(*g));
}

// One whole frame of the loop, drawn: what the player's machine does sixty times a second.
void BM_LiveFrame(benchmark::State& state, const std::string& scene) {
  std::string error;
  BenchGame* g = Acquire("live/" + scene, scene, error);
  if (!g) return state.SkipWithError(error.c_str());
  g->backend().SetAlwaysDraw(true);
  auto t0 = SteadyClock::now();
  for (auto _ : state)
    if (!g->RunFrame()) return state.SkipWithError("the game quit");
  SetFrameCounters(state, MsSince(t0) / static_cast<double>(state.iterations()));
  state.SetLabel(EndLabel(*g));
  g->backend().SetAlwaysDraw(false);
}

// ---- contest frames ----

// The screens of a contest that only playing it reaches (ContestScript.h, seed 3): the runner plays it up to
// the screen's mark, then the frame is measured there, the game held still (`live` false: the dressing with
// eighteen items worn, the result screen) or running with every frame drawn (`live`: the judging, a fixed
// count of frames, with the median and 99th percentile of their times as counters).
void BM_ContestFrame(benchmark::State& state, const std::string& mark, bool live) {
  const std::string script = ScriptUpTo(mark);
  const int markLine = static_cast<int>(std::count(script.begin(), script.end(), '\n'));
  Log::SetStderr(Verbose());
  sim::Options opt;
  opt.seed = 3;
  opt.drawEveryFrame = live;
  bool measured = false;
  std::vector<double> frameMs;
  double totalMs = 0;
  opt.afterLine = [&](int line) {
    if (line != markLine) return;
    Engine& engine = Engine::Get();
    Renderer* r = engine.backend().renderer();
    if (!r) return;
    auto draw = [&](Renderer& out) {
      out.BeginFrame(Color{0, 0, 0, 1});
      engine.DrawScene(out);
      out.EndFrame();
    };
    if (!live) {
      draw(*r);  // pictures load and text is laid out on the first frames, as in the game
      draw(*r);
      if (auto* software = dynamic_cast<HeadlessBackend&>(engine.backend()).offscreen())
        PublishAudit(state, AuditFrame(*software, "contest " + mark, draw));
    }
    measured = true;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
      const auto t0 = SteadyClock::now();
      if (live)
        engine.RunFrame();
      else
        draw(*r);
      frameMs.push_back(MsSince(t0));
    }
    totalMs = MsSince(start);
  };
  sim::Result res = sim::Run(script, opt);
  if (!res.ok) return state.SkipWithError(("the contest did not play: " + res.error).c_str());
  if (!measured) return state.SkipWithError("the contest never reached its mark");
  SetFrameCounters(state, totalMs / static_cast<double>(state.iterations()));
  std::sort(frameMs.begin(), frameMs.end());
  auto at = [&](double p) { return frameMs[static_cast<size_t>(p * static_cast<double>(frameMs.size() - 1) + 0.5)]; };
  if (!frameMs.empty()) state.counters["median_ms"] = at(0.5), state.counters["p99_ms"] = at(0.99);
}

// ---- registration and main ----

// The main screens first, in the order a player meets them, then the rest of the build list.
std::vector<std::string> ScenesToMeasure(std::string& error) {
  std::vector<std::string> scenes = {"Concent", "Splash", "MyMainMenu", "ModeSelection", "CasualMode"};
  BuildList build;
  if (!SceneLoader(app::SourceAssetsDir()).ReadBuildList(build, error)) return scenes;
  for (const auto& s : build.scenes)
    if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) scenes.push_back(s);
  return scenes;
}

// Game frames run a fixed number of times: each one moves the game on, and a long run would wander into
// timed ads; 20 s of game time stays on the screen.
constexpr int kEngineFrames = 1200;
constexpr int kLiveFrames = 300;
constexpr int kJudgingFrames = 1200;  // the 20 s of the judging the contest script marks

void RegisterAll() {
  benchmark::RegisterBenchmark("CopyBaseline", BM_CopyBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("EmptyFrame", BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("FullScreenAlphaBlend", BM_FullScreenAlphaBlend)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("FullScreenDim/Renderer", BM_FullScreenDim, false)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("FullScreenDim/SdlFill", BM_FullScreenDim, true)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  std::string error;
  std::vector<std::string> scenes = ScenesToMeasure(error);
  if (!error.empty()) {
    benchmark::RegisterBenchmark("BuildList", [error](benchmark::State& s) { s.SkipWithError(error.c_str()); });
  }
  for (const auto& scene : scenes)
    benchmark::RegisterBenchmark(("Frame/" + scene).c_str(), BM_ScreenFrame, scene)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RegisterBenchmark("ContestFrame/Dressing18Worn", BM_ContestFrame, std::string("dressing"), false)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("ContestFrame/JudgingLive", BM_ContestFrame, std::string("judging"), true)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kJudgingFrames);
  benchmark::RegisterBenchmark("ContestFrame/Result", BM_ContestFrame, std::string("result"), false)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("EngineFrame/CasualMode", BM_EngineFrame, std::string("CasualMode"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kEngineFrames);
  benchmark::RegisterBenchmark("LiveFrame/CasualMode", BM_LiveFrame, std::string("CasualMode"))
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(kLiveFrames);
}

}  // namespace
}  // namespace sd

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  sd::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  sd::g_game.reset();  // the engine and its services go before static destruction
  benchmark::Shutdown();
  return 0;
}
