// sd::Renderer on an SDL_Renderer. Every frame is drawn into a 1080×1920 canvas of its own: a target
// texture when a GPU draws for a window (copied, letterboxed, to the window on Present), or the surface of a
// software renderer when drawing in software, for a window (scaled, letterboxed, into the window's own pixels
// on Present) or off-screen (headless capture). So coordinates, clipping and read-back are the same logical
// pixels in every case, whatever the window's size.
//
// Sections: asset lookup · SdlRenderer (pictures, solids, text, clipping, read-back) · letterbox helpers.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/engine/Renderer.h"
#include "platform/sdl/PictureCopies.h"
#include "platform/sdl/SdlPicture.h"

namespace sd {

// Finds the file behind a picture or sound id; an empty path when the id is unknown.
using AssetResolver = std::function<std::filesystem::path(std::string_view id)>;

class SdlRenderer : public Renderer, public FramePlanner {
 public:
  // Draws for a window through `renderer` (not owned; it must support target textures): a GPU's.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Renderer* renderer, AssetResolver pictures, std::string& error);
  // Draws for a window in software, on a canvas surface of its own that the present scales straight into the
  // window's pixels (the window has no SDL_Renderer of its own, so pointer events stay in window pixels).
  static std::unique_ptr<SdlRenderer> ForSoftwareWindow(SDL_Window* window, AssetResolver pictures, std::string& error);
  // Draws off-screen on a software renderer over an RGBA surface of 1080×1920 (owned).
  static std::unique_ptr<SdlRenderer> Offscreen(AssetResolver pictures, std::string& error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Color clear) override;
  void EndFrame() override;
  void DrawPictureRegion(std::string_view pictureId, const Affine& localToScreen, Rect localRect, Rect sourcePx,
                         Color tint) override;
  void DrawPicture(std::string_view pictureId, const Affine& localToScreen, Rect localRect, Color tint,
                   const FillShape* fill = nullptr) override;
  void DrawSolid(const Affine& localToScreen, Rect localRect, Color color) override;
  void DrawText(std::string_view utf8, const TextStyle& style, const Affine& localToScreen, Rect localRect,
                Color color) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
  int MissingGlyphs(std::string_view utf8, const TextStyle& style) override;
  void DrawTextOutlined(std::string_view utf8, const TextStyle& style, const Affine& localToScreen, Rect localRect,
                        Color color, Color outline, Vec2 d) override;
  void SetClip(const Rect* screenRect) override;
  Vec2 PictureSize(std::string_view pictureId) override;
  void SetRuntimePicture(const std::string& pictureId, const RgbaImage& image) override;
  void RemoveRuntimePicture(const std::string& pictureId) override;
  bool ReadPixels(RgbaImage& out) override;
  FramePlanner* planner() override { return this; }
  // Window only: keeps the canvas (and skips the present) when the frame is the one last presented, and
  // redraws just the changed rectangles when the canvas holds the frame before; a software window
  // is then sent only those (SDL_UpdateWindowSurfaceRects), a GPU one is presented whole.
  FramePlan PlanFrame(uint64_t signature, uint64_t previous, const std::vector<PixelRect>* changed) override;
  // From the picture's opaque core: the largest rectangle around its middle whose pixels are all opaque (found
  // once per picture, from its file).
  bool HidesRegion(std::string_view pictureId, const Affine& localToScreen, Rect localRect, Color tint,
                   const PixelRect& region) override;
  void BeginRegion(const PixelRect& region) override;
  bool KeepsCanvas() const override { return target_ != nullptr || window_ != nullptr; }
  const std::vector<PixelRect>& regions() const override { return redraw_; }
  // Window only: the overlay goes on a copy of the canvas (a GPU's), or on the canvas over the pixels it keeps
  // aside and puts back once presented (software), so what ReadPixels reads is the game's frame alone.
  // Off-screen canvases show no overlay.
  bool BeginOverlay(uint64_t signature) override;
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  // The next frame is drawn and presented whatever its signature (the window was exposed or resized).
  void ForgetLastFrame() { lastSignature_.reset(); }
  // Lets go of every picture loaded from the assets (a new scene loads what it draws); runtime pictures,
  // fonts and text stay.
  void ReleasePictures() override;
  // The layer is kept as the part of it that holds pixels (a cropped picture of the layer's size).
  bool RenderLayer(const std::string& pictureId, int w, int h, const std::function<void(Renderer&)>& draw) override;
  // WebP pictures decode on threads of their own, the largest first, into textures made here, while the frame
  // goes on: a draw of one of them waits for it alone, and the frame's end for the rest.
  void PreloadPictures(const std::vector<std::string>& pictureIds) override;
  // Whether the frame being drawn is the kept last one.
  bool keptFrame() const { return keptFrame_; }

  // Window only: copies the finished canvas to the window, letterboxed on black, and shows it.
  void PresentToWindow();
  // The window pixels of the last present (software windows), for tests; empty when it was whole.
  const std::vector<SDL_Rect>& presentedRects() const { return presentedRects_; }
  // Software windows, for tests: presents go into `pixels` (not owned; nullptr: the window's own) as into the
  // surface of a window in that pixel format.
  void PresentIntoForTests(SDL_Surface* pixels) { presentInto_ = pixels; }
  // Runs before every ReadPixels (the headless backend draws a frame there when none was drawn).
  void SetBeforeRead(std::function<void()> hook) { beforeRead_ = std::move(hook); }
  // Frames drawn so far (BeginFrame calls).
  int64_t framesDrawn() const { return frame_; }
  SDL_Renderer* sdl() const { return renderer_; }

  // The font file of a font id ("ui", "title") in the asset folder, as the asset catalogue lists it (artgen
  // copies the fonts there); empty when the catalogue has no such font.
  static std::filesystem::path FontFile(std::string_view fontId);

 private:
  SdlRenderer() = default;
  // Window only: keeps the canvas (and skips the present) when the frame is the one last presented.
  bool KeepFrame(uint64_t signature);
  using Tex = SdlPicture;
  struct TextEntry {
    Tex tex;
    int64_t lastUsed = 0;
    int padX = 0, padY = 0;  // outline margin around the text itself
  };
  struct CacheEntry {
    Tex tex;
    int64_t lastUsed = 0;
  };
  const Tex* FindPicture(std::string_view id);
  // A picture on its way in (PreloadPictures decodes several at once): OpenPicture reads its file and, for WebP,
  // makes and locks its texture; its Decode may then run on any thread; KeepPicture unlocks and keeps it (or
  // logs why it cannot be drawn). OpenPicture's false means it cannot: pass it to MissingPicture.
  struct PendingPicture;
  struct Decoding;
  // The picture's file read and its size known; false when it cannot be (pass it to MissingPicture).
  bool ReadPicture(PendingPicture& p);
  // Makes and locks the texture a WebP picture decodes into.
  bool MakeTexture(PendingPicture& p);
  bool OpenPicture(PendingPicture& p);
  // A picture PreloadPictures is decoding: waits for it (or decodes it here) and keeps it; nullptr when it is not
  // one of those.
  const Tex* TakeDecoded(std::string_view id, bool& pending);
  // Waits for every picture still decoding and keeps them.
  void FinishDecoding();
  const Tex* KeepPicture(PendingPicture& p);
  const Tex* MissingPicture(const PendingPicture& p);
  // Keeps a picture's opaque core (`core` in the file's pixels) for HidesRegion, found as it was decoded: the
  // file need not be decoded again for it.
  void KeepOpaqueCore(const std::string& id, SDL_Rect core, const Placement& at, int fileW, int fileH);
  TTF_Font* FontFor(const TextStyle& style);
  // The font of `style`, or the fallback font when that one lacks a character of `utf8` the fallback has.
  TTF_Font* FontFor(const TextStyle& style, std::string_view utf8);
  void UseCanvas();
  bool ClippedAway() const { return clipEmpty_; }
  // Draws the part u0..v1 (canvas coordinates) of picture `t` over localRect: the part inside its content box
  // alone, from the box's texture.
  void DrawPart(const Tex& t, const Affine& m, Rect r, float u0, float v0, float u1, float v1, Color c);
  static SDL_Rect BoxOnScreen(const Tex& t, SDL_Rect canvas, bool mirrored);
  // Draws `tex` (or a solid colour when null) over localRect, with the sub-rectangle uv0..uv1 of the texture.
  void DrawQuad(SDL_Texture* tex, const Affine& m, Rect r, float u0, float v0, float u1, float v1, Color c,
                bool opaque = false);
  // Software: `tex` drawn scaled to `to` as a nearest-pixel stretch on a canvas of its own and one blend at its
  // size (SDL's scaled blend costs several times the two); false, drawing nothing, where it does not apply.
  bool DrawStretched(SDL_Texture* tex, SDL_Rect to, SDL_Color c, SDL_BlendMode mode);
  void DrawRadial(SDL_Texture* tex, const Affine& m, Rect r, const FillShape& fill, Color c);
  // Software only: a whole picture drawn scaled or mirrored over `canvas` (its canvas rectangle), from one of its
  // kept copies or as its box alone; false when it is drawn as it is (at its own size, or no copy fits).
  bool DrawFromCopy(std::string_view pictureId, const Tex& t, const Affine& m, Rect canvas, Color tint);
  void EvictText();
  // Window only: lets go of the pictures from files not used in the last kUnusedWholeFrames whole frames.
  void EvictPictures();
  // The clear asked by BeginFrame (or BeginRegion: that region alone), done before the first draw that needs
  // it (skipped when that draw is an opaque picture over the whole canvas).
  void ApplyClear();
  // Whether an opaque draw at `dst` (canvas pixels, unclipped) covers every pixel the pending clear would.
  bool CoversClearedArea(const SDL_FRect& dst) const;
  // Software windows: scales the canvas into the window's surface and sends it, the changed regions alone
  // when only they were drawn, then puts back what the overlay covered.
  void PresentCanvas();
  // Software windows: the surface a present scales into (the window's, or the page's); nullptr when none.
  SDL_Surface* WindowPixels();
  // Whether `out` takes the canvas's pixels as they are (else SDL converts them, and frames go whole).
  bool SameFormatAsCanvas(const SDL_Surface* out) const;
  // Software windows: whether the next present sends the whole frame (pixels of another format, or new ones).
  bool PresentsWhole();
  // Scales the canvas pixels `r` into `out` (the canvas's colour masks, locked), each window pixel showing the
  // canvas pixel SDL's nearest-pixel copy of the whole canvas would give it; the window pixels written, empty
  // when none.
  SDL_Rect ScaleToWindow(SDL_Surface* out, const SDL_Rect& r);
  // Software windows, in the overlay pass: keeps the canvas pixels under a draw at `box` (canvas pixels) so
  // they are put back once the frame is presented.
  void KeepUnderOverlay(const SDL_FRect& box);
  // Puts back, last kept first, the canvas pixels the overlay was drawn over.
  void RestoreUnderOverlay();
  // Runs `draw` on a transparent w×h target of its own (the frame's target, clip and pending clear kept) and
  // reads the result back; nullptr when it cannot.
  SurfacePtr DrawToSurface(int w, int h, const std::function<void()>& draw);
  // The part `src` of a picture as a w×h picture of its own (decoded, cut and scaled once); nullptr when the
  // picture cannot be read.
  const Tex* CutCopy(std::string_view id, Rect src, int w, int h);
  void MakeCopies();
  // kSolidStripRows rows of the canvas's width in one colour, opaque, for large translucent fills.
  SDL_Texture* SolidStrip(SDL_Color c);
  const TextEntry* TextTexture(std::string_view utf8, const TextStyle& style, Rect r, Color color,
                               const Color* outline, Vec2 d);

  SDL_Renderer* renderer_ = nullptr;
  bool ownsRenderer_ = false;
  SDL_Surface* surface_ = nullptr;   // software canvas (off-screen, or a software window's)
  SDL_Window* window_ = nullptr;     // software window (not owned)
  SDL_Texture* target_ = nullptr;    // GPU window canvas
  SDL_Texture* composed_ = nullptr;  // window: the canvas with the overlay on it, made on first need
  SDL_Texture* stretch_ = nullptr;   // software: where scaled pictures are stretched before blending
  int stretchW_ = 0, stretchH_ = 0;
  uint64_t overlaySignature_ = kNoOverlay;  // of the overlay on the window
  bool overlayChanged_ = false;             // this frame's overlay differs from the one shown
  bool drawingOverlay_ = false;             // between BeginOverlay and EndFrame
  AssetResolver pictures_;
  std::map<std::string, Tex, std::less<>> textures_;
  std::map<std::string, Tex, std::less<>> runtime_;
  std::set<std::string, std::less<>> missing_;
  std::unique_ptr<Decoding> decoding_;  // the pictures PreloadPictures is decoding, and its threads
  std::map<std::string, TTF_Font*> fonts_;
  std::set<std::string> missingFonts_;
  std::map<std::string, std::string> fontFiles_;  // font id -> the file's bytes, kept while its fonts are open
  std::map<std::string, TextEntry> text_;
  std::function<void()> beforeRead_;
  std::unique_ptr<PictureCopies> copies_;  // the software renderer's kept copies, and every renderer's cut ones
  std::map<Uint32, CacheEntry> solids_;
  bool software_ = false;
  std::optional<uint64_t> lastSignature_;  // of the frame on the canvas, when it can be kept
  bool keptFrame_ = false;
  bool clearPending_ = false;
  SDL_Color clear_{0, 0, 0, 255};
  int64_t frame_ = 0;
  // Window only: whole frames drawn so far (every picture shown is drawn in one); a picture from a file not
  // used in the last kUnusedWholeFrames of them is let go (the ad that closed, the background changed).
  int64_t wholeFrames_ = 0;
  bool frameWhole_ = true;  // the frame being drawn draws everything shown
  static constexpr int64_t kUnusedWholeFrames = 90;
  bool clipEmpty_ = false;
  bool ttfStarted_ = false;
  std::vector<PixelRect> redraw_;   // being drawn this frame (empty: all of it)
  std::optional<SDL_Rect> region_;  // the one being drawn now: every clip stays inside it
  std::vector<SDL_Rect> presentedRects_;
  struct KeptPixels {
    SDL_Rect at{};
    std::vector<Uint32> pixels;
  };
  std::vector<KeptPixels> underOverlay_;  // software window: what the overlay's draws cover, in drawing order
  size_t underOverlayCount_ = 0;          // of underOverlay_ in use (the rest keep their buffers for reuse)
  SDL_Point windowSize_{0, 0};            // the window surface's size last presented to
  SDL_Surface* presentInto_ = nullptr;    // PresentIntoForTests
  std::vector<int> columns_;              // ScaleToWindow: of each window column, its canvas column
#ifdef __EMSCRIPTEN__
  SDL_Surface* page_ = nullptr;  // the page canvas's pixels, presented in place of the window's surface
#endif
  std::map<std::string, SDL_Rect, std::less<>> opaqueCores_;  // in the canvas's pixels; empty when none
};

// A picture file of the asset folder (WebP or PNG) decoded to straight RGBA at the size it is stored: a cropped
// layer's content box, not its canvas. Nothing, and `why`, when it cannot be read.
std::optional<RgbaImage> ReadPictureFile(const std::filesystem::path& file, std::string& why);

// Where the 1080×1920 canvas goes in an output of w×h pixels: as large as fits, centred (letterboxed).
SDL_FRect FitCanvas(int outW, int outH);
// A point in window pixels to logical top-left screen points (1080×1920, y down), for a window of w×h.
Vec2 WindowToLogical(Vec2 windowPoint, int windowW, int windowH);

}  // namespace sd
