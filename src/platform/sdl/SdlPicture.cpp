// Picture files and the surface and texture steps: see SdlPicture.h.
#include "platform/sdl/SdlPicture.h"

#include <SDL_image.h>
#include <webp/decode.h>

#include <algorithm>

#include "platform/data/AssetCatalog.h"
#include "platform/services/AssetFiles.h"
#include "platform/services/Log.h"

namespace sd {

// Takes the alpha from the top byte of each 32-bit word, so the rows must be ARGB8888. The first
// pixel below 0xff ends the search, and an empty area counts as opaque.
bool AllOpaque(const void* pixels, int pitch, int w, int h) {
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and may include padding, so the row is found in bytes before the cast.
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}
// False also covers another pixel format or a failed lock, so it means "not known to be opaque".
bool IsOpaque(SDL_Surface* s) {
  if (s->format->format != kPictureFormat || SDL_LockSurface(s) != 0) return false;
  const bool opaque = AllOpaque(s->pixels, s->pitch, s->w, s->h);
  SDL_UnlockSurface(s);
  return opaque;
}

// The result only says whether the bytes carry the WebP signature. A damaged header or a side over
// kMaxPictureSide still gives true, with w and h 0, which is how DecodePicture tells a bad WebP
// from another format. On false the outputs are left untouched.
bool WebpInfo(const std::string& bytes, int& w, int& h, bool& alpha) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WEBP") != 0) return false;
  WebPBitstreamFeatures f;
  const bool ok = WebPGetFeatures(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &f) == VP8_STATUS_OK &&
                  f.width > 0 && f.height > 0 && f.width <= kMaxPictureSide && f.height <= kMaxPictureSide;
  w = ok ? f.width : 0, h = ok ? f.height : 0, alpha = ok && f.has_alpha;
  return true;
}

// A WebP file decoded straight into ARGB8888 rows (a texture's or a surface's own pixels): no picture in
// between and no conversion. On one thread: the decoder's own filtering thread made a full-screen background
// take twice as long here (7 against 13 ms), and a screen's pictures decode side by side anyway.
bool DecodeWebpInto(const std::string& bytes, void* pixels, int pitch, int h) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  // ARGB8888 names the order within a word; on a little-endian machine its bytes lie in memory as
  // B, G, R, A.
  config.output.colorspace = SDL_BYTEORDER == SDL_LIL_ENDIAN ? MODE_BGRA : MODE_ARGB;
  // The decoder writes into the caller's pixels and does not own them, so the WebPFreeDecBuffer
  // below leaves them alone.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = static_cast<uint8_t*>(pixels);
  config.output.u.RGBA.stride = pitch;
  config.output.u.RGBA.size = static_cast<size_t>(pitch) * static_cast<size_t>(h);
  const bool ok = WebPDecode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &config) == VP8_STATUS_OK;
  WebPFreeDecBuffer(&config.output);
  return ok;
}

// The largest rectangle around the middle of an ARGB8888 surface whose pixels are all opaque, found from the
// opaque run through the middle row and column and shrunk until it holds (a panel's body inside its rounded
// corners); empty when there is none.
SDL_Rect OpaqueCore(const void* pixels, int pitch, int w, int h) {
  if (w < 8 || h < 8) return {0, 0, 0, 0};
  auto alpha = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x] >> 24;
  };
  const int cx = w / 2, cy = h / 2;
  SDL_Rect out{0, 0, 0, 0};
  if (alpha(cx, cy) == 0xff) {
    // Both ends are inclusive. The runs through the centre only give a first guess, since a
    // rounded corner can still lie inside the rectangle they span.
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;
    while (x0 > 0 && alpha(x0 - 1, cy) == 0xff) --x0;
    while (x1 + 1 < w && alpha(x1 + 1, cy) == 0xff) ++x1;
    while (y0 > 0 && alpha(cx, y0 - 1) == 0xff) --y0;
    while (y1 + 1 < h && alpha(cx, y1 + 1) == 0xff) ++y1;
    // Each failed round pulls every side in by a tenth of the span, at least one pixel: 0..99
    // becomes 9..90, then 17..82. After six failures the result stays empty, even though the
    // centre is opaque.
    for (int round = 0; round < 6 && x1 > x0 && y1 > y0; ++round) {
      bool opaque = true;
      // The inner break leaves only its row; the test of `opaque` here ends the whole scan.
      for (int y = y0; y <= y1 && opaque; ++y)
        for (int x = x0; x <= x1; ++x)
          if (alpha(x, y) != 0xff) {
            opaque = false;
            break;
          }
      if (opaque) {
        out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        break;
      }
      const int dx = std::max(1, (x1 - x0) / 10), dy = std::max(1, (y1 - y0) / 10);
      x0 += dx, x1 -= dx, y0 += dy, y1 -= dy;
    }
  }
  return out;
}

SDL_Rect OpaqueCore(SDL_Surface* s) {
  if (s->format->format != kPictureFormat || SDL_LockSurface(s) != 0) return {0, 0, 0, 0};
  const SDL_Rect out = OpaqueCore(s->pixels, s->pitch, s->w, s->h);
  SDL_UnlockSurface(s);
  return out;
}

// Mirrors a 32-bit surface left to right in place.
void MirrorRows(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  for (int y = 0; y < s->h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Only the w pixels are reversed, so any padding at the row's end stays in place.
    std::reverse(row, row + s->w);
  }
  SDL_UnlockSurface(s);
}

// The smallest part of an ARGB8888 surface holding every pixel that is not wholly transparent (empty when
// there is none).
SDL_Rect ContentBox(SDL_Surface* s) {
  // The box starts inside out, so the first row with content sets every side, and x1 still at -1
  // afterwards means there was none.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    int first = 0;
    while (first < s->w && (row[first] >> 24) == 0) ++first;
    if (first == s->w) continue;
    // Needs no lower bound: this row is known to hold a visible pixel at `first`.
    int last = s->w - 1;
    while ((row[last] >> 24) == 0) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last), y0 = std::min(y0, y), y1 = y;
  }
  return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Tells by size alone whether a file is the whole canvas or only its content box. With a 200x100
// canvas and a 50x40 box at (10, 20), a 50x40 file is placed at that box, while a 200x100 file
// fills the canvas.
Placement PlacementOf(std::string_view id, int fileW, int fileH) {
  Placement at{fileW, fileH, 0, 0, fileW, fileH};
  const AssetCatalog::Picture* pic = AssetCatalog::Global().FindPicture(id);
  if (!pic || !pic->HasBox() || (fileW == pic->w && fileH == pic->h)) return at;
  if (fileW != pic->bw || fileH != pic->bh) {
    Log::Warning("Renderer: picture '" + std::string(id) + "' is " + std::to_string(fileW) + "x" +
                 std::to_string(fileH) + ", neither its canvas nor its content box; drawn as it is");
    return at;
  }
  return {pic->w, pic->h, pic->bx, pic->by, pic->bw, pic->bh};
}

// The caller owns the returned surface, which is in kPictureFormat. On failure it is nullptr,
// `why` is set and `at` is not written.
SDL_Surface* DecodePicture(const std::string& bytes, std::string_view id, std::string& why, Placement* at) {
  int w = 0, h = 0;
  bool alpha = false;
  SDL_Surface* s = nullptr;
  if (WebpInfo(bytes, w, h, alpha)) {
    s = w > 0 ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat) : nullptr;
    // Stored as SDL's error so that every failure reaches `why` through the one SDL_GetError
    // below.
    if (w <= 0) SDL_SetError("the WebP file's header is damaged");
    if (s && !DecodeWebpInto(bytes, s->pixels, s->pitch, h)) {
      SDL_FreeSurface(s);
      SDL_SetError("the WebP file cannot be decoded");
      s = nullptr;
    }
  } else {
    // The closing 1 makes SDL_image close the stream; the bytes are read in place and need to last
    // only for this call.
    s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (s && s->format->format != kPictureFormat) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kPictureFormat, 0);
      SDL_FreeSurface(s);
      s = c;
    }
  }
  if (!s) why = SDL_GetError();
  if (s && at) *at = PlacementOf(id, s->w, s->h);
  return s;
}

SDL_Surface* LoadPicture(const std::filesystem::path& file, std::string_view id, std::string& why, Placement* at) {
  if (file.empty()) {
    why = "not in the asset catalogue";
    return nullptr;
  }
  std::string bytes;
  if (!AssetFiles::Read(file, bytes, why)) return nullptr;
  return DecodePicture(bytes, id, why, at);
}

// Turns a draw given in canvas terms (r and its u, v range) into one on a file holding only the
// content box; false means nothing of the box shows. For a canvas 200 wide with a box 100 wide at
// 50, drawn whole at x 0 and 400 wide, r becomes x 100 and width 200, with u again 0 to 1.
bool ToBox(int w, int h, int bx, int by, int bw, int bh, Rect& r, float& u0, float& v0, float& u1, float& v1) {
  if (bw <= 0 || bh <= 0 || w <= 0 || h <= 0 || (bw == w && bh == h)) return true;
  if (u1 <= u0 || v1 <= v0) return false;
  const double U0 = double(bx) / w, U1 = double(bx + bw) / w, V0 = double(by) / h, V1 = double(by + bh) / h;
  const double nu0 = std::max<double>(u0, U0), nu1 = std::min<double>(u1, U1);
  const double nv0 = std::max<double>(v0, V0), nv1 = std::min<double>(v1, V1);
  if (nu0 >= nu1 || nv0 >= nv1) return false;
  // u runs left to right over r; v top to bottom, and local y runs up.
  const double sx = r.w / (double(u1) - u0), sy = r.h / (double(v1) - v0);
  // With a canvas 100 high, a box 40 high at 20 and r from 0 to 100, top is 80 and bottom 40.
  const double top = r.y + r.h - (nv0 - v0) * sy, bottom = r.y + r.h - (nv1 - v0) * sy;
  r = {static_cast<float>(r.x + (nu0 - u0) * sx), static_cast<float>(bottom), static_cast<float>((nu1 - nu0) * sx),
       static_cast<float>(top - bottom)};
  // Canvas fraction to box fraction: 0.375 of 200 is pixel 75, which in a box 100 wide at 50 is
  // 0.25. The box's own edges return exactly 0 and 1, so rounding cannot push a coordinate past
  // the texture.
  auto own = [](double c, double lo, double hi, double span, int off, int size) {
    if (c == lo) return 0.0f;
    if (c == hi) return 1.0f;
    return static_cast<float>((c * span - off) / size);
  };
  u0 = own(nu0, U0, U1, w, bx, bw), u1 = own(nu1, U0, U1, w, bx, bw);
  v0 = own(nv0, V0, V1, h, by, bh), v1 = own(nv1, V0, V1, h, by, bh);
  return true;
}

// Replaces the target's pixels, alpha included. The blend mode is put back, but the colour and
// alpha mods stay at 255, so a later tinted draw must set its own.
void CopyUnblended(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* to) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &mode);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderCopy(r, tex, nullptr, to);
  SDL_SetTextureBlendMode(tex, mode);
}

// `part` must lie within the surface. The pixels are copied into the texture, so the surface may
// be freed afterwards.
SDL_Texture* TextureOf(SDL_Renderer* r, SDL_Surface* s, SDL_Rect part) {
  if (!s || part.w <= 0 || part.h <= 0 || s->format->format != kPictureFormat) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, kPictureFormat, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
  // Starting at the part's first pixel and keeping the full surface's pitch uploads the part
  // without cutting it out first.
  const Uint8* at = static_cast<const Uint8*>(s->pixels) + part.y * s->pitch + part.x * 4;
  if (t && SDL_UpdateTexture(t, nullptr, at, s->pitch) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Runs `draw` on a temporary target and reads the result back; the pointer is null when the size,
// the target or the read-back fails.
SurfacePtr DrawOnSurface(SDL_Renderer* r, int w, int h, const std::function<void()>& draw) {
  SurfacePtr out(nullptr, SDL_FreeSurface);
  if (w <= 0 || h <= 0) return out;
  SDL_Texture* target = SDL_CreateTexture(r, kPictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return out;
  {
    // The inner scope ends the switch before the target texture is destroyed.
    TargetSwitch on(r, target);
    SDL_RenderSetClipRect(r, nullptr);
    // Cleared to transparent, so whatever `draw` leaves untouched reads back with alpha 0.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    draw();
    out.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat));
    if (out && SDL_RenderReadPixels(r, nullptr, kPictureFormat, out->pixels, out->pitch) != 0) out.reset();
  }
  SDL_DestroyTexture(target);
  return out;
}

// Finds which of n source pixels SDL's nearest scaling shows at each of m positions by asking SDL
// itself: every source pixel holds its own index, and the scaled strip is read back. Repeating
// SDL's rounding by hand could differ by a pixel. Empty when a surface or the blit fails.
std::vector<int> NearestPicks(int n, int m, bool column) {
  std::vector<int> picks;
  SurfacePtr from(SDL_CreateRGBSurfaceWithFormat(0, column ? 1 : n, column ? n : 1, 32, kPictureFormat),
                  SDL_FreeSurface);
  SurfacePtr to(SDL_CreateRGBSurfaceWithFormat(0, column ? 1 : m, column ? m : 1, 32, kPictureFormat), SDL_FreeSurface);
  if (!from || !to) return picks;
  auto at = [](SDL_Surface* s, int i, bool col) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (col ? i * s->pitch : i * 4));
  };
  for (int i = 0; i < n; ++i) *at(from.get(), i, column) = static_cast<Uint32>(i);
  // Small indices have a zero alpha byte, so a blended blit would leave the target unchanged.
  SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
  if (SDL_BlitScaled(from.get(), nullptr, to.get(), nullptr) != 0) return picks;
  picks.resize(static_cast<size_t>(m));
  for (int j = 0; j < m; ++j) picks[static_cast<size_t>(j)] = static_cast<int>(*at(to.get(), j, column));
  return picks;
}

}  // namespace sd
