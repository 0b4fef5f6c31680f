// The software and GPU renderers' picture plumbing: a picture as it is kept (a texture, and the part of its
// canvas it holds), picture files decoded to ARGB surfaces, and the few surface and texture steps the renderer
// and its kept copies (PictureCopies.h) share.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace sd {

// Pictures are kept, decoded and made in this format (straight alpha).
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;
// A damaged picture file that claims to be larger than this on a side is not decoded (it would ask for a huge
// texture); the largest picture of the game is a 1080×1920 screen.
inline constexpr int kMaxPictureSide = 8192;

// A picture as the renderer keeps it.
struct SdlPicture {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // every pixel opaque: drawn untinted as a plain copy
  // The part of the w×h canvas the texture holds (a worn layer's content box); all zero: the whole canvas.
  int bx = 0, by = 0, bw = 0, bh = 0;
  int64_t lastUsed = 0;  // the renderer's pictures from files: the whole frames drawn when it was last used
  bool Cropped() const { return bw > 0 && bh > 0 && (bw != w || bh != h); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Draws into another target for the scope's life; the frame's target and clip come back at its end (a target
// switch forgets the clip).
class TargetSwitch {
 public:
  TargetSwitch(SDL_Renderer* r, SDL_Texture* to)
      : r_(r), previous_(SDL_GetRenderTarget(r)), clipped_(SDL_RenderIsClipEnabled(r)) {
    if (clipped_) SDL_RenderGetClipRect(r, &clip_);
    SDL_SetRenderTarget(r, to);
  }
  ~TargetSwitch() {
    SDL_SetRenderTarget(r_, previous_);
    SDL_RenderSetClipRect(r_, clipped_ ? &clip_ : nullptr);
  }
  TargetSwitch(const TargetSwitch&) = delete;
  TargetSwitch& operator=(const TargetSwitch&) = delete;

 private:
  SDL_Renderer* r_;
  SDL_Texture* previous_;
  SDL_Rect clip_{};
  bool clipped_;
};

// Where a decoded picture file goes on its canvas: a file holding a content box alone (a worn layer without its
// transparent border) sits at the catalogue's offset, so every layer of a character still lines up on one rect.
struct Placement {
  int w = 0, h = 0;                    // the canvas
  int bx = 0, by = 0, bw = 0, bh = 0;  // the box the file fills
};
Placement PlacementOf(std::string_view id, int fileW, int fileH);

// Whether every pixel of ARGB8888 rows (or a surface) is opaque: such pictures (backgrounds) are copied, not
// blended.
bool AllOpaque(const void* pixels, int pitch, int w, int h);
bool IsOpaque(SDL_Surface* s);
// Whether the bytes are a WebP file, with its size and whether it has alpha (a size of 0×0 when its header is
// damaged or claims a size no picture of the game has).
bool WebpInfo(const std::string& bytes, int& w, int& h, bool& alpha);
// A WebP file decoded straight into ARGB8888 rows (a texture's or a surface's own pixels).
bool DecodeWebpInto(const std::string& bytes, void* pixels, int pitch, int h);
// Picture file bytes decoded into ARGB at the size they are stored (a content box stays a box: `at` says where it
// goes); nullptr and `why` when they cannot be.
SDL_Surface* DecodePicture(const std::string& bytes, std::string_view id, std::string& why, Placement* at);
// A picture file read through the asset-file service and decoded (see DecodePicture).
SDL_Surface* LoadPicture(const std::filesystem::path& file, std::string_view id, std::string& why,
                         Placement* at = nullptr);

// The largest rectangle around the middle of an ARGB8888 surface whose pixels are all opaque (a panel's body
// inside its rounded corners); empty when there is none.
SDL_Rect OpaqueCore(SDL_Surface* s);
SDL_Rect OpaqueCore(const void* pixels, int pitch, int w, int h);  // ARGB8888 rows
// Mirrors a 32-bit surface left to right in place.
void MirrorRows(SDL_Surface* s);
// The smallest part of an ARGB8888 surface holding every pixel that is not wholly transparent (empty when
// there is none).
SDL_Rect ContentBox(SDL_Surface* s);

// Narrows `r` (a picture's canvas in local coordinates) and the canvas coordinates u0..v1 drawn over it to the
// part inside the box, and makes the coordinates the box's own (0..1 over the box, exactly so at its edges).
// False when the part lies wholly outside the box: nothing to draw.
bool ToBox(int w, int h, int bx, int by, int bw, int bh, Rect& r, float& u0, float& v0, float& u1, float& v1);

// Copies a texture to `to` on the current target (nullptr: all of it) with its pixels as they are, alpha too.
void CopyUnblended(SDL_Renderer* r, SDL_Texture* tex, const SDL_Rect* to);
// A texture of the part `part` of an ARGB8888 surface, without copying it to a surface of its own first.
SDL_Texture* TextureOf(SDL_Renderer* r, SDL_Surface* s, SDL_Rect part);
// Runs `draw` on a transparent w×h target of its own (the current target and clip kept) and reads the result
// back; nullptr when it cannot.
SurfacePtr DrawOnSurface(SDL_Renderer* r, int w, int h, const std::function<void()>& draw);
// Which source pixel each of `m` pixels shows when SDL scales `n` pixels to `m` (nearest), measured from SDL
// itself (a row or a column of numbered pixels scaled), so a copy made from it matches SDL's own scaled draws
// pixel for pixel. Empty when SDL cannot say.
std::vector<int> NearestPicks(int n, int m, bool column);

}  // namespace sd
