// The software renderer's kept copies of pictures, made so that a draw costs one plain blend at the size it is
// drawn rather than SDL's scaled or flipped blend (several times the cost):
//
//   - pre-scaled copies from the picture's file, mirrored left to right when asked (the opponent), made once a
//     size has been drawn a few frames running (a size that changes every frame, a tween, is left alone);
//   - stretched copies: the texture stretched nearest-pixel at a size, kept for the next draw at that size (a
//     pulse goes through the same sizes every second);
//   - cut copies: a part of a picture as a picture of its own at the size it is drawn (a card's icon);
//   - runtime copies: a runtime picture (a character's composite) scaled and mirrored, made at once, one to a
//     picture.
//
// Each kind is bounded in pixels and let go once not drawn for a while; the least recently drawn go first.
// The copies land on the very pixels SDL's own scaled draw would give, so a copy never changes a picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/sdl/SdlPicture.h"

namespace sd {

class PictureCopies {
 public:
  struct Limits {
    int scaledAfterFrames = 3;  // a size drawn so many frames running is pre-scaled
    int64_t scaledKeepFrames = 30;
    int64_t scaledPixels = 10'000'000;           // pre-scaled and runtime copies together
    int64_t stretchMaxPixels = 1080 * 1920 / 4;  // a larger stretch is not kept
    int64_t stretchedPixels = 1'500'000;
    int64_t stretchedKeepFrames = 150;
    int64_t cutKeepFrames = 300;
  };
  // A picture file decoded (nullptr when it cannot be; the renderer has logged why), with where it goes on its
  // canvas.
  using Loader = std::function<SDL_Surface*(std::string_view id, Placement* at)>;
  // A runtime copy: the part of the drawn rectangle it keeps (a copy larger than the canvas keeps only what
  // lies on it).
  struct Part {
    SdlPicture picture;
    SDL_Rect part{};
  };

  PictureCopies(SDL_Renderer* renderer, Loader load) : PictureCopies(renderer, std::move(load), Limits{}) {}
  PictureCopies(SDL_Renderer* renderer, Loader load, Limits limits);
  ~PictureCopies();
  PictureCopies(const PictureCopies&) = delete;
  PictureCopies& operator=(const PictureCopies&) = delete;

  // The frame being drawn: what is drawn now counts as drawn in it.
  void SetFrame(int64_t frame) { frame_ = frame; }
  // After a frame: copies not drawn for their kind's while go.
  void DropUnused();
  // Lets go of every copy.
  void Clear();
  // Lets go of the copies of one picture (a runtime picture that changed).
  void DropCopiesOf(std::string_view pictureId);

  // The picture `id` from its file scaled to w×h (mirrored when asked); nullptr until that size has been drawn
  // a few frames running, or when it cannot be made.
  const SdlPicture* Scaled(std::string_view id, const SdlPicture& source, int w, int h, bool mirrored);
  // `source` stretched to w×h as SDL's nearest-pixel copy does it; nullptr when it is drawn at its own size,
  // is too large to keep, or the budget is full.
  const SdlPicture* Stretched(std::string_view id, const SdlPicture& source, int w, int h);
  // The part `src` (canvas pixels) of the picture from its file, as a w×h picture of its own.
  const SdlPicture* Cut(std::string_view id, Rect src, int w, int h);
  // The runtime picture `source` scaled to w×h and mirrored when asked, each pixel picked where SDL's scaled copy
  // of its whole canvas would pick it; only the part of `window` (in the w×h rectangle) that shows content is
  // kept. Made at once, and it replaces the picture's earlier copy (a tween of its scale makes one a frame).
  const Part* Runtime(std::string_view id, const SdlPicture& source, int w, int h, bool mirrored, SDL_Rect window);

  int64_t scaledPixels() const { return scaledPixels_; }
  int64_t stretchedPixels() const { return stretchedPixels_; }
  size_t count() const { return scaled_.size() + stretched_.size() + cut_.size(); }

 private:
  struct Entry {
    Part copy;
    int64_t lastUsed = 0;
  };
  struct Seen {
    int64_t lastFrame = 0;
    int frames = 0;
  };
  using Cache = std::map<std::string, Entry, std::less<>>;
  const Entry* Find(Cache& cache, const std::string& key);
  const Entry& Keep(Cache& cache, std::string key, Part copy, int64_t* pixels);
  // Lets go of the least recently drawn pre-scaled and runtime copies until `pixels` more fit the budget.
  void MakeRoomForScaled(int64_t pixels);

  SDL_Renderer* renderer_;
  Loader load_;
  Limits limits_;
  int64_t frame_ = 0;
  Cache scaled_;     // pre-scaled and runtime copies
  Cache stretched_;  // by picture and size
  Cache cut_;        // parts of pictures at their drawn size
  std::map<std::string, Seen, std::less<>> seen_;
  int64_t scaledPixels_ = 0, stretchedPixels_ = 0;
};

}  // namespace sd
