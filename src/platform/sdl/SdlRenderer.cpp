// SdlRenderer: see SdlRenderer.h.
//
// Sections: helpers · construction · frame · pictures · text · clipping and read-back · letterbox.
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/data/AssetCatalog.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Log.h"

namespace sd {

namespace {

// ---- helpers ----

SDL_FPoint ToCanvas(Vec2 screen) { return {screen.x + kScreenWidth / 2.0f, kScreenHeight / 2.0f - screen.y}; }

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool AxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// Pixel formats SDL's software blitters have fast paths for: pictures in ARGB, blended onto an opaque canvas.
// A GPU's canvas is in the window's own XRGB. A software canvas is in ARGB too, so an opaque picture (a
// background) is copied onto it as it is, not converted pixel by pixel; its alpha is never shown, and its
// colours are the window's XRGB ones, so the present copies them as they are.
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_RGB888;
constexpr Uint32 kSoftwareCanvasFormat = SDL_PIXELFORMAT_ARGB8888;
// Large translucent fills on the software renderer: a strip of the colour, opaque, blended with one alpha for
// the whole copy (SDL's per-surface alpha blit, two channels at a time) once per kSolidStripRows rows.
constexpr int kSolidMinPixels = 64 * 64;
constexpr int kSolidStripRows = 64;
constexpr size_t kSolidStripsKept = 8;

// Text textures not drawn for this many frames are dropped (counters and timers make new strings often).
constexpr int64_t kTextKeepFrames = 300;

// Translucent fills smaller than this stay fills; at most this many fill pictures are kept.
// Parts of pictures drawn smaller than this are made pictures of their own (card icons); larger parts are
// cut from the whole picture as they are drawn.
constexpr int64_t kRegionMaxPixels = 512 * 512;

// A picture drawn scaled on the software renderer is stretched on a canvas of its own, then blended at its
// size, up to this many pixels (the canvas kept for it grows to the largest).
constexpr int64_t kStretchMaxPixels = int64_t{kScreenWidth} * kScreenHeight / 4;

// SDL's software renderer truncates float rectangles to whole pixels; pre-made pictures use the same
// rectangle so they land where the scaled draw would have.
SDL_Rect Truncated(const SDL_FRect& f) {
  return {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
}

// The box around a fan or quad's vertices.
SDL_FRect Bounds(const SDL_Vertex* v, size_t n) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Surface* BakeOutline(SDL_Surface* text, Color outline, int dx, int dy);

// The pixels of `n` (a canvas of `size` pixels drawn `out` pixels wide by SDL's nearest-pixel stepping: output
// pixel i shows source pixel (inc / 2 + i * inc) >> 16) that show the source span [from, from + len): first, count.
std::pair<int, int> ScaledSpan(int size, int out, int from, int len) {
  const int64_t inc = (int64_t{size} << 16) / out;
  auto firstShowing = [&](int64_t col) {  // the first i whose source pixel is at least col
    const int64_t num = (col << 16) - inc / 2;
    return num <= 0 ? int64_t{0} : std::min<int64_t>(out, (num + inc - 1) / inc);
  };
  const int64_t a = firstShowing(from), b = firstShowing(int64_t{from} + len);
  return {static_cast<int>(a), static_cast<int>(b - a)};
}

}  // namespace

// Where the content box of a cropped picture lands when its whole canvas is drawn scaled over `canvas` (screen
// pixels): the same pixels the canvas's own scaled draw would give it.
SDL_Rect SdlRenderer::BoxOnScreen(const Tex& t, SDL_Rect canvas, bool mirrored) {
  const auto [x, w] = ScaledSpan(t.w, canvas.w, mirrored ? t.w - t.bx - t.bw : t.bx, t.bw);
  const auto [y, h] = ScaledSpan(t.h, canvas.h, t.by, t.bh);
  return {canvas.x + x, canvas.y + y, w, h};
}

// ---- construction ----

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Renderer* renderer, AssetResolver pictures,
                                                    std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->renderer_ = renderer;
  r->pictures_ = std::move(pictures);
  r->target_ = SDL_CreateTexture(renderer, kCanvasFormat, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
  if (!r->target_) {
    error = std::string("cannot create the frame canvas: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(r->target_, SDL_BLENDMODE_NONE);
  // Smooth scaling to the window where a GPU does it; in software a filtered full-screen scale costs a
  // quarter of the frame, so the nearest pixel it is.
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetTextureScaleMode(r->target_, software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  r->software_ = software;
  r->MakeCopies();
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(AssetResolver pictures, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->pictures_ = std::move(pictures);
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kSoftwareCanvasFormat);
  if (!r->surface_) {
    error = std::string("cannot create the off-screen surface: ") + SDL_GetError();
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  r->ownsRenderer_ = true;
  r->software_ = true;
  r->MakeCopies();
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForSoftwareWindow(SDL_Window* window, AssetResolver pictures,
                                                            std::string& error) {
  if (!window) {
    error = "no window to draw for";
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> r = Offscreen(std::move(pictures), error);
  if (r) r->window_ = window;
  return r;
}

SdlRenderer::~SdlRenderer() {
  FinishDecoding();
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  for (auto& [id, t] : runtime_) SDL_DestroyTexture(t.texture);
  for (auto& [key, e] : text_) SDL_DestroyTexture(e.tex.texture);
  copies_.reset();
  for (auto& [key, e] : solids_) SDL_DestroyTexture(e.tex.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (target_) SDL_DestroyTexture(target_);
  if (composed_) SDL_DestroyTexture(composed_);
  if (stretch_) SDL_DestroyTexture(stretch_);
  if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
#ifdef __EMSCRIPTEN__
  SDL_FreeSurface(page_);
#endif
  if (ttfStarted_) TTF_Quit();
}

void SdlRenderer::MakeCopies() {
  copies_ = std::make_unique<PictureCopies>(renderer_, [this](std::string_view id, Placement* at) {
    std::string why;
    return LoadPicture(pictures_ ? pictures_(id) : std::filesystem::path(), id, why, at);
  });
}

void SdlRenderer::UseCanvas() {
  SDL_Texture* canvas = drawingOverlay_ ? composed_ : target_;
  if (canvas && SDL_GetRenderTarget(renderer_) != canvas) SDL_SetRenderTarget(renderer_, canvas);
}

// ---- frame ----

void SdlRenderer::BeginFrame(Color clear) {
  ++frame_;
  copies_->SetFrame(frame_);
  RestoreUnderOverlay();  // a frame ended without a present leaves no overlay on the canvas
  UseCanvas();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipEmpty_ = false;
  clear_ = ToSdl(clear);
  clear_.a = 255;
  clearPending_ = true;
  keptFrame_ = false;
  drawingOverlay_ = false;
  overlayChanged_ = false;
  redraw_.clear();
  region_.reset();
  frameWhole_ = true;
}

bool SdlRenderer::KeepFrame(uint64_t signature) {
  if (!KeepsCanvas()) return false;  // off-screen: every frame asked is drawn (captures, benchmarks)
  signature ^= (Uint64{clear_.r} << 16 | Uint64{clear_.g} << 8 | clear_.b) * 0x9E3779B97F4A7C15ull;
  keptFrame_ = lastSignature_ == signature && !clipEmpty_ && !SDL_RenderIsClipEnabled(renderer_);
  lastSignature_ = signature;
  if (keptFrame_) clearPending_ = false;  // the canvas already holds this frame
  return keptFrame_;
}

FramePlan SdlRenderer::PlanFrame(uint64_t signature, uint64_t previous, const std::vector<PixelRect>* changed) {
  const uint64_t clearMix = (Uint64{clear_.r} << 16 | Uint64{clear_.g} << 8 | clear_.b) * 0x9E3779B97F4A7C15ull;
  const bool holdsPrevious = KeepsCanvas() && lastSignature_ == (previous ^ clearMix);
  frameWhole_ = false;  // until it is found to be drawn whole
  if (KeepFrame(signature)) return FramePlan::Keep;
  frameWhole_ = true;
  if (!holdsPrevious || !changed || clipEmpty_ || SDL_RenderIsClipEnabled(renderer_)) return FramePlan::Full;
  if (changed->empty()) {
    // What changed is hidden: the canvas already shows this frame (KeepFrame took its signature).
    keptFrame_ = true;
    clearPending_ = false;
    return FramePlan::Keep;
  }
  for (const PixelRect& c : *changed) {
    const int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
    const int x1 = std::min(c.x + c.w, kScreenWidth), y1 = std::min(c.y + c.h, kScreenHeight);
    if (x1 > x0 && y1 > y0) redraw_.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (redraw_.empty()) return FramePlan::Full;
  frameWhole_ = false;
  clearPending_ = false;  // each region clears itself
  return FramePlan::Regions;
}

void SdlRenderer::BeginRegion(const PixelRect& region) {
  ApplyClear();  // the region before, if nothing was drawn in it
  const SDL_Rect rc{region.x, region.y, region.w, region.h};
  region_ = rc;
  SDL_RenderSetClipRect(renderer_, &rc);
  clipEmpty_ = rc.w <= 0 || rc.h <= 0;
  if (!drawingOverlay_) {
    clearPending_ = true;
  } else if (!clipEmpty_ && target_) {
    // The overlay's canvas starts there as the game's frame.
    SDL_RenderCopy(renderer_, target_, &rc, &rc);
  }
}

bool SdlRenderer::CoversClearedArea(const SDL_FRect& dst) const {
  // The clear covers the canvas, or the region being drawn, whose clip stays inside it: the draw must reach
  // every pixel of that and not be clipped inside it.
  SDL_Rect area{0, 0, kScreenWidth, kScreenHeight};
  if (region_) area = *region_;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!region_ || !SDL_RectEquals(&clip, &area)) return false;
  }
  return dst.x <= static_cast<float>(area.x) && dst.y <= static_cast<float>(area.y) &&
         dst.x + dst.w >= static_cast<float>(area.x + area.w) && dst.y + dst.h >= static_cast<float>(area.y + area.h);
}

void SdlRenderer::ApplyClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, 255);
  if (region_) {
    // SDL_RenderClear ignores the clip: a region is filled instead.
    SDL_RenderSetClipRect(renderer_, &*region_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &*region_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    return;
  }
  if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);
  if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

bool SdlRenderer::BeginOverlay(uint64_t signature) {
  if (!KeepsCanvas()) return false;

  overlayChanged_ = signature != overlaySignature_;
  overlaySignature_ = signature;
  if (signature == kNoOverlay || (keptFrame_ && !overlayChanged_)) return false;
  ApplyClear();
  if (window_) {
    // Drawn on the canvas itself, each draw over pixels kept aside first: the changed regions alone while the
    // overlay stays as it was and the window is sent just those; otherwise all of it, presented whole (a
    // window that takes whole frames shows every pixel of the canvas, so the overlay must be on all of them).
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    region_.reset();
    if (overlayChanged_ || PresentsWhole()) redraw_.clear();
    drawingOverlay_ = true;
    return true;
  }
  if (!composed_) {
    composed_ = SDL_CreateTexture(renderer_, kCanvasFormat, SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    if (!composed_) {
      Log::Warning(std::string("Renderer: no overlay canvas, overlays are not shown: ") + SDL_GetError());
      overlaySignature_ = kNoOverlay;
      return false;
    }
    SDL_SetTextureBlendMode(composed_, SDL_BLENDMODE_NONE);
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(target_, &mode);
    SDL_SetTextureScaleMode(composed_, mode);
  }
  SDL_SetRenderTarget(renderer_, composed_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipEmpty_ = false;
  region_.reset();
  // Over the changed regions alone while the overlay stays as it was (BeginRegion copies each); otherwise the
  // whole frame goes under it, and is presented whole.
  if (overlayChanged_ || redraw_.empty()) {
    redraw_.clear();
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  drawingOverlay_ = true;
  return true;
}

void SdlRenderer::EndFrame() {
  FinishDecoding();
  ApplyClear();
  region_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipEmpty_ = false;
  if (!target_) SDL_RenderFlush(renderer_);
  drawingOverlay_ = false;
  EvictText();
  EvictPictures();
}

void SdlRenderer::EvictPictures() {
  if (!frameWhole_ || !KeepsCanvas()) return;
  ++wholeFrames_;
  if (wholeFrames_ % 30 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (wholeFrames_ - it->second.lastUsed <= kUnusedWholeFrames) {
      ++it;
      continue;
    }
    copies_->DropCopiesOf(it->first);
    SDL_DestroyTexture(it->second.texture);
    it = textures_.erase(it);
  }
}

void SdlRenderer::PresentToWindow() {
  if (window_) return PresentCanvas();
  if (!target_) return;
  if (keptFrame_ && !overlayChanged_) {
    // Nothing changed: the window still shows this frame. The window goes back to being the target (below).
    SDL_SetRenderTarget(renderer_, nullptr);
    return;
  }
  SDL_Texture* shown = overlaySignature_ != kNoOverlay && composed_ ? composed_ : target_;
  presentedRects_.clear();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_FRect dst = FitCanvas(w, h);
  SDL_RenderCopyF(renderer_, shown, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  // The window stays the target between frames: SDL maps pointer events through the current target's
  // viewport as they arrive, and only the window's own one leaves them in window pixels.
}

bool SdlRenderer::HidesRegion(std::string_view id, const Affine& m, Rect r, Color tint, const PixelRect& region) {
  if (tint.a < 1 || !AxisAligned(m) || r.w == 0 || r.h == 0 || runtime_.count(id)) return false;
  auto core = opaqueCores_.find(id);
  if (core == opaqueCores_.end()) {
    SDL_Rect found{0, 0, 0, 0};
    std::string why;
    const Tex* t = FindPicture(id);
    // In the canvas's pixels: a picture kept as its content box has the box's offset added.
    if (t && t->opaque) {
      found = t->Cropped() ? SDL_Rect{t->bx, t->by, t->bw, t->bh} : SDL_Rect{0, 0, t->w, t->h};  // read once
    } else if (SDL_Surface* s =
                   t ? LoadPicture(pictures_ ? pictures_(id) : std::filesystem::path(), id, why) : nullptr) {
      found = OpaqueCore(s);
      if (t->Cropped() && s->w == t->bw && s->h == t->bh) found.x += t->bx, found.y += t->by;
      SDL_FreeSurface(s);
    }
    core = opaqueCores_.emplace(std::string(id), found).first;
  }
  const SDL_Rect c = core->second;
  const Vec2 size = PictureSize(id);
  if (c.w <= 0 || c.h <= 0 || size.x <= 0 || size.y <= 0) return false;
  // The core where the draw puts it (mirrored when the picture is), a pixel in from each side for rounding.
  const SDL_FPoint p0 = ToCanvas(m.Apply({r.x, r.y + r.h})), p1 = ToCanvas(m.Apply({r.x + r.w, r.y}));
  const float sx = (p1.x - p0.x) / size.x, sy = (p1.y - p0.y) / size.y;
  const float ax = p0.x + sx * static_cast<float>(c.x), bx = p0.x + sx * static_cast<float>(c.x + c.w);
  const float ay = p0.y + sy * static_cast<float>(c.y), by = p0.y + sy * static_cast<float>(c.y + c.h);
  const float x0 = std::min(ax, bx) + 1, x1 = std::max(ax, bx) - 1, y0 = std::min(ay, by) + 1,
              y1 = std::max(ay, by) - 1;
  return x0 <= static_cast<float>(region.x) && y0 <= static_cast<float>(region.y) &&
         x1 >= static_cast<float>(region.x + region.w) && y1 >= static_cast<float>(region.y + region.h);
}

#ifdef __EMSCRIPTEN__
namespace {
// The page's canvas takes RGBA bytes (SDL's ABGR8888 on a little-endian machine) straight from the wasm heap:
// the present scales into this surface of the canvas's size and puts only the rectangles it wrote, where SDL's
// window surface would be copied whole into the canvas by script on every present.
constexpr Uint32 kPageFormat = SDL_PIXELFORMAT_ABGR8888;
// The canvas pixel of the game's ARGB: red and blue change places, alpha is opaque.
inline Uint32 PagePixel(Uint32 argb) {
  return (argb & 0x0000FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16) | 0xFF000000u;
}
SDL_Surface* PagePixels(SDL_Window* window, SDL_Surface*& kept) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return nullptr;
  if (!kept || kept->w != w || kept->h != h) {
    SDL_FreeSurface(kept);
    kept = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPageFormat);
  }
  return kept;
}
// Puts the surface's rectangles (all of it when `n` is 0) on the page's canvas; false when there is none.
bool ShowOnPage(const SDL_Surface* s, const SDL_Rect* rects, int n) {
  const SDL_Rect whole{0, 0, s->w, s->h};
  if (n == 0) rects = &whole, n = 1;
  return EM_ASM_INT(
             {
               var canvas = Module['canvas'];
               var ctx = canvas && canvas.getContext('2d');
               if (!ctx || canvas.width != $1 || canvas.height != $2) return 0;
               var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
               for (var i = 0; i < $4; ++i) {
                 var r = ($3 >> 2) + i * 4;
                 ctx.putImageData(image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
               }
               return 1;
             },
             s->pixels, s->w, s->h, rects, n) != 0;
}
}  // namespace
#endif

SDL_Rect SdlRenderer::ScaleToWindow(SDL_Surface* out, const SDL_Rect& r) {
  // Where a whole copy puts the canvas (SDL truncates the float rectangle), and its nearest-pixel steps in 16.16
  // fixed point as SDL's stretch takes them: window column j shows canvas column (incX / 2 + j * incX) >> 16.
  // The same sums for every region make a region's pixels those of a whole present.
  const SDL_FRect fit = FitCanvas(out->w, out->h);
  const int dx = static_cast<int>(fit.x), dy = static_cast<int>(fit.y);
  const int dw = static_cast<int>(fit.w), dh = static_cast<int>(fit.h);
  if (dw <= 0 || dh <= 0 || dx + dw > out->w || dy + dh > out->h) return {};
  const uint32_t incX = (uint32_t{kScreenWidth} << 16) / static_cast<uint32_t>(dw);
  const uint32_t incY = (uint32_t{kScreenHeight} << 16) / static_cast<uint32_t>(dh);
  auto sourceX = [&](int j) { return static_cast<int>((incX / 2 + static_cast<uint32_t>(j) * incX) >> 16); };
  auto sourceY = [&](int i) { return static_cast<int>((incY / 2 + static_cast<uint32_t>(i) * incY) >> 16); };
  // The first window pixel (of n) whose source is at or past canvas pixel `c`.
  auto firstAt = [](const auto& source, int n, int c) {
    int lo = 0, hi = n;
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (source(mid) >= c)
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  const int j0 = firstAt(sourceX, dw, r.x), j1 = firstAt(sourceX, dw, r.x + r.w);
  const int i0 = firstAt(sourceY, dh, r.y), i1 = firstAt(sourceY, dh, r.y + r.h);
  if (j1 <= j0 || i1 <= i0) return {};
  columns_.resize(static_cast<size_t>(j1 - j0));
  for (int j = j0; j < j1; ++j) columns_[static_cast<size_t>(j - j0)] = sourceX(j);
  // Whatever the canvas keeps in alpha, the window's pixels are opaque.
  const Uint32 opaque = ~(out->format->Rmask | out->format->Gmask | out->format->Bmask);
  const auto* canvas = static_cast<const Uint8*>(surface_->pixels);
  for (int i = i0; i < i1; ++i) {
    Uint32* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(dy + i) * out->pitch) + dx +
        j0;
    const auto* from = reinterpret_cast<const Uint32*>(canvas + static_cast<ptrdiff_t>(sourceY(i)) * surface_->pitch);
#ifdef __EMSCRIPTEN__
    (void)opaque;
    for (size_t k = 0; k < columns_.size(); ++k) row[k] = PagePixel(from[columns_[k]]);
#else
    for (size_t k = 0; k < columns_.size(); ++k) row[k] = from[columns_[k]] | opaque;
#endif
  }
  return {dx + j0, dy + i0, j1 - j0, i1 - i0};
}

SDL_Surface* SdlRenderer::WindowPixels() {
  if (presentInto_) return presentInto_;
#ifdef __EMSCRIPTEN__
  return PagePixels(window_, page_);
#else
  return SDL_GetWindowSurface(window_);
#endif
}

bool SdlRenderer::SameFormatAsCanvas(const SDL_Surface* out) const {
#ifdef __EMSCRIPTEN__
  (void)out;
  return true;  // the page's RGBA, swapped as scaled
#else
  const SDL_PixelFormat* f = out->format;
  return f->BytesPerPixel == 4 && f->Rmask == surface_->format->Rmask && f->Gmask == surface_->format->Gmask &&
         f->Bmask == surface_->format->Bmask;
#endif
}

bool SdlRenderer::PresentsWhole() {
  const SDL_Surface* out = WindowPixels();
  return !out || !SameFormatAsCanvas(out) || windowSize_.x != out->w || windowSize_.y != out->h;
}

void SdlRenderer::PresentCanvas() {
  presentedRects_.clear();
  if (keptFrame_ && !overlayChanged_) return;  // the window still shows this frame
  SDL_RenderFlush(renderer_);
  SDL_Surface* out = WindowPixels();
  const auto showRects = [&](const SDL_Rect* rects, int n) {
    if (presentInto_) return 0;  // a test's pixels: nothing to show
#ifdef __EMSCRIPTEN__
    return ShowOnPage(out, rects, n) ? 0 : -1;
#else
    return n == 0 ? SDL_UpdateWindowSurface(window_) : SDL_UpdateWindowSurfaceRects(window_, rects, n);
#endif
  };
  bool ok = out != nullptr;
  if (ok) {
    // The window's XRGB (or ARGB) takes the canvas's pixels as they are (the page's RGBA, swapped as scaled).
    const bool sameFormat = SameFormatAsCanvas(out);
    // A window whose pixels are new (resized, or shown the first time) gets the whole frame.
    const bool newPixels = windowSize_.x != out->w || windowSize_.y != out->h;
    windowSize_ = {out->w, out->h};
    if (sameFormat && !redraw_.empty() && !overlayChanged_ && !newPixels) {
      ok = SDL_LockSurface(out) == 0;
      for (size_t i = 0; ok && i < redraw_.size(); ++i) {
        const PixelRect& r = redraw_[i];
        const SDL_Rect sent = ScaleToWindow(out, {r.x, r.y, r.w, r.h});
        if (sent.w > 0 && sent.h > 0) presentedRects_.push_back(sent);
      }
      if (ok) SDL_UnlockSurface(out);
      ok = ok && (presentedRects_.empty() ||
                  showRects(presentedRects_.data(), static_cast<int>(presentedRects_.size())) == 0);
    } else {
      // Whole, on black where the canvas does not reach.
      const SDL_Rect fit = Truncated(FitCanvas(out->w, out->h));
      const SDL_Rect bars[4] = {{0, 0, out->w, fit.y},
                                {0, fit.y + fit.h, out->w, out->h - fit.y - fit.h},
                                {0, fit.y, fit.x, fit.h},
                                {fit.x + fit.w, fit.y, out->w - fit.x - fit.w, fit.h}};
      for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(out, &bar, SDL_MapRGB(out->format, 0, 0, 0));
      if (sameFormat) {
        ok = SDL_LockSurface(out) == 0;
        if (ok) ScaleToWindow(out, {0, 0, kScreenWidth, kScreenHeight});
        if (ok) SDL_UnlockSurface(out);
      } else {
        // Another format (a 16-bit display): SDL converts as it scales, and frames are shown whole. A copy, not
        // a blend: the canvas's alpha is not shown (blended, it let the window's last frame through).
        SDL_Rect to = fit;
        SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
        ok = SDL_BlitScaled(surface_, nullptr, out, &to) == 0;
      }
      ok = ok && showRects(nullptr, 0) == 0;
    }
  }
  if (!ok) {
    static bool told = false;
    if (!told) Log::Warning(std::string("Renderer: the frame could not be shown in the window: ") + SDL_GetError());
    told = true;
    lastSignature_.reset();  // the next frame is drawn and shown whole
  }
  RestoreUnderOverlay();
}

void SdlRenderer::KeepUnderOverlay(const SDL_FRect& box) {
  if (!window_ || !drawingOverlay_) return;
  // A pixel more on each side than the draw can reach (edges round either way), inside the clip.
  SDL_Rect r{static_cast<int>(std::floor(box.x)) - 1, static_cast<int>(std::floor(box.y)) - 1, 0, 0};
  r.w = static_cast<int>(std::ceil(box.x + box.w)) + 1 - r.x;
  r.h = static_cast<int>(std::ceil(box.y + box.h)) + 1 - r.y;
  SDL_Rect limit{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &limit);
  SDL_Rect at{};
  if (!SDL_IntersectRect(&r, &limit, &at)) return;
  const SDL_Rect canvas{0, 0, kScreenWidth, kScreenHeight};
  if (!SDL_IntersectRect(&at, &canvas, &at)) return;
  SDL_RenderFlush(renderer_);  // the game's frame is on the canvas before any of it is kept
  if (underOverlayCount_ == underOverlay_.size()) underOverlay_.emplace_back();
  KeptPixels& kept = underOverlay_[underOverlayCount_++];
  kept.at = at;
  kept.pixels.resize(static_cast<size_t>(at.w) * static_cast<size_t>(at.h));
  const auto* canvasPixels = static_cast<const Uint8*>(surface_->pixels);
  for (int y = 0; y < at.h; ++y)
    std::memcpy(kept.pixels.data() + static_cast<size_t>(y) * at.w,
                canvasPixels + static_cast<ptrdiff_t>(at.y + y) * surface_->pitch + static_cast<ptrdiff_t>(at.x) * 4,
                static_cast<size_t>(at.w) * 4);
}

void SdlRenderer::RestoreUnderOverlay() {
  if (underOverlayCount_ == 0) return;
  SDL_RenderFlush(renderer_);
  auto* canvasPixels = static_cast<Uint8*>(surface_->pixels);
  // Last kept first: where two draws overlap, the first one's pixels (the game's) are the last put back.
  for (size_t n = underOverlayCount_; n-- > 0;) {
    const KeptPixels& kept = underOverlay_[n];
    for (int y = 0; y < kept.at.h; ++y)
      std::memcpy(canvasPixels + static_cast<ptrdiff_t>(kept.at.y + y) * surface_->pitch +
                      static_cast<ptrdiff_t>(kept.at.x) * 4,
                  kept.pixels.data() + static_cast<size_t>(y) * kept.at.w, static_cast<size_t>(kept.at.w) * 4);
  }
  underOverlayCount_ = 0;
}

// ---- pictures ----

namespace {
// Threads that decode a screen's pictures side by side: a few are as fast as many (the largest picture sets the
// pace) and each holds its decoder's buffers. In a page (one thread) or with STYLEDUEL_ONE_THREAD_DECODE, none:
// each picture decodes on the drawing thread when it is first drawn, or at the frame's end.
size_t DecodingThreads() {
#if defined(__EMSCRIPTEN__) || defined(STYLEDUEL_ONE_THREAD_DECODE)
  return 0;
#else
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
#endif
}
}  // namespace

struct SdlRenderer::PendingPicture {
  std::string id, bytes, why = "not in the asset catalogue";
  bool webp = false;  // decoded by Decode into `texture`, locked at `pixels`; other formats by KeepPicture
  SDL_Texture* texture = nullptr;
  void* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
  bool alpha = false, decoded = false, opaque = false;
  bool kept = false;  // handed to KeepPicture
  SDL_Rect core{};    // its opaque core, in the file's pixels (HidesRegion), found as it decodes

  void Decode() {
    decoded = DecodeWebpInto(bytes, pixels, pitch, h);
    opaque = decoded && (!alpha || AllOpaque(pixels, pitch, w, h));
    if (opaque) {
      core = {0, 0, w, h};
    } else if (decoded) {
      core = OpaqueCore(pixels, pitch, w, h);
    }
  }
};

// The pictures of one PreloadPictures, decoded by its threads in the order their textures are made (largest
// first); the main thread decodes one itself when it needs it before a thread took it.
struct SdlRenderer::Decoding {
  enum State { kWaiting, kDecoding, kDone };
  std::deque<PendingPicture> pictures;  // a deque: the threads hold references while more are made
  std::vector<State> states;
  std::mutex m;
  std::condition_variable cv;
  size_t ready = 0;  // pictures[0, ready) have their textures (or failed to get one)
  size_t next = 0;   // the next one a thread takes
  bool closed = false;
  std::vector<std::thread> threads;

  void Work() {
    std::unique_lock lock(m);
    for (;;) {
      cv.wait(lock, [&] { return next < ready || closed; });
      if (next >= ready) return;  // closed, and nothing left to take
      const size_t i = next++;
      if (states[i] == kWaiting) DecodeHere(i, lock);
    }
  }
  // Waits until picture i is decoded, decoding it here if no thread has started it.
  void Await(size_t i) {
    std::unique_lock lock(m);
    if (states[i] == kWaiting)
      DecodeHere(i, lock);
    else
      cv.wait(lock, [&] { return states[i] == kDone; });
  }
  // Takes picture i (waiting, `lock` held) and decodes it with the lock let go meanwhile.
  void DecodeHere(size_t i, std::unique_lock<std::mutex>& lock) {
    states[i] = kDecoding;
    lock.unlock();
    pictures[i].Decode();
    lock.lock();
    states[i] = kDone;
    cv.notify_all();
  }
};

const SdlRenderer::Tex* SdlRenderer::TakeDecoded(std::string_view id, bool& pending) {
  pending = false;
  if (!decoding_) return nullptr;
  for (size_t i = 0; i < decoding_->pictures.size(); ++i) {
    PendingPicture& p = decoding_->pictures[i];
    if (p.id != id || p.kept) continue;
    pending = true;
    decoding_->Await(i);
    p.kept = true;
    return KeepPicture(p);
  }
  return nullptr;
}

void SdlRenderer::FinishDecoding() {
  if (!decoding_) return;
  Decoding& d = *decoding_;
  {
    std::lock_guard lock(d.m);
    d.closed = true;
  }
  d.cv.notify_all();
  for (size_t i = 0; i < d.pictures.size(); ++i) d.Await(i);  // helps with what no thread has taken yet
  for (std::thread& t : d.threads) t.join();
  for (PendingPicture& p : d.pictures)
    if (!std::exchange(p.kept, true)) KeepPicture(p);
  decoding_.reset();
}

const SdlRenderer::Tex* SdlRenderer::FindPicture(std::string_view id) {
  if (auto it = runtime_.find(id); it != runtime_.end()) return &it->second;
  if (auto it = textures_.find(id); it != textures_.end()) {
    it->second.lastUsed = wholeFrames_;
    return &it->second;
  }
  if (missing_.count(id)) return nullptr;
  bool pending = false;
  if (const Tex* t = TakeDecoded(id, pending); pending) return t;
  PendingPicture p;
  p.id = std::string(id);
  if (!OpenPicture(p)) return MissingPicture(p);
  if (p.webp) p.Decode();
  return KeepPicture(p);
}

bool SdlRenderer::OpenPicture(PendingPicture& p) { return ReadPicture(p) && (!p.webp || MakeTexture(p)); }

bool SdlRenderer::ReadPicture(PendingPicture& p) {
  const std::filesystem::path file = pictures_ ? pictures_(p.id) : std::filesystem::path();
  if (file.empty() || !AssetFiles::Read(file, p.bytes, p.why)) return false;
  if (!WebpInfo(p.bytes, p.w, p.h, p.alpha)) return true;
  p.webp = true;
  if (p.w <= 0) {
    p.why = "the WebP file's header is damaged";
    return false;
  }
  return true;
}

bool SdlRenderer::MakeTexture(PendingPicture& p) {
  // Decoded into the texture's own pixels: the picture is made once, in its one place.
  p.texture = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
  if (!p.texture || SDL_LockTexture(p.texture, nullptr, &p.pixels, &p.pitch) != 0) {
    p.why = SDL_GetError();
    if (p.texture) SDL_DestroyTexture(p.texture);
    p.texture = nullptr;
    return false;
  }
  return true;
}

const SdlRenderer::Tex* SdlRenderer::MissingPicture(const PendingPicture& p) {
  Log::Warning("Renderer: picture '" + p.id + "' cannot be drawn (" + p.why + ")");
  missing_.emplace(p.id);
  return nullptr;
}

const SdlRenderer::Tex* SdlRenderer::KeepPicture(PendingPicture& p) {
  if (p.webp) {
    if (!p.texture) return MissingPicture(p);  // MakeTexture said why
    SDL_UnlockTexture(p.texture);
    if (!p.decoded) {
      SDL_DestroyTexture(p.texture);
      p.why = "the WebP file cannot be decoded";
      return MissingPicture(p);
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    const Placement at = PlacementOf(p.id, p.w, p.h);
    KeepOpaqueCore(p.id, p.core, at, p.w, p.h);
    return &textures_.emplace(p.id, Tex{p.texture, at.w, at.h, p.opaque, at.bx, at.by, at.bw, at.bh, wholeFrames_})
                .first->second;
  }
  Placement at;
  SDL_Surface* s = DecodePicture(p.bytes, p.id, p.why, &at);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (!t) {
    if (s) p.why = SDL_GetError(), SDL_FreeSurface(s);
    return MissingPicture(p);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // The texture holds what the file holds: the canvas around a content box is never made (it is transparent).
  Tex tex{t, at.w, at.h, IsOpaque(s), at.bx, at.by, at.bw, at.bh, wholeFrames_};
  KeepOpaqueCore(p.id, tex.opaque ? SDL_Rect{0, 0, s->w, s->h} : OpaqueCore(s), at, s->w, s->h);
  SDL_FreeSurface(s);
  return &textures_.emplace(p.id, tex).first->second;
}

void SdlRenderer::KeepOpaqueCore(const std::string& id, SDL_Rect core, const Placement& at, int fileW, int fileH) {
  // In the canvas's pixels: a file holding the content box alone has the box's offset added.
  if (at.bw > 0 && fileW == at.bw && fileH == at.bh) core.x += at.bx, core.y += at.by;
  opaqueCores_.try_emplace(id, core);
}

void SdlRenderer::PreloadPictures(const std::vector<std::string>& pictureIds) {
  FinishDecoding();  // an earlier screen's
  std::vector<PendingPicture> read;
  read.reserve(pictureIds.size());
  for (const std::string& id : pictureIds) {
    if (runtime_.count(id) || textures_.count(id) || missing_.count(id) ||
        std::any_of(read.begin(), read.end(), [&](const PendingPicture& p) { return p.id == id; }))
      continue;
    PendingPicture& p = read.emplace_back();
    p.id = id;
    if (!ReadPicture(p)) {
      MissingPicture(p);
      read.pop_back();
    } else if (!p.webp) {
      KeepPicture(p);  // other formats load here, whole
      read.pop_back();
    }
  }
  if (read.empty()) return;
  // Largest first, so the one the screen waits for longest starts at once.
  std::stable_sort(read.begin(), read.end(),
                   [](const PendingPicture& a, const PendingPicture& b) { return a.w * a.h > b.w * b.h; });
  decoding_ = std::make_unique<Decoding>();
  Decoding& d = *decoding_;
  for (PendingPicture& p : read) d.pictures.push_back(std::move(p));
  d.states.assign(d.pictures.size(), Decoding::kWaiting);
  for (size_t n = 0; n < std::min<size_t>(d.pictures.size(), DecodingThreads()); ++n) {
    try {
      d.threads.emplace_back([&d] { d.Work(); });
    } catch (const std::system_error& e) {  // no more threads: the frame decodes the rest as it draws them
      Log::Warning(std::string("Renderer: decoding pictures on fewer threads (") + e.what() + ")");
      break;
    }
  }
  // Each texture is handed to the threads as soon as it is made.
  for (size_t i = 0; i < d.pictures.size(); ++i) {
    const bool made = MakeTexture(d.pictures[i]);
    {
      std::lock_guard lock(d.m);
      if (!made) d.states[i] = Decoding::kDone;  // KeepPicture reports it
      d.ready = i + 1;
    }
    d.cv.notify_one();
  }
}

Vec2 SdlRenderer::PictureSize(std::string_view pictureId) {
  if (decoding_ && !textures_.count(pictureId) && !runtime_.count(pictureId)) {
    // Still decoding: its header told its size, and laying a screen out need not wait for its pixels.
    for (const PendingPicture& p : decoding_->pictures)
      if (p.id == pictureId && !p.kept && p.texture) {
        const Placement at = PlacementOf(p.id, p.w, p.h);
        return {static_cast<float>(at.w), static_cast<float>(at.h)};
      }
  }
  const Tex* t = FindPicture(pictureId);
  return t ? Vec2(static_cast<float>(t->w), static_cast<float>(t->h)) : Vec2();
}

void SdlRenderer::SetRuntimePicture(const std::string& pictureId, const RgbaImage& image) {
  RemoveRuntimePicture(pictureId);
  lastSignature_.reset();  // the same draws would show other pixels
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Warning("Renderer: runtime picture '" + pictureId + "' has no valid pixels");
    return;
  }
  // Only the part that holds pixels is kept, as a cropped picture of the image's size: a recoloured layer is
  // a character's whole canvas around one dress (2.3 MB where the dress is a fraction of it).
  const int w = image.width, h = image.height;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * w * 4;
    int first = 0, last = w - 1;
    while (first < w && row[first * 4 + 3] == 0) ++first;
    if (first == w) continue;
    while (row[last * 4 + 3] == 0) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
  }
  const SDL_Rect part = x1 < 0 ? SDL_Rect{0, 0, 1, 1} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  // Through a surface, so the texture gets the renderer's own format (blits between equal formats are fast).
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.pixels.data()) + (static_cast<size_t>(part.y) * w + part.x) * 4, part.w, part.h, 32,
      w * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!t) {
    Log::Warning("Renderer: cannot make runtime picture '" + pictureId + "': " + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  const bool whole = part.w == w && part.h == h;
  runtime_[pictureId] = whole ? Tex{t, w, h} : Tex{t, w, h, false, part.x, part.y, part.w, part.h};
}

void SdlRenderer::RemoveRuntimePicture(const std::string& pictureId) {
  if (auto it = runtime_.find(pictureId); it != runtime_.end()) {
    SDL_DestroyTexture(it->second.texture);
    runtime_.erase(it);
  }
  if (copies_) copies_->DropCopiesOf(pictureId);  // they showed the old pixels
}

void SdlRenderer::DrawPart(const Tex& t, const Affine& m, Rect r, float u0, float v0, float u1, float v1, Color c) {
  if (ToBox(t.w, t.h, t.bx, t.by, t.bw, t.bh, r, u0, v0, u1, v1)) DrawQuad(t.texture, m, r, u0, v0, u1, v1, c);
}

void SdlRenderer::DrawQuad(SDL_Texture* tex, const Affine& m, Rect r, float u0, float v0, float u1, float v1,
                           Color color, bool opaque) {
  if (clipEmpty_ || r.w == 0 || r.h == 0) return;
  SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  const bool whole = u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1;
  if (AxisAligned(m) && (whole || !tex)) {
    // The common case (no rotation, the whole picture): a plain copy, which the software renderer does
    // fastest. Partial pictures (fills) take the geometry path, whose texture coordinates are exact.
    SDL_FPoint p0 = ToCanvas(m.Apply({r.x, r.y + r.h}));  // top-left of the picture
    SDL_FPoint p1 = ToCanvas(m.Apply({r.x + r.w, r.y}));  // bottom-right
    SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
    if (clearPending_ && tex && opaque && c.a == 255 && CoversClearedArea(dst))
      clearPending_ = false;  // every pixel is about to be covered
    ApplyClear();
    KeepUnderOverlay(dst);
    if (!tex) {
      const SDL_Rect canvas{0, 0, kScreenWidth, kScreenHeight}, drawn = Truncated(dst);
      SDL_Rect ir{};
      if (software_ && c.a < 255 && SDL_IntersectRect(&drawn, &canvas, &ir) && ir.w * ir.h >= kSolidMinPixels)
        if (SDL_Texture* strip = SolidStrip(c)) {
          // SDL's blended fill takes every pixel apart; this costs 0.4 of it (a full-screen dim: 1.9 against
          // 4.9 ms), from a strip of 276 KB instead of a whole screen of the colour.
          SDL_SetTextureAlphaMod(strip, c.a);
          for (int y = ir.y; y < ir.y + ir.h; y += kSolidStripRows) {
            const int rows = std::min(kSolidStripRows, ir.y + ir.h - y);
            const SDL_Rect from{0, 0, ir.w, rows}, to{ir.x, y, ir.w, rows};
            SDL_RenderCopy(renderer_, strip, &from, &to);
          }
          return;
        }
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    int flip = SDL_FLIP_NONE;
    if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
    if (p1.y < p0.y) flip |= SDL_FLIP_VERTICAL;
    const SDL_BlendMode mode = opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (flip == SDL_FLIP_NONE && software_ && DrawStretched(tex, Truncated(dst), c, mode)) return;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, mode);
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Rotated or sheared: four mapped corners, which also mirror correctly under a negative scale.
  ApplyClear();
  const Vec2 local[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {ToCanvas(m.Apply(local[i])), c, uv[i]};
  KeepUnderOverlay(Bounds(v, 4));
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

bool SdlRenderer::DrawStretched(SDL_Texture* tex, SDL_Rect to, SDL_Color c, SDL_BlendMode mode) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || (tw == to.w && th == to.h)) return false;
  if (to.w <= 0 || to.h <= 0 || int64_t{to.w} * to.h > kStretchMaxPixels) return false;
  if (!stretch_ || stretchW_ < to.w || stretchH_ < to.h) {
    const int w = std::max(to.w, stretchW_), h = std::max(to.h, stretchH_);
    SDL_Texture* grown = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!grown) {
      static bool told = false;
      if (!told)
        Log::Warning(std::string("Renderer: no stretch canvas, scaled pictures blend scaled: ") + SDL_GetError());
      told = true;
      return false;
    }
    if (stretch_) SDL_DestroyTexture(stretch_);
    stretch_ = grown, stretchW_ = w, stretchH_ = h;
  }
  const SDL_Rect at{0, 0, to.w, to.h};
  {
    // Copied without blending at the same format, SDL stretches with its fast nearest-pixel copy, the picks
    // its scaled blend takes; the whole picture is stretched, so a clip never moves them.
    TargetSwitch on(renderer_, stretch_);
    CopyUnblended(renderer_, tex, &at);
  }
  SDL_SetTextureColorMod(stretch_, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(stretch_, c.a);
  SDL_SetTextureBlendMode(stretch_, mode);
  SDL_RenderCopy(renderer_, stretch_, &at, &to);
  return true;
}

void SdlRenderer::DrawRadial(SDL_Texture* tex, const Affine& m, Rect r, const FillShape& fill, Color color) {
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0 || clipEmpty_) return;
  if (amount >= 1) return DrawQuad(tex, m, r, 0, 0, 1, 1, color);
  // A fan from the centre, clockwise from the top (origin 0) or from the bottom (origin 1), through the
  // rectangle's edge; the corners inside the swept angle are added so the edge stays straight.
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, hw = r.w / 2, hh = r.h / 2;
  const float kTau = 6.28318530718f;
  float start = fill.origin == 1 ? kTau / 2 : 0;
  float sweep = amount * kTau;
  std::vector<float> angles;
  const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
  for (int i = 0; i <= steps; ++i) angles.push_back(sweep * i / steps);
  for (float corner :
       {std::atan2(hw, hh), kTau / 2 - std::atan2(hw, hh), kTau / 2 + std::atan2(hw, hh), kTau - std::atan2(hw, hh)}) {
    float rel = std::fmod(corner - start + 2 * kTau, kTau);
    if (rel > 0 && rel < sweep) angles.push_back(rel);
  }
  std::sort(angles.begin(), angles.end());
  ApplyClear();
  SDL_Color c = ToSdl(color);
  auto vertexAt = [&](float lx, float ly) {
    SDL_FPoint uv{(lx - r.x) / r.w, 1 - (ly - r.y) / r.h};
    return SDL_Vertex{ToCanvas(m.Apply({lx, ly})), c, uv};
  };
  std::vector<SDL_Vertex> verts{vertexAt(cx, cy)};
  for (float a : angles) {
    float dx = std::sin(start + a), dy = std::cos(start + a);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    verts.push_back(vertexAt(cx + dx * t, cy + dy * t));
  }
  KeepUnderOverlay(Bounds(verts.data(), verts.size()));
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < verts.size(); ++i)
    idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

bool SdlRenderer::DrawFromCopy(std::string_view pictureId, const Tex& t, const Affine& m, Rect canvas, Color tint) {
  SDL_FPoint p0 = ToCanvas(m.Apply({canvas.x, canvas.y + canvas.h}));
  SDL_FPoint p1 = ToCanvas(m.Apply({canvas.x + canvas.w, canvas.y}));
  // A picture mirrored left to right (the opponent) is drawn from a mirrored copy made once: the software
  // renderer's flipped copy is many times slower than a plain one, and never pre-scaled.
  const bool mirrored = p1.x < p0.x;
  if (p0.y >= p1.y || p0.x == p1.x) return false;
  SDL_Rect ir = Truncated({std::min(p0.x, p1.x), p0.y, std::fabs(p1.x - p0.x), p1.y - p0.y});
  if ((!mirrored && ir.w == t.w && ir.h == t.h) || ir.w <= 0 || ir.h <= 0) return false;
  if (runtime_.count(pictureId)) {
    // A composite's copy larger than the canvas (her face filling the screen) keeps only what lies on it.
    SDL_Rect window{0, 0, ir.w, ir.h};
    if (int64_t{ir.w} * ir.h > int64_t{kScreenWidth} * kScreenHeight) {
      const int wx0 = std::max(0, -ir.x), wy0 = std::max(0, -ir.y);
      const int wx1 = std::min(ir.w, kScreenWidth - ir.x), wy1 = std::min(ir.h, kScreenHeight - ir.y);
      window = {wx0, wy0, std::max(0, wx1 - wx0), std::max(0, wy1 - wy0)};
    }
    if (const PictureCopies::Part* c = copies_->Runtime(pictureId, t, ir.w, ir.h, mirrored, window)) {
      const Rect placed{static_cast<float>(ir.x + c->part.x) - kScreenWidth / 2.0f,
                        kScreenHeight / 2.0f - static_cast<float>(ir.y + c->part.y + c->part.h),
                        static_cast<float>(c->part.w), static_cast<float>(c->part.h)};
      DrawQuad(c->picture.texture, {}, placed, 0, 0, 1, 1, tint, false);
      return true;
    }
  }
  if (t.Cropped()) ir = BoxOnScreen(t, ir, mirrored);
  if (ir.w <= 0 || ir.h <= 0) return true;  // scaled down to nothing
  // Placed at the whole-pixel rectangle the scaled draw would have used.
  const Affine at{1, 0, 0, 1, 0, 0};
  const Rect placed{static_cast<float>(ir.x) - kScreenWidth / 2.0f,
                    kScreenHeight / 2.0f - static_cast<float>(ir.y + ir.h), static_cast<float>(ir.w),
                    static_cast<float>(ir.h)};
  // The stretch the draw would make, kept (the same pixels from the first frame on); mirrored or too large, a
  // copy from the file once the size holds.
  const Tex* copy = mirrored ? nullptr : copies_->Stretched(pictureId, t, ir.w, ir.h);
  if (!copy) copy = copies_->Scaled(pictureId, t, ir.w, ir.h, mirrored);
  if (copy) {
    DrawQuad(copy->texture, at, placed, 0, 0, 1, 1, tint, copy->opaque);
    return true;
  }
  // A box scaled by the renderer lands on the pixels the scaled canvas would have given it.
  if (!t.Cropped() || mirrored) return false;
  DrawQuad(t.texture, at, placed, 0, 0, 1, 1, tint, t.opaque);
  return true;
}

void SdlRenderer::DrawPicture(std::string_view pictureId, const Affine& m, Rect r, Color tint, const FillShape* fill) {
  const Tex* t = FindPicture(pictureId);
  if (!t) {
    // The placeholder keeps a missing picture visible on screen rather than silently blank.
    DrawQuad(nullptr, m, r, 0, 0, 1, 1, Color{1, 0, 1, tint.a});
    return;
  }
  if (!fill || fill->amount >= 1) {
    const Rect canvas = r;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // the whole picture is its box at the box's place
    if (!ToBox(t->w, t->h, t->bx, t->by, t->bw, t->bh, r, u0, v0, u1, v1)) return;
    if (software_ && AxisAligned(m) && !clipEmpty_ && r.w != 0 && r.h != 0 &&
        DrawFromCopy(pictureId, *t, m, canvas, tint))
      return;
    return DrawQuad(t->texture, m, r, 0, 0, 1, 1, tint, t->opaque);
  }
  float a = std::clamp(fill->amount, 0.0f, 1.0f);
  if (a <= 0) return;
  switch (fill->method) {
    case FillMethod::Horizontal:
      if (fill->origin == 1)
        DrawPart(*t, m, {r.x + r.w * (1 - a), r.y, r.w * a, r.h}, 1 - a, 0, 1, 1, tint);
      else
        DrawPart(*t, m, {r.x, r.y, r.w * a, r.h}, 0, 0, a, 1, tint);
      break;
    case FillMethod::Vertical:
      if (fill->origin == 1)
        DrawPart(*t, m, {r.x, r.y + r.h * (1 - a), r.w, r.h * a}, 0, 0, 1, a, tint);
      else
        DrawPart(*t, m, {r.x, r.y, r.w, r.h * a}, 0, 1 - a, 1, 1, tint);
      break;
    case FillMethod::Radial360:
      // The fan is laid over the whole canvas: a cropped picture is drawn from its canvas, made for it.
      if (const Tex* whole = t->Cropped() ? CutCopy(pictureId, {0, 0, float(t->w), float(t->h)}, t->w, t->h) : t)
        DrawRadial(whole->texture, m, r, *fill, tint);
      break;
  }
}

void SdlRenderer::DrawPictureRegion(std::string_view pictureId, const Affine& m, Rect r, Rect src, Color tint) {
  // A part of a large picture (a card's icon cut from a worn layer) is made a picture of its own at the size
  // it is drawn, and the large one is not kept for it: a wardrobe of cards costs a few small textures.
  if (AxisAligned(m) && !clipEmpty_ && src.w > 0 && src.h > 0 && r.w != 0 && r.h != 0 && !runtime_.count(pictureId) &&
      !textures_.count(pictureId)) {
    SDL_FPoint p0 = ToCanvas(m.Apply({r.x, r.y + r.h})), p1 = ToCanvas(m.Apply({r.x + r.w, r.y}));
    if (p0.x < p1.x && p0.y < p1.y) {
      const SDL_Rect ir = Truncated({p0.x, p0.y, p1.x - p0.x, p1.y - p0.y});
      if (ir.w > 0 && ir.h > 0 && static_cast<int64_t>(ir.w) * ir.h <= kRegionMaxPixels)
        if (const Tex* part = CutCopy(pictureId, src, ir.w, ir.h)) {
          const float x = static_cast<float>(ir.x) - kScreenWidth / 2.0f;
          const float y = kScreenHeight / 2.0f - static_cast<float>(ir.y + ir.h);
          return DrawQuad(part->texture, {1, 0, 0, 1, 0, 0}, {x, y, float(ir.w), float(ir.h)}, 0, 0, 1, 1, tint);
        }
    }
  }
  const Tex* t = FindPicture(pictureId);
  if (!t || t->w <= 0 || t->h <= 0 || src.w <= 0 || src.h <= 0) return DrawPicture(pictureId, m, r, tint, nullptr);
  const float w = static_cast<float>(t->w), h = static_cast<float>(t->h);
  const float u0 = std::clamp(src.x / w, 0.0f, 1.0f), u1 = std::clamp((src.x + src.w) / w, 0.0f, 1.0f);
  const float v0 = std::clamp(src.y / h, 0.0f, 1.0f), v1 = std::clamp((src.y + src.h) / h, 0.0f, 1.0f);
  DrawPart(*t, m, r, u0, v0, u1, v1, tint);
}

void SdlRenderer::DrawSolid(const Affine& m, Rect r, Color color) { DrawQuad(nullptr, m, r, 0, 0, 1, 1, color); }

// ---- text ----

namespace {
// The code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<Uint32> CodePoints(std::string_view utf8) {
  std::vector<Uint32> out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    Uint32 cp = n == 0 ? b : n == 1 ? (b & 0x1Fu) : n == 2 ? (b & 0x0Fu) : (b & 0x07u);
    size_t j = 1;
    for (; n > 0 && j <= size_t(n) && i + j < utf8.size() && (static_cast<unsigned char>(utf8[i + j]) & 0xC0) == 0x80;
         ++j)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3Fu);
    if (n < 0 || j != size_t(n) + 1) cp = 0xFFFD;
    out.push_back(cp);
    i += n < 0 ? 1 : j;
  }
  return out;
}
constexpr const char* kFallbackFont = "fallback";
}  // namespace

std::filesystem::path SdlRenderer::FontFile(std::string_view fontId) { return AssetCatalog::Global().FontPath(fontId); }

TTF_Font* SdlRenderer::FontFor(const TextStyle& style) {
  if (!ttfStarted_) {
    // TTF_Init counts its callers, so each renderer holds its own start.
    if (TTF_Init() != 0) return nullptr;
    ttfStarted_ = true;
  }
  int size = std::clamp(style.sizePx, 1, 1000);
  std::string key = style.font + "/" + std::to_string(size) + (style.bold ? "b" : "") + style.script;
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // The font file is read once and kept: FreeType reads glyphs from it as they are first drawn.
  std::string why;
  auto bytes = fontFiles_.find(style.font);
  if (bytes == fontFiles_.end()) {
    if (missingFonts_.count(style.font)) return nullptr;
    std::string data;
    const std::filesystem::path file = FontFile(style.font);
    if (file.empty()) why = "not in the asset catalogue";
    if (file.empty() || !AssetFiles::Read(file, data, why)) {
      if (missingFonts_.insert(style.font).second)
        Log::Warning("Renderer: cannot read font '" + style.font + "': " + why);
      return nullptr;
    }
    bytes = fontFiles_.emplace(style.font, std::move(data)).first;
  }
  TTF_Font* f =
      TTF_OpenFontRW(SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())), 1, size);
  if (!f) {
    if (missingFonts_.insert(style.font).second)
      Log::Warning("Renderer: cannot open font '" + style.font + "': " + TTF_GetError());
    return nullptr;
  }
  // The rounded face and the fallback face are already bold; only the script needs the synthetic style.
  if (style.bold && style.font != "ui" && style.font != kFallbackFont) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  // Unhinted: the canvas is scaled to the screen, so snapping outlines to its pixel grid shows no crisper, and
  // running the fonts' hinting programs was most of the first screen's text time.
  TTF_SetFontHinting(f, TTF_HINTING_NONE);
  // HarfBuzz shapes a script's conjuncts and vowel signs only when told which script it is.
  if (!style.script.empty() && TTF_SetFontScriptName(f, style.script.c_str()) != 0)
    Log::Warning("Renderer: cannot shape '" + style.script + "' text: " + TTF_GetError());
  fonts_[key] = f;
  return f;
}

TTF_Font* SdlRenderer::FontFor(const TextStyle& style, std::string_view utf8) {
  TTF_Font* font = FontFor(style);
  if (!font || style.font == kFallbackFont) return font;
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return font;
  bool lacking = false;
  for (Uint32 cp : CodePoints(utf8))
    if (cp >= 0x20 && cp != '\n' && !TTF_GlyphIsProvided32(font, cp)) lacking = true;
  if (!lacking) return font;
  // The whole text in one face: a line mixing two faces would not wrap or measure as one.
  TextStyle fallback = style;
  fallback.font = kFallbackFont;
  TTF_Font* other = FontFor(fallback);
  return other ? other : font;
}

// The texture of a text, with its outline baked in when `outline` is given (the outline's alpha relative to
// the text's, at offsets ±d): one picture to blend instead of five.
const SdlRenderer::TextEntry* SdlRenderer::TextTexture(std::string_view utf8, const TextStyle& style, Rect r,
                                                       Color color, const Color* outline, Vec2 d) {
  TTF_Font* font = FontFor(style, utf8);
  if (!font) return nullptr;
  SDL_Color c = ToSdl(color);
  int wrap = std::max(0, static_cast<int>(std::lround(r.w)));
  const int dx = outline ? static_cast<int>(std::lround(d.x)) : 0,
            dy = outline ? static_cast<int>(std::lround(d.y)) : 0;
  const SDL_Color oc = outline ? ToSdl(*outline) : SDL_Color{};
  std::string key(utf8);
  key += '\x1f' + style.font + '\x1f' + std::to_string(style.sizePx) + (style.bold ? "b" : "") + '\x1f' +
         std::to_string(static_cast<int>(style.align)) + '\x1f' + std::to_string(wrap) + '\x1f' + std::to_string(c.r) +
         ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
  if (outline)
    key += "\x1fo" + std::to_string(oc.r) + ',' + std::to_string(oc.g) + ',' + std::to_string(oc.b) + ',' +
           std::to_string(oc.a) + '/' + std::to_string(dx) + ',' + std::to_string(dy);
  auto it = text_.find(key);
  if (it == text_.end()) {
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color opaque{c.r, c.g, c.b, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, std::string(utf8).c_str(), opaque, static_cast<Uint32>(wrap));
    if (!s) return nullptr;
    TextEntry e;
    if (outline) {
      SDL_Surface* baked = BakeOutline(s, *outline, dx, dy);
      SDL_FreeSurface(s);
      if (!baked) return nullptr;
      s = baked;
      e.padX = std::abs(dx), e.padY = std::abs(dy);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    e.tex = {t, s->w, s->h};
    e.lastUsed = frame_;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    it = text_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
  TTF_Font* font = FontFor(style, utf8);
  if (!font || utf8.empty()) return {0, 0};
  const std::string text(utf8);
  const int wrap = std::max(0, static_cast<int>(std::lround(wrapWidth)));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
  if (text.find('\n') == std::string::npos && (wrap == 0 || w <= wrap)) return {float(w), float(h)};
  // Wrapped lines: laid out the way the drawing lays them out.
  TTF_SetFontWrappedAlign(font, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrap));
  if (!s) return {0, 0};
  const Vec2 size{float(s->w), float(s->h)};
  SDL_FreeSurface(s);
  return size;
}

int SdlRenderer::MissingGlyphs(std::string_view utf8, const TextStyle& style) {
  // Marks that draw nothing of their own (joiners, variation selectors, a soft hyphen) need no glyph.
  const auto invisible = [](Uint32 cp) {
    return cp < 0x20 || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2060 && cp <= 0x2064) ||
           (cp >= 0xFE00 && cp <= 0xFE0F);
  };
  TTF_Font* font = FontFor(style, utf8);
  int missing = 0;
  for (Uint32 cp : CodePoints(utf8))
    if (!invisible(cp) && (!font || !TTF_GlyphIsProvided32(font, cp))) ++missing;
  return missing;
}

void SdlRenderer::DrawText(std::string_view utf8, const TextStyle& style, const Affine& m, Rect r, Color color) {
  if (utf8.empty() || clipEmpty_ || color.a <= 0) return;
  const TextEntry* e = TextTexture(utf8, style, r, color, nullptr, {});
  if (!e) return;
  const Tex& t = e->tex;
  float tw = static_cast<float>(t.w), th = static_cast<float>(t.h);
  float x = style.align == TextAlign::Left    ? r.x
            : style.align == TextAlign::Right ? r.x + r.w - tw
                                              : r.x + (r.w - tw) / 2;
  float y = r.y + (r.h - th) / 2;
  DrawQuad(t.texture, m, {x, y, tw, th}, 0, 0, 1, 1, Color{1, 1, 1, color.a});
}

void SdlRenderer::DrawTextOutlined(std::string_view utf8, const TextStyle& style, const Affine& m, Rect r, Color color,
                                   Color outline, Vec2 d) {
  if (utf8.empty() || clipEmpty_) return;
  // Baked for opaque text only: a faded text shows its outline through itself, which one faded picture would
  // not (fades pass; the settled label is the one drawn every frame).
  // Copies at fractional offsets land on whole pixels the way the draw rounds them: those stay five draws.
  const bool whole = std::fabs(d.x - std::round(d.x)) < 1e-3f && std::fabs(d.y - std::round(d.y)) < 1e-3f;
  if (color.a < 0.999f || !whole) return Renderer::DrawTextOutlined(utf8, style, m, r, color, outline, d);
  const TextEntry* e = TextTexture(utf8, style, r, color, &outline, d);
  if (!e) return;
  const Tex& t = e->tex;
  // Placed as the text alone would be, grown by the outline's margin.
  float tw = static_cast<float>(t.w - 2 * e->padX), th = static_cast<float>(t.h - 2 * e->padY);
  float x = style.align == TextAlign::Left    ? r.x
            : style.align == TextAlign::Right ? r.x + r.w - tw
                                              : r.x + (r.w - tw) / 2;
  float y = r.y + (r.h - th) / 2;
  const float px = static_cast<float>(e->padX), py = static_cast<float>(e->padY);
  DrawQuad(t.texture, m, {x - px, y - py, tw + 2 * px, th + 2 * py}, 0, 0, 1, 1, Color{1, 1, 1, 1});
}

void SdlRenderer::EvictText() {
  for (auto it = text_.begin(); it != text_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      SDL_DestroyTexture(it->second.tex.texture);
      it = text_.erase(it);
    } else {
      ++it;
    }
  }
  copies_->DropUnused();
}

// ---- pre-made pictures (software) ----

SDL_Texture* SdlRenderer::SolidStrip(SDL_Color c) {
  const Uint32 rgb = Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
  if (auto it = solids_.find(rgb); it != solids_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex.texture;
  }
  if (solids_.size() >= kSolidStripsKept) {
    auto oldest = std::min_element(solids_.begin(), solids_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    SDL_DestroyTexture(oldest->second.tex.texture);
    solids_.erase(oldest);
  }
  // Opaque pixels (no alpha channel): the copy's one alpha is what blends it.
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, kCanvasFormat, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kSolidStripRows);
  void* pixels = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  for (int y = 0; y < kSolidStripRows; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(y) * pitch);
    std::fill(row, row + kScreenWidth, rgb);
  }
  SDL_UnlockTexture(t);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  solids_.emplace(rgb, CacheEntry{Tex{t, kScreenWidth, kSolidStripRows}, frame_});
  return t;
}

namespace {
SDL_Surface* BakeOutline(SDL_Surface* text, Color outline, int dx, int dy) {
  // The glyph coverage is the alpha of the text's surface; the four copies and then the text are laid
  // over each other with straight-alpha "over", as blending them one by one onto the screen would.
  SDL_Surface* src = text->format->format == kPictureFormat ? text : SDL_ConvertSurfaceFormat(text, kPictureFormat, 0);
  if (!src) return nullptr;
  const int ax = std::abs(dx), ay = std::abs(dy);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w + 2 * ax, src->h + 2 * ay, 32, kPictureFormat);
  if (!out) {
    if (src != text) SDL_FreeSurface(src);
    return nullptr;
  }
  SDL_LockSurface(src);
  SDL_LockSurface(out);
  const int w = out->w, h = out->h;
  std::vector<float> acc(static_cast<size_t>(w) * h * 4, 0.0f);  // r, g, b (straight), a
  auto over = [&](int offX, int offY, float cr, float cg, float cb, float ca, bool own) {
    for (int y = 0; y < src->h; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
      float* o = &acc[(static_cast<size_t>(y + offY) * w + offX) * 4];
      for (int x = 0; x < src->w; ++x, o += 4) {
        const Uint32 p = row[x];
        const float sa = static_cast<float>(p >> 24) / 255.0f * ca;
        if (sa <= 0) continue;
        float r = cr, g = cg, b = cb;
        if (own) r = ((p >> 16) & 0xff) / 255.0f, g = ((p >> 8) & 0xff) / 255.0f, b = (p & 0xff) / 255.0f;
        const float da = o[3] * (1 - sa), a = sa + da;
        o[0] = (r * sa + o[0] * da) / a, o[1] = (g * sa + o[1] * da) / a, o[2] = (b * sa + o[2] * da) / a;
        o[3] = a;
      }
    }
  };
  const int offsets[4][2] = {{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
  for (const auto& off : offsets)  // local offsets are y up; surface rows go down
    over(ax + off[0], ay - off[1], outline.r, outline.g, outline.b, std::clamp(outline.a, 0.0f, 1.0f), false);
  over(ax, ay, 0, 0, 0, 1, true);
  for (int y = 0; y < h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      const float* o = &acc[(static_cast<size_t>(y) * w + x) * 4];
      auto ch = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
      row[x] = ch(o[3]) << 24 | ch(o[0]) << 16 | ch(o[1]) << 8 | ch(o[2]);
    }
  }
  SDL_UnlockSurface(out);
  SDL_UnlockSurface(src);
  if (src != text) SDL_FreeSurface(src);
  return out;
}
}  // namespace

bool SdlRenderer::RenderLayer(const std::string& pictureId, int w, int h, const std::function<void(Renderer&)>& draw) {
  SurfacePtr layer = DrawToSurface(w, h, [&] { draw(*this); });
  if (!layer) return false;
  // Blending over transparent black leaves colours multiplied by their alpha: back to straight alpha, as
  // every picture is drawn.
  for (int y = 0; y < h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(layer->pixels) + y * layer->pitch);
    for (int x = 0; x < w; ++x) {
      const Uint32 p = row[x], a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto unmul = [a](Uint32 c) { return std::min(255u, (c * 255u + a / 2) / a); };
      row[x] = a << 24 | unmul((p >> 16) & 0xff) << 16 | unmul((p >> 8) & 0xff) << 8 | unmul(p & 0xff);
    }
  }
  RemoveRuntimePicture(pictureId);
  lastSignature_.reset();  // the same draws would show other pixels
  // Only the part that holds pixels is kept, as a cropped picture of the layer's size: a character's layer box
  // is mostly the air around her. A layer with nothing in it keeps one transparent pixel.
  SDL_Rect part = ContentBox(layer.get());
  if (part.w == 0) part = {0, 0, 1, 1};
  SDL_Texture* t = TextureOf(renderer_, layer.get(), part);
  if (!t) {
    Log::Warning("Renderer: cannot make the layer '" + pictureId + "': " + SDL_GetError());
    return false;
  }
  runtime_[pictureId] = Tex{t, w, h, false, part.x, part.y, part.w, part.h};
  return true;
}

SurfacePtr SdlRenderer::DrawToSurface(int w, int h, const std::function<void()>& draw) {
  // The frame being drawn keeps its target, clip and pending clear; the target starts transparent.
  const bool clearPending = clearPending_, clipEmpty = clipEmpty_;
  clearPending_ = false, clipEmpty_ = false;
  SurfacePtr out = DrawOnSurface(renderer_, w, h, draw);
  clearPending_ = clearPending, clipEmpty_ = clipEmpty;
  return out;
}

const SdlRenderer::Tex* SdlRenderer::CutCopy(std::string_view id, Rect src, int w, int h) {
  return missing_.count(id) ? nullptr : copies_->Cut(id, src, w, h);  // the plain path logs why
}

void SdlRenderer::ReleasePictures() {
  FinishDecoding();
  for (auto* cache : {&textures_}) {
    for (auto& [id, t] : *cache) SDL_DestroyTexture(t.texture);
    cache->clear();
  }
  copies_->Clear();
  missing_.clear();
  lastSignature_.reset();
}

// ---- clipping and read-back ----

void SdlRenderer::SetClip(const Rect* screenRect) {
  if (!screenRect) {
    SDL_RenderSetClipRect(renderer_, region_ ? &*region_ : nullptr);
    clipEmpty_ = region_ && (region_->w <= 0 || region_->h <= 0);
    return;
  }
  SDL_FPoint tl = ToCanvas({screenRect->x, screenRect->y + screenRect->h});
  int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
  int x1 = static_cast<int>(std::ceil(tl.x + screenRect->w)), y1 = static_cast<int>(std::ceil(tl.y + screenRect->h));
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kScreenWidth), y1 = std::min(y1, kScreenHeight);
  if (region_) {
    x0 = std::max(x0, region_->x), y0 = std::max(y0, region_->y);
    x1 = std::min(x1, region_->x + region_->w), y1 = std::min(y1, region_->y + region_->h);
  }
  // An empty clip would mean "no clip" to SDL; here it means nothing is drawn.
  clipEmpty_ = x1 <= x0 || y1 <= y0;
  if (clipEmpty_) return;
  SDL_Rect rc{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &rc);
}

Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style) {
  TTF_Font* font = FontFor(style, utf8);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return Renderer::MeasureText(utf8, style);
  return {float(w), float(h)};
}

bool SdlRenderer::ReadPixels(RgbaImage& out) {
  if (beforeRead_) beforeRead_();
  SDL_Texture* previous = target_ ? SDL_GetRenderTarget(renderer_) : nullptr;
  // The game's frame alone, never the overlay on it.
  const bool overlay = drawingOverlay_;
  drawingOverlay_ = false;
  UseCanvas();
  drawingOverlay_ = overlay;
  ApplyClear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  out.width = kScreenWidth;
  out.height = kScreenHeight;
  out.pixels.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), kScreenWidth * 4);
  // A software window's canvas holds the overlay until it is presented: what it covers is read as kept.
  for (size_t n = underOverlayCount_; rc == 0 && n-- > 0;) {
    const KeptPixels& kept = underOverlay_[n];
    rc = SDL_ConvertPixels(
        kept.at.w, kept.at.h, surface_->format->format, kept.pixels.data(), kept.at.w * 4, SDL_PIXELFORMAT_RGBA32,
        out.pixels.data() + (static_cast<size_t>(kept.at.y) * kScreenWidth + kept.at.x) * 4, kScreenWidth * 4);
  }
  if (target_ && previous != target_) SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) {
    Log::Warning(std::string("Renderer: cannot read the frame back: ") + SDL_GetError());
    out = {};
    return false;
  }
  // The canvas is opaque; make sure the read-back says so whatever the surface kept in alpha.
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return true;
}

std::optional<RgbaImage> ReadPictureFile(const std::filesystem::path& file, std::string& why) {
  SDL_Surface* s = LoadPicture(file, {}, why);  // the game's own decoding
  if (!s) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba || SDL_LockSurface(rgba) != 0) {
    why = SDL_GetError();
    if (rgba) SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  RgbaImage out{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w) * rgba->h * 4)};
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch, rgba->w * 4,
                out.pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

// ---- letterbox ----

SDL_FRect FitCanvas(int outW, int outH) {
  if (outW <= 0 || outH <= 0) return {0, 0, 0, 0};
  float scale = std::min(static_cast<float>(outW) / kScreenWidth, static_cast<float>(outH) / kScreenHeight);
  float w = kScreenWidth * scale, h = kScreenHeight * scale;
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

Vec2 WindowToLogical(Vec2 p, int windowW, int windowH) {
  SDL_FRect r = FitCanvas(windowW, windowH);
  if (r.w <= 0 || r.h <= 0) return {};
  return {(p.x - r.x) * kScreenWidth / r.w, (p.y - r.y) * kScreenHeight / r.h};
}

}  // namespace sd
