// What the engine and the screen elements need from a drawing backend: `Renderer`, the drawing calls a new
// backend implements, and, optionally, one `FramePlanner` through which a renderer that keeps its canvas
// between frames draws less (kept frames, changed regions, the overlay pass, cached layers, picture loading).
// The SDL backend implements both with SDL_Renderer, on a window or on an off-screen software surface
// (headless capture).
//
// Screen space: 1080×1920 logical pixels, origin at the centre, y up (see GameObject.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/services/RgbaImage.h"

namespace sd {

inline constexpr int kScreenWidth = 1080;
inline constexpr int kScreenHeight = 1920;

// Partial drawing of a picture (Image fill fraction): horizontal, vertical or radial from the start edge.
enum class FillMethod { Horizontal, Vertical, Radial360 };
struct FillShape {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1;  // 0..1
  int origin = 0;    // 0 = left/bottom/top-start, 1 = right/top
};

enum class TextAlign { Left, Center, Right };
struct TextStyle {
  std::string font = "ui";  // font id: "ui" (rounded), "title" (script)
  int sizePx = 48;
  TextAlign align = TextAlign::Center;
  bool bold = false;
  std::string script;  // ISO 15924 ("Deva") where the text needs that script's shaping; "" for the font's own
};

// A rectangle of canvas pixels: x, y from the canvas's top-left corner, y down.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Overlaps(const PixelRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// How much of a frame a renderer draws (FramePlanner::PlanFrame).
enum class FramePlan { Full, Keep, Regions };

class Renderer;

// The frame planning of a renderer, asked by the engine around the drawing calls. Every hook has a default
// that draws the whole frame every time, shows no overlay and caches nothing.
class FramePlanner {
 public:
  virtual ~FramePlanner() = default;
  // Asked between BeginFrame and the frame's first draw with a signature of everything the frame will draw.
  // `previous` is the signature of the frame drawn before on this renderer, and `changed` holds the canvas
  // rectangles where this frame differs from it (empty: the frames differ only under opaque draws, so no
  // pixel does; nullptr: not known). Keep: the renderer still shows a frame of that signature and keeps it,
  // nothing is drawn and the presenting can be skipped too; Regions: the canvas still holds `previous`, and
  // the caller plays, for each rectangle of regions(), BeginRegion and then the draws that touch it; Full:
  // everything is drawn.
  virtual FramePlan PlanFrame(uint64_t signature, uint64_t previous, const std::vector<PixelRect>* changed) {
    (void)signature, (void)previous, (void)changed;
    return FramePlan::Full;
  }
  // Whether the canvas keeps the last frame drawn on it, so that PlanFrame can use the changed rectangles (a
  // window); a renderer drawn whole every time does not make its callers find them.
  virtual bool KeepsCanvas() const { return false; }
  // Whether drawing the picture so puts opaque pixels on every pixel of `region` (so nothing under it shows
  // there). The default cannot tell.
  virtual bool HidesRegion(std::string_view pictureId, const Affine& localToScreen, Rect localRect, Color tint,
                           const PixelRect& region) {
    (void)pictureId, (void)localToScreen, (void)localRect, (void)tint, (void)region;
    return false;
  }
  // Regions only: the draws that follow, up to the next BeginRegion or EndFrame, land inside `region` alone
  // (in the game's pass it is cleared first; in the overlay pass it starts as the game's frame).
  virtual void BeginRegion(const PixelRect& region) { (void)region; }
  // The rectangles being drawn in this pass (empty: the whole canvas); the overlay pass plays its draws per
  // rectangle the same way when BeginOverlay asks for them.
  virtual const std::vector<PixelRect>& regions() const {
    static const std::vector<PixelRect> kWhole;
    return kWhole;
  }

  // The overlay pass (ScreenOverlay.h), after the game's frame: draws after this call go above that frame,
  // are presented with it and are left out of ReadPixels. `signature` covers everything the pass will draw
  // (kNoOverlay: nothing). False when nothing need be drawn: the renderer still shows that overlay over this
  // frame, or it cannot keep an overlay apart from the frame and so shows none (the default, and off-screen
  // canvases, which are only ever read back).
  static constexpr uint64_t kNoOverlay = 0;
  virtual bool BeginOverlay(uint64_t signature) {
    (void)signature;
    return false;
  }

  // Draws `draw`'s draws into a transparent w×h picture of its own, kept as the runtime picture `pictureId`
  // (drawn with straight alpha like any other). Inside, the picture's top-left pixel is where the canvas has
  // its own. False when the renderer cannot: the caller draws them as they are.
  virtual bool RenderLayer(const std::string& pictureId, int w, int h, const std::function<void(Renderer&)>& draw) {
    (void)pictureId, (void)w, (void)h, (void)draw;
    return false;
  }
  // Lets go of the pictures loaded so far; the next draws load what they need (called when a scene opens).
  virtual void ReleasePictures() {}
  // Loads these pictures now, side by side where the renderer can, so their first draws wait for none of them
  // (a screen about to be drawn the first time). Ids already loaded or unknown are left to the draws.
  virtual void PreloadPictures(const std::vector<std::string>& pictureIds) { (void)pictureIds; }
};

// The drawing calls.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;
  // Draws the picture over `localRect` mapped to screen by `localToScreen`, tinted by `tint`
  // (alpha included). An unknown id draws a magenta placeholder and logs once.
  virtual void DrawPicture(std::string_view pictureId, const Affine& localToScreen, Rect localRect, Color tint,
                           const FillShape* fill = nullptr) = 0;
  // Draws only `sourcePx` of the picture (x, y from its top-left corner, in its pixels) over `localRect`.
  // Backends that cannot crop draw the whole picture.
  virtual void DrawPictureRegion(std::string_view pictureId, const Affine& localToScreen, Rect localRect,
                                 Rect sourcePx, Color tint) {
    (void)sourcePx;
    DrawPicture(pictureId, localToScreen, localRect, tint, nullptr);
  }
  virtual void DrawSolid(const Affine& localToScreen, Rect localRect, Color color) = 0;
  virtual void DrawText(std::string_view utf8, const TextStyle& style, const Affine& localToScreen, Rect localRect,
                        Color color) = 0;
  // Text with an outline: copies in `outline` offset by (±d.x, ±d.y) in local units, under the text. The
  // default draws the five copies; a renderer may bake them into one picture (one blend instead of five).
  virtual void DrawTextOutlined(std::string_view utf8, const TextStyle& style, const Affine& localToScreen,
                                Rect localRect, Color color, Color outline, Vec2 d) {
    const Vec2 offsets[4] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
    for (Vec2 off : offsets)
      DrawText(utf8, style, localToScreen * Affine{1, 0, 0, 1, off.x, off.y}, localRect, outline);
    DrawText(utf8, style, localToScreen, localRect, color);
  }
  // Size of the text as DrawText lays it out, wrapped at `wrapWidth` local units ({0,0} when the renderer
  // cannot tell; callers then keep the size they asked for).
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    (void)utf8, (void)style, (void)wrapWidth;
    return {0, 0};
  }
  // How many characters of the text no face the renderer would draw it in has (they show as empty boxes, or
  // not at all when there is no face); 0 when the renderer cannot tell.
  virtual int MissingGlyphs(std::string_view utf8, const TextStyle& style) {
    (void)utf8, (void)style;
    return 0;
  }
  // Clip subsequent draws to a screen-space rectangle; nullptr clears.
  virtual void SetClip(const Rect* screenRect) = 0;
  // Native size of a picture in pixels ({0,0} when unknown).
  virtual Vec2 PictureSize(std::string_view pictureId) = 0;
  // A picture made at run time (a screen capture shown in an image).
  virtual void SetRuntimePicture(const std::string& pictureId, const RgbaImage& image) = 0;
  virtual void RemoveRuntimePicture(const std::string& pictureId) = 0;
  // Reads the last finished frame back.
  virtual bool ReadPixels(RgbaImage& out) = 0;
  // The renderer's frame planning (see FramePlanner); nullptr: every frame is drawn whole, with no overlay
  // and no cached layers.
  virtual FramePlanner* planner() { return nullptr; }
  // The planner, or one that plans nothing.
  FramePlanner& plan() {
    static FramePlanner none;
    FramePlanner* p = planner();
    return p ? *p : none;
  }

  // Width and height of one line of text in logical pixels. The default guesses from the font size.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) {
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return {0.55f * float(style.sizePx) * float(chars), float(style.sizePx)};
  }
};

// Sound output. Every play names its source (the scene object playing it) for the report and tests.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts `soundId` (restarting the source if it is already playing); returns a voice handle.
  virtual int Play(const std::string& sourceName, std::string_view soundId, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual bool IsPlaying(int voice) = 0;
  virtual void SetPaused(bool paused) = 0;      // the global audio pause
  virtual void SetMasterVolume(float volume) = 0;
  virtual bool paused() const = 0;
  virtual float masterVolume() const = 0;
};

}  // namespace sd
