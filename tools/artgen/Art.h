// artgen's shared vocabulary: colours, the job registry, shape helpers and the character's geometry.
//
// Sections: colours · registry · random · path helpers · fills and outlines · text · character geometry ·
// the drawing entry points each source file provides.
#pragma once

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// ---------------------------------------------------------------- colours
struct RGB {
  double r = 0, g = 0, b = 0;
};
RGB Hex(uint32_t rgb);
RGB Mix(RGB a, RGB b, double t);
inline RGB Lighter(RGB c, double t) { return Mix(c, {1, 1, 1}, t); }
inline RGB Darker(RGB c, double t) { return Mix(c, {0, 0, 0}, t); }
RGB Hsv(double hDeg, double s, double v);
// Outline colour for a fill: darker, a little more saturated.
RGB InkOf(RGB c);

inline const RGB kWhite{1, 1, 1};
inline const RGB kInk = {0.30, 0.16, 0.22};  // the game's outline plum
inline const RGB kGold = {0.98, 0.78, 0.25};
inline const RGB kGoldDark = {0.78, 0.52, 0.10};
inline const RGB kSilver = {0.86, 0.88, 0.92};
inline const RGB kPink = {1.0, 0.42, 0.66};
inline const RGB kPinkDark = {0.86, 0.22, 0.50};

// A palette table shared by clothes: warm, bright, distinct neighbours.
const std::vector<RGB>& ClothPalette();
const std::vector<RGB>& HairPalette();
const std::vector<RGB>& GemPalette();
const std::vector<RGB>& LipPalette();
const std::vector<RGB>& SkinTones();

// ---------------------------------------------------------------- registry
struct PicDef {
  std::string id;
  int w = 0, h = 0;
  bool opaque = false;
  std::function<void(cairo_t*)> draw;
};
struct SoundDef {
  std::string id;
  int channels = 1;
  std::function<std::vector<float>()> synth;  // interleaved samples in -1..1 at 44.1 kHz
};
struct Registry {
  std::vector<PicDef> pictures;
  std::vector<SoundDef> sounds;
  void Pic(std::string id, int w, int h, std::function<void(cairo_t*)> draw, bool opaque = false) {
    pictures.push_back({std::move(id), w, h, opaque, std::move(draw)});
  }
  void Snd(std::string id, int channels, std::function<std::vector<float>()> synth) {
    sounds.push_back({std::move(id), channels, std::move(synth)});
  }
};

// ---------------------------------------------------------------- random (deterministic, per picture)
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) { Next(); }
  explicit Rng(const std::string& key);
  uint64_t Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  double U() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double R(double a, double b) { return a + (b - a) * U(); }
  int I(int n) { return n <= 0 ? 0 : int(Next() % uint64_t(n)); }
};

// ---------------------------------------------------------------- path helpers
struct P {
  double x = 0, y = 0;
  bool corner = false;
};
inline P C(double x, double y) { return {x, y, true}; }
// Smooth closed (or open) curve through the points (Catmull-Rom); corner points get sharp joins.
void Smooth(cairo_t* cr, const std::vector<P>& pts, bool closed = true, double tension = 1.0);
// Mirror a left-half outline (top to bottom) about x = cx and join it into one closed outline.
std::vector<P> Mirror(const std::vector<P>& leftHalf, double cx = 300);
std::vector<P> MirrorPts(const std::vector<P>& pts, double cx = 300);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void StarPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double rotDeg = -90);
void HeartPath(cairo_t* cr, double cx, double cy, double size);
void FlowerPath(cairo_t* cr, double cx, double cy, double r, int petals, double petalDepth = 0.45, double rot = 0);
void DropPath(cairo_t* cr, double cx, double cy, double r);  // teardrop, point up

// ---------------------------------------------------------------- fills and outlines
void Set(cairo_t* cr, RGB c, double a = 1);
// Fill the current path (kept) with a vertical or angled gradient.
void FillV(cairo_t* cr, RGB top, RGB bottom, double y0, double y1, double a = 1);
void FillLin(cairo_t* cr, RGB c0, RGB c1, double x0, double y0, double x1, double y1, double a = 1);
void FillRad(cairo_t* cr, RGB inner, RGB outer, double cx, double cy, double r0, double r1, double a = 1);
// Stroke the current path (kept).
void Stroke(cairo_t* cr, RGB c, double width, double a = 1);
// Fill a shape with the house look: gradient body, inner shade on one side, outline. Consumes the path.
void Shade(cairo_t* cr, RGB base, double x0, double y0, double x1, double y1, double outline = 3,
           RGB ink = {-1, 0, 0});
// A soft glossy highlight stroke.
void Gloss(cairo_t* cr, double x0, double y0, double x1, double y1, double width, double a = 0.55);
void Sparkle(cairo_t* cr, double cx, double cy, double r, RGB c = kWhite, double a = 1);

// Pattern fills drawn into the current clip.
enum class Pattern { Solid, Dots, Stripes, Diagonal, Floral, Plaid, Sequins, Hearts, Stars, Paisley, Ombre, Lace };
void DrawPattern(cairo_t* cr, Pattern p, RGB base, RGB accent, double x0, double y0, double x1, double y1,
                 uint64_t seed);

// ---------------------------------------------------------------- text
enum class Font { UiBold, UiMedium, Title };
void TextAt(cairo_t* cr, const std::string& s, Font f, double size, double x, double y, RGB fill,
            double align = 0.5, double outline = 0, RGB outlineColor = kInk);
double TextWidth(cairo_t* cr, const std::string& s, Font f, double size);

// ---------------------------------------------------------------- the character (600×1200 canvas)
inline constexpr int kCharW = 600, kCharH = 1200;
namespace body {
inline constexpr double cx = 300;
// Head and face.
inline constexpr double headCy = 195, headRx = 82, headRy = 103;
inline constexpr double eyeY = 207, eyeDx = 38, eyeW = 50, eyeH = 27;
inline constexpr double browY = 174;
inline constexpr double noseY = 246;
inline constexpr double lipsY = 270, lipsW = 46;
inline constexpr double earY = 218, earDx = 82;
inline constexpr double chinY = 298;
// Torso landmarks (y values).
inline constexpr double neckTop = 280, neckBase = 338, shoulderY = 362, bustY = 460, underBustY = 492,
                        waistY = 535, hipY = 630, kneeY = 895, ankleY = 1115, floorY = 1172;
// Half widths of the torso at landmarks (distance from cx).
double HalfW(double y);
// Hands (left = viewer's left), wrists.
inline constexpr double handLx = 170, handRx = 430, handY = 748, wristY = 704;
inline constexpr double wristLx = 176, wristRx = 424;
// Ankle centres.
inline constexpr double footLx = 274, footRx = 326;
}  // namespace body
void HeadPath(cairo_t* cr);
void NeckPath(cairo_t* cr);
void TorsoPath(cairo_t* cr);  // torso + legs
void ArmPath(cairo_t* cr, bool left);
// Clip out the arms (below `fromY`) so what is drawn next sits behind them.
void ClipOutArms(cairo_t* cr, double fromY);
void EyePath(cairo_t* cr, bool left, double grow = 0);

// Character parts that other pictures reuse (avatars, mode cards, spa, sheets).
struct Look {
  RGB skin;
  int hairStyle = 0;  // index into the hair table of the mode
  std::string mode = "casual";
};
void DrawBody(cairo_t* cr, RGB skin);
void DrawFace(cairo_t* cr, RGB skin);
void DrawLips(cairo_t* cr, RGB color, double gloss, bool glitter = false);
void DrawLenses(cairo_t* cr, RGB color, int style);
void DrawBrows(cairo_t* cr, RGB color, int shape);
void DrawEyeShade(cairo_t* cr, RGB color, RGB color2, int style);
void DrawBlush(cairo_t* cr, RGB color, int style);
void DrawHighlighter(cairo_t* cr, RGB color, int style);
RGB DefaultSkin();

// A worn picture by id (mode/category/NN, special/x, char/x): lets avatars, cards and sheets compose looks.
bool DrawWorn(cairo_t* cr, const std::string& id);

// ---------------------------------------------------------------- entry points
void RegisterCharacter(Registry& r);
void RegisterWardrobe(Registry& r);
void RegisterScenery(Registry& r);
void RegisterInterface(Registry& r);
void RegisterSounds(Registry& r);
void RegisterRecolourMaps(Registry& r);

// While a base is set (on the drawing thread), the worn items a player can recolour draw their main colour in
// it: that is how their recolour maps are drawn (Recolour.cpp).
const RGB* RecolourBase();
void SetRecolourBase(const RGB* base);
inline RGB Base(RGB designed) { return RecolourBase() ? *RecolourBase() : designed; }

struct Mode {
  std::string id, title;
  std::vector<std::string> categories;  // 18, enumeration order
};
const std::vector<Mode>& Modes();
// Categories that have a separate icon set in a mode.
const std::vector<std::string>& IconSets(const std::string& mode);

std::string Num2(int i);

}  // namespace art
