// The character: body geometry, skin, face features and the make-up layers (lipstick, lenses, eyebrows,
// eye shade, highlighter, blush), all on the 600×1200 character canvas.
#include <algorithm>

#include "Art.h"

namespace art {
using namespace body;

// ---------------------------------------------------------------- geometry
double body::HalfW(double y) {
  struct K {
    double y, w;
  };
  // Rows must stay in ascending y: the lookup takes the first row at or below the asked height and
  // divides by the gap to the row before, so two equal y values would divide by zero. Garment
  // sides, skirts and waistbands all derive their width from this table, so a change here moves
  // them too.
  static const K k[] = {{338, 22}, {352, 64}, {366, 80}, {400, 80}, {430, 72}, {462, 69}, {495, 62},
                        {535, 51}, {585, 62}, {635, 75}, {700, 74}};
  // Heights above the table keep the width of the first row, which also guarantees that the loop
  // below can start at 1 and read row i - 1.
  if (y <= k[0].y) return k[0].w;
  for (size_t i = 1; i < std::size(k); ++i)
    if (y <= k[i].y) {
      double t = (y - k[i - 1].y) / (k[i].y - k[i - 1].y);
      // Smoothstep has zero slope at both ends, so neighbouring intervals join without a kink. For
      // y = 505, between rows 495 and 535, t goes from 0.25 to 0.156 and the result is 62 - 11 *
      // 0.156, about 60.3.
      t = t * t * (3 - 2 * t);
      return k[i - 1].w + (k[i].w - k[i - 1].w) * t;
    }
  return k[std::size(k) - 1].w;
}

// The left half runs from the crown at y 92 to the chin at y 299, both on x 300, and Mirror
// supplies the other side. It only builds the path; DrawBody paints it and DrawHair uses it to cut
// hair away.
void HeadPath(cairo_t* cr) {
  std::vector<P> left = {{300, 92}, {262, 97}, {233, 114}, {219, 150}, {217, 195}, {221, 232},
                         {235, 262}, {256, 284}, {280, 296}, {300, 299}};
  Smooth(cr, Mirror(left));
}

// Both ends are meant to be hidden. The top, at y 262, lies above the chin at 299 and is covered
// by the head, which DrawBody paints later; the lower part overlaps the torso, which begins at y
// 300.
void NeckPath(cairo_t* cr) {
  std::vector<P> left = {{279, 262}, {280, 300}, {278, 330}, {270, 342}};
  Smooth(cr, Mirror(left));
}

// One outline covers trunk and legs: down the outer side to the foot at y 1178, then back up the
// inner leg to (300, 700), where the mirrored leg meets it. DrawHair also erases with this shape.
void TorsoPath(cairo_t* cr) {
  std::vector<P> left = {{279, 300}, {278, 328}, {262, 342}, {236, 351}, {220, 364}, {214, 392}, {226, 425},
                         {231, 462}, {238, 495}, {249, 535}, {240, 585}, {226, 635}, {227, 720}, {236, 820},
                         {246, 895}, {242, 975}, {252, 1060}, {264, 1112}, {261, 1140}, {262, 1164},
                         C(277, 1178), {291, 1172}, {291, 1118}, {293, 1010}, {292, 905}, {295, 780},
                         C(300, 700)};
  Smooth(cr, Mirror(left));
}

// The outline goes down the outer edge from the shoulder, round the hand at y 797 and back up the
// inner edge to y 405. ArmPath and ClipOutArms share it, so the hole cut into clothes matches the
// painted arm.
static std::vector<P> ArmPts(bool left) {
  std::vector<P> a = {{238, 352}, {214, 364}, {202, 392}, {193, 450}, {185, 520}, {175, 600}, {166, 672},
                      {162, 704}, {155, 718}, {150, 744}, {153, 772}, {161, 791}, {172, 797}, {182, 787},
                      {186, 762}, {190, 736}, {188, 706}, {194, 640}, {203, 560}, {212, 500}, {224, 440},
                      {234, 405}};
  return left ? a : MirrorPts(a);
}
void ArmPath(cairo_t* cr, bool left) { Smooth(cr, ArmPts(left)); }

// Leaves a clip that covers the canvas except the arms. A cairo clip can only shrink until the
// state is restored, so callers wrap this in cairo_save and cairo_restore.
void ClipOutArms(cairo_t* cr, double fromY) {
  // Any leftover path would join the even-odd shape below and flip which areas count as inside.
  cairo_new_path(cr);
  cairo_rectangle(cr, -10, -10, kCharW + 20, kCharH + 20);
  // Arms below fromY only: intersecting a band would need two clips, so the arm outline is trimmed by hand.
  for (bool l : {true, false}) {
    auto pts = ArmPts(l);
    // Points are dropped rather than cut at fromY. With 384 the two shoulder points at y 352 and
    // 364 go and 20 of 22 stay; with 440 the points at 392 and 405 go as well. Fewer than three
    // points enclose no area, hence the size test.
    std::vector<P> keep;
    for (auto p : pts)
      if (p.y >= fromY) keep.push_back(p);
    if (keep.size() >= 3) Smooth(cr, keep);
  }
  // With even-odd filling, the arm outlines inside the big rectangle become holes. The winding
  // rule is put back afterwards because the fill rule is lasting state and would change later
  // fills.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Eyes are drawn a little larger than their outline table: the scale lives in one place.
static void EyeSpace(cairo_t* cr, bool left) {
  double ex = left ? 262 : 338;
  // The two translations keep the eye's centre fixed while everything round it grows. For the left
  // eye, (237, 210) lands on (234, 210.8). The matrix stays changed on return, so the caller has
  // to save and restore.
  cairo_translate(cr, ex, 205);
  cairo_scale(cr, 1.12, 1.16);
  cairo_translate(cr, -ex, -205);
}

// Positive g opens the outline and negative g shrinks it, moving the upper lid by up to the full
// amount and the lower lid by about half. With g = 3 the upper point at y 190.5 rises to 187.5 and
// the lowest, 220.5, drops to 222.3. No scale is applied, so code already inside EyeSpace uses
// this one.
static void EyePathRaw(cairo_t* cr, bool left, double g) {
  std::vector<P> e = {C(237 - g, 210), {245, 197 - g}, {258, 190.5 - g}, {272, 191.5 - g}, {284, 199 - g * 0.7},
                      C(289 + g * 0.6, 208), {279, 217 + g * 0.5}, {262, 220.5 + g * 0.6}, {246, 217 + g * 0.5}};
  Smooth(cr, left ? e : MirrorPts(e));
}

// The path outlives cairo_restore, since cairo keeps it outside the saved state. Callers therefore
// get the enlarged outline with their own matrix intact, and must not be inside EyeSpace already
// or the scale is applied twice.
void EyePath(cairo_t* cr, bool left, double g) {
  cairo_save(cr);
  EyeSpace(cr, left);
  EyePathRaw(cr, left, g);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- skin
void DrawBody(cairo_t* cr, RGB skin) {
  RGB ink = Mix(Darker(skin, 0.45), Hex(0x7a3b2e), 0.4);
  RGB shade = Darker(Mix(skin, Hex(0xd9776b), 0.25), 0.08);
  // Works on the path the caller has just built: paint, outline, then clear it so the next shape
  // does not join it. x0 and x1 set the horizontal span of the gradient, not the extent of the
  // shape.
  auto fill = [&](double x0, double x1) {
    FillLin(cr, Lighter(skin, 0.12), shade, x0, 0, x1, 0);
    Stroke(cr, ink, 2.6);
    cairo_new_path(cr);
  };
  TorsoPath(cr);
  fill(215, 385);
  // Soft form shading: under the bust line, collarbones, knees.
  cairo_save(cr);
  // The path was cleared by the fill, so it is built again as a clip that keeps the shading lines
  // inside the body outline.
  TorsoPath(cr);
  cairo_clip(cr);
  cairo_set_line_width(cr, 2);
  Set(cr, ink, 0.35);
  cairo_move_to(cr, 262, 350);
  cairo_curve_to(cr, 272, 356, 284, 356, 292, 352);
  cairo_move_to(cr, 338, 350);
  cairo_curve_to(cr, 328, 356, 316, 356, 308, 352);
  cairo_stroke(cr);
  for (double kx : {270.0, 330.0}) {
    cairo_move_to(cr, kx - 8, 905);
    cairo_curve_to(cr, kx - 3, 910, kx + 3, 910, kx + 8, 905);
    Set(cr, ink, 0.25);
    cairo_stroke(cr);
  }
  Ellipse(cr, 300, 575, 2.5, 4);
  Set(cr, ink, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  // Arms over the torso.
  for (bool l : {true, false}) {
    ArmPath(cr, l);
    fill(l ? 150 : 400, l ? 240 : 450);
  }
  // Neck with the chin's shadow.
  NeckPath(cr);
  fill(278, 322);
  cairo_save(cr);
  NeckPath(cr);
  cairo_clip(cr);
  // The oval spans y 270 to 314. The head, painted later, hides it down to the chin at 299, which
  // leaves a strip of shadow just below the chin.
  Ellipse(cr, 300, 292, 34, 22);
  Set(cr, shade, 0.55);
  cairo_fill(cr);
  cairo_restore(cr);
  // Ears, then the head.
  for (double s : {-1.0, 1.0}) {
    // Ears come before the head so that its edge covers their inner part. The gradient span of
    // plus or minus 11 equals the ear's horizontal radius.
    Ellipse(cr, cx + s * earDx, earY, 11, 19);
    fill(cx + s * earDx - 11, cx + s * earDx + 11);
    Ellipse(cr, cx + s * (earDx + 1), earY, 5, 11);
    Set(cr, shade, 0.8);
    cairo_fill(cr);
  }
  HeadPath(cr);
  FillRad(cr, Lighter(skin, 0.16), shade, 292, 185, 40, 125);
  Stroke(cr, ink, 2.6);
  cairo_new_path(cr);
}

// Draws eye whites, lids, lashes and nose but no iris; that comes from DrawLenses as a separate
// layer. Skin colour affects the lid crease and the nose shadows, while the lash ink is fixed.
void DrawFace(cairo_t* cr, RGB skin) {
  RGB ink = Hex(0x3a1f2b);
  for (bool l : {true, false}) {
    double ex = l ? cx - eyeDx : cx + eyeDx;
    cairo_save(cr);
    // Everything up to the restore is drawn in the enlarged eye space, so lashes and creases keep
    // fitting the eye outline if the scale changes. The nose is drawn after the loop in plain
    // canvas coordinates.
    EyeSpace(cr, l);
    // Eye white.
    EyePathRaw(cr, l, 0);
    FillV(cr, Hex(0xeee6ee), kWhite, 190, 220);
    cairo_new_path(cr);
    // Lid crease.
    cairo_set_line_width(cr, 1.8);
    // s turns one set of offsets into both eyes: ex - s * n lies towards the outer corner and ex +
    // s * n towards the nose.
    double s = l ? 1 : -1;
    cairo_move_to(cr, ex - s * 22, 199);
    cairo_curve_to(cr, ex - s * 14, 184, ex + s * 10, 182, ex + s * 22, 194);
    Set(cr, Darker(skin, 0.3), 0.6);
    cairo_stroke(cr);
    // Upper lash line: thick, with a small flick at the outer corner.
    cairo_move_to(cr, ex - s * 27, 205);
    cairo_curve_to(cr, ex - s * 18, 190, ex + s * 6, 186, ex + s * 27, 207);
    cairo_set_line_width(cr, 4.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Set(cr, ink);
    cairo_stroke(cr);
    cairo_move_to(cr, ex - s * 24, 200);
    cairo_line_to(cr, ex - s * 33, 194);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Lashes.
    cairo_set_line_width(cr, 1.8);
    for (int k = 0; k < 5; ++k) {
      double t = k / 4.0;
      // The lash roots follow a sine arch over the lid. At k = 0 the root is 24 outwards at y 197,
      // at k = 2 it is 9 outwards at y 188, and at k = 4 it is 6 towards the nose at y 197 again.
      // The outward lean shrinks from 7 to 4 along the way.
      double x = ex - s * (24 - 30 * t), y = 199 - 9 * std::sin(t * M_PI) - 2;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x - s * (7 - 3 * t), y - 6);
    }
    cairo_stroke(cr);
    // Lower lash line, light.
    cairo_move_to(cr, ex - s * 21, 215);
    cairo_curve_to(cr, ex - s * 10, 222, ex + s * 10, 222, ex + s * 20, 213);
    cairo_set_line_width(cr, 1.4);
    Set(cr, ink, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // Nose: a soft shadow down one side and a small tip.
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 296, 222);
  cairo_curve_to(cr, 293, 236, 291, 244, 293, 250);
  Set(cr, Darker(skin, 0.25), 0.45);
  cairo_stroke(cr);
  cairo_move_to(cr, 291, 252);
  cairo_curve_to(cr, 296, 257, 304, 257, 309, 252);
  cairo_set_line_width(cr, 2.2);
  Set(cr, Darker(skin, 0.35), 0.7);
  cairo_stroke(cr);
  Ellipse(cr, 300, 246, 5, 3);
  Set(cr, kWhite, 0.35);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- make-up
static void LipsPath(cairo_t* cr, bool upper) {
  double l = cx - lipsW / 2, r = cx + lipsW / 2, y = lipsY;
  // Starting a new sub-path lets the two lips be collected into one path, which the glitter clip
  // in DrawLips depends on.
  cairo_new_sub_path(cr);
  if (upper) {
    cairo_move_to(cr, l, y + 1);
    // The upper lip rises to two peaks at y - 9 with a dip to y - 6 between them, then returns
    // along the mouth line at y + 3. The lower lip starts at y + 4 in the middle, so a thin gap
    // stays between the two shapes.
    cairo_curve_to(cr, l + 6, y - 4, l + 12, y - 9, cx - 7, y - 9);
    cairo_curve_to(cr, cx - 3, y - 9, cx - 1, y - 6, cx, y - 6);
    cairo_curve_to(cr, cx + 1, y - 6, cx + 3, y - 9, cx + 7, y - 9);
    cairo_curve_to(cr, r - 12, y - 9, r - 6, y - 4, r, y + 1);
    cairo_curve_to(cr, r - 12, y + 1, cx + 8, y + 4, cx, y + 3);
    cairo_curve_to(cr, cx - 8, y + 4, l + 12, y + 1, l, y + 1);
  } else {
    cairo_move_to(cr, l, y + 1);
    cairo_curve_to(cr, l + 12, y + 2, cx - 8, y + 5, cx, y + 4);
    cairo_curve_to(cr, cx + 8, y + 5, r - 12, y + 2, r, y + 1);
    cairo_curve_to(cr, r - 5, y + 12, cx + 10, y + 17, cx, y + 17);
    cairo_curve_to(cr, cx - 10, y + 17, l + 5, y + 12, l, y + 1);
  }
  cairo_close_path(cr);
}

void DrawLips(cairo_t* cr, RGB c, double gloss, bool glitter) {
  for (bool up : {true, false}) {
    LipsPath(cr, up);
    FillV(cr, up ? Darker(c, 0.1) : Lighter(c, 0.08), up ? c : Darker(c, 0.18), lipsY - 9, lipsY + 17);
    Stroke(cr, Darker(c, 0.35), 1.4);
    cairo_new_path(cr);
  }
  cairo_move_to(cr, cx - lipsW / 2 + 1, lipsY + 1);
  // This seam sags to about lipsY + 3.25 in the middle and is 1.6 thick, which closes the gap
  // between the two lip shapes.
  cairo_curve_to(cr, cx - 10, lipsY + 4, cx + 10, lipsY + 4, cx + lipsW / 2 - 1, lipsY + 1);
  Stroke(cr, Darker(c, 0.55), 1.6);
  cairo_new_path(cr);
  // gloss scales the opacity of both highlights: 0.6 gives 0.3 and 0.21. Zero skips them, leaving
  // a matte finish.
  if (gloss > 0) {
    Ellipse(cr, cx - 3, lipsY + 10, 9, 3);
    Set(cr, kWhite, 0.5 * gloss);
    cairo_fill(cr);
    Ellipse(cr, cx - 9, lipsY - 4, 4, 1.6);
    Set(cr, kWhite, 0.35 * gloss);
    cairo_fill(cr);
  }
  if (glitter) {
    // The seed depends on the colour alone, so a given lipstick keeps its glitter layout from one
    // drawing to the next.
    Rng rng(uint64_t(c.r * 1000 + c.g * 100));
    cairo_save(cr);
    LipsPath(cr, true);
    LipsPath(cr, false);
    cairo_clip(cr);
    for (int i = 0; i < 40; ++i) {
      Ellipse(cr, rng.R(cx - 24, cx + 24), rng.R(lipsY - 9, lipsY + 17), 0.9, 0.9);
      Set(cr, i % 2 ? kWhite : kGold, 0.9);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

// style: 0 plain, 1 limbal ring, 2 starburst, 3 two-tone, 4 sparkle, 5 heart pupil
void DrawLenses(cairo_t* cr, RGB c, int style) {
  for (bool l : {true, false}) {
    double ex = l ? cx - eyeDx + 1 : cx + eyeDx - 1, ey = eyeY - 2, r = 12.5;
    cairo_save(cr);
    // The clip is slightly smaller than the eye, which keeps the lens off the lash line. EyePath
    // applies the eye scale itself, so it has to come before EyeSpace.
    EyePath(cr, l, -1.2);
    cairo_clip(cr);
    EyeSpace(cr, l);
    Ellipse(cr, ex, ey, r, r);
    FillRad(cr, Lighter(c, style == 3 ? 0.6 : 0.3), Darker(c, 0.25), ex, ey + 3, 2, r);
    cairo_new_path(cr);
    if (style == 1 || style == 4) {
      Ellipse(cr, ex, ey, r - 1, r - 1);
      Stroke(cr, Darker(c, 0.6), 2.2);
      cairo_new_path(cr);
    }
    if (style == 2) {
      cairo_set_line_width(cr, 1.1);
      // Sixteen rays, 22.5 degrees apart, run from radius 5 to 11. The pupil, radius 5.2, is
      // painted afterwards and covers their inner ends.
      for (int k = 0; k < 16; ++k) {
        double a = k * M_PI / 8;
        cairo_move_to(cr, ex + 5 * std::cos(a), ey + 5 * std::sin(a));
        cairo_line_to(cr, ex + 11 * std::cos(a), ey + 11 * std::sin(a));
      }
      Set(cr, Lighter(c, 0.6), 0.8);
      cairo_stroke(cr);
    }
    if (style == 5) {
      HeartPath(cr, ex, ey, 5.5);
    } else {
      Ellipse(cr, ex, ey, 5.2, 5.2);
    }
    Set(cr, Hex(0x1a0d14));
    cairo_fill(cr);
    // Upper lid casts a shadow on the iris.
    Ellipse(cr, ex, ey - 13, 16, 7);
    Set(cr, Hex(0x2a1020), 0.25);
    cairo_fill(cr);
    Ellipse(cr, ex - 4, ey - 4, 3.2, 3.2);
    Set(cr, kWhite, 0.95);
    cairo_fill(cr);
    Ellipse(cr, ex + 4, ey + 5, 1.6, 1.6);
    Set(cr, kWhite, 0.7);
    cairo_fill(cr);
    if (style == 4) Sparkle(cr, ex + 5, ey - 5, 4);
    cairo_restore(cr);
  }
}

// shape: 0 soft arch, 1 straight, 2 high arch, 3 thin, 4 bold, 5 rounded
void DrawBrows(cairo_t* cr, RGB c, int shape) {
  struct S {
    double lift, thick, tail;
  };
  // lift raises the arch above browY, thick is the depth at the arch, and tail lowers the outer
  // end, or raises it when negative. For shape 2 the top of the arch is at browY - 14 and the
  // outer tip at browY + 8.
  static const S s[] = {{9, 6, 0}, {3, 6.5, 2}, {14, 5.5, 3}, {9, 3.2, 0}, {8, 9, 1}, {11, 6.5, -3}};
  // The remainder wraps large shape numbers, so 6 draws shape 0; a negative one would index before
  // the table.
  const S& k = s[shape % 6];
  for (bool l : {true, false}) {
    std::vector<P> pts = {
        C(289, browY + 4),           {275, browY - k.lift * 0.7},   {256, browY - k.lift},
        C(233, browY + 5 + k.tail),  {256, browY - k.lift + k.thick}, {275, browY - k.lift * 0.7 + k.thick},
        C(289, browY + 4 + k.thick * 0.9)};
    Smooth(cr, l ? pts : MirrorPts(pts));
    // The points are mirrored but the gradient is not, so its ends are chosen per side: full
    // colour at the nose end, lighter at the tail.
    FillLin(cr, c, Lighter(c, 0.25), l ? 289 : 311, 0, l ? 233 : 367, 0);
    cairo_new_path(cr);
  }
}

// style: 0 classic, 1 two-tone, 2 glitter, 3 winged, 4 smoky, 5 halo
void DrawEyeShade(cairo_t* cr, RGB c, RGB c2, int style) {
  for (bool l : {true, false}) {
    double s = l ? 1 : -1, ex = l ? cx - eyeDx : cx + eyeDx;
    cairo_save(cr);
    EyeSpace(cr, l);
    // This first clip keeps the colour above eyeY + 1, on the upper lid. The clip set further down
    // intersects with it.
    cairo_rectangle(cr, 0, 150, kCharW, eyeY + 1 - 150);
    cairo_clip(cr);
    cairo_new_path(cr);
    Ellipse(cr, ex, eyeY - 8, 32, 19 + (style == 4 ? 4 : 0));
    if (style == 3) {
      cairo_move_to(cr, ex - s * 26, 203);
      cairo_line_to(cr, ex - s * 44, 188);
      cairo_line_to(cr, ex - s * 24, 193);
      cairo_close_path(cr);
    }
    // The eye opening, widened by 3, is added to the oval so that even-odd filling cuts it out.
    // The raw path is right here because EyeSpace is already active.
    EyePathRaw(cr, l, 3.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, ex - 50, 160, 100, 60);
    if (style == 1 || style == 5) {
      // The gradient runs from the outer to the inner corner on either eye, because s flips its
      // direction. Style 5 goes c, c2, c; style 1 reaches c2 just past the middle and keeps it.
      cairo_pattern_t* g = cairo_pattern_create_linear(ex - s * 32, 0, ex + s * 32, 0);
      double mid = style == 5 ? 0.5 : 0.55;
      cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
      cairo_pattern_add_color_stop_rgba(g, mid, c2.r, c2.g, c2.b, 0.9);
      cairo_pattern_add_color_stop_rgba(g, 1, style == 5 ? c.r : c2.r, style == 5 ? c.g : c2.g,
                                        style == 5 ? c.b : c2.b, 0.9);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    } else {
      // The colour is strongest at the lash line and fades to nothing 28 higher, close to the top
      // of the oval. Style 4 starts darker and fully opaque.
      cairo_pattern_t* g = cairo_pattern_create_linear(0, eyeY, 0, eyeY - 28);
      double a0 = style == 4 ? 1.0 : 0.9;
      RGB base = style == 4 ? Darker(c, 0.35) : c;
      cairo_pattern_add_color_stop_rgba(g, 0, base.r, base.g, base.b, a0);
      cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    if (style == 2 || style == 5) {
      // The last term differs between the eyes, so their glitter does not match dot for dot.
      Rng rng(uint64_t(c.r * 997 + c.b * 31 + (l ? 1 : 2)));
      for (int i = 0; i < 26; ++i) {
        Ellipse(cr, ex + rng.R(-28, 28), rng.R(184, 204), 1.1, 1.1);
        Set(cr, i % 3 ? kWhite : kGold, 0.95);
        cairo_fill(cr);
      }
      Sparkle(cr, ex - s * 10, 190, 4);
    }
    cairo_restore(cr);
  }
}

// A soft oval of colour: the glow is drawn in the oval's own squashed (and turned) space, so it fades out at
// its edge all round (a round glow clipped to a flat oval left its long edges hard).
static void SoftOval(cairo_t* cr, double x, double y, double rx, double ry, double rot, RGB c, double a) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot);
  // After this scale the oval is a unit circle, so a gradient of radius 1 ends exactly on its
  // edge. Neither radius may be 0: cairo rejects such a matrix and the context stays in an error
  // state.
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// style: 0 round, 1 swept, 2 high apple, 3 hearts, 4 across the nose, 5 freckled
void DrawBlush(cairo_t* cr, RGB c, int style) {
  if (style == 4) SoftOval(cr, cx, 244, 77, 14, 0, c, 0.4);  // a flush across the nose
  for (bool l : {true, false}) {
    double s = l ? -1 : 1;
    double bx = cx + s * 50, by = 248, rx = 24, ry = 15, rot = 0;
    // On a canvas with y pointing down, the sign of rot makes the outer end of the oval rise on
    // both cheeks.
    if (style == 1) bx = cx + s * 53, by = 238, rx = 30, ry = 11, rot = s * -0.45;
    if (style == 2) by = 243, rx = 19, ry = 14;
    SoftOval(cr, bx, by, rx, ry, rot, c, 0.62);
    if (style == 3) {
      HeartPath(cr, bx, by, 7);
      Set(cr, Darker(c, 0.1), 0.75);
      cairo_fill(cr);
    }
    if (style == 5) {
      // Fixed seeds give the two cheeks different freckles that do not change with the blush
      // colour. The - s * 4 shifts them towards the nose.
      Rng rng(l ? 7 : 9);
      for (int i = 0; i < 9; ++i) {
        Ellipse(cr, bx + rng.R(-16, 16) - s * 4, by + rng.R(-8, 6), 1.4, 1.4);
        Set(cr, Hex(0x9a5a3c), 0.6);
        cairo_fill(cr);
      }
    }
  }
}

// style: 0 cheekbones, 1 + nose, 2 + brow bone, 3 dewy, 4 starry, 5 full glow
void DrawHighlighter(cairo_t* cr, RGB c, int style) {
  auto glow = [&](double x, double y, double rx, double ry, double a) { SoftOval(cr, x, y, rx, ry, 0, c, a); };
  for (double s : {-1.0, 1.0}) {
    // Two glows are stacked on the same spot, the smaller one brightening the middle of the
    // larger.
    glow(cx + s * 48, 231, 24, 9, 1.0);
    glow(cx + s * 48, 231, 14, 5, 1.0);
    Sparkle(cr, cx + s * 44, 229, 6, kWhite, 1);
    Sparkle(cr, cx + s * 56, 235, 3.5, kWhite, 0.9);
    if (style == 2 || style == 5) glow(cx + s * 40, 180, 18, 5, 0.7);
    if (style == 4) {
      Sparkle(cr, cx + s * 60, 236, 3.5, kWhite, 0.9);
      Sparkle(cr, cx + s * 32, 238, 2.5, kWhite, 0.9);
    }
  }
  // The nose glow belongs to every style from 1 upwards, not to style 1 alone. Style 5 adds the
  // brow, lip, chin and forehead glows but not the extra sparkles of style 4.
  if (style >= 1) glow(cx, 232, 4, 16, 0.8);
  if (style == 3 || style == 5) {
    glow(cx, 259, 7, 3, 0.8);
    glow(cx, 290, 10, 5, 0.6);
  }
  if (style == 5) glow(cx, 160, 26, 10, 0.45);
}

// ---------------------------------------------------------------- registration
static const std::vector<RGB>& LensPalette() {
  static const std::vector<RGB> p = {Hex(0x7b4a2a), Hex(0x3f8efc), Hex(0x2bb673), Hex(0x9b6bd6), Hex(0x8a9aa8),
                                     Hex(0xc98b2b), Hex(0x19c2c2), Hex(0xe05297), Hex(0x5b3a1a), Hex(0x6fa8dc),
                                     Hex(0x88c057), Hex(0xb03a2e), Hex(0x4b5bd6), Hex(0xd4a017), Hex(0xa64dff)};
  return p;
}
static const std::vector<RGB>& BrowPalette() {
  // Ten colours serve 15 items, so items 0 and 10 share one, but their shapes differ because the
  // shape cycles by 6.
  static const std::vector<RGB> p = {Hex(0x3b2219), Hex(0x5a3825), Hex(0x1d1417), Hex(0x8a5a3c), Hex(0xb5835a),
                                     Hex(0x6b4226), Hex(0x2e2030), Hex(0x94603f), Hex(0x4a2c2a), Hex(0x7a4b35)};
  return p;
}
static const std::vector<RGB>& ShadePalette() {
  static const std::vector<RGB> p = {Hex(0xc77dff), Hex(0xff8fab), Hex(0x4cc9f0), Hex(0xffb703), Hex(0x80ed99),
                                     Hex(0xb5838d), Hex(0xff5d8f), Hex(0x7b2cbf), Hex(0xe09f3e), Hex(0x48bfe3),
                                     Hex(0xd4a5a5), Hex(0x2a9d8f), Hex(0xf72585), Hex(0xcdb4db), Hex(0x9d4edd)};
  return p;
}
static const std::vector<RGB>& BlushPalette() {
  static const std::vector<RGB> p = {Hex(0xff6f91), Hex(0xff9a8b), Hex(0xf06292), Hex(0xff8a65), Hex(0xe57373),
                                     Hex(0xf48fb1), Hex(0xff7043), Hex(0xd81b60), Hex(0xffab91), Hex(0xec407a)};
  return p;
}
static const std::vector<RGB>& GlowPalette() {
  static const std::vector<RGB> p = {Hex(0xfff4e0), Hex(0xffe3b3), Hex(0xffd6f0), Hex(0xe6f0ff), Hex(0xfff0c8),
                                     Hex(0xf8e1ff), Hex(0xe0fff4), Hex(0xffe8d6)};
  return p;
}

int ModeIndex(const std::string& mode) {
  const auto& m = Modes();
  for (size_t i = 0; i < m.size(); ++i)
    if (m[i].id == mode) return int(i);
  // An unknown mode behaves like the first one instead of failing.
  return 0;
}

// Make-up item i of a mode; the mode shifts colours and styles so modes do not repeat each other.
bool DrawMakeup(cairo_t* cr, const std::string& mode, const std::string& cat, int i) {
  // For mode index 2 and item 4, k is 10: the lens takes palette entry 10 and style (4 + 2) % 6 =
  // 0, while the brow palette of ten wraps to entry 0. i must not be negative, or the palette
  // index would wrap to a huge number.
  int m = ModeIndex(mode), k = i + 3 * m;
  auto pick = [&](const std::vector<RGB>& p, int o = 0) { return p[size_t((k + o) % int(p.size()))]; };
  if (cat == "lipstick") {
    RGB c = Base(pick(LipPalette()));
    // Each third k is nearly matte with gloss 0.15, and k = 4, 9, 14 and so on get glitter.
    DrawLips(cr, c, (k % 3) == 0 ? 0.15 : 1.0, k % 5 == 4);
  } else if (cat == "eye") {
    DrawLenses(cr, Base(pick(LensPalette())), (i + m) % 6);
  } else if (cat == "eyebrow") {
    DrawBrows(cr, pick(BrowPalette()), (i + m) % 6);
  } else if (cat == "eyeshade") {
    DrawEyeShade(cr, Base(pick(ShadePalette())), Base(pick(ShadePalette(), 5)), (i + m) % 6);
  } else if (cat == "highlighter") {
    DrawHighlighter(cr, pick(GlowPalette()), (i + m) % 6);
  } else if (cat == "blush") {
    DrawBlush(cr, pick(BlushPalette()), (i + 2 * m) % 6);
  } else {
    // An unknown category draws nothing and tells the caller so.
    return false;
  }
  return true;
}

static RGB DefaultLipColor() { return Hex(0xe58a8a); }

// Takes the bare part name, without the "char/" prefix used for registration, and returns false
// for a name it does not know. A new default part needs a branch here and an entry in the list in
// RegisterCharacter.
bool DrawCharPart(cairo_t* cr, const std::string& part) {
  if (part == "body") DrawBody(cr, DefaultSkin());
  else if (part == "face") DrawFace(cr, DefaultSkin());
  else if (part == "lips_default") DrawLips(cr, DefaultLipColor(), 0.6);
  else if (part == "lenses_default") DrawLenses(cr, Hex(0x6b4226), 0);
  else if (part == "eyebrows_default") DrawBrows(cr, Hex(0x4a2c20), 0);
  else if (part == "eyeshade_default") DrawEyeShade(cr, Hex(0xd8a48f), Hex(0xd8a48f), 0);
  else return false;
  return true;
}

void RegisterCharacter(Registry& r) {
  for (const char* p : {"body", "face", "lips_default", "lenses_default", "eyebrows_default", "eyeshade_default"}) {
    std::string id = std::string("char/") + p;
    // The id is captured by value, so the drawing function does not depend on the loop's local
    // string.
    r.Pic(id, kCharW, kCharH, [id](cairo_t* cr) { DrawWorn(cr, id); });
  }
  for (const auto& m : Modes())
    for (const char* cat : {"lipstick", "eye", "eyebrow", "eyeshade", "highlighter", "blush"})
      for (int i = 0; i < 15; ++i) {
        // Six categories of 15 items make 90 pictures per mode.
        std::string id = m.id + "/" + cat + "/" + Num2(i);
        r.Pic(id, kCharW, kCharH, [id](cairo_t* cr) { DrawWorn(cr, id); });
      }
}

}  // namespace art
