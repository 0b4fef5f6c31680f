// SdlRenderer: see SdlRenderer.h.
//
// Sections: helpers · construction · frame · pictures · text · clipping and read-back · letterbox.
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/services/Log.h"

namespace sd {

namespace {

// ---- helpers ----

SDL_FPoint ToCanvas(Vec2 screen) { return {screen.x + kScreenWidth / 2.0f, kScreenHeight / 2.0f - screen.y}; }

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

bool AxisAligned(const Affine& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// Pixel formats SDL's software blitters have fast paths for: pictures in ARGB, blended onto an opaque canvas
// in the window's own XRGB, so the final copy to the window converts nothing.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_RGB888;

// Text textures not drawn for this many frames are dropped (counters and timers make new strings often).
constexpr int64_t kTextKeepFrames = 300;

// Whether every pixel of an ARGB8888 surface is opaque: such pictures (backgrounds) are copied, not blended.
bool IsOpaque(SDL_Surface* s) {
  if (s->format->format != kPictureFormat || SDL_LockSurface(s) != 0) return false;
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

}  // namespace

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
  return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(AssetResolver pictures, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->pictures_ = std::move(pictures);
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, kCanvasFormat);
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
  SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
  return r;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
  for (auto& [id, t] : runtime_) SDL_DestroyTexture(t.texture);
  for (auto& [key, e] : text_) SDL_DestroyTexture(e.tex.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  if (target_) SDL_DestroyTexture(target_);
  if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (ttfStarted_) TTF_Quit();
}

void SdlRenderer::UseCanvas() {
  if (target_ && SDL_GetRenderTarget(renderer_) != target_) SDL_SetRenderTarget(renderer_, target_);
}

// ---- frame ----

void SdlRenderer::BeginFrame(Color clear) {
  ++frame_;
  UseCanvas();
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipEmpty_ = false;
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipEmpty_ = false;
  if (!target_) SDL_RenderFlush(renderer_);
  EvictText();
}

void SdlRenderer::PresentToWindow() {
  if (!target_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_FRect dst = FitCanvas(w, h);
  SDL_RenderCopyF(renderer_, target_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  // The window stays the target between frames: SDL maps pointer events through the current target's
  // viewport as they arrive, and only the window's own one leaves them in window pixels.
}

// ---- pictures ----

const SdlRenderer::Tex* SdlRenderer::FindPicture(std::string_view id) {
  if (auto it = runtime_.find(id); it != runtime_.end()) return &it->second;
  if (auto it = textures_.find(id); it != textures_.end()) return &it->second;
  if (missing_.count(id)) return nullptr;
  std::filesystem::path file = pictures_ ? pictures_(id) : std::filesystem::path();
  SDL_Surface* s = file.empty() ? nullptr : IMG_Load(file.c_str());
  if (s && s->format->format != kPictureFormat) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPictureFormat, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (!t) {
    std::string why = file.empty() ? "not in the asset catalogue" : std::string(SDL_GetError());
    Log::Warning("Renderer: picture '" + std::string(id) + "' cannot be drawn (" + why + ")");
    if (s) SDL_FreeSurface(s);
    missing_.emplace(id);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  Tex tex{t, s->w, s->h, IsOpaque(s)};
  SDL_FreeSurface(s);
  return &textures_.emplace(std::string(id), tex).first->second;
}

Vec2 SdlRenderer::PictureSize(std::string_view pictureId) {
  const Tex* t = FindPicture(pictureId);
  return t ? Vec2(static_cast<float>(t->w), static_cast<float>(t->h)) : Vec2();
}

void SdlRenderer::SetRuntimePicture(const std::string& pictureId, const RgbaImage& image) {
  RemoveRuntimePicture(pictureId);
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Warning("Renderer: runtime picture '" + pictureId + "' has no valid pixels");
    return;
  }
  // Through a surface, so the texture gets the renderer's own format (blits between equal formats are fast).
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!t) {
    Log::Warning("Renderer: cannot make runtime picture '" + pictureId + "': " + SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  runtime_[pictureId] = Tex{t, image.width, image.height};
}

void SdlRenderer::RemoveRuntimePicture(const std::string& pictureId) {
  if (auto it = runtime_.find(pictureId); it != runtime_.end()) {
    SDL_DestroyTexture(it->second.texture);
    runtime_.erase(it);
  }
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
    if (!tex) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    int flip = SDL_FLIP_NONE;
    if (p1.x < p0.x) flip |= SDL_FLIP_HORIZONTAL;
    if (p1.y < p0.y) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Rotated or sheared: four mapped corners, which also mirror correctly under a negative scale.
  const Vec2 local[4] = {{r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}, {r.x, r.y}};
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {ToCanvas(m.Apply(local[i])), c, uv[i]};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (tex) {
    SDL_SetTextureColorMod(tex, 255, 255, 255), SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlRenderer::DrawRadial(SDL_Texture* tex, const Affine& m, Rect r, const FillSpec& fill, Color color) {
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

void SdlRenderer::DrawPicture(std::string_view pictureId, const Affine& m, Rect r, Color tint, const FillSpec* fill) {
  const Tex* t = FindPicture(pictureId);
  if (!t) {
    // The placeholder keeps a missing picture visible on screen rather than silently blank.
    DrawQuad(nullptr, m, r, 0, 0, 1, 1, Color{1, 0, 1, tint.a});
    return;
  }
  if (!fill || fill->amount >= 1) return DrawQuad(t->texture, m, r, 0, 0, 1, 1, tint, t->opaque);
  float a = std::clamp(fill->amount, 0.0f, 1.0f);
  if (a <= 0) return;
  switch (fill->method) {
    case FillMethod::Horizontal:
      if (fill->origin == 1)
        DrawQuad(t->texture, m, {r.x + r.w * (1 - a), r.y, r.w * a, r.h}, 1 - a, 0, 1, 1, tint);
      else
        DrawQuad(t->texture, m, {r.x, r.y, r.w * a, r.h}, 0, 0, a, 1, tint);
      break;
    case FillMethod::Vertical:
      if (fill->origin == 1)
        DrawQuad(t->texture, m, {r.x, r.y + r.h * (1 - a), r.w, r.h * a}, 0, 0, 1, a, tint);
      else
        DrawQuad(t->texture, m, {r.x, r.y, r.w, r.h * a}, 0, 1 - a, 1, 1, tint);
      break;
    case FillMethod::Radial360:
      DrawRadial(t->texture, m, r, *fill, tint);
      break;
  }
}

void SdlRenderer::DrawSolid(const Affine& m, Rect r, Color color) { DrawQuad(nullptr, m, r, 0, 0, 1, 1, color); }

// ---- text ----

std::filesystem::path SdlRenderer::FontFile(std::string_view fontId, bool bold) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path wanted = fontId == "title" ? "/usr/share/fonts/opentype/lobster/lobster.otf"
                                      : "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  if (fs::exists(wanted, ec)) return wanted;
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* SdlRenderer::FontFor(const TextStyle& style) {
  if (!ttfStarted_) {
    // TTF_Init counts its callers, so each renderer holds its own start.
    if (TTF_Init() != 0) return nullptr;
    ttfStarted_ = true;
  }
  int size = std::clamp(style.sizePx, 1, 1000);
  std::string key = style.font + "/" + std::to_string(size) + (style.bold ? "b" : "");
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::filesystem::path file = FontFile(style.font, style.bold);
  TTF_Font* f = TTF_OpenFont(file.c_str(), size);
  if (!f) {
    if (missingFonts_.insert(file.string()).second)
      Log::Warning("Renderer: cannot open font " + file.string() + ": " + TTF_GetError());
    return nullptr;
  }
  // The rounded face is already bold; only the fallback needs the synthetic style.
  if (style.bold && style.font != "ui") TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  fonts_[key] = f;
  return f;
}

void SdlRenderer::DrawText(std::string_view utf8, const TextStyle& style, const Affine& m, Rect r, Color color) {
  if (utf8.empty() || clipEmpty_ || color.a <= 0) return;
  TTF_Font* font = FontFor(style);
  if (!font) return;
  SDL_Color c = ToSdl(color);
  int wrap = std::max(0, static_cast<int>(std::lround(r.w)));
  std::string key(utf8);
  key += '\x1f' + style.font + '\x1f' + std::to_string(style.sizePx) + (style.bold ? "b" : "") + '\x1f' +
         std::to_string(static_cast<int>(style.align)) + '\x1f' + std::to_string(wrap) + '\x1f' + std::to_string(c.r) +
         ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
  auto it = text_.find(key);
  if (it == text_.end()) {
    TTF_SetFontWrappedAlign(font, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color opaque{c.r, c.g, c.b, 255};
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, key.substr(0, utf8.size()).c_str(), opaque, static_cast<Uint32>(wrap));
    if (!s) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    TextEntry e{{t, s->w, s->h}, frame_};
    SDL_FreeSurface(s);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    it = text_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  const Tex& t = it->second.tex;
  float tw = static_cast<float>(t.w), th = static_cast<float>(t.h);
  float x = style.align == TextAlign::Left    ? r.x
            : style.align == TextAlign::Right ? r.x + r.w - tw
                                              : r.x + (r.w - tw) / 2;
  float y = r.y + (r.h - th) / 2;
  DrawQuad(t.texture, m, {x, y, tw, th}, 0, 0, 1, 1, Color{1, 1, 1, color.a});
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
}

// ---- clipping and read-back ----

void SdlRenderer::SetClip(const Rect* screenRect) {
  if (!screenRect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipEmpty_ = false;
    return;
  }
  SDL_FPoint tl = ToCanvas({screenRect->x, screenRect->y + screenRect->h});
  int x0 = static_cast<int>(std::floor(tl.x)), y0 = static_cast<int>(std::floor(tl.y));
  int x1 = static_cast<int>(std::ceil(tl.x + screenRect->w)), y1 = static_cast<int>(std::ceil(tl.y + screenRect->h));
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kScreenWidth), y1 = std::min(y1, kScreenHeight);
  // An empty clip would mean "no clip" to SDL; here it means nothing is drawn.
  clipEmpty_ = x1 <= x0 || y1 <= y0;
  if (clipEmpty_) return;
  SDL_Rect rc{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &rc);
}

bool SdlRenderer::ReadPixels(RgbaImage& out) {
  if (beforeRead_) beforeRead_();
  SDL_Texture* previous = target_ ? SDL_GetRenderTarget(renderer_) : nullptr;
  UseCanvas();
  SDL_RenderSetClipRect(renderer_, nullptr);
  out.width = kScreenWidth;
  out.height = kScreenHeight;
  out.pixels.assign(static_cast<size_t>(kScreenWidth) * kScreenHeight * 4, 0);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), kScreenWidth * 4);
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
