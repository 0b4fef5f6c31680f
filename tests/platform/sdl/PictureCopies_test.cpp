// The software renderer's kept copies: each shows the pixels SDL's own draw of the picture at that size would
// show, is made only when the kind's rule says so, stays within its budget (least recently drawn out first) and
// goes once not drawn for a while or when its picture changes.
#include "platform/sdl/PictureCopies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace sd {
namespace {

// Compares the copies PictureCopies keeps, pixel by pixel, with what SDL draws from the same
// picture. A generated pattern serves both as the source texture and as the surface the loader
// callback returns, so the two sides start from equal pixels. Tests call Make first, set the frame
// number by hand, ask for scaled, stretched, runtime or cut copies, and read the textures back
// through the same software renderer. Frame numbers matter because both the making and the
// dropping of scaled copies are counted in frames.
class PictureCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, kPictureFormat);
    ASSERT_TRUE(canvas);
    // A software renderer draws into an ordinary surface, so no window is needed. The surface must
    // outlive it.
    renderer = SDL_CreateSoftwareRenderer(canvas);
    ASSERT_TRUE(renderer);
  }
  // The order matters: copies and test textures belong to the renderer, which frees its remaining
  // textures when destroyed, so they go before it. The canvas it draws on goes last.
  void TearDown() override {
    copies.reset();
    for (SDL_Texture* t : made) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(canvas);
  }
  // A w×h picture whose every pixel differs (colour from its place, varied alpha), so a wrong pick shows.
  static SDL_Surface* Pattern(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPictureFormat);
    // The pitch is in bytes and a pixel takes four, hence the division, which also copes with
    // padded rows. The top byte runs from 60 to 255. The pixel at x = 1, y = 2 gets 75, 9, 14 and
    // 3 from the highest byte to the lowest.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
            Uint32(60 + (x * 13 + y) % 196) << 24 | Uint32(x * 9 % 256) << 16 | Uint32(y * 7 % 256) << 8 | (x ^ y);
    return s;
  }
  void Make(PictureCopies::Limits limits = {}) {
    copies = std::make_unique<PictureCopies>(
        renderer,
        [this](std::string_view id, Placement* at) -> SDL_Surface* {
          // Counts each request to the loader, known id or not, so a test can show that a kept
          // copy is used without loading the picture again.
          ++loads;
          auto it = sizes.find(std::string(id));
          if (it == sizes.end()) return nullptr;
          if (at) *at = {it->second.x, it->second.y, 0, 0, it->second.x, it->second.y};
          return Pattern(it->second.x, it->second.y);
        },
        limits);
  }
  // The id must be in `sizes`, as at() throws otherwise. The texture is noted in `made`, which
  // TearDown empties, so callers do not free it.
  SdlPicture Texture(std::string_view id) {
    const SDL_Point size = sizes.at(std::string(id));
    SDL_Surface* s = Pattern(size.x, size.y);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    made.push_back(t);
    return {t, size.x, size.y};
  }
  // The pixels of a texture, as they are.
  std::vector<Uint32> Pixels(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // Drawn at the texture's own size and without blending, so colour and alpha come back as
    // stored.
    return Read(w, h, [&] { CopyUnblended(renderer, t, nullptr); });
  }
  // What SDL's own scaled copy of the picture onto a w×h target shows; mirrored: of the picture mirrored left
  // to right first (as the renderer's mirrored pictures are made).
  std::vector<Uint32> SdlDraw(const SdlPicture& p, int w, int h, bool mirrored) {
    SDL_Texture* from = p.texture;
    if (mirrored) {
      std::vector<Uint32> px = Pixels(p.texture);
      // Each row is reversed in place, and the scaling comes afterwards. Doing it the other way
      // round could pick different source pixels when the sizes do not divide evenly.
      for (int y = 0; y < p.h; ++y) std::reverse(px.begin() + y * p.w, px.begin() + (y + 1) * p.w);
      from = SDL_CreateTexture(renderer, kPictureFormat, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
      SDL_UpdateTexture(from, nullptr, px.data(), p.w * 4);
      made.push_back(from);
    }
    return Read(w, h, [&] { CopyUnblended(renderer, from, nullptr); });
  }
  // Returns the pixels row by row without padding, so the one at x, y is out[y * w + x]. The
  // result is empty if no surface could be drawn.
  std::vector<Uint32> Read(int w, int h, const std::function<void()>& draw) {
    SurfacePtr s = DrawOnSurface(renderer, w, h, draw);
    std::vector<Uint32> out;
    for (int y = 0; s && y < h; ++y)
      for (int x = 0; x < w; ++x) out.push_back(static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
    return out;
  }
  // Scaled asked once a frame for `frames` frames from `first`; the last answer.
  const SdlPicture* ScaledFor(int64_t first, int frames, std::string_view id, int w, int h, bool mirrored = false) {
    const SdlPicture* got = nullptr;
    const SdlPicture source = Texture(id);
    // A start of 10 with 3 frames asks at frames 10, 11 and 12. Frames left out between two calls
    // count as frames in which the copy was not wanted.
    for (int64_t f = first; f < first + frames; ++f) {
      copies->SetFrame(f);
      got = copies->Scaled(id, source, w, h, mirrored);
    }
    return got;
  }

  SDL_Surface* canvas = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<PictureCopies> copies;
  // "a" is also the beginning of "ab", which would expose a drop that matched ids by their first
  // letters.
  std::map<std::string, SDL_Point> sizes{{"a", {40, 30}}, {"ab", {20, 20}}, {"big", {64, 64}}};
  std::vector<SDL_Texture*> made;
  int loads = 0;
};

TEST_F(PictureCopiesTest, APreScaledCopyComesOnceItsSizeHoldsAndShowsSdlsOwnScaledDraw) {
  Make();
  EXPECT_EQ(ScaledFor(1, 2, "a", 53, 17), nullptr) << "two frames running are not yet a size that holds";
  // Frame 3 is skipped. Had the count carried over from frames 1 and 2, frame 4 would already be
  // the third and give a copy.
  EXPECT_EQ(ScaledFor(4, 2, "a", 53, 17), nullptr) << "a frame without it starts the count again";
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "plain");
    // From 40×30 to 53×17 the picture grows one way and shrinks the other, so both directions of
    // scaling are compared in one copy.
    const SdlPicture* copy = ScaledFor(10, 3, "a", 53, 17, mirrored);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->w, 53);
    EXPECT_EQ(Pixels(copy->texture), SdlDraw(Texture("a"), 53, 17, mirrored));
  }
  const int loaded = loads;
  copies->SetFrame(13);
  EXPECT_NE(copies->Scaled("a", Texture("a"), 53, 17, false), nullptr);
  EXPECT_EQ(loads, loaded) << "a kept copy is not made again";
}

TEST_F(PictureCopiesTest, TheBudgetLetsTheLeastRecentlyDrawnGoFirstAndUnusedCopiesGo) {
  PictureCopies::Limits limits;
  // The budget is 450 pixels. The first four copies take 100 + 100 + 100 + 90 = 390; the fifth
  // adds 110, making 500, and dropping one of 100 brings it down to 400.
  limits.scaledPixels = 4 * 10 * 10 + 50;  // four 10×10 copies
  limits.scaledKeepFrames = 5;
  Make(limits);
  ASSERT_NE(ScaledFor(1, 3, "a", 10, 10), nullptr);
  ASSERT_NE(ScaledFor(4, 3, "ab", 10, 10), nullptr);
  ASSERT_NE(ScaledFor(7, 3, "big", 10, 10), nullptr);
  ASSERT_NE(ScaledFor(10, 3, "a", 10, 9), nullptr);
  copies->SetFrame(13);
  // Last asked for at frame 3, longer ago than scaledKeepFrames allows, yet still there: reaching
  // a later frame does not drop old copies by itself, DropUnused does.
  EXPECT_NE(copies->Scaled("a", Texture("a"), 10, 10, false), nullptr);  // drawn again: now the newest
  const SdlPicture* fifth = ScaledFor(13, 3, "big", 10, 11);
  ASSERT_NE(fifth, nullptr) << "the copy just made is never the one let go";
  EXPECT_EQ(Pixels(fifth->texture), SdlDraw(Texture("big"), 10, 11, false));
  EXPECT_LE(copies->scaledPixels(), limits.scaledPixels);
  copies->SetFrame(16);
  // A single request is not enough to make a scaled copy, so a null here proves that the old one
  // is gone. Asking for the others also marks them as drawn at frame 16.
  EXPECT_EQ(copies->Scaled("ab", Texture("ab"), 10, 10, false), nullptr) << "the least recently drawn went";
  for (auto [id, w, h] : {std::tuple{"a", 10, 10}, {"big", 10, 10}, {"a", 10, 9}})
    EXPECT_NE(copies->Scaled(id, Texture(id), w, h, false), nullptr) << id << " " << w << "x" << h;

  // Frame 22, six frames after the last requests with a limit of five, so every copy is too old
  // and the pixel count must return to 0.
  copies->SetFrame(16 + limits.scaledKeepFrames + 1);
  copies->DropUnused();
  EXPECT_EQ(copies->count(), 0u);
  EXPECT_EQ(copies->scaledPixels(), 0);
}

TEST_F(PictureCopiesTest, AStretchShowsSdlsStretchAndStaysInItsBudget) {
  PictureCopies::Limits limits;
  limits.stretchedPixels = 100 * 100;
  Make(limits);
  const SdlPicture a = Texture("a");
  copies->SetFrame(1);
  EXPECT_EQ(copies->Stretched("a", a, 40, 30), nullptr) << "at its own size there is nothing to stretch";
  // A stretch is made on the first request, unlike a pre-scaled copy, which waits for its size to
  // hold.
  const SdlPicture* s = copies->Stretched("a", a, 77, 45);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Pixels(s->texture), SdlDraw(a, 77, 45, false));
  EXPECT_EQ(copies->Stretched("a", a, 77, 45), s);
  // 90 × 90 = 8100 would fit the 10000 on its own, but not beside the 77 × 45 = 3465 already kept.
  // The new stretch is refused and the older one stays.
  EXPECT_EQ(copies->Stretched("a", a, 90, 90), nullptr) << "over the budget it is stretched as it is drawn";
  EXPECT_EQ(copies->stretchedPixels(), 77 * 45);
}

TEST_F(PictureCopiesTest, APicturesCopiesGoWithItAndOnlyIts) {
  Make();
  const SdlPicture a = Texture("a"), ab = Texture("ab");
  copies->SetFrame(1);
  ASSERT_NE(copies->Stretched("a", a, 50, 50), nullptr);
  ASSERT_NE(copies->Stretched("ab", ab, 50, 50), nullptr);
  // A cut of the same picture is a different kind of copy and has to go with the stretch, which
  // leaves one copy out of three.
  ASSERT_NE(copies->Cut("a", {0, 0, 10, 10}, 5, 5), nullptr);
  copies->DropCopiesOf("a");
  EXPECT_EQ(copies->count(), 1u) << "'ab' is not a copy of 'a'";
  EXPECT_EQ(copies->stretchedPixels(), 50 * 50);
}

TEST_F(PictureCopiesTest, ARuntimeCopyIsOneToAPictureAndKeepsOnlyItsWindow) {
  Make();
  const SdlPicture big = Texture("big");
  copies->SetFrame(1);
  const PictureCopies::Part* whole = copies->Runtime("big", big, 96, 80, true, {0, 0, 96, 80});
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(Pixels(whole->picture.texture), SdlDraw(big, 96, 80, true)) << "made at once, the same frame";
  // The window is given in the scaled picture's own coordinates, so 50 × 60 pixels are kept out of
  // 128 × 128.
  const PictureCopies::Part* part = copies->Runtime("big", big, 128, 128, false, {32, 40, 50, 60});
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(copies->count(), 1u) << "a new size replaces the copy before";
  EXPECT_EQ(part->part.x, 32);
  EXPECT_EQ(part->part.w, 50);
  EXPECT_EQ(part->part.h, 60);
  // Pixel x, y of the kept part is x + 32, y + 40 of the full draw: the first kept pixel matches
  // index 40 * 128 + 32 = 5152. The loop below samples a grid of them.
  const std::vector<Uint32> full = SdlDraw(big, 128, 128, false), kept = Pixels(part->picture.texture);
  ASSERT_EQ(kept.size(), 50u * 60u);
  for (int y = 0; y < 60; y += 7)
    for (int x = 0; x < 50; x += 5) EXPECT_EQ(kept[y * 50 + x], full[(y + 40) * 128 + x + 32]) << x << "," << y;
  // Zoomed far past the budget (her face filling the screen): what lies in the window is all that is made.
  const PictureCopies::Part* zoomed = copies->Runtime("big", big, 2600, 2600, false, {1000, 1200, 50, 60});
  ASSERT_NE(zoomed, nullptr) << "bounded by the window, not by the whole size";
  EXPECT_EQ(Pixels(zoomed->picture.texture).size(), 50u * 60u);
  // The texture pointer is saved now because the next call may change the Part that `zoomed`
  // points to.
  SDL_Texture* const first = zoomed->picture.texture;
  const PictureCopies::Part* further = copies->Runtime("big", big, 2700, 2700, false, {1000, 1200, 50, 60});
  ASSERT_NE(further, nullptr);
  EXPECT_EQ(further->picture.texture, first) << "as many pixels kept: the copy before is written over";
  // Read out before Clear drops the texture. Comparing it with a copy made from nothing shows that
  // no pixel of the 2600 size was left behind in the reused one.
  const std::vector<Uint32> overwritten = Pixels(further->picture.texture);
  copies->Clear();
  const PictureCopies::Part* fresh = copies->Runtime("big", big, 2700, 2700, false, {1000, 1200, 50, 60});
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Pixels(fresh->picture.texture), overwritten);
}

TEST_F(PictureCopiesTest, ACutIsThePartAtItsDrawnSize) {
  Make();
  copies->SetFrame(1);
  // The part is asked for at its own 32×24 size, so nothing is scaled and each pixel must equal
  // its source exactly, the first one coming from 16, 8.
  const SdlPicture* cut = copies->Cut("big", {16, 8, 32, 24}, 32, 24);
  ASSERT_NE(cut, nullptr);
  // The pattern depends on nothing but the size, so this surface equals the one the loader gave.
  // The test owns it and frees it below.
  SDL_Surface* whole = Pattern(64, 64);
  const std::vector<Uint32> got = Pixels(cut->texture);
  ASSERT_EQ(got.size(), 32u * 24u);
  for (int y = 0; y < 24; y += 5)
    for (int x = 0; x < 32; x += 3)
      EXPECT_EQ(got[y * 32 + x], static_cast<Uint32*>(whole->pixels)[(y + 8) * whole->pitch / 4 + x + 16]);
  SDL_FreeSurface(whole);
  // The loader has no such picture and returns null, which Cut must pass on as no copy.
  EXPECT_EQ(copies->Cut("unknown", {0, 0, 4, 4}, 4, 4), nullptr);
}

}  // namespace
}  // namespace sd
