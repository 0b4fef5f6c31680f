// PictureCopies: see PictureCopies.h.
#include "platform/sdl/PictureCopies.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace sd {

namespace {

std::string SizeKey(std::string_view id, int w, int h, bool mirrored) {
  std::string key(id);
  key += '\x1f' + std::to_string(w) + 'x' + std::to_string(h) + (mirrored ? "m" : "");
  return key;
}

void Destroy(PictureCopies::Part& p) {
  if (p.picture.texture) SDL_DestroyTexture(p.picture.texture);
  p.picture.texture = nullptr;
}

int64_t PixelsOf(const PictureCopies::Part& p) { return int64_t{p.picture.w} * p.picture.h; }

}  // namespace

PictureCopies::PictureCopies(SDL_Renderer* renderer, Loader load, Limits limits)
    : renderer_(renderer), load_(std::move(load)), limits_(limits) {}

PictureCopies::~PictureCopies() { Clear(); }

void PictureCopies::Clear() {
  for (Cache* cache : {&scaled_, &stretched_, &cut_}) {
    for (auto& [key, e] : *cache) Destroy(e.copy);
    cache->clear();
  }
  seen_.clear();
  scaledPixels_ = 0, stretchedPixels_ = 0;
}

void PictureCopies::DropCopiesOf(std::string_view pictureId) {
  const std::string prefix = std::string(pictureId) + '\x1f';
  for (Cache* cache : {&scaled_, &stretched_, &cut_}) {
    int64_t* pixels = cache == &scaled_ ? &scaledPixels_ : cache == &stretched_ ? &stretchedPixels_ : nullptr;
    for (auto it = cache->lower_bound(prefix); it != cache->end() && it->first.starts_with(prefix);) {
      if (pixels) *pixels -= PixelsOf(it->second.copy);
      Destroy(it->second.copy);
      it = cache->erase(it);
    }
  }
}

void PictureCopies::DropUnused() {
  std::erase_if(seen_, [&](const auto& kv) { return frame_ - kv.second.lastFrame > 1; });
  // A size a tween stopped at for a moment, or a look taken off, is not drawn again: its copy goes soon.
  auto dropUnused = [&](Cache& cache, int64_t keep, int64_t* pixels) {
    for (auto it = cache.begin(); it != cache.end();) {
      if (frame_ - it->second.lastUsed <= keep) {
        ++it;
        continue;
      }
      if (pixels) *pixels -= PixelsOf(it->second.copy);
      Destroy(it->second.copy);
      it = cache.erase(it);
    }
  };
  dropUnused(scaled_, limits_.scaledKeepFrames, &scaledPixels_);
  dropUnused(stretched_, limits_.stretchedKeepFrames, &stretchedPixels_);
  dropUnused(cut_, limits_.cutKeepFrames, nullptr);
}

const PictureCopies::Entry* PictureCopies::Find(Cache& cache, const std::string& key) {
  auto it = cache.find(key);
  if (it == cache.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second;
}

const PictureCopies::Entry& PictureCopies::Keep(Cache& cache, std::string key, Part copy, int64_t* pixels) {
  SDL_SetTextureBlendMode(copy.picture.texture, SDL_BLENDMODE_BLEND);
  if (pixels) *pixels += PixelsOf(copy);
  return cache.insert_or_assign(std::move(key), Entry{copy, frame_}).first->second;
}

void PictureCopies::MakeRoomForScaled(int64_t pixels) {
  while (scaledPixels_ + pixels > limits_.scaledPixels && !scaled_.empty()) {
    auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    scaledPixels_ -= PixelsOf(oldest->second.copy);
    Destroy(oldest->second.copy);
    scaled_.erase(oldest);
  }
}

const SdlPicture* PictureCopies::Scaled(std::string_view id, const SdlPicture& source, int w, int h, bool mirrored) {
  std::string key = SizeKey(id, w, h, mirrored);
  if (const Entry* e = Find(scaled_, key)) return &e->copy.picture;
  Seen& seen = seen_[key];
  if (seen.lastFrame != frame_) {
    seen.frames = seen.lastFrame == frame_ - 1 ? seen.frames + 1 : 1;
    seen.lastFrame = frame_;
  }
  if (seen.frames < limits_.scaledAfterFrames || int64_t{w} * h > limits_.scaledPixels / 4) return nullptr;
  SDL_Surface* s = load_ ? load_(id, nullptr) : nullptr;
  if (s && mirrored) MirrorRows(s);
  SDL_Surface* scaled = s ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat) : nullptr;
  SDL_Texture* t = nullptr;
  if (scaled) {
    // The nearest pixel, as the software renderer's scaled draw picks it.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(s, nullptr, scaled, nullptr) == 0) t = SDL_CreateTextureFromSurface(renderer_, scaled);
  }
  if (s) SDL_FreeSurface(s);
  if (scaled) SDL_FreeSurface(scaled);
  if (!t) {
    seen.frames = -1000000;  // do not try again for this size
    return nullptr;
  }
  MakeRoomForScaled(int64_t{w} * h);
  return &Keep(scaled_, std::move(key), Part{SdlPicture{t, w, h, source.opaque}}, &scaledPixels_).copy.picture;
}

const SdlPicture* PictureCopies::Stretched(std::string_view id, const SdlPicture& source, int w, int h) {
  int tw = 0, th = 0;
  if (SDL_QueryTexture(source.texture, nullptr, nullptr, &tw, &th) != 0 || (tw == w && th == h) || w <= 0 || h <= 0 ||
      int64_t{w} * h > limits_.stretchMaxPixels)
    return nullptr;
  std::string key = SizeKey(id, w, h, false);
  if (const Entry* e = Find(stretched_, key)) return &e->copy.picture;
  if (stretchedPixels_ + int64_t{w} * h > limits_.stretchedPixels) return nullptr;  // stretched as it is drawn
  SDL_Texture* t = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  {
    // The same stretch as the renderer's own, on a canvas of the size alone.
    TargetSwitch on(renderer_, t);
    CopyUnblended(renderer_, source.texture, nullptr);
  }
  return &Keep(stretched_, std::move(key), Part{SdlPicture{t, w, h, source.opaque}}, &stretchedPixels_).copy.picture;
}

const SdlPicture* PictureCopies::Cut(std::string_view id, Rect src, int w, int h) {
  std::string key(id);
  key += '\x1f' + std::to_string(int(src.x)) + ',' + std::to_string(int(src.y)) + ',' + std::to_string(int(src.w)) +
         ',' + std::to_string(int(src.h)) + '/' + std::to_string(w) + 'x' + std::to_string(h);
  if (const Entry* e = Find(cut_, key)) return &e->copy.picture;
  Placement at;
  SDL_Surface* s = load_ ? load_(id, &at) : nullptr;
  if (!s) return nullptr;
  SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat);
  SDL_Texture* t = nullptr;
  if (part) {
    SDL_FillRect(part, nullptr, 0);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    // `src` is in canvas pixels: the part of it inside the box, from the file, to where it falls in the copy.
    Rect onto{0, 0, float(w), float(h)};
    float u0 = src.x / at.w, v0 = src.y / at.h, u1 = (src.x + src.w) / at.w, v1 = (src.y + src.h) / at.h;
    if (ToBox(at.w, at.h, at.bx, at.by, at.bw, at.bh, onto, u0, v0, u1, v1)) {
      // onto is y-up from the copy's bottom edge; surface rows run down.
      SDL_Rect from{int(std::lround(u0 * s->w)), int(std::lround(v0 * s->h)), int(std::lround((u1 - u0) * s->w)),
                    int(std::lround((v1 - v0) * s->h))};
      SDL_Rect to{int(std::lround(onto.x)), int(std::lround(h - onto.y - onto.h)), int(std::lround(onto.w)),
                  int(std::lround(onto.h))};
      if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0 && SDL_BlitScaled(s, &from, part, &to) == 0)
        t = SDL_CreateTextureFromSurface(renderer_, part);
    }
    SDL_FreeSurface(part);
  }
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  return &Keep(cut_, std::move(key), Part{SdlPicture{t, w, h}}, nullptr).copy.picture;
}

const PictureCopies::Part* PictureCopies::Runtime(std::string_view id, const SdlPicture& source, int w, int h,
                                                  bool mirrored, SDL_Rect window) {
  std::string key = SizeKey(id, w, h, mirrored);
  if (window.x != 0 || window.y != 0 || window.w != w || window.h != h)
    key += '@' + std::to_string(window.x) + ',' + std::to_string(window.y) + ',' + std::to_string(window.w) + ',' +
           std::to_string(window.h);
  if (const Entry* e = Find(scaled_, key)) return &e->copy;
  // Bounded by what is kept, not by the whole copy: her face zoomed to fill the screen is a copy several screens
  // large of which only the screen's part is made (drawn by SDL instead, such a scaled draw off the canvas's edges
  // made and cleared a surface of its whole size, 15 MB, on every frame).
  if (int64_t{window.w} * window.h > limits_.scaledPixels / 2) return nullptr;
  // The texture's own pixels (the box it holds, or the whole canvas), then each pixel of the copy picked from
  // them where SDL's scaled copy of the whole canvas would pick it: no surface of the whole copy is made.
  const bool cropped = source.Cropped();
  const int tw = cropped ? source.bw : source.w, th = cropped ? source.bh : source.h;
  const int ox = cropped ? source.bx : 0, oy = cropped ? source.by : 0;
  SurfacePtr content = DrawOnSurface(renderer_, tw, th, [&] { CopyUnblended(renderer_, source.texture, nullptr); });
  const std::vector<int> px = NearestPicks(source.w, w, false), py = NearestPicks(source.h, h, true);
  if (!content || px.size() != size_t(w) || py.size() != size_t(h)) return nullptr;
  // Mirrored as the picture mirrored first and then scaled, as every other copy is made.
  auto srcX = [&](int x) { return (mirrored ? source.w - 1 - px[size_t(x)] : px[size_t(x)]) - ox; };
  auto srcY = [&](int y) { return py[size_t(y)] - oy; };
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  for (int x = window.x; x < window.x + window.w; ++x)
    if (srcX(x) >= 0 && srcX(x) < tw) x0 = std::min(x0, x), x1 = x;
  for (int y = window.y; y < window.y + window.h; ++y)
    if (srcY(y) >= 0 && srcY(y) < th) y0 = std::min(y0, y), y1 = y;
  if (x1 < x0 || y1 < y0) return nullptr;
  const SDL_Rect kept{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  // The copy before, where it keeps as many pixels (a zoom past the canvas keeps the canvas's part each frame),
  // is written over in place: a new texture a frame made and cleared megabytes of fresh memory each time.
  SDL_Texture* t = nullptr;
  const std::string prefix = std::string(id) + '\x1f';
  for (auto it = scaled_.lower_bound(prefix); it != scaled_.end() && it->first.starts_with(prefix); ++it) {
    int access = 0;
    const SdlPicture& before = it->second.copy.picture;
    if (before.w != kept.w || before.h != kept.h ||
        SDL_QueryTexture(before.texture, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
      continue;
    t = before.texture;
    scaledPixels_ -= PixelsOf(it->second.copy);
    scaled_.erase(it);
    break;
  }
  DropCopiesOf(id);
  if (!t) t = SDL_CreateTexture(renderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, kept.w, kept.h);
  void* pixels = nullptr;
  int pitch = 0;
  if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  for (int y = 0; y < kept.h; ++y) {
    const int sy = srcY(kept.y + y);
    const Uint32* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(content->pixels) + sy * content->pitch);
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    for (int x = 0; x < kept.w; ++x) {
      const int sx = srcX(kept.x + x);
      row[x] = sx >= 0 && sx < tw ? from[sx] : 0;
    }
  }
  SDL_UnlockTexture(t);
  MakeRoomForScaled(int64_t{kept.w} * kept.h);
  return &Keep(scaled_, std::move(key), Part{SdlPicture{t, kept.w, kept.h, false}, kept}, &scaledPixels_).copy;
}

}  // namespace sd
