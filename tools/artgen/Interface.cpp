// The interface kit (panels, buttons, icon buttons, tabs and their category icons, badges, ticks, stars,
// confetti, particles, coin, loading bar, versus panel, mode cards, logo), the avatars, the special items'
// card icons, the spa (face, layers, tools) and the test ads' pictures.
//
// Sections: helpers · glyphs · kit · category icons · avatars and mode cards · spa · ads · registration.
#include <algorithm>
#include <array>
#include <map>

#include "Wear.h"

namespace art {

// Declared in art itself and not in the unnamed namespace below, so the name keeps external
// linkage; written inside that namespace, the same line would declare a different, file-local
// function. The four screen backgrounds and the test ad screens call it with their own kind, five
// colours and seed.
void DrawBackdrop(cairo_t* cr, int kind, uint32_t top, uint32_t bottom, uint32_t a, uint32_t b, uint32_t floor,
                  uint64_t seed);

namespace {

// ---------------------------------------------------------------- helpers
// Maps the source rectangle (on the character canvas) into the destination rectangle, keeping proportions.
void Fit(cairo_t* cr, double sx, double sy, double sw, double sh, double dx, double dy, double dw, double dh) {
  // The smaller of the two ratios is the scale that fits both ways; the larger would push the
  // drawing out of the destination. For the eye tab icon, 76 by 46 goes into 88 by 80: 88 / 76 is
  // 1.158 and 80 / 46 is 1.739, so the scale is 1.158 and the height comes to 53.3.
  double s = std::min(dw / sw, dh / sh);
  // cairo applies the last of these calls first: a point has the source corner subtracted, is
  // scaled, and then moves to the destination plus half the spare room. In another order the
  // offsets would be scaled as well. The change stays on the context, so a caller that goes back
  // to picture coordinates wraps Fit in cairo_save and cairo_restore.
  cairo_translate(cr, dx + (dw - sw * s) / 2, dy + (dh - sh * s) / 2);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -sx, -sy);
}

// The box passed in includes the shadow, so the body is 6 units shorter than h. For the 440 by 140
// button (4, 4, 432, 132) the shadow ends at y 136 and the body at 127.5, and the difference is
// what shows beneath the rim. The rim is stroked on the body's edge, which is why the body is
// inset by half the border.
void Glossy(cairo_t* cr, double x, double y, double w, double h, double r, RGB c, double border = 5) {
  // Drop shadow, body, rim, top shine.
  RoundRect(cr, x + 2, y + 6, w - 4, h - 6, r);
  Set(cr, Darker(c, 0.55), 0.35);
  cairo_fill(cr);
  RoundRect(cr, x + border / 2, y + border / 2, w - border, h - 6 - border, r);
  FillV(cr, Lighter(c, 0.35), Darker(c, 0.08), y, y + h);
  Stroke(cr, Darker(c, 0.3), border);
  cairo_new_path(cr);
  RoundRect(cr, x + border + 6, y + border + 4, w - 2 * border - 12, (h - 6) * 0.42, r * 0.7);
  FillV(cr, kWhite, kWhite, y, y + h * 0.5, 0.0);
  // The shine fades from 0.6 to 0.05 alpha down the upper half. It needs a gradient of its own,
  // because FillV is given one alpha for both of its colours.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context took its own reference when the pattern became its source, so dropping this one
  // frees nothing still in use; leaving it out would leak a pattern per call.
  cairo_pattern_destroy(g);
}

// The shadow has the full radius and sits 4 lower, so a disc needs room down to cy + r + 4. The
// round button uses cy 66 and r 64 in a 140 px picture, which ends at 134. The offsets and the rim
// are fixed in pixels and do not grow with r.
void Disc(cairo_t* cr, double cx, double cy, double r, RGB c) {
  Ellipse(cr, cx, cy + 4, r, r);
  Set(cr, Darker(c, 0.55), 0.35);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, r - 2, r - 2);
  FillV(cr, Lighter(c, 0.35), Darker(c, 0.1), cy - r, cy + r);
  Stroke(cr, Darker(c, 0.3), 4.5);
  cairo_new_path(cr);
  Ellipse(cr, cx, cy - r * 0.38, r * 0.68, r * 0.42);
  // The gradient reaches zero alpha at the disc's centre, while the shine's ellipse goes on to cy
  // + 0.04 r. cairo extends a gradient's last colour past its end, so that last strip stays clear
  // and the shine has no visible lower edge.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The sizes are fractions of r, so the same coin serves the 22 px one on the price badge and the
// 44 px one of coin_icon. The dark disc behind it reaches cy + 1.08 r: for the 64 px picture that
// is 31 + 30.2, or 61.2, just inside the canvas.
void Coin(cairo_t* cr, double cx, double cy, double r) {
  Ellipse(cr, cx, cy + r * 0.08, r, r);
  Set(cr, kGoldDark);
  cairo_fill(cr);
  Ellipse(cr, cx, cy, r * 0.94, r * 0.94);
  FillRad(cr, Hex(0xfff3b0), kGold, cx - r * 0.3, cy - r * 0.3, r * 0.1, r);
  Stroke(cr, kGoldDark, r * 0.08);
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, r * 0.68, r * 0.68);
  Stroke(cr, Hex(0xe0a800), r * 0.07);
  cairo_new_path(cr);
  StarPath(cr, cx, cy, r * 0.42, r * 0.19, 5);
  Set(cr, Hex(0xe09a00));
  cairo_fill(cr);
  Sparkle(cr, cx - r * 0.45, cy - r * 0.45, r * 0.28);
}

// Full and empty stars share one outline and differ in colours and the sparkle, so one can take
// the other's place without a shift. The darker copy drawn first, lower by 0.06 r, gives the star
// its thickness.
void Star(cairo_t* cr, double cx, double cy, double r, bool full) {
  StarPath(cr, cx, cy + r * 0.06, r, r * 0.5, 5);
  Set(cr, full ? kGoldDark : Hex(0x9a8aa0), 0.6);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  StarPath(cr, cx, cy, r * 0.94, r * 0.47, 5);
  if (full) FillRad(cr, Hex(0xfff3b0), Hex(0xffb703), cx - r * 0.2, cy - r * 0.3, r * 0.1, r);
  else FillV(cr, Hex(0xe4dbe8), Hex(0xbcaec4), cy - r, cy + r);
  Stroke(cr, full ? Hex(0xd08700) : Hex(0x8d7b96), r * 0.07);
  cairo_new_path(cr);
  cairo_restore(cr);
  if (full) Sparkle(cr, cx - r * 0.28, cy - r * 0.25, r * 0.22);
}

// ---------------------------------------------------------------- glyphs (white, centred on cx, cy, size s)
void GlyphStroke(cairo_t* cr, double w) {
  // The path is stroked twice: first 5 wider in translucent ink, then at w in white, which leaves
  // a 2.5 px dark edge on both sides. The first stroke has to preserve the path for the second,
  // and the second consumes it. Cap, join and width stay set on the context afterwards.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, w + 5);
  Set(cr, kInk, 0.35);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w);
  Set(cr, kWhite);
  cairo_stroke(cr);
}
void GlyphFill(cairo_t* cr) {
  // The 5 px ink line straddles the shape's edge and the white fill then covers its inner half, so
  // 2.5 px show outside. Filling first would let the ink eat into the white. The path is consumed,
  // so details are built anew after this call.
  cairo_set_line_width(cr, 5);
  Set(cr, kInk, 0.35);
  cairo_stroke_preserve(cr);
  Set(cr, kWhite);
  cairo_fill(cr);
}

// Draws by name in a chain of branches; a name without a branch draws nothing and reports nothing.
// The path is emptied first so that nothing the caller left behind is painted with the glyph.
// Coordinates are fractions of s around x, y, and the usual line is 0.13 s: 10.4 px for the 80 px
// glyphs on the round icon buttons.
void Glyph(cairo_t* cr, const std::string& g, double x, double y, double s) {
  cairo_new_path(cr);
  double w = s * 0.13;
  if (g == "close") {
    cairo_move_to(cr, x - s * 0.28, y - s * 0.28);
    cairo_line_to(cr, x + s * 0.28, y + s * 0.28);
    cairo_move_to(cr, x + s * 0.28, y - s * 0.28);
    cairo_line_to(cr, x - s * 0.28, y + s * 0.28);
    GlyphStroke(cr, w);
  } else if (g == "back" || g == "next") {
    // The sign mirrors one arrow about x: with 1 the tip lies at x - 0.22 s and points left, with
    // -1 it lies at x + 0.22 s and points right.
    double d = g == "back" ? 1 : -1;
    cairo_move_to(cr, x + d * s * 0.1, y - s * 0.3);
    cairo_line_to(cr, x - d * s * 0.22, y);
    cairo_line_to(cr, x + d * s * 0.1, y + s * 0.3);
    cairo_move_to(cr, x - d * s * 0.2, y);
    cairo_line_to(cr, x + d * s * 0.3, y);
    GlyphStroke(cr, w);
  } else if (g == "settings") {
    FlowerPath(cr, x, y, s * 0.38, 8, 0.22);
    GlyphFill(cr);
    // The hub is painted in the purple that the settings icon is registered with, so it looks like
    // a hole through to the button. The two colours have to change together.
    Ellipse(cr, x, y, s * 0.13, s * 0.13);
    Set(cr, Hex(0x9b5de5));
    cairo_fill(cr);
  } else if (g == "home") {
    cairo_move_to(cr, x - s * 0.34, y - s * 0.02);
    cairo_line_to(cr, x, y - s * 0.34);
    cairo_line_to(cr, x + s * 0.34, y - s * 0.02);
    cairo_line_to(cr, x + s * 0.24, y - s * 0.02);
    cairo_line_to(cr, x + s * 0.24, y + s * 0.3);
    cairo_line_to(cr, x - s * 0.24, y + s * 0.3);
    cairo_line_to(cr, x - s * 0.24, y - s * 0.02);
    cairo_close_path(cr);
    GlyphFill(cr);
  } else if (g == "share") {
    double p[3][2] = {{x + s * 0.22, y - s * 0.24}, {x - s * 0.22, y}, {x + s * 0.22, y + s * 0.24}};
    cairo_move_to(cr, p[0][0], p[0][1]);
    cairo_line_to(cr, p[1][0], p[1][1]);
    cairo_line_to(cr, p[2][0], p[2][1]);
    GlyphStroke(cr, w * 0.7);
    // The joining line is finished before the dots, so their white discs cover its ends and its
    // corner. GlyphStroke has consumed the path by now, hence the points kept in p.
    for (auto& q : p) {
      Ellipse(cr, q[0], q[1], s * 0.11, s * 0.11);
      GlyphFill(cr);
    }
  } else if (g == "download") {
    cairo_move_to(cr, x, y - s * 0.32);
    cairo_line_to(cr, x, y + s * 0.1);
    cairo_move_to(cr, x - s * 0.18, y - s * 0.06);
    cairo_line_to(cr, x, y + s * 0.12);
    cairo_line_to(cr, x + s * 0.18, y - s * 0.06);
    cairo_move_to(cr, x - s * 0.3, y + s * 0.16);
    cairo_line_to(cr, x - s * 0.3, y + s * 0.3);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.3);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.16);
    GlyphStroke(cr, w);
  } else if (g == "camera") {
    RoundRect(cr, x - s * 0.36, y - s * 0.2, s * 0.72, s * 0.48, s * 0.08);
    cairo_rectangle(cr, x - s * 0.12, y - s * 0.3, s * 0.24, s * 0.12);
    GlyphFill(cr);
    Ellipse(cr, x, y + s * 0.04, s * 0.15, s * 0.15);
    Set(cr, Hex(0x4cc9f0));
    cairo_fill(cr);
  } else if (g == "music") {
    Ellipse(cr, x - s * 0.16, y + s * 0.22, s * 0.12, s * 0.09);
    Ellipse(cr, x + s * 0.2, y + s * 0.14, s * 0.12, s * 0.09);
    GlyphFill(cr);
    cairo_move_to(cr, x - s * 0.06, y + s * 0.2);
    cairo_line_to(cr, x - s * 0.06, y - s * 0.28);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.36);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.12);
    GlyphStroke(cr, w * 0.7);
  } else if (g == "sound") {
    cairo_move_to(cr, x - s * 0.34, y - s * 0.1);
    cairo_line_to(cr, x - s * 0.18, y - s * 0.1);
    cairo_line_to(cr, x + s * 0.02, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.02, y + s * 0.3);
    cairo_line_to(cr, x - s * 0.18, y + s * 0.1);
    cairo_line_to(cr, x - s * 0.34, y + s * 0.1);
    cairo_close_path(cr);
    GlyphFill(cr);
    for (int k = 1; k <= 2; ++k) {
      cairo_arc(cr, x + s * 0.04, y, s * 0.13 * k + s * 0.04, -0.8, 0.8);
      // cairo_arc draws a straight line from the current point to where the arc starts. Breaking
      // the path after the first wave keeps a chord from joining it to the second. The waves have
      // radii 0.17 s and 0.30 s and open to the right, 0.8 radians either side of the axis.
      cairo_new_sub_path(cr);
    }
    GlyphStroke(cr, w * 0.6);
  } else if (g == "vibration") {
    RoundRect(cr, x - s * 0.14, y - s * 0.28, s * 0.28, s * 0.56, s * 0.06);
    GlyphFill(cr);
    for (double d : {-1.0, 1.0}) {
      cairo_move_to(cr, x + d * s * 0.22, y - s * 0.2);
      cairo_line_to(cr, x + d * s * 0.3, y - s * 0.1);
      cairo_line_to(cr, x + d * s * 0.22, y);
      cairo_line_to(cr, x + d * s * 0.3, y + s * 0.1);
      cairo_line_to(cr, x + d * s * 0.22, y + s * 0.2);
    }
    GlyphStroke(cr, w * 0.45);
  } else if (g == "edit") {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // With y pointing down, a negative angle turns the pencil anticlockwise: its tip at (0, 0.36
    // s) lands about 0.25 s to the right of the centre and 0.25 s below it.
    cairo_rotate(cr, -M_PI / 4);
    RoundRect(cr, -s * 0.09, -s * 0.34, s * 0.18, s * 0.52, s * 0.04);
    cairo_move_to(cr, -s * 0.09, s * 0.2);
    cairo_line_to(cr, 0, s * 0.36);
    cairo_line_to(cr, s * 0.09, s * 0.2);
    cairo_close_path(cr);
    // Restoring before the fill does not lose the shape: cairo stores path points already
    // transformed, and the path is not part of the saved state.
    cairo_restore(cr);
    GlyphFill(cr);
  } else if (g == "privacy") {
    cairo_move_to(cr, x, y - s * 0.34);
    cairo_curve_to(cr, x + s * 0.16, y - s * 0.24, x + s * 0.3, y - s * 0.24, x + s * 0.3, y - s * 0.24);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.1, x + s * 0.16, y + s * 0.26, x, y + s * 0.36);
    cairo_curve_to(cr, x - s * 0.16, y + s * 0.26, x - s * 0.3, y + s * 0.1, x - s * 0.3, y - s * 0.24);
    cairo_curve_to(cr, x - s * 0.3, y - s * 0.24, x - s * 0.16, y - s * 0.24, x, y - s * 0.34);
    cairo_close_path(cr);
    GlyphFill(cr);
    cairo_move_to(cr, x - s * 0.12, y);
    cairo_line_to(cr, x - s * 0.02, y + s * 0.1);
    cairo_line_to(cr, x + s * 0.14, y - s * 0.1);
    cairo_set_line_width(cr, w * 0.7);
    Set(cr, Hex(0x06d6a0));
    cairo_stroke(cr);
  } else if (g == "rate") {
    StarPath(cr, x, y, s * 0.36, s * 0.16, 5);
    GlyphFill(cr);
  } else if (g == "more_games") {
    // i % 2 picks the column and i / 2 the row. Squares of 0.26 s at a step of 0.34 s leave gaps
    // of 0.08 s and span -0.3 s to 0.3 s, so the grid is centred. The four squares collect in one
    // path, which GlyphFill paints at once.
    for (int i = 0; i < 4; ++i) RoundRect(cr, x - s * 0.3 + (i % 2) * s * 0.34, y - s * 0.3 + (i / 2) * s * 0.34, s * 0.26, s * 0.26, s * 0.06);
    GlyphFill(cr);
  } else if (g == "preview") {
    cairo_move_to(cr, x - s * 0.38, y);
    cairo_curve_to(cr, x - s * 0.2, y - s * 0.28, x + s * 0.2, y - s * 0.28, x + s * 0.38, y);
    cairo_curve_to(cr, x + s * 0.2, y + s * 0.28, x - s * 0.2, y + s * 0.28, x - s * 0.38, y);
    cairo_close_path(cr);
    GlyphFill(cr);
    Ellipse(cr, x, y, s * 0.13, s * 0.13);
    Set(cr, Hex(0x7b2cbf));
    cairo_fill(cr);
  } else if (g == "makeup") {  // lipstick
    RoundRect(cr, x - s * 0.14, y - s * 0.02, s * 0.28, s * 0.34, s * 0.03);
    GlyphFill(cr);
    cairo_move_to(cr, x - s * 0.1, y - s * 0.02);
    cairo_line_to(cr, x - s * 0.1, y - s * 0.26);
    cairo_line_to(cr, x + s * 0.1, y - s * 0.36);
    cairo_line_to(cr, x + s * 0.1, y - s * 0.02);
    cairo_close_path(cr);
    Set(cr, Hex(0xff3d7f));
    cairo_fill_preserve(cr);
    Stroke(cr, kWhite, 3);
    cairo_new_path(cr);
  } else if (g == "sample") {  // the test ads' own mark
    std::vector<P> d = {C(x - s * 0.1, y - s * 0.34), C(x + s * 0.1, y - s * 0.34), {x + s * 0.14, y - s * 0.12},
                        C(x + s * 0.34, y + s * 0.34), C(x - s * 0.34, y + s * 0.34), {x - s * 0.14, y - s * 0.12}};
    Smooth(cr, d);
    GlyphFill(cr);
  } else if (g == "dressup") {  // a dress on its hanger
    cairo_move_to(cr, x + s * 0.06, y - s * 0.4);
    cairo_curve_to(cr, x + s * 0.06, y - s * 0.48, x - s * 0.06, y - s * 0.48, x - s * 0.05, y - s * 0.4);
    cairo_move_to(cr, x + s * 0.06, y - s * 0.4);
    cairo_line_to(cr, x, y - s * 0.33);
    cairo_move_to(cr, x - s * 0.3, y - s * 0.2);
    cairo_line_to(cr, x, y - s * 0.33);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.2);
    GlyphStroke(cr, w * 0.45);
    // Straps, a fitted bodice, a waist and a flared skirt with a hem wave.
    cairo_move_to(cr, x - s * 0.1, y - s * 0.3);
    cairo_line_to(cr, x - s * 0.14, y - s * 0.16);
    cairo_curve_to(cr, x - s * 0.17, y - s * 0.08, x - s * 0.1, y - s * 0.02, x - s * 0.1, y + s * 0.02);
    cairo_line_to(cr, x - s * 0.32, y + s * 0.36);
    // Four scallops of 0.16 s carry the hem from -0.32 s to 0.32 s; the last one starts at 0.16 s
    // and ends where the right side of the skirt begins. Another count or width would break the
    // dress's symmetry.
    for (int i = 0; i < 4; ++i) {
      const double x0 = x - s * 0.32 + i * s * 0.16;
      cairo_curve_to(cr, x0 + s * 0.04, y + s * 0.42, x0 + s * 0.12, y + s * 0.42, x0 + s * 0.16, y + s * 0.36);
    }
    cairo_line_to(cr, x + s * 0.1, y + s * 0.02);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.02, x + s * 0.17, y - s * 0.08, x + s * 0.14, y - s * 0.16);
    cairo_line_to(cr, x + s * 0.1, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.06, y - s * 0.3);
    cairo_curve_to(cr, x + s * 0.04, y - s * 0.2, x - s * 0.04, y - s * 0.2, x - s * 0.06, y - s * 0.3);
    cairo_close_path(cr);
    GlyphFill(cr);
    // The waistband, in the button's colour.
    cairo_move_to(cr, x - s * 0.11, y + s * 0.02);
    cairo_line_to(cr, x + s * 0.11, y + s * 0.02);
    cairo_set_line_width(cr, w * 0.35);
    Set(cr, Hex(0x3a86ff));
    cairo_stroke(cr);
  } else if (g == "remove") {
    Ellipse(cr, x, y, s * 0.3, s * 0.3);
    cairo_move_to(cr, x - s * 0.2, y + s * 0.2);
    cairo_line_to(cr, x + s * 0.2, y - s * 0.2);
    GlyphStroke(cr, w * 0.8);
  } else if (g == "play") {
    cairo_move_to(cr, x - s * 0.18, y - s * 0.3);
    cairo_line_to(cr, x + s * 0.3, y);
    cairo_line_to(cr, x - s * 0.18, y + s * 0.3);
    cairo_close_path(cr);
    GlyphFill(cr);
  } else if (g == "coins_video") {
    RoundRect(cr, x - s * 0.34, y - s * 0.2, s * 0.5, s * 0.38, s * 0.06);
    cairo_move_to(cr, x + s * 0.16, y - s * 0.02);
    cairo_line_to(cr, x + s * 0.36, y - s * 0.16);
    cairo_line_to(cr, x + s * 0.36, y + s * 0.14);
    cairo_close_path(cr);
    GlyphFill(cr);
    Coin(cr, x - s * 0.2, y + s * 0.2, s * 0.16);
  } else if (g == "undo" || g == "redo") {
    // A hook over the top with its head down on the left (undo) or on the right (redo).
    const double d = g == "undo" ? -1 : 1;
    const double r = s * 0.24, cy = y + s * 0.06;
    cairo_arc(cr, x, cy, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + r, cy + s * 0.18);
    // The path built above has its tail on the right, which suits undo. Redo needs the tail on the
    // left, so the path is dropped and rebuilt from there; cairo_arc then continues from the
    // tail's top over the crown to the right, since angles from pi to two pi pass over the top
    // when y points down.
    if (d > 0) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - r, cy + s * 0.18);
      cairo_arc(cr, x, cy, r, M_PI, 2 * M_PI);
    }
    GlyphStroke(cr, w);
    const double hx = x + d * r, hy = cy + s * 0.26;
    cairo_move_to(cr, hx - s * 0.16, hy - s * 0.14);
    cairo_line_to(cr, hx, hy + s * 0.02);
    cairo_line_to(cr, hx + s * 0.16, hy - s * 0.14);
    GlyphStroke(cr, w);
  } else if (g == "surprise") {
    // A die showing five.
    RoundRect(cr, x - s * 0.3, y - s * 0.3, s * 0.6, s * 0.6, s * 0.12);
    GlyphFill(cr);
    for (auto [dx, dy] : {std::pair{-0.15, -0.15}, {0.15, -0.15}, {0.0, 0.0}, {-0.15, 0.15}, {0.15, 0.15}}) {
      Ellipse(cr, x + dx * s, y + dy * s, s * 0.055, s * 0.055);
      // The pips repeat the orange that the surprise icon is registered with, so they look punched
      // through the white die.
      Set(cr, Hex(0xff8c42));
      cairo_fill(cr);
    }
  } else if (g == "lookbook") {
    // An open book.
    cairo_move_to(cr, x, y - s * 0.2);
    cairo_curve_to(cr, x - s * 0.12, y - s * 0.28, x - s * 0.28, y - s * 0.28, x - s * 0.36, y - s * 0.22);
    cairo_line_to(cr, x - s * 0.36, y + s * 0.26);
    cairo_curve_to(cr, x - s * 0.28, y + s * 0.2, x - s * 0.12, y + s * 0.2, x, y + s * 0.28);
    cairo_curve_to(cr, x + s * 0.12, y + s * 0.2, x + s * 0.28, y + s * 0.2, x + s * 0.36, y + s * 0.26);
    cairo_line_to(cr, x + s * 0.36, y - s * 0.22);
    cairo_curve_to(cr, x + s * 0.28, y - s * 0.28, x + s * 0.12, y - s * 0.28, x, y - s * 0.2);
    cairo_close_path(cr);
    GlyphFill(cr);
    cairo_move_to(cr, x, y - s * 0.2);
    cairo_line_to(cr, x, y + s * 0.26);
    cairo_set_line_width(cr, s * 0.04);
    Set(cr, Hex(0x9b5de5));
    cairo_stroke(cr);
  } else if (g == "scorecard") {
    // A list: three rows with a mark each.
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, x - s * 0.3, y + i * s * 0.2);
      cairo_line_to(cr, x - s * 0.2, y + i * s * 0.2);
      cairo_move_to(cr, x - s * 0.06, y + i * s * 0.2);
      cairo_line_to(cr, x + s * 0.3, y + i * s * 0.2);
    }
    GlyphStroke(cr, w * 0.8);
  } else if (g == "collection") {
    // A clothes hanger: the hook, then the shoulders and the bar.
    cairo_arc(cr, x, y - s * 0.2, s * 0.08, M_PI, 2.3 * M_PI);
    // Moving here starts a new subpath, so the closing call below joins the triangle's ends and
    // leaves the hook open. Without the move, the hook would be part of the closed outline.
    cairo_move_to(cr, x, y - s * 0.1);
    cairo_line_to(cr, x - s * 0.34, y + s * 0.18);
    cairo_line_to(cr, x + s * 0.34, y + s * 0.18);
    cairo_close_path(cr);
    GlyphStroke(cr, w * 0.8);
  } else if (g == "faster") {
    // Two chevrons: fast forward.
    for (double off : {-0.16, 0.14}) {
      cairo_move_to(cr, x + (off - 0.12) * s, y - s * 0.26);
      cairo_line_to(cr, x + (off + 0.12) * s, y);
      cairo_line_to(cr, x + (off - 0.12) * s, y + s * 0.26);
      cairo_close_path(cr);
      GlyphFill(cr);
    }
  } else if (g == "check") {
    cairo_move_to(cr, x - s * 0.28, y);
    cairo_line_to(cr, x - s * 0.06, y + s * 0.22);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.22);
    GlyphStroke(cr, w);
  }
}

// ---------------------------------------------------------------- kit
void Panel(cairo_t* cr, double w, double h, RGB c) {
  // The shadow lies 8 lower than the body and ends at h - 2, while the body ends at h - 14. The
  // pale inner plate ends at h - 34, so content placed on a panel has less room at the bottom than
  // the picture's height suggests.
  RoundRect(cr, 6, 14, w - 12, h - 16, 46);
  Set(cr, Hex(0x5a1a3a), 0.3);
  cairo_fill(cr);
  RoundRect(cr, 6, 6, w - 12, h - 20, 46);
  FillV(cr, Lighter(c, 0.2), c, 0, h);
  Stroke(cr, Darker(c, 0.35), 8);
  cairo_new_path(cr);
  RoundRect(cr, 26, 26, w - 52, h - 60, 32);
  FillV(cr, Hex(0xfffafc), Hex(0xfff0f6), 26, h - 34);
  Stroke(cr, Lighter(c, 0.4), 4);
  cairo_new_path(cr);
  // The seed comes from the panel's size, so the hearts need no parameter and differ between
  // sizes: 960 by 1300 gives 6720 + 1300, or 8020. Changing a panel's size therefore also moves
  // its hearts.
  Rng rng(uint64_t(w * 7 + h));
  for (int i = 0; i < 8; ++i) {
    // Odd hearts go to a strip 40 to 90 from the left edge and even ones to the same strip on the
    // right, which keeps the middle clear for content. The declarators run in order, so x is drawn
    // from the generator before y.
    double x = i % 2 ? rng.R(40, 90) : rng.R(w - 90, w - 40), y = rng.R(40, h - 60);
    HeartPath(cr, x, y, rng.R(6, 12));
    Set(cr, Lighter(c, 0.5), 0.5);
    cairo_fill(cr);
  }
}

void Ribbon(cairo_t* cr, double w, double h, RGB c) {
  for (double s : {-1.0, 1.0}) {
    double x0 = s < 0 ? 0 : w, xi = s < 0 ? 90 : w - 90;
    cairo_move_to(cr, x0, h * 0.3);
    cairo_line_to(cr, xi, h * 0.3);
    cairo_line_to(cr, xi, h * 0.95);
    cairo_line_to(cr, x0, h * 0.95);
    cairo_line_to(cr, x0 - s * -40, h * 0.62);
    cairo_close_path(cr);
    FillV(cr, Darker(c, 0.15), Darker(c, 0.35), 0, h);
    Stroke(cr, Darker(c, 0.45), 3);
    cairo_new_path(cr);
  }
  // The band is drawn after the tails and covers their inner ends: it starts at 60 while a tail
  // runs in to 90. For the 150 high header the band ends at y 123 and the tails at 142.5, so the
  // tails hang below it and seem to lie behind.
  RoundRect(cr, 60, 6, w - 120, h * 0.78, 24);
  FillV(cr, Lighter(c, 0.3), c, 0, h);
  Stroke(cr, Darker(c, 0.35), 5);
  cairo_new_path(cr);
  Gloss(cr, 100, 26, w - 100, 26, 10, 0.35);
}

// The right end is notched 14 deep at mid height, like the end of a flag: on the 210 wide badges
// the corners are at 206 and the notch at 192. Words on the badge have to stop short of the notch.
void Badge(cairo_t* cr, double w, double h, RGB c) {
  cairo_move_to(cr, 4, 4);
  cairo_line_to(cr, w - 4, 4);
  cairo_line_to(cr, w - 18, h / 2);
  cairo_line_to(cr, w - 4, h - 6);
  cairo_line_to(cr, 4, h - 6);
  cairo_close_path(cr);
  FillV(cr, Lighter(c, 0.3), Darker(c, 0.1), 0, h);
  Stroke(cr, Darker(c, 0.4), 3);
  cairo_new_path(cr);
}

// The positions suit a 56 px picture: the disc's shadow ends at 26 + 24 + 4, or 54.
void Tick(cairo_t* cr, RGB c) {
  Disc(cr, 28, 26, 24, c);
  Glyph(cr, "check", 28, 26, 40);
}

void Lock(cairo_t* cr) {
  // The shackle is two subpaths, the arch with its right leg and then the left leg, which meet at
  // (28, 40). Stroking them at 13 in a dark tone and again at 7 in a light one leaves a 3 px rim
  // on both sides; the first stroke preserves the path for the second.
  cairo_new_path(cr);
  cairo_arc(cr, 48, 40, 20, M_PI, 2 * M_PI);
  cairo_line_to(cr, 68, 50);
  cairo_move_to(cr, 28, 50);
  cairo_line_to(cr, 28, 40);
  cairo_set_line_width(cr, 13);
  Set(cr, Hex(0x7a6a80));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 7);
  Set(cr, Hex(0xd8d0e0));
  cairo_stroke(cr);
  // The body starts at y 44 and the shackle's legs run down to 50, so drawing the body second
  // hides their cut ends.
  RoundRect(cr, 16, 44, 64, 46, 10);
  Metal(cr, kGold, 16, 44, 80, 90, 3);
  Ellipse(cr, 48, 62, 7, 7);
  cairo_move_to(cr, 44, 64);
  cairo_line_to(cr, 42, 78);
  cairo_line_to(cr, 54, 78);
  cairo_line_to(cr, 52, 64);
  cairo_close_path(cr);
  Set(cr, Hex(0x6b4226));
  cairo_fill(cr);
}

void Video(cairo_t* cr) {
  Disc(cr, 48, 46, 42, Hex(0xff5c8a));
  RoundRect(cr, 20, 30, 40, 30, 7);
  cairo_move_to(cr, 58, 45);
  cairo_line_to(cr, 76, 32);
  cairo_line_to(cr, 76, 58);
  cairo_close_path(cr);
  GlyphFill(cr);
  // The play mark repeats the disc's pink, so it looks cut out of the white camera. A new disc
  // colour has to be set here too.
  cairo_move_to(cr, 34, 38);
  cairo_line_to(cr, 46, 45);
  cairo_line_to(cr, 34, 52);
  cairo_close_path(cr);
  Set(cr, Hex(0xff5c8a));
  cairo_fill(cr);
}

// The index decides shape, colour and tilt. For i = 5 the shape is 5 % 4 = 1, an ellipse, the hue
// is 245 and the turn 3.5 radians. The eight registered pieces show the four shapes twice in
// different hues, and the last hue, 339, is still below a full circle.
void Confetti(cairo_t* cr, int i) {
  RGB c = Hsv(i * 47 + 10, 0.65, 1);
  cairo_translate(cr, 24, 24);
  cairo_rotate(cr, i * 0.7);
  switch (i % 4) {
    case 0: RoundRect(cr, -16, -7, 32, 14, 3); break;
    case 1: Ellipse(cr, 0, 0, 12, 12); break;
    case 2: StarPath(cr, 0, 0, 18, 8, 5); break;
    default: HeartPath(cr, 0, 0, 15); break;
  }
  FillV(cr, Lighter(c, 0.35), Darker(c, 0.1), -18, 18);
  Stroke(cr, Darker(c, 0.35), 1.6);
  cairo_new_path(cr);
}

void LoadingBar(cairo_t* cr, double w, double h, bool fill) {
  RoundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  if (fill) {
    FillV(cr, Hex(0xffb3cf), Hex(0xff3d7f), 0, h);
    cairo_save(cr);
    // The clip takes over the bar's outline and consumes it, so the stripes stop at the rounded
    // ends. It lies between save and restore because cairo can otherwise only narrow a clip, and
    // the gloss after it is drawn without one.
    cairo_clip(cr);
    cairo_set_line_width(cr, 16);
    // A stripe leans h to the right over the bar's height, so the first starts at -h, outside the
    // picture, and ends at the top left corner. Starting at 0 would leave the left end without its
    // stripe.
    for (double x = -h; x < w; x += 44) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + h, 0);
    }
    Set(cr, kWhite, 0.22);
    cairo_stroke(cr);
    cairo_restore(cr);
    Gloss(cr, h / 2, h * 0.3, w - h / 2, h * 0.3, h * 0.22, 0.45);
  } else {
    FillV(cr, Hex(0x5a1a3a), Hex(0x7a2e52), 0, h, 0.55);
    Stroke(cr, kWhite, 5);
    cairo_new_path(cr);
  }
}

// The knob is a 72 px picture of its own and returns early. The track and the filled track share
// one 600 by 40 outline, so the fill can be laid over the track and match it; a part name other
// than knob or fill gives the plain track.
void SliderPart(cairo_t* cr, const std::string& part) {
  if (part == "knob") {
    Disc(cr, 36, 34, 30, Hex(0xff5c8a));
    HeartPath(cr, 36, 34, 11);
    Set(cr, kWhite);
    cairo_fill(cr);
    return;
  }
  RoundRect(cr, 2, 6, 596, 28, 14);
  if (part == "fill") FillV(cr, Hex(0xffb3cf), Hex(0xff3d7f), 6, 34);
  else FillV(cr, Hex(0xe6d6e0), Hex(0xf6eef2), 6, 34);
  Stroke(cr, part == "fill" ? Hex(0xc9184a) : Hex(0xc8b3c2), 3);
  cairo_new_path(cr);
}

void Switch(cairo_t* cr, bool on) {
  RGB c = on ? Hex(0x06d6a0) : Hex(0xc8b3c2);
  Glossy(cr, 4, 4, 172, 82, 38, c, 4);
  // The knob's two places, 44 and 136, lie 46 either side of the middle of the 180 px picture, so
  // on and off mirror one another.
  Ellipse(cr, on ? 136 : 44, 40, 28, 28);
  FillV(cr, kWhite, Hex(0xf0e6ee), 12, 68);
  Stroke(cr, Darker(c, 0.3), 3);
  cairo_new_path(cr);
}

void Logo(cairo_t* cr) {
  // Twelve sparkles stand 30 degrees apart on an ellipse of 400 by 170 around (450, 210). Their
  // sizes cycle through 10, 16 and 22, so neighbours differ.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    Sparkle(cr, 450 + 400 * std::cos(a), 210 + 170 * std::sin(a), 10 + (i % 3) * 6, kWhite, 0.9);
  }
  HeartPath(cr, 450, 180, 120);
  FillRad(cr, Hex(0xffd6e7), Hex(0xff8fb8), 450, 150, 10, 150, 0.8);
  cairo_new_path(cr);
  TextAt(cr, "Style Duel", Font::Title, 150, 450, 190, Hex(0xfff0f6), 0.5, 10, Hex(0xb0245a));
  TextAt(cr, "Style Duel", Font::Title, 150, 450, 186, Hex(0xff5c8a), 0.5, 0);
  // The name's two tones come from drawing the same text twice at the same place: whole in the
  // deeper pink, then in the lighter pink with a clip that ends at y 170. Size and position must
  // stay equal in both calls or the halves no longer line up.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 900, 170);
  cairo_clip(cr);
  TextAt(cr, "Style Duel", Font::Title, 150, 450, 186, Hex(0xff8fb8), 0.5, 0);
  cairo_restore(cr);
  // The plate under the name, wide enough for the tagline the game writes on it in any language.
  RoundRect(cr, 170, 300, 560, 76, 38);
  FillV(cr, Hex(0xb388ff), Hex(0x7b2cbf), 300, 376);
  Stroke(cr, kWhite, 5);
  cairo_new_path(cr);
  StarPath(cr, 118, 110, 40, 17, 5);
  Shade(cr, kGold, 78, 70, 158, 150, 3, kGoldDark);
  StarPath(cr, 790, 300, 32, 14, 5);
  Shade(cr, kGold, 758, 268, 822, 332, 3, kGoldDark);
}

// The two halves share the slanted edge from (0, 1060) to (1080, 860) and together cover the
// canvas, as the picture is registered as opaque. At x 540 the edge passes y 960, the middle of
// the screen, where the rays start.
void VersusPanel(cairo_t* cr) {
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 1080, 0);
  cairo_line_to(cr, 1080, 860);
  cairo_line_to(cr, 0, 1060);
  cairo_close_path(cr);
  FillV(cr, Hex(0xff8fb8), Hex(0xff3d7f), 0, 1060);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 1060);
  cairo_line_to(cr, 1080, 860);
  cairo_line_to(cr, 1080, 1920);
  cairo_line_to(cr, 0, 1920);
  cairo_close_path(cr);
  FillV(cr, Hex(0x7b2cbf), Hex(0x3a0ca3), 860, 1920);
  cairo_new_path(cr);
  // Rays from the centre.
  cairo_save(cr);
  cairo_translate(cr, 540, 960);
  for (int i = 0; i < 24; ++i) {
    // The turns add up, so 24 steps of 15 degrees close the circle. Points are transformed as they
    // are added, so the wedges gather in one path and are filled once at 0.07 alpha. A wedge is
    // about 7.4 degrees wide, half of its step, and its length of 1400 passes the corners, which
    // are about 1101 from the centre.
    cairo_rotate(cr, M_PI / 12);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 1400, -90);
    cairo_line_to(cr, 1400, 90);
    cairo_close_path(cr);
  }
  Set(cr, kWhite, 0.07);
  cairo_fill(cr);
  cairo_restore(cr);
  // The white line follows the shared edge and comes after the rays, so it covers both the seam
  // between the halves and the rays that cross it.
  cairo_move_to(cr, 0, 1060);
  cairo_line_to(cr, 1080, 860);
  cairo_set_line_width(cr, 24);
  Set(cr, kWhite);
  cairo_stroke(cr);
  Rng rng(42);
  for (int i = 0; i < 40; ++i) Sparkle(cr, rng.R(0, 1080), rng.R(0, 1920), rng.R(5, 16), kWhite, rng.R(0.4, 0.9));
}

void VsBadge(cairo_t* cr) {
  StarPath(cr, 160, 160, 150, 110, 12);
  FillRad(cr, Hex(0xfff3b0), Hex(0xffb703), 160, 160, 20, 150);
  Stroke(cr, Hex(0xd08700), 6);
  cairo_new_path(cr);
  TextAt(cr, "VS", Font::Title, 150, 160, 160, Hex(0xff3d7f), 0.5, 9, kWhite);
}

// Lays the card's ground; DrawModeCard puts the figure on it and ModeCardPlate comes last. The
// blank card uses the ground and the plate alone, so a change here shows on the shared card as
// well.
void ModeCardFrame(cairo_t* cr, RGB c) {
  RoundRect(cr, 6, 14, 448, 620, 40);
  Set(cr, Hex(0x5a1a3a), 0.3);
  cairo_fill(cr);
  RoundRect(cr, 6, 6, 448, 620, 40);
  FillV(cr, Lighter(c, 0.55), Lighter(c, 0.1), 0, 640);
  Stroke(cr, kWhite, 10);
  cairo_new_path(cr);
  cairo_save(cr);
  // The rounded clip keeps the heart pattern and the glow inside the card's corners; the pattern
  // itself is asked for over the full 460 by 640. The restore at the end lifts it, so the plate
  // and the figure set up their own clips or none.
  RoundRect(cr, 6, 6, 448, 620, 40);
  cairo_clip(cr);
  DrawPattern(cr, Pattern::Hearts, c, Lighter(c, 0.7), 0, 0, 460, 640, 3);
  Ellipse(cr, 230, 330, 200, 260);
  FillRad(cr, kWhite, kWhite, 230, 300, 0, 1, 0);
  cairo_new_path(cr);
  cairo_arc(cr, 230, 320, 230, 0, 2 * M_PI);
  // The glow falls from 0.8 alpha to zero at radius 230 and brightens the middle of the pattern,
  // so that a figure stands out against it.
  cairo_pattern_t* g = cairo_pattern_create_radial(230, 300, 20, 230, 300, 230);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

// The plate the style's name is written on: the game writes it, in the player's language.
void ModeCardPlate(cairo_t* cr, RGB c) {
  // Drawn after the figure, the plate covers what reaches below y 530. It ends at 616, inside the
  // card's lower edge at 626.
  RoundRect(cr, 30, 530, 400, 86, 40);
  FillV(cr, Lighter(c, 0.2), Darker(c, 0.15), 530, 616);
  Stroke(cr, kWhite, 5);
  cairo_new_path(cr);
}

// ---------------------------------------------------------------- category icons
struct Region {
  // A box in character-canvas units, x and y being its top left corner, in the order in which Fit
  // takes its source rectangle.
  double x, y, w, h;
};
// Where each category sits on the character canvas (for icons drawn from the worn pictures).
Region RegionOf(const std::string& cat) {
  // clang-format off
  static const std::map<std::string, Region> r = {
      {"lipstick", {268, 252, 64, 44}},   {"eye", {226, 182, 148, 50}},    {"eyebrow", {226, 156, 148, 40}},
      {"eyeshade", {226, 170, 148, 52}},  {"highlighter", {230, 150, 140, 150}}, {"blush", {222, 200, 156, 90}},
      {"dress", {60, 320, 480, 880}},     {"hair", {150, 40, 300, 700}},   {"mufferl", {230, 290, 140, 260}},
      {"necklace", {250, 300, 100, 170}}, {"ring", {410, 760, 44, 36}},    {"watch", {150, 660, 56, 56}},
      {"hat", {130, 20, 340, 170}},       {"glasses", {205, 170, 190, 75}}, {"flower", {180, 60, 120, 120}},
      {"purse", {360, 730, 140, 190}},    {"shoes", {240, 1090, 120, 110}}, {"earring", {370, 220, 40, 60}},
      {"jhumka", {366, 220, 48, 90}},     {"chotibindi", {270, 96, 60, 80}}, {"bindi", {285, 172, 30, 30}},
      {"varmala", {220, 320, 160, 420}},  {"bangels", {150, 655, 55, 75}}, {"headwears", {180, 20, 240, 180}},
      {"bracelet", {150, 670, 55, 45}},   {"umbrella", {0, 60, 240, 710}}, {"basket", {360, 560, 150, 190}},
      {"pet", {420, 960, 170, 230}},      {"hairpin", {320, 80, 90, 90}},   {"nosepin", {296, 240, 30, 30}},
      {"tatto", {130, 560, 100, 250}}};
  // clang-format on
  auto it = r.find(cat);
  // A category without an entry gets the full 600 by 1200 canvas, so its icon shows the item small
  // but whole and the lookup does not fail.
  return it == r.end() ? Region{0, 0, 600, 1200} : it->second;
}

// WholeTabIcon calls TabIcon and is defined before it, so it needs this declaration.
void TabIcon(cairo_t* cr, const std::string& cat);

// A tab's icon stands whole on its tab: drawn as it is designed (a close-up cut to the 100 px canvas), and
// where that reaches the canvas' edge, shrunk about the middle so a margin shows all round.
void WholeTabIcon(cairo_t* cr, const std::string& cat) {
  // With null extents the recording surface is unbounded and keeps drawing operations, not pixels.
  // That allows the icon to be measured before it is painted. The clip to 100 by 100 has to be set
  // before TabIcon runs, because close-ups such as the eye draw the whole face and rely on being
  // cut.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(rec);
  cairo_rectangle(rc, 0, 0, 100, 100);
  cairo_clip(rc);
  TabIcon(rc, cat);
  cairo_destroy(rc);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
  constexpr double kMargin = 5;
  // Reach is how far the ink goes past the 5 px margin on its worst side, and zero when it stays
  // inside. Ink from 0 to 100 gives 5, so k is 45 / 50 = 0.9 and an edge 50 from the middle moves
  // to 45. Ink within 5 to 95 gives k = 1 and the icon is left as designed. As reach is not
  // negative, the divisor is at least 45.
  const double reach = std::max({kMargin - x, kMargin - y, x + w - (100 - kMargin), y + h - (100 - kMargin), 0.0});
  const double k = (50 - kMargin) / (50 - kMargin + reach);
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -50, -50);
  // Painting the recording replays its operations under the scale, so a shrunk icon keeps sharp
  // lines where a bitmap would be resampled. The surface is destroyed after the restore, when the
  // context has let go of it as a source.
  cairo_set_source_surface(cr, rec, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(rec);
}

// Works on a 100 px square. Some categories are drawn by hand and return early; the others pick a
// sample item's id, and the end of the function draws that item as worn, zoomed to the category's
// region. A new category needs either a branch or an id.
void TabIcon(cairo_t* cr, const std::string& cat) {
  double S = 100;
  if (cat == "bg") {
    RoundRect(cr, 12, 20, 76, 60, 8);
    FillV(cr, Hex(0x8ecae6), Hex(0xe0f7ff), 20, 80);
    Stroke(cr, kInk, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 76);
    cairo_line_to(cr, 40, 46);
    cairo_line_to(cr, 56, 62);
    cairo_line_to(cr, 66, 52);
    cairo_line_to(cr, 84, 76);
    cairo_close_path(cr);
    Set(cr, Hex(0x52b788));
    cairo_fill(cr);
    Ellipse(cr, 68, 36, 7, 7);
    Set(cr, Hex(0xffd166));
    cairo_fill(cr);
    return;
  }
  if (cat == "lipstick") {
    RoundRect(cr, 36, 52, 28, 38, 4);
    Metal(cr, kGold, 36, 52, 64, 90, 2);
    cairo_move_to(cr, 40, 52);
    cairo_line_to(cr, 40, 24);
    cairo_line_to(cr, 60, 12);
    cairo_line_to(cr, 60, 52);
    cairo_close_path(cr);
    Shade(cr, Hex(0xe0115f), 40, 12, 60, 52, 2.5);
    return;
  }
  if (cat == "eyeshade") {
    RoundRect(cr, 10, 22, 80, 56, 10);
    Shade(cr, Hex(0x2b2d42), 10, 22, 90, 78, 2.5);
    const uint32_t c[] = {0xc77dff, 0xff8fab, 0x4cc9f0, 0xffb703, 0x80ed99, 0xf72585};
    for (int i = 0; i < 6; ++i) {
      // Six pans in three columns and two rows, 24 apart. For i = 4 the centre is (50, 62) and the
      // box given to Shade is 41 to 59 by 53 to 71, the pan's radius of 9 either way. The box must
      // follow the ellipse so that the shading stays on its pan.
      Ellipse(cr, 26 + (i % 3) * 24, 38 + (i / 3) * 24, 9, 9);
      Shade(cr, Hex(c[i]), 17 + (i % 3) * 24, 29 + (i / 3) * 24, 35 + (i % 3) * 24, 47 + (i / 3) * 24, 1.4);
    }
    return;
  }
  if (cat == "highlighter" || cat == "blush") {
    Ellipse(cr, 50, 54, 38, 38);
    Metal(cr, cat == "blush" ? Hex(0xf4acb7) : kGold, 12, 16, 88, 92, 2.5);
    Ellipse(cr, 50, 54, 28, 28);
    FillRad(cr, kWhite, cat == "blush" ? Hex(0xff6f91) : Hex(0xffe3b3), 44, 48, 2, 28);
    cairo_new_path(cr);
    Sparkle(cr, 40, 44, 10);
    Sparkle(cr, 62, 62, 6);
    return;
  }
  if (cat == "eye") {
    cairo_save(cr);
    // The source is 76 wide, about half of the eye region's 148, so one eye fills the icon. The
    // zoom is 1.158 and the eye's strip is centred from y 23.4. The rest of the face is drawn as
    // well and falls outside the icon's clip.
    Fit(cr, 226, 180, 76, 46, 6, 10, 88, 80);
    DrawFace(cr, DefaultSkin());
    DrawLenses(cr, Hex(0x3f8efc), 1);
    cairo_restore(cr);
    return;
  }
  if (cat == "eyebrow") {
    cairo_save(cr);
    // Here the width limits too: 88 / 70 is 1.257 against 60 / 30 = 2, so one brow spans the icon
    // and its height is centred.
    Fit(cr, 228, 158, 70, 30, 6, 20, 88, 60);
    DrawBrows(cr, Hex(0x5a3825), 2);
    cairo_restore(cr);
    return;
  }
  if (cat == "purse") {
    // A handbag seen from the front: a top handle, a flap with a clasp, so it never reads as a necklace.
    cairo_new_path(cr);
    cairo_arc(cr, 50, 44, 22, M_PI, 2 * M_PI);
    Stroke(cr, kInk, 11);
    cairo_arc(cr, 50, 44, 22, M_PI, 2 * M_PI);
    Stroke(cr, Hex(0xc9184a), 6);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 42);
    cairo_line_to(cr, 82, 42);
    cairo_line_to(cr, 92, 88);
    cairo_curve_to(cr, 92, 92, 90, 94, 86, 94);
    cairo_line_to(cr, 14, 94);
    cairo_curve_to(cr, 10, 94, 8, 92, 8, 88);
    cairo_close_path(cr);
    Shade(cr, Hex(0xff5c8a), 8, 42, 92, 94, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 44);
    cairo_line_to(cr, 84, 44);
    cairo_line_to(cr, 80, 60);
    cairo_curve_to(cr, 66, 70, 34, 70, 20, 60);
    cairo_close_path(cr);
    Shade(cr, Hex(0xe0115f), 16, 44, 84, 68, 2.5);
    cairo_new_path(cr);
    RoundRect(cr, 43, 60, 14, 12, 3);
    Metal(cr, kGold, 43, 60, 57, 72, 1.5);
    return;
  }
  if (cat == "tatto") {
    cairo_save(cr);
    Fit(cr, 140, 640, 60, 170, 10, 5, 80, 90);
    DrawBody(cr, DefaultSkin());
    DrawTattoo(cr, 0, Hex(0x8b3a1a));
    cairo_restore(cr);
    return;
  }
  // Stays empty for a category with no sample item, which ends the function further down without
  // drawing.
  std::string id;
  // clang-format off
  if (cat == "dress") id = "prewedding/dress/08";
  else if (cat == "hair") id = "casual/hair/05";
  else if (cat == "mufferl") id = "casual/mufferl/00";
  else if (cat == "necklace") id = "lehnga/necklace/00";
  else if (cat == "hat") id = "casual/hat/00";
  else if (cat == "glasses") id = "casual/glasses/04";
  else if (cat == "flower") id = "casual/flower/00";
  else if (cat == "shoes") id = "prewedding/shoes/00";
  else if (cat == "earring") id = "modern/earring/03";
  else if (cat == "jhumka") id = "lehnga/jhumka/01";
  else if (cat == "varmala") id = "lehnga/varmala/00";
  else if (cat == "bangels") id = "lehnga/bangels/00";
  else if (cat == "headwears") id = "modern/headwears/00";
  else if (cat == "bracelet") id = "modern/bracelet/01";
  else if (cat == "umbrella") id = "modern/umbrella/00";
  else if (cat == "basket") id = "modern/basket/00";
  else if (cat == "pet") id = "modern/pet/00";
  else if (cat == "hairpin") id = "prewedding/hairpin/03";
  else if (cat == "bindi") id = "lehnga/bindi/04";
  // clang-format on
  if (cat == "earring" || cat == "jhumka") {
    cairo_save(cr);
    // The unit is drawn around its own origin, so this places the point it hangs from near the top
    // centre. The jhumka starts higher and is enlarged less than the earring, 2.0 against 2.4.
    cairo_translate(cr, 50, cat == "earring" ? 18 : 12);
    cairo_scale(cr, cat == "earring" ? 2.4 : 2.0, cat == "earring" ? 2.4 : 2.0);
    if (cat == "earring") DrawEarringUnit(cr, 3, Hex(0x3a86ff), kGold);
    else DrawJhumkaUnit(cr, 1, Hex(0xe0115f), kGold);
    cairo_restore(cr);
    return;
  }
  if (cat == "bindi") {
    Ellipse(cr, 50, 50, 40, 40);
    FillRad(cr, Lighter(DefaultSkin(), 0.3), DefaultSkin(), 44, 44, 4, 40);
    Stroke(cr, Darker(DefaultSkin(), 0.3), 2);
    cairo_new_path(cr);
    cairo_save(cr);
    // Brings the forehead point (300, 186) of the character canvas to the icon's middle at four
    // times its size: 300 * 4 + 50 - 1200 is 50, and 186 * 4 + 50 - 744 is 50. The 4 here and in
    // the scale below must stay equal.
    cairo_translate(cr, 50 - 300 * 4, 50 - 186 * 4);
    cairo_scale(cr, 4, 4);
    DrawBindi(cr, 8, Hex(0xc1121f), kGold);
    cairo_restore(cr);
    return;
  }
  if (cat == "ring") {
    cairo_save(cr);
    // Scales by 100 / 180, about 0.556, so a drawing laid out in a 180 px square fills the 100 px
    // icon. The watch, the chotibindi and the nose pin further down use the same step.
    cairo_scale(cr, S / 180, S / 180);
    DrawRing(cr, 1, Hex(0xe0115f), kGold, true);
    cairo_restore(cr);
    return;
  }
  if (cat == "watch") {
    cairo_save(cr);
    cairo_scale(cr, S / 180, S / 180);
    DrawWatch(cr, 0, Hex(0xff5c8a), kWhite, true);
    cairo_restore(cr);
    return;
  }
  if (cat == "chotibindi") {
    cairo_save(cr);
    cairo_scale(cr, S / 180, S / 180);
    DrawChotiBindi(cr, 0, Hex(0xe0115f), kGold, true);
    cairo_restore(cr);
    return;
  }
  if (cat == "nosepin") {
    cairo_save(cr);
    cairo_scale(cr, S / 180, S / 180);
    DrawNosePin(cr, 3, Hex(0xe0115f), kGold, true);
    cairo_restore(cr);
    return;
  }
  if (id.empty()) return;
  Region r = RegionOf(cat);
  cairo_save(cr);
  // The 6 px margin leaves 88 by 88 for the region. The dress region of 480 by 880 is scaled by
  // 0.1 and becomes 48 by 88, centred from x 26.
  Fit(cr, r.x, r.y, r.w, r.h, 6, 6, 88, 88);
  if (cat == "bindi" || cat == "earring" || cat == "jhumka") {
    cairo_push_group(cr);
    DrawBody(cr, DefaultSkin());
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.5);
  }
  DrawWorn(cr, id);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- avatars and mode cards
struct AvatarSpec {
  // An index into SkinTones(); the table below uses 0 to 7, so at least eight tones are needed.
  int skin;
  // Hair, dress and extra are item ids handed to DrawWorn as they are, so each must name a
  // drawable item. The hair id is also used for the rival's hair layer.
  const char* hair;
  const char* dress;
  uint32_t lips, lens, bg;
  const char* extra;
};
// A row's position is its identity: avatar/NN and the three char/rival_ pictures are numbered by
// it, and the application's icon uses row 0. Reordering rows would change which face belongs to a
// number, so new rows belong at the end. The registration loops follow the table's size.
const std::vector<AvatarSpec>& Avatars() {
  static const std::vector<AvatarSpec> a = {
      {0, "casual/hair/00", "casual/dress/09", 0xd6336c, 0x7b4a2a, 0xffafcc, "casual/necklace/00"},
      {2, "lehnga/hair/02", "lehnga/dress/00", 0xc2255c, 0x5b3a1a, 0xffd166, "lehnga/bindi/00"},
      {1, "casual/hair/01", "modern/dress/07", 0xff6b6b, 0x3f8efc, 0xa0c4ff, "modern/earring/01"},
      {4, "casual/hair/04", "casual/dress/03", 0xa61e4d, 0x5b3a1a, 0xcaffbf, "casual/flower/00"},
      {6, "modern/hair/01", "modern/dress/05", 0xf783ac, 0x19c2c2, 0xbdb2ff, "modern/earring/04"},
      {3, "saree/hair/05", "saree/dress/01", 0xe03131, 0x7b4a2a, 0xff9f1c, "saree/jhumka/00"},
      {5, "casual/hair/13", "casual/dress/00", 0xc2255c, 0x5b3a1a, 0x9bf6ff, "casual/glasses/07"},
      {0, "prewedding/hair/06", "prewedding/dress/00", 0xff8787, 0x2bb673, 0xffc6ff, "prewedding/earring/04"},
      {2, "modern/hair/02", "modern/dress/01", 0xe03131, 0x1a1a1a, 0xfdffb6, "modern/earring/01"},
      {1, "casual/hair/03", "casual/dress/06", 0xf06595, 0x9b6bd6, 0xffadad, "casual/hat/04"},
      {7, "lehnga/hair/05", "lehnga/dress/03", 0xb02a37, 0x5b3a1a, 0x80ffdb, "lehnga/chotibindi/00"},
      {6, "modern/hair/04", "modern/dress/10", 0xcc5de8, 0x4b5bd6, 0xffd6a5, "modern/headwears/07"},
  };
  return a;
}

// Draws a round portrait in three stages: the coloured disc, then the figure inside a circular
// clip, then the white ring. Within the figure the order is body, dress, face, make-up, hair,
// extra, so hair falls over the brows and an earring or hat lies over the hair. An index outside
// the table is not checked for.
void DrawAvatar(cairo_t* cr, int i, double size) {
  const AvatarSpec& a = Avatars()[size_t(i)];
  double c = size / 2;
  Ellipse(cr, c, c, c - 4, c - 4);
  FillRad(cr, Lighter(Hex(a.bg), 0.5), Hex(a.bg), c, c * 0.8, 4, c);
  cairo_new_path(cr);
  cairo_save(cr);
  Ellipse(cr, c, c, c - 8, c - 8);
  cairo_clip(cr);
  cairo_new_path(cr);
  // Seeded by the index, so the sparkles differ from one avatar to the next. They are placed
  // before Fit changes the coordinates, in picture pixels, and kept to the upper 60 percent,
  // behind the figure.
  Rng rng(uint64_t(i) + 3);
  for (int k = 0; k < 8; ++k) Sparkle(cr, rng.R(10, size - 10), rng.R(10, size * 0.6), rng.R(4, 9), kWhite, 0.7);
  // Picks head and shoulders, 260 by 300 of the character canvas. At 256 px the height decides,
  // 256 / 300 = 0.853, and the figure starts 15.4 px lower than the top; its overhang at the
  // bottom is cut by the round clip.
  Fit(cr, 170, 48, 260, 300, 0, size * 0.06, size, size);
  RGB skin = SkinTones()[size_t(a.skin)];
  DrawBody(cr, skin);
  DrawWorn(cr, a.dress);
  DrawFace(cr, skin);
  DrawEyeShade(cr, Hex(0xd8a48f), Hex(0xd8a48f), 0);
  DrawLenses(cr, Hex(a.lens), 1);
  // The brow colour and the brow shape both come from i % 6, not from the hair id, so avatars 0
  // and 6 share them. HairPalette() has to offer six entries or more.
  DrawBrows(cr, Darker(HairPalette()[size_t(i % 6)], 0.1), i % 6);
  DrawBlush(cr, Hex(0xff8fab), 0);
  DrawLips(cr, Hex(a.lips), 1);
  DrawWorn(cr, a.hair);
  DrawWorn(cr, a.extra);
  // Ends both the clip and the zoom, so the ring is stroked in picture pixels. It is 7 wide around
  // radius c - 6 and covers c - 9.5 to c - 2.5, which hides the figure's cut edge at c - 8.
  cairo_restore(cr);
  Ellipse(cr, c, c, c - 6, c - 6);
  Stroke(cr, kWhite, 7);
  cairo_new_path(cr);
}

struct CardSpec {
  const char* mode;
  uint32_t color;
  int look;
};
void DrawModeCard(cairo_t* cr, const Mode& m, RGB c, int look) {
  ModeCardFrame(cr, c);
  cairo_save(cr);
  RoundRect(cr, 6, 6, 448, 620, 40);
  cairo_clip(cr);
  // The height decides: 560 / 1170 is 0.479 against 420 / 560 = 0.75. The figure is therefore
  // about 268 wide and centred from x 96, with the plate drawn over its lowest part later.
  Fit(cr, 20, 30, 560, 1170, 20, 20, 420, 560);
  std::string L = Num2(look);
  DrawWorn(cr, "char/body");
  for (const auto& layer : {"shoes", "dress", "necklace", "varmala", "purse", "hair", "earring", "jhumka",
                            "chotibindi", "headwears", "hat"}) {
    // A layer is drawn when the mode lists it as a category, so modes with different wardrobes
    // share one list. The list's order is the stacking order: shoes lie under the dress, and hair,
    // earrings and hats above the face. The same look number is used for each layer, so the items
    // have to exist under that number.
    bool has = false;
    for (auto& cat : m.categories) has |= cat == layer;
    if (has) DrawWorn(cr, m.id + "/" + layer + "/" + L);
    // The face and its make-up come right after the dress's turn, whether or not the mode has a
    // dress, so that hair and jewellery land on top. The conversion to std::string makes this a
    // comparison of text; with two char pointers it would compare addresses.
    if (std::string(layer) == "dress") {
      DrawWorn(cr, "char/face");
      DrawWorn(cr, m.id + "/eyeshade/" + L);
      DrawWorn(cr, m.id + "/eye/" + L);
      DrawWorn(cr, "char/eyebrows_default");
      DrawWorn(cr, m.id + "/blush/00");
      DrawWorn(cr, m.id + "/lipstick/" + L);
    }
  }
  cairo_restore(cr);
  ModeCardPlate(cr, c);
}

// ---------------------------------------------------------------- spa (1000×1300 canvas)
constexpr double kSpaW = 1000, kSpaH = 1300;
// Scales the character's head area by 1000 / 294, about 3.40, which also fills the height to
// within a pixel. The face and the layers over it use this same transform, so they line up when
// stacked; changing it for one picture would shift it against the rest. It is not restored: what
// follows in those functions is in character coordinates, visible from x 153 to 447.
void SpaTransform(cairo_t* cr) { Fit(cr, 153, 40, 294, 382, 0, 0, kSpaW, kSpaH); }

void FaceOval(cairo_t* cr) {
  // Only the left half is listed, from the hairline to the chin. Both ends lie on x 300, the
  // face's middle line, so that the mirrored half joins without a gap.
  std::vector<P> left = {{300, 118}, {262, 120}, {232, 134}, {221, 160}, {218, 196}, {222, 232},
                         {235, 262}, {256, 284}, {280, 296}, {300, 299}};
  Smooth(cr, Mirror(left));
}

// Everything of the face a mask covers: the oval minus eyes and lips.
void MaskPath(cairo_t* cr) {
  FaceOval(cr);
  EyePath(cr, true, 4);
  EyePath(cr, false, 4);
  Ellipse(cr, 300, 274, 28, 14);
  // Under the even-odd rule the eyes and the lips, which lie inside the oval, become holes in one
  // path. The rule stays set on the context when this returns, and callers need it for their fill
  // or clip, so they put the winding rule back themselves afterwards.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
}

// Builds the picture from back to front: body, face with its features, towel, robe. No hair is
// drawn, as the towel takes its place.
void SpaFace(cairo_t* cr) {
  SpaTransform(cr);
  RGB skin = DefaultSkin();
  DrawBody(cr, skin);
  DrawFace(cr, skin);
  DrawLenses(cr, Hex(0x6b4226), 0);
  DrawBrows(cr, Hex(0x4a2c20), 0);
  DrawLips(cr, Hex(0xe58a8a), 0.6);
  // A towel wrapped round the hair, and a bathrobe collar.
  std::vector<P> towel = {{300, 36}, {236, 46}, {196, 100}, {198, 164}, C(214, 196), {226, 150}, {256, 126},
                          {300, 120}};
  Smooth(cr, Mirror(towel));
  Shade(cr, Hex(0xffc2d6), 190, 30, 410, 200, 2.6);
  cairo_save(cr);
  // The towel's outline is built a second time to serve as a clip, so the folds, which run the
  // full width from 190 to 410, end at its edge.
  Smooth(cr, Mirror(towel));
  cairo_clip(cr);
  cairo_set_line_width(cr, 2);
  for (double y = 40; y < 200; y += 9) {
    cairo_move_to(cr, 190, y);
    cairo_curve_to(cr, 260, y - 14, 340, y - 14, 410, y);
  }
  Set(cr, Hex(0xe89ab5), 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  std::vector<P> twist = {C(270, 44), {300, 30}, {338, 40}, C(356, 70), {320, 64}, {292, 60}};
  Smooth(cr, twist);
  Shade(cr, Hex(0xffb3cc), 270, 30, 356, 70, 2.2);
  // The shoulders round off inside the picture (it ends at x 153 and 447, y 422), so no side of it cuts them
  // straight; the robe and her chest end together at its bottom.
  for (double s : {-1.0, 1.0}) {
    // The lower corners lie at y 428, past the picture's bottom at 422, so the outline of the
    // robe's closing edge falls outside and does not show as a line. The sign s mirrors one half
    // about x 300.
    std::vector<P> robe = {C(300, 428),          {300 + s * 40, 380},  {300 + s * 60, 334},  {300 + s * 90, 328},
                           {300 + s * 124, 342}, {300 + s * 138, 380}, C(300 + s * 140, 428)};
    Smooth(cr, robe);
    Shade(cr, kWhite, 140, 320, 460, 430, 2.4, Hex(0xb8a8c0));
  }
}

// Paints one treatment layer on a transparent canvas in the same coordinates as SpaFace. An
// unknown name gives an empty picture. The masks and the dust, as well as the pink flush, are
// clipped to the face; the water drops are not.
void SpaLayer(cairo_t* cr, const std::string& layer) {
  SpaTransform(cr);
  // The seed comes from the layer's name, so the layers scatter differently without a table of
  // seeds. Renaming a layer changes its pattern.
  Rng rng(Rng(layer).Next());
  if (layer == "green_mask" || layer == "blue_mask") {
    RGB c = layer == "green_mask" ? Hex(0x8fd694) : Hex(0x7cc6fe);
    MaskPath(cr);
    FillRad(cr, Lighter(c, 0.25), Darker(c, 0.08), 290, 190, 10, 120);
    // The fill is done, so the rule set by MaskPath goes back to winding. The path is then cleared
    // and built again inside the save, this time as a clip.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_save(cr);
    MaskPath(cr);
    cairo_clip(cr);
    // The clip was made under the even-odd rule and keeps its holes for the eyes and lips.
    // Resetting the rule affects only the fills that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 160; ++i) {
      double x = rng.R(215, 385), y = rng.R(115, 300), r = rng.R(1, 3.5);
      Ellipse(cr, x, y, r, r);
      Set(cr, i % 2 ? Lighter(c, 0.5) : Darker(c, 0.15), 0.6);
      cairo_fill(cr);
    }
    if (layer == "green_mask")
      for (int i = 0; i < 8; ++i) {  // cucumber-like flecks
        double x = rng.R(225, 375), y = rng.R(130, 290);
        Ellipse(cr, x, y, 5, 3);
        Set(cr, Hex(0x52b788), 0.7);
        cairo_fill(cr);
      }
    cairo_restore(cr);
    MaskPath(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // The rim follows the plain oval, so the holes for the eyes and lips get no outline of their
    // own.
    FaceOval(cr);
    Stroke(cr, Darker(c, 0.3), 1.2, 0.7);
    cairo_new_path(cr);
  } else if (layer == "dust") {
    cairo_save(cr);
    // The clip is the full oval, without the mask's holes, so dust lies over the eyes and lips
    // too. The tint's rectangle, 200 to 400 by 100 to 320, is larger than the face on purpose of
    // the clip, which gives it its shape.
    FaceOval(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 200, 100, 200, 220);
    Set(cr, Hex(0xb79b80), 0.28);
    cairo_fill(cr);
    for (int i = 0; i < 420; ++i) {
      double x = rng.R(212, 388), y = rng.R(112, 300), r = rng.R(0.5, 1.8);
      Ellipse(cr, x, y, r, r);
      Set(cr, i % 3 ? Hex(0x8a735f) : Hex(0x6b5a4a), rng.R(0.3, 0.8));
      cairo_fill(cr);
    }
    cairo_restore(cr);
  } else if (layer == "water") {
    for (int i = 0; i < 70; ++i) {
      // The drops have no clip and may start as low as y 320, while the chin is at 299, so some
      // can hang below the face.
      double x = rng.R(215, 385), y = rng.R(112, 320), r = rng.R(2.2, 5.5);
      DropPath(cr, x, y, r);
      FillRad(cr, kWhite, Hex(0x7cc6fe), x - r * 0.3, y - r * 0.3, 0.2, r * 1.4, 0.85);
      Stroke(cr, Hex(0x4ea8de), 0.6, 0.8);
      cairo_new_path(cr);
      Ellipse(cr, x - r * 0.35, y - r * 0.2, r * 0.3, r * 0.4);
      Set(cr, kWhite);
      cairo_fill(cr);
    }
  } else if (layer == "spots") {
    for (int i = 0; i < 26; ++i) {
      double x = rng.R(228, 372), y = rng.R(130, 290);
      // The eyes are taken as centred 38 either side of x 300 at y 207. A spot at (255, 200) is 7
      // off in height and 45 - 38 = 7 off sideways, so it counts as near an eye and is dropped.
      // Dropped spots are not replaced, so fewer than 26 may show; they also skip the draw for the
      // radius, which shifts the numbers used by later spots.
      bool nearEye = std::fabs(y - 207) < 16 && std::fabs(std::fabs(x - 300) - 38) < 30;
      bool nearLips = std::fabs(y - 274) < 14 && std::fabs(x - 300) < 30;
      if (nearEye || nearLips) continue;
      double r = rng.R(2, 4.2);
      Ellipse(cr, x, y, r * 1.6, r * 1.6);
      FillRad(cr, Hex(0xe5383b), Hex(0xe5383b), x, y, 0, r * 1.6, 0.0);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r * 1.7, 0, 2 * M_PI);
      // The red halo fades to nothing at 1.7 r, the radius of the circle being filled, so it
      // blends into the skin; the small solid spot is then set on top.
      cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.7);
      cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.25, 0.25, 0.5);
      cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0.25, 0.25, 0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      Ellipse(cr, x, y, r * 0.7, r * 0.7);
      FillRad(cr, Hex(0xffd0c0), Hex(0xc44536), x - 0.4, y - 0.4, 0.1, r * 0.8);
      cairo_new_path(cr);
    }
  } else if (layer == "pink") {
    cairo_save(cr);
    FaceOval(cr);
    cairo_clip(cr);
    for (auto [x, y, rx, ry] : std::vector<std::array<double, 4>>{
             {252, 244, 30, 20}, {348, 244, 30, 20}, {300, 238, 14, 22}, {300, 150, 40, 16}, {300, 292, 22, 8}}) {
      // The scale turns a unit circle into an ellipse with the radii from the list. It is undone
      // before the gradient is made, so the gradient is measured in face units, while the path
      // keeps its stretched shape.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, std::max(rx, ry));
      cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.35, 0.45, 0.65);
      cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.35, 0.45, 0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 60; ++i) {
      double x = rng.R(225, 375), y = rng.R(140, 300);
      Ellipse(cr, x, y, 1.2, 1.2);
      Set(cr, Hex(0xe5383b), 0.45);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
}

// Laid out for the 300 px tool picture. The handle is drawn first so that the tilted head covers
// its upper end, and the two colours let both shower tools share the drawing.
void ShowerHead(cairo_t* cr, RGB c, RGB water) {
  // Hose handle and a round head spraying downwards.
  std::vector<P> handle = {C(246, 282), {236, 220}, {214, 170}, C(178, 134), C(196, 112), {236, 150}, {262, 210},
                           C(272, 276)};
  Smooth(cr, handle);
  Shade(cr, kSilver, 178, 112, 272, 282, 3, Hex(0x7a869a));
  cairo_save(cr);
  cairo_translate(cr, 140, 110);
  cairo_rotate(cr, -0.5);
  Ellipse(cr, 0, 0, 80, 40);
  // The tilt is undone before shading: the ellipse is already fixed in the path, and the box given
  // to Shade is then in the picture's own coordinates.
  cairo_restore(cr);
  Shade(cr, c, 60, 70, 220, 150, 3.5);
  cairo_save(cr);
  cairo_translate(cr, 146, 122);
  cairo_rotate(cr, -0.5);
  Ellipse(cr, 0, 0, 64, 22);
  cairo_restore(cr);
  FillV(cr, kSilver, Hex(0xaab4c4), 100, 145);
  cairo_new_path(cr);
  // The jets start along the head's tilt, 6 up for 12 to the right, from (96, 138) to (192, 90).
  // They fall 130 and drift left by 30 to 46, more for the jets further right. Collected in one
  // path, they are stroked together, so crossings do not get darker.
  for (int i = 0; i < 9; ++i) {
    double x = 96 + i * 12, y = 138 - i * 6;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 30 - i * 2, y + 130);
  }
  cairo_set_line_width(cr, 4);
  Set(cr, water, 0.75);
  cairo_stroke(cr);
  for (int i = 0; i < 7; ++i) {
    double x = 70 + i * 18, y = 250 + (i % 2) * 14;
    DropPath(cr, x, y, 6);
    FillRad(cr, kWhite, water, x - 2, y - 2, 0.5, 8, 0.9);
    cairo_new_path(cr);
  }
}

void Towel(cairo_t* cr, RGB c) {
  // Counts down so that the lowest fold is painted first and the upper ones overlap it by 28. For
  // k = 2 the fold starts at y 174 and is 196 wide; for k = 0 it starts at 90 and is 220 wide.
  // Lower folds are darker as well, which gives the stack its depth.
  for (int k = 2; k >= 0; --k) {
    double y = 90 + k * 42;
    RoundRect(cr, 40 + k * 6, y, 220 - k * 12, 70, 22);
    Shade(cr, k == 0 ? c : Darker(c, 0.08 * k), 40, y, 260, y + 70, 3);
    cairo_set_line_width(cr, 2);
    for (double x = 60 + k * 6; x < 250 - k * 6; x += 10) {
      cairo_move_to(cr, x, y + 8);
      cairo_line_to(cr, x, y + 62);
    }
    Set(cr, Darker(c, 0.2), 0.25);
    cairo_stroke(cr);
  }
  RoundRect(cr, 40, 104, 220, 12, 6);
  Set(cr, kWhite, 0.7);
  cairo_fill(cr);
  HeartPath(cr, 150, 126, 14);
  Set(cr, kWhite, 0.9);
  cairo_fill(cr);
}

// Draws on a 300 px square. The names ending in "two" reuse a drawing with other colours, and an
// unknown name leaves the picture empty.
void SpaTool(cairo_t* cr, const std::string& t) {
  if (t == "puff") {
    Ellipse(cr, 150, 160, 110, 86);
    Shade(cr, Hex(0x8fd694), 40, 74, 260, 246, 3.5, Hex(0x2d6a4f));
    Ellipse(cr, 150, 150, 86, 62);
    FillRad(cr, Lighter(Hex(0x8fd694), 0.45), Hex(0x8fd694), 130, 130, 5, 86);
    cairo_new_path(cr);
    Bow(cr, 150, 96, 30, Hex(0xff8fab));
    for (int i = 0; i < 6; ++i) Sparkle(cr, 80 + i * 28, 200 + (i % 2) * 16, 6);
  } else if (t == "shower" || t == "showertwo") {
    ShowerHead(cr, t == "shower" ? Hex(0xff8fab) : Hex(0x9b5de5), t == "shower" ? Hex(0x4cc9f0) : Hex(0x90e0ef));
  } else if (t == "towel" || t == "toweltwo") {
    Towel(cr, t == "towel" ? Hex(0xffc2d6) : Hex(0xb8e0ff));
  } else if (t == "brush") {
    cairo_save(cr);
    cairo_translate(cr, 150, 150);
    // Turns the brush about 40 degrees anticlockwise around the middle of the picture: the
    // bristles' tip lands near (79, 66) and the handle's end near (240, 257). The dish is drawn
    // after the restore and so stays level.
    cairo_rotate(cr, -0.7);
    RoundRect(cr, -14, 10, 28, 130, 12);
    Shade(cr, Hex(0xff8fab), -14, 10, 14, 140, 3);
    RoundRect(cr, -20, -10, 40, 26, 6);
    Metal(cr, kSilver, -20, -10, 20, 16, 2.5);
    cairo_move_to(cr, -26, -10);
    cairo_curve_to(cr, -30, -60, -10, -100, 0, -110);
    cairo_curve_to(cr, 10, -100, 30, -60, 26, -10);
    cairo_close_path(cr);
    Shade(cr, Hex(0xf6e7d0), -30, -110, 30, -10, 2.5);
    cairo_move_to(cr, -24, -40);
    cairo_curve_to(cr, -22, -80, -6, -104, 0, -110);
    cairo_curve_to(cr, 6, -104, 22, -80, 24, -40);
    cairo_close_path(cr);
    FillV(cr, Hex(0xa0d8ff), Hex(0x4ea8de), -110, -40);
    cairo_new_path(cr);
    cairo_restore(cr);
    Ellipse(cr, 90, 240, 50, 24);
    Shade(cr, Hex(0xffffff), 40, 216, 140, 264, 3, Hex(0x90a4ae));
    Ellipse(cr, 90, 236, 38, 14);
    FillV(cr, Hex(0xa0d8ff), Hex(0x4ea8de), 222, 250);
    cairo_new_path(cr);
  }
}

// ---------------------------------------------------------------- ads
void TestAdScreen(cairo_t* cr, const std::string& kind) {
  // The seed is derived from the kind, so the three ad screens share colours but not the scatter
  // of their backdrop.
  DrawBackdrop(cr, 14, 0xe0fbfc, 0xcdb4db, 0x4cc9f0, 0xffafcc, 0xbde0fe, Rng(kind).Next());
  RoundRect(cr, 90, 560, 900, 760, 60);
  FillV(cr, kWhite, Hex(0xf3f0ff), 560, 1320, 0.92);
  Stroke(cr, Hex(0x7b2cbf), 8);
  cairo_new_path(cr);
  // A kind other than the first two falls through to the app open title, so a new kind needs a
  // case here.
  std::string title = kind == "interstitial" ? "Test Interstitial" : kind == "rewarded" ? "Test Rewarded Video"
                                                                                          : "Test App Open";
  TextAt(cr, "Test Ad", Font::UiBold, 60, 540, 660, Hex(0x7b2cbf));
  TextAt(cr, title, Font::Title, 84, 540, 800, Hex(0xff3d7f), 0.5, 4, kWhite);
  TextAt(cr, "This is a sample ad from the simulated network.", Font::UiMedium, 34, 540, 930, Hex(0x5a4a6a));
  if (kind == "rewarded") {
    // The same video pays coins on one screen and unlocks an item on another: the art promises neither.
    TextAt(cr, "Watch to the end", Font::UiBold, 64, 540, 1080, Hex(0xd08700), 0.5, 4, kWhite);
    TextAt(cr, "for your reward", Font::UiBold, 64, 540, 1160, Hex(0xd08700), 0.5, 4, kWhite);
  } else {
    // The button is 400 by 120 from (340, 1060), which puts its middle at (540, 1120), the point
    // where its label is centred. Moving one means moving the other.
    RoundRect(cr, 340, 1060, 400, 120, 60);
    FillV(cr, Hex(0x9bf6c6), Hex(0x06d6a0), 1060, 1180);
    Stroke(cr, Hex(0x05a47b), 5);
    cairo_new_path(cr);
    TextAt(cr, "Install", Font::UiBold, 56, 540, 1120, kWhite, 0.5, 3, Hex(0x05a47b));
  }
}

}  // namespace

// Special items' card icons draw from the worn pictures.
static void SpecialIcon(cairo_t* cr, const std::string& what) {
  // Builds the icon from back to front: a glowing disc, twelve rays, the item zoomed from the
  // character canvas, then sparkles and a star over it.
  Ellipse(cr, 100, 100, 94, 94);
  FillRad(cr, Hex(0xfff3b0), Hex(0xffb703), 100, 80, 10, 94, 0.55);
  cairo_new_path(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, 100, 100);
    cairo_line_to(cr, 100 + 100 * std::cos(a - 0.1), 100 + 100 * std::sin(a - 0.1));
    cairo_line_to(cr, 100 + 100 * std::cos(a + 0.1), 100 + 100 * std::sin(a + 0.1));
    cairo_close_path(cr);
  }
  Set(cr, kWhite, 0.3);
  cairo_fill(cr);
  // Translates an item's name into the category whose region frames it; lenses are the one name
  // that differs, as they are framed by the eye region. A name missing here yields an empty
  // category, and RegionOf then returns the whole canvas.
  std::map<std::string, std::string> cat = {{"dress", "dress"},       {"purse", "purse"}, {"necklace", "necklace"},
                                            {"hair", "hair"},         {"lipstick", "lipstick"}, {"lenses", "eye"}};
  Region r = RegionOf(cat[what]);
  // Hair and dress get boxes of their own here instead of the tab icons' regions. The dress box is
  // 560 wide against 480, which leaves room for wide skirts; at 172 / 880 it is still the height
  // that sets the zoom.
  if (what == "hair") r = {140, 30, 320, 640};
  if (what == "dress") r = {20, 320, 560, 880};
  cairo_save(cr);
  Fit(cr, r.x, r.y, r.w, r.h, 14, 14, 172, 172);
  // Lipstick and lenses make sense only on a face, so the body and face go underneath them. The
  // other items are shown alone.
  if (what == "lipstick" || what == "lenses") {
    DrawBody(cr, DefaultSkin());
    DrawFace(cr, DefaultSkin());
  }
  DrawWorn(cr, "special/" + what);
  cairo_restore(cr);
  Sparkle(cr, 40, 40, 14);
  Sparkle(cr, 165, 150, 10);
  StarPath(cr, 170, 32, 20, 9, 5);
  Shade(cr, kGold, 150, 12, 190, 52, 2, kGoldDark);
}

// Pairs names and sizes with drawing functions. The sizes must match the coordinates written into
// those functions, because a helper such as Lock or Tick draws at fixed positions. The functions
// handed to the registry hold copies of what they need and no references to the loops' variables,
// so they do not depend on this call still running.
void RegisterInterface(Registry& r) {
  // Adds the ui/ prefix shared by the interface kit; avatars, spa and ad pictures register through
  // r directly. Opaque is false unless given, and belongs on pictures that paint their whole
  // canvas, since such pictures carry no alpha.
  auto P_ = [&](const std::string& id, int w, int h, std::function<void(cairo_t*)> f, bool opaque = false) {
    r.Pic("ui/" + id, w, h, std::move(f), opaque);
  };
  // Screens.
  P_("bg_splash", 1080, 1920, [](cairo_t* cr) { DrawBackdrop(cr, 14, 0xffc8dd, 0xbde0fe, 0xff5c8a, 0x9b5de5, 0xffafcc, 7); }, true);
  P_("bg_menu", 1080, 1920, [](cairo_t* cr) { DrawBackdrop(cr, 5, 0x7b2cbf, 0xff8fb8, 0xff3d7f, 0xffd166, 0xb5838d, 8); }, true);
  P_("bg_mode_select", 1080, 1920, [](cairo_t* cr) { DrawBackdrop(cr, 6, 0x3a0ca3, 0xf72585, 0xffafcc, 0xffd166, 0x240046, 9); }, true);
  P_("bg_contest_judging", 1080, 1920, [](cairo_t* cr) { DrawBackdrop(cr, 5, 0x240046, 0x9d4edd, 0xd90429, 0xffd166, 0x3c096c, 10); }, true);
  P_("logo", 900, 420, Logo);
  // Panels and bars.
  P_("panel_large", 960, 1300, [](cairo_t* cr) { Panel(cr, 960, 1300, Hex(0xff8fb8)); });
  P_("panel_medium", 900, 960, [](cairo_t* cr) { Panel(cr, 900, 960, Hex(0xff8fb8)); });
  P_("panel_small", 820, 600, [](cairo_t* cr) { Panel(cr, 820, 600, Hex(0xb388ff)); });
  P_("panel_header", 700, 150, [](cairo_t* cr) { Ribbon(cr, 700, 150, Hex(0xff5c8a)); });
  P_("top_bar", 1080, 200, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1080, 180);
    FillV(cr, Hex(0xff8fb8), Hex(0xff5c8a), 0, 180);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 180);
    // Eighteen scallops of 60 cross the 1080 px width. The control points lie at y 200, but a
    // curve between ends at 180 dips only three quarters of the way, to 195, so the edge stays
    // inside the 200 px picture.
    for (double x = 0; x < 1080; x += 60) cairo_curve_to(cr, x + 10, 200, x + 50, 200, x + 60, 180);
    cairo_line_to(cr, 1080, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    FillV(cr, Hex(0xff8fb8), Hex(0xff5c8a), 0, 200);
    cairo_new_path(cr);
    Gloss(cr, 40, 30, 1040, 30, 16, 0.25);
  });
  P_("wardrobe_strip", 1080, 420, [](cairo_t* cr) {
    // The shape is 460 high in a 420 high picture, so the lower corners and the lower rim fall
    // outside and the strip ends flush with the bottom.
    RoundRect(cr, 0, 0, 1080, 460, 50);
    FillV(cr, Hex(0xfff0f6), Hex(0xffd6e7), 0, 420);
    Stroke(cr, Hex(0xff8fb8), 8);
    cairo_new_path(cr);
  });
  P_("tab_strip", 1080, 150, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1080, 150);
    FillV(cr, Hex(0xb388ff), Hex(0x7b2cbf), 0, 150);
    cairo_new_path(cr);
    Gloss(cr, 20, 16, 1060, 16, 8, 0.3);
  });
  // Buttons.
  const std::vector<std::pair<std::string, uint32_t>> big = {
      {"pink", 0xff5c8a}, {"green", 0x06d6a0}, {"blue", 0x3a86ff}, {"purple", 0x9b5de5}};
  for (auto& [n, c] : big) {
    RGB col = Hex(c);
    P_("button_" + n, 440, 140, [col](cairo_t* cr) { Glossy(cr, 4, 4, 432, 132, 60, col); });
  }
  for (auto& [n, c] : std::vector<std::pair<std::string, uint32_t>>{{"pink", 0xff5c8a}, {"green", 0x06d6a0}}) {
    RGB col = Hex(c);
    P_("button_small_" + n, 280, 100, [col](cairo_t* cr) { Glossy(cr, 4, 4, 272, 92, 42, col); });
  }
  P_("button_round", 140, 140, [](cairo_t* cr) { Disc(cr, 70, 66, 64, Hex(0xff5c8a)); });
  P_("button_round_green", 140, 140, [](cairo_t* cr) { Disc(cr, 70, 66, 64, Hex(0x06d6a0)); });
  const std::vector<std::pair<std::string, uint32_t>> icons = {
      {"close", 0xef476f},     {"back", 0x9b5de5},       {"settings", 0x9b5de5},  {"home", 0xff5c8a},
      {"share", 0x3a86ff},     {"download", 0x06d6a0},   {"camera", 0xff8c42},    {"music", 0xff5c8a},
      {"sound", 0xff5c8a},     {"vibration", 0x9b5de5},  {"edit", 0xffb703},      {"privacy", 0x3a86ff},
      {"rate", 0xffb703},      {"more_games", 0x06d6a0}, {"next", 0x06d6a0},      {"preview", 0x9b5de5},
      {"makeup", 0xff5c8a},    {"dressup", 0x3a86ff},    {"remove", 0xef476f},    {"coins_video", 0xff8c42},
      {"undo", 0x9b5de5},      {"redo", 0x9b5de5},       {"surprise", 0xff8c42},  {"lookbook", 0x3a86ff},
      {"scorecard", 0x3a86ff}, {"faster", 0x06d6a0},     {"collection", 0xff5c8a}};
  // The name serves both as the picture's id and as the glyph's name. Since Glyph draws nothing
  // for a name it does not know, a new row without a branch there gives a blank button.
  for (auto& [n, c] : icons) {
    RGB col = Hex(c);
    // A plain copy, because a C++17 lambda cannot capture a structured binding; held by value, it
    // also outlives the loop's vector.
    std::string g = n;
    P_(n, 120, 120, [col, g](cairo_t* cr) {
      Disc(cr, 60, 57, 54, col);
      Glyph(cr, g, 60, 56, 80);
    });
  }
  P_("play", 360, 360, [](cairo_t* cr) {
    // Ten steps of 0.63 radians make 6.3, almost exactly one turn. The sparkles are centred 165
    // from the middle, outside the disc's radius of 150, and still fit in the 360 px picture.
    for (int i = 0; i < 10; ++i) Sparkle(cr, 180 + 165 * std::cos(i * 0.63), 180 + 165 * std::sin(i * 0.63), 10);
    Disc(cr, 180, 172, 150, Hex(0x06d6a0));
    Glyph(cr, "play", 190, 170, 230);
  });
  // Cards and tabs.
  P_("card", 180, 220, [](cairo_t* cr) {
    RoundRect(cr, 4, 8, 172, 208, 24);
    Set(cr, Hex(0x7a2e52), 0.25);
    cairo_fill(cr);
    RoundRect(cr, 4, 4, 172, 206, 24);
    FillV(cr, kWhite, Hex(0xffe5ef), 4, 210);
    Stroke(cr, Hex(0xffb3cf), 4);
    cairo_new_path(cr);
    RoundRect(cr, 20, 170, 140, 32, 16);
    FillV(cr, Hex(0xff8fb8), Hex(0xff5c8a), 170, 202);
    cairo_new_path(cr);
  });
  P_("card_frame", 180, 220, [](cairo_t* cr) {
    // An outline with a clear middle in the card's own size, so it can be laid over a card. The 9
    // px stroke is centred 5 from the left and top edges and therefore starts half a pixel inside
    // the picture.
    RoundRect(cr, 5, 5, 170, 206, 24);
    Stroke(cr, Hex(0xffb703), 9);
    cairo_new_path(cr);
    Sparkle(cr, 24, 24, 14);
    Sparkle(cr, 156, 190, 12);
  });
  P_("card_special", 200, 240, [](cairo_t* cr) {
    RoundRect(cr, 4, 8, 192, 228, 26);
    Set(cr, Hex(0x7a2e52), 0.25);
    cairo_fill(cr);
    RoundRect(cr, 4, 4, 192, 226, 26);
    FillV(cr, Hex(0xfff3b0), Hex(0xffc8dd), 4, 230);
    Stroke(cr, kGold, 6);
    cairo_new_path(cr);
    RoundRect(cr, 22, 186, 156, 34, 17);
    FillV(cr, Hex(0xb388ff), Hex(0x7b2cbf), 186, 220);
    cairo_new_path(cr);
    StarPath(cr, 176, 26, 18, 8, 5);
    Shade(cr, kGold, 158, 8, 194, 44, 2, kGoldDark);
  });
  P_("card_special_frame", 200, 240, [](cairo_t* cr) {
    // Follows the same plan as card_frame at the special card's size: the 10 px stroke around an
    // inset of 5 reaches exactly to the picture's left and top edges.
    RoundRect(cr, 5, 5, 190, 226, 26);
    Stroke(cr, Hex(0xff3d7f), 10);
    cairo_new_path(cr);
    for (auto [x, y] : std::vector<std::pair<double, double>>{{22, 22}, {178, 22}, {22, 214}, {178, 214}})
      Sparkle(cr, x, y, 14);
  });
  P_("tab", 130, 130, [](cairo_t* cr) {
    RoundRect(cr, 6, 8, 118, 116, 30);
    Set(cr, Hex(0x3a0ca3), 0.3);
    cairo_fill(cr);
    RoundRect(cr, 6, 4, 118, 114, 30);
    FillV(cr, kWhite, Hex(0xf1e6ff), 4, 118);
    Stroke(cr, Hex(0xc8b6ff), 4);
    cairo_new_path(cr);
  });
  P_("tab_highlight", 130, 130, [](cairo_t* cr) {
    RoundRect(cr, 4, 2, 122, 120, 32);
    FillV(cr, Hex(0xffd6e7), Hex(0xff8fb8), 2, 122);
    Stroke(cr, Hex(0xff3d7f), 6);
    cairo_new_path(cr);
  });
  // Collects the categories of all modes without repeats, in the order in which they first appear.
  // Modes share categories, and without this check the same tab picture would be registered once
  // per mode.
  std::vector<std::string> cats;
  for (const auto& m : Modes())
    for (const auto& c : m.categories)
      if (std::find(cats.begin(), cats.end(), c) == cats.end()) cats.push_back(c);
  for (const auto& c : cats) P_("tab_" + c, 100, 100, [c](cairo_t* cr) { WholeTabIcon(cr, c); });
  // Badges.
  P_("lock", 96, 96, Lock);
  P_("video", 96, 96, Video);
  P_("coin", 64, 64, [](cairo_t* cr) { Coin(cr, 32, 31, 28); });
  P_("coin_icon", 100, 100, [](cairo_t* cr) { Coin(cr, 50, 48, 44); });
  P_("price_badge", 160, 64, [](cairo_t* cr) {
    RoundRect(cr, 4, 6, 152, 52, 26);
    FillV(cr, Hex(0xfff3b0), Hex(0xffd166), 6, 58);
    Stroke(cr, Hex(0xd08700), 3.5);
    cairo_new_path(cr);
    Coin(cr, 32, 32, 22);
  });
  // Wide enough between the coin and the plus for a five-digit balance, grouped, at the largest text size.
  P_("coin_bar", 400, 96, [](cairo_t* cr) {
    RoundRect(cr, 30, 14, 364, 68, 34);
    FillV(cr, Hex(0x7a2e52), Hex(0x5a1a3a), 14, 82, 0.75);
    Stroke(cr, Hex(0xffd166), 4);
    cairo_new_path(cr);
    Coin(cr, 46, 48, 42);
    Disc(cr, 362, 48, 24, Hex(0x06d6a0));
    cairo_move_to(cr, 362, 36);
    cairo_line_to(cr, 362, 60);
    cairo_move_to(cr, 350, 48);
    cairo_line_to(cr, 374, 48);
    GlyphStroke(cr, 6);
  });
  // The cards' badges, wide enough for their words in any language (the game writes them on the flag).
  P_("hot", 210, 56, [](cairo_t* cr) { Badge(cr, 210, 56, Hex(0xff5400)); });
  P_("perfect", 210, 56, [](cairo_t* cr) { Badge(cr, 210, 56, Hex(0x06d6a0)); });
  P_("premium", 210, 56, [](cairo_t* cr) { Badge(cr, 210, 56, Hex(0x9b5de5)); });
  // Nothing worn in the category yet: an empty ring, so it cannot be read as a tick.
  P_("tick_grey", 56, 56, [](cairo_t* cr) {
    Ellipse(cr, 28, 26, 19, 19);
    Set(cr, kWhite, 0.85);
    cairo_fill_preserve(cr);
    Stroke(cr, Hex(0xb8a8c0), 4);
    cairo_new_path(cr);
  });
  P_("tick_green", 56, 56, [](cairo_t* cr) { Tick(cr, Hex(0x06d6a0)); });
  P_("star", 120, 120, [](cairo_t* cr) { Star(cr, 60, 60, 54, true); });
  P_("star_empty", 120, 120, [](cairo_t* cr) { Star(cr, 60, 60, 54, false); });
  for (int i = 0; i < 8; ++i) P_("confetti_" + std::to_string(i), 48, 48, [i](cairo_t* cr) { Confetti(cr, i); });
  P_("score_particle", 80, 80, [](cairo_t* cr) {
    Ellipse(cr, 40, 40, 38, 38);
    FillRad(cr, Hex(0xfff3b0), Hex(0xffb703), 40, 40, 0, 38, 0.0);
    cairo_new_path(cr);
    cairo_arc(cr, 40, 40, 38, 0, 2 * M_PI);
    // The glow reaches zero alpha at radius 38, 2 px short of the edge of the 80 px picture, so no
    // square border shows around a particle.
    cairo_pattern_t* g = cairo_pattern_create_radial(40, 40, 0, 40, 40, 38);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.7, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.7, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    StarPath(cr, 40, 40, 26, 11, 5);
    Shade(cr, kGold, 14, 14, 66, 66, 2, kGoldDark);
    Sparkle(cr, 33, 33, 8);
  });
  P_("loading_bar_bg", 800, 64, [](cairo_t* cr) { LoadingBar(cr, 800, 64, false); });
  // The fill is 16 smaller than the background both ways, which leaves an 8 px border when it is
  // centred in it. Resizing one calls for resizing the other.
  P_("loading_bar_fill", 784, 48, [](cairo_t* cr) { LoadingBar(cr, 784, 48, true); });
  P_("versus_panel", 1080, 1920, VersusPanel, true);
  P_("vs_badge", 320, 320, VsBadge);
  P_("name_plate", 440, 110, [](cairo_t* cr) { Glossy(cr, 4, 4, 432, 102, 50, Hex(0x9b5de5)); });
  P_("score_plate", 360, 110, [](cairo_t* cr) {
    Glossy(cr, 4, 4, 352, 102, 50, Hex(0xffb703));
    StarPath(cr, 54, 52, 30, 13, 5);
    Shade(cr, kWhite, 24, 22, 84, 82, 2, Hex(0xd08700));
  });
  P_("profile_frame", 300, 300, [](cairo_t* cr) {
    Ellipse(cr, 150, 150, 140, 140);
    Ellipse(cr, 150, 150, 124, 124);
    // Two circles in one path under the even-odd rule leave the ring between radius 124 and 140,
    // with a clear middle for the portrait. The rule is put back before the gems and the heart are
    // drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Metal(cr, kGold, 10, 10, 290, 290, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      // Radius 132 is halfway between the ring's two edges, so the gems sit in the middle of the
      // metal, 30 degrees apart and alternating in colour.
      Gem(cr, 150 + 132 * std::cos(a), 150 + 132 * std::sin(a), 6, i % 2 ? Hex(0xff3d7f) : kWhite, 1);
    }
    HeartPath(cr, 150, 18, 20);
    Shade(cr, Hex(0xff3d7f), 130, 0, 170, 40, 2);
  });
  P_("avatar_card", 200, 200, [](cairo_t* cr) {
    RoundRect(cr, 6, 10, 188, 186, 36);
    Set(cr, Hex(0x7a2e52), 0.25);
    cairo_fill(cr);
    RoundRect(cr, 6, 6, 188, 184, 36);
    FillV(cr, kWhite, Hex(0xffe5ef), 6, 190);
    Stroke(cr, Hex(0xffb3cf), 4);
    cairo_new_path(cr);
  });
  P_("select_mark", 64, 64, [](cairo_t* cr) {
    Disc(cr, 32, 30, 28, Hex(0x06d6a0));
    Glyph(cr, "check", 32, 30, 42);
  });
  const std::vector<std::pair<std::string, uint32_t>> cardColors = {
      {"casual", 0xff8fab}, {"lehnga", 0xff8500}, {"saree", 0xe0115f}, {"prewedding", 0xb388ff}, {"modern", 0x3a86ff}};
  // Colours are matched to modes by position; the names in the table are not compared. The table
  // must therefore follow the order of Modes() and have at least as many rows.
  for (size_t i = 0; i < Modes().size(); ++i) {
    const Mode& m = Modes()[i];
    RGB col = Hex(cardColors[i].second);
    // Steps through the even look numbers so that the cards do not all show look 0: the third mode
    // gets 4. The remainder keeps the number between 0 and 14.
    int look = int(i) * 2 % 15;
    P_("mode_card_" + m.id, 460, 640, [m, col, look](cairo_t* cr) { DrawModeCard(cr, m, col, look); });
  }
  // The shared card of a mode with no card of its own: the game writes the mode's title on the band.
  P_("mode_card_blank", 460, 640, [](cairo_t* cr) {
    const RGB col = Hex(0xff8fab);
    ModeCardFrame(cr, col);
    ModeCardPlate(cr, col);
  });
  P_("switch_on", 180, 90, [](cairo_t* cr) { Switch(cr, true); });
  P_("switch_off", 180, 90, [](cairo_t* cr) { Switch(cr, false); });
  P_("slider_bg", 600, 40, [](cairo_t* cr) { SliderPart(cr, "bg"); });
  P_("slider_fill", 600, 40, [](cairo_t* cr) { SliderPart(cr, "fill"); });
  P_("slider_knob", 72, 72, [](cairo_t* cr) { SliderPart(cr, "knob"); });
  P_("input_field", 700, 110, [](cairo_t* cr) {
    RoundRect(cr, 4, 4, 692, 102, 50);
    FillV(cr, Hex(0xfff0f6), kWhite, 4, 106);
    Stroke(cr, Hex(0xff8fb8), 5);
    cairo_new_path(cr);
    Glyph(cr, "edit", 640, 55, 56);
  });
  P_("banner_win", 800, 240, [](cairo_t* cr) {
    Ribbon(cr, 800, 200, Hex(0xffb703));
    // The ribbon is given a height of 200 in a 240 px picture, which leaves room for the stars at
    // its lower edge. They stand at x 320, 400 and 480, centred on the 800 px width, and end above
    // y 240.
    for (int i = 0; i < 3; ++i) Star(cr, 320 + i * 80, 206, 26, true);
  });
  P_("banner_lose", 800, 240, [](cairo_t* cr) { Ribbon(cr, 800, 200, Hex(0x8d99ae)); });
  P_("reward_rays", 720, 720, [](cairo_t* cr) {
    cairo_translate(cr, 360, 360);
    for (int i = 0; i < 16; ++i) {
      // Sixteen turns of 22.5 degrees make a full circle, so the axes are back where they began
      // when the gradient is set. A ray spans about 19 degrees of its step, and the gradient fades
      // to zero at 360, the edge of the picture.
      cairo_rotate(cr, M_PI / 8);
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 360, -60);
      cairo_line_to(cr, 360, 60);
      cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 20, 0, 0, 360);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  });
  P_("crown", 160, 160, [](cairo_t* cr) {
    std::vector<P> c = {C(20, 130), C(14, 40), C(52, 84), C(80, 20), C(108, 84), C(146, 40), C(140, 130)};
    Smooth(cr, c);
    Metal(cr, kGold, 14, 20, 146, 130, 4);
    // The gems sit on the crown's three points, the middle one higher at y 20. The comparison of
    // doubles is exact here, because x takes the literal values from the list.
    for (double x : {14.0, 80.0, 146.0}) Gem(cr, x, x == 80 ? 20 : 40, 9, Hex(0xff3d7f), 1);
    Gem(cr, 80, 104, 12, Hex(0x3a86ff), 2);
  });
  P_("heart", 96, 96, [](cairo_t* cr) {
    HeartPath(cr, 48, 50, 40);
    Shade(cr, Hex(0xff3d7f), 8, 10, 88, 90, 3);
    Sparkle(cr, 32, 36, 9);
  });
  P_("sparkle", 96, 96, [](cairo_t* cr) {
    Sparkle(cr, 48, 48, 44, Hex(0xfff3b0));
    Sparkle(cr, 48, 48, 26, kWhite);
  });

  // Avatars.
  for (int i = 0; i < int(Avatars().size()); ++i)
    r.Pic("avatar/" + Num2(i), 256, 256, [i](cairo_t* cr) { DrawAvatar(cr, i, 256); });
  // The rival as her avatar shows her, on the character's canvas: her skin (body and face) and her hair.
  for (int i = 0; i < int(Avatars().size()); ++i) {
    const AvatarSpec& a = Avatars()[size_t(i)];
    const RGB skin = SkinTones()[size_t(a.skin)];
    // Body, face and hair are separate pictures on the character's canvas, like char/body and
    // char/face, so that clothes can go between them as they do in DrawModeCard. The number is the
    // avatar's, which keeps the rival and her portrait the same person.
    r.Pic("char/rival_body/" + Num2(i), kCharW, kCharH, [skin](cairo_t* cr) { DrawBody(cr, skin); });
    r.Pic("char/rival_face/" + Num2(i), kCharW, kCharH, [skin](cairo_t* cr) { DrawFace(cr, skin); });
    r.Pic("char/rival_hair/" + Num2(i), kCharW, kCharH,
          [hair = std::string(a.hair)](cairo_t* cr) { DrawWorn(cr, hair); });
  }
  // The application's icon for the desktop's menus, in the sizes its icon theme asks for: the first avatar
  // on a rounded pink tile, drawn at each size rather than scaled.
  for (int size : {48, 64, 128, 256, 512})
    r.Pic("app/icon_" + std::to_string(size), size, size, [size](cairo_t* cr) {
      // The tile leaves a margin of 4 percent, and the avatar takes 80 percent from an offset of
      // 10, so both are centred. At 128 px the tile starts at 5.1 and the avatar is 102.4 wide
      // from 12.8.
      const double s = size, m = s * 0.04;
      RoundRect(cr, m, m, s - 2 * m, s - 2 * m, s * 0.2);
      FillV(cr, Hex(0xff8fc7), Hex(0xd6336c), m, s - m);
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, s * 0.1, s * 0.1);
      DrawAvatar(cr, 0, s * 0.8);
      cairo_restore(cr);
    });
  // Special item icons.
  for (const char* s : {"dress", "purse", "necklace", "hair", "lipstick", "lenses"}) {
    std::string w = s;
    r.Pic("special/" + w + "_icon", 200, 200, [w](cairo_t* cr) { SpecialIcon(cr, w); });
  }
  // Spa.
  r.Pic("spa/bg", 1080, 1920, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1080, 1920);
    FillV(cr, Hex(0xe0fbfc), Hex(0xc2e9f0), 0, 1920);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, kWhite, 0.8);
    // The wall's tiles are 120 px, and both sets of lines stop at y 1500, where the floor begins.
    // The lines are stroked in one go, so the translucent white does not double where they cross.
    for (double x = 0; x < 1080; x += 120) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, 1500);
    }
    for (double y = 0; y < 1500; y += 120) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, 1080, y);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 1500, 1080, 420);
    FillV(cr, Hex(0xffd6e7), Hex(0xffb3cf), 1500, 1920);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
      double x = 120 + i * 60;
      // Each candle is 10 taller than the one before it, and its top rises by the same 10, so the
      // three stand on one base at y 1500. The flame is placed 20 above the top and moves with it.
      RoundRect(cr, x - 22, 1420 - i * 10, 44, 80 + i * 10, 8);
      Shade(cr, Hex(0xfff1e6), x - 22, 1420, x + 22, 1500, 2);
      DropPath(cr, x, 1400 - i * 10, 9);
      FillRad(cr, Hex(0xfff3b0), Hex(0xff8500), x, 1398 - i * 10, 1, 12);
      cairo_new_path(cr);
    }
    for (int i = 0; i < 5; ++i) {
      double x = 900 + (i % 2) * 60, y = 1380 + i * 20;
      FlowerPath(cr, x, y, 30, 5, 0.45, i);
      Shade(cr, i % 2 ? Hex(0xff8fab) : kWhite, x - 30, y - 30, x + 30, y + 30, 2);
    }
    Rng rng(5);
    for (int i = 0; i < 18; ++i) {
      double x = rng.R(0, 1080), y = rng.R(0, 1400), rr = rng.R(14, 40);
      Ellipse(cr, x, y, rr, rr);
      FillRad(cr, kWhite, Hex(0xbde0fe), x - rr * 0.3, y - rr * 0.3, 1, rr, 0.35);
      Stroke(cr, kWhite, 2, 0.6);
      cairo_new_path(cr);
    }
  }, true);
  r.Pic("spa/face", int(kSpaW), int(kSpaH), SpaFace);
  for (const char* l : {"green_mask", "dust", "water", "spots", "blue_mask", "pink"}) {
    std::string s = l;
    // Registered at the size of spa/face, so a layer covers the face picture exactly, without an
    // offset.
    r.Pic("spa/" + s, int(kSpaW), int(kSpaH), [s](cairo_t* cr) { SpaLayer(cr, s); });
  }
  for (const char* t : {"puff", "shower", "towel", "brush", "showertwo", "toweltwo"}) {
    std::string s = t;
    r.Pic("spa/tool_" + s, 300, 300, [s](cairo_t* cr) { SpaTool(cr, s); });
  }
  r.Pic("spa/hint_up", 160, 160, [](cairo_t* cr) {
    // A pointing hand.
    std::vector<P> h = {C(70, 20), {84, 22}, {88, 70}, {120, 74}, {136, 90}, {134, 130}, C(110, 150), C(62, 150),
                        {44, 120}, {30, 96}, {40, 88}, {58, 100}, C(60, 26)};
    Smooth(cr, h);
    Shade(cr, kWhite, 30, 20, 136, 150, 4, Hex(0x5a1a3a));
    for (double y : {96.0, 112.0}) {
      cairo_move_to(cr, 92, y);
      cairo_line_to(cr, 126, y);
    }
    cairo_set_line_width(cr, 3);
    Set(cr, Hex(0x5a1a3a), 0.5);
    cairo_stroke(cr);
  });
  r.Pic("spa/hint_down", 160, 160, [](cairo_t* cr) {
    for (int k = 0; k < 3; ++k) {
      // The rings have radii 30, 52 and 74 and grow thinner and fainter outwards: widths 8, 6 and
      // 4, alphas 0.9, 0.65 and 0.4. The outermost ends at 76, inside the half width of 80.
      Ellipse(cr, 80, 80, 30 + k * 22, 30 + k * 22);
      Stroke(cr, Hex(0xfff3b0), 8 - k * 2, 0.9 - k * 0.25);
      cairo_new_path(cr);
    }
  });
  r.Pic("spa/arrow_up", 160, 360, [](cairo_t* cr) {
    // "Drag it up to her face": a rising trail of dots under a chunky arrow head.
    for (int k = 0; k < 5; ++k) {
      // Going up, the dots grow from radius 12 to 20 and their alpha from 0.55 to 0.95, which
      // leads the eye to the arrow head. The top dot is centred at y 148 and ends near 128, clear
      // of the head's base at 118.
      Ellipse(cr, 80, 340 - k * 48, 12 + k * 2, 12 + k * 2);
      Set(cr, kPink, 0.55 + k * 0.1);
      cairo_fill_preserve(cr);
      Stroke(cr, kWhite, 4);
      cairo_new_path(cr);
    }
    cairo_move_to(cr, 80, 8);
    cairo_line_to(cr, 150, 96);
    cairo_line_to(cr, 108, 96);
    cairo_line_to(cr, 108, 118);
    cairo_line_to(cr, 52, 118);
    cairo_line_to(cr, 52, 96);
    cairo_line_to(cr, 10, 96);
    cairo_close_path(cr);
    Shade(cr, kPink, 10, 8, 150, 118, 5, kWhite);
  });
  // The step's progress bar, smaller than the loading bar so it sits under the step dots.
  r.Pic("spa/progress_bg", 520, 40, [](cairo_t* cr) { LoadingBar(cr, 520, 40, false); });
  // Smaller than its background by 12 both ways, so a 6 px border remains when it is centred in
  // it.
  r.Pic("spa/progress_fill", 508, 28, [](cairo_t* cr) { LoadingBar(cr, 508, 28, true); });
  r.Pic("spa/banner_done", 800, 240, [](cairo_t* cr) {
    Ribbon(cr, 800, 200, kPink);
    for (int i = 0; i < 3; ++i) Star(cr, 320 + i * 80, 206, 26, true);
  });
  // Test ads.
  r.Pic("ads/native_icon", 128, 128, [](cairo_t* cr) {
    RoundRect(cr, 4, 4, 120, 120, 28);
    FillV(cr, Hex(0xb388ff), Hex(0xff5c8a), 4, 124);
    Stroke(cr, kWhite, 4);
    cairo_new_path(cr);
    Glyph(cr, "sample", 64, 62, 90);
  });
  r.Pic("ads/adchoices", 40, 40, [](cairo_t* cr) {
    RoundRect(cr, 1, 1, 38, 38, 8);
    Set(cr, kWhite, 0.9);
    cairo_fill(cr);
    cairo_move_to(cr, 12, 8);
    cairo_line_to(cr, 32, 20);
    cairo_line_to(cr, 12, 32);
    cairo_close_path(cr);
    Stroke(cr, Hex(0x00a0e0), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 17);
    cairo_line_to(cr, 18, 26);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  r.Pic("ads/native_image", 1000, 520, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1000, 520);
    FillLin(cr, Hex(0xffc8dd), Hex(0xbde0fe), 0, 0, 1000, 520);
    cairo_new_path(cr);
    Rng rng(3);
    for (int i = 0; i < 20; ++i) {
      double x = rng.R(0, 1000), y = rng.R(0, 520), s = rng.R(14, 40);
      HeartPath(cr, x, y, s);
      Set(cr, kWhite, 0.5);
      cairo_fill(cr);
    }
    TextAt(cr, "Test Ad", Font::Title, 120, 500, 230, Hex(0xff3d7f), 0.5, 6, kWhite);
    TextAt(cr, "Sample native ad image", Font::UiBold, 40, 500, 380, Hex(0x5a4a6a));
  }, true);
  r.Pic("ads/banner_test", 1080, 170, [](cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1080, 170);
    FillV(cr, Hex(0xfff8e1), Hex(0xffe0a0), 0, 170);
    cairo_new_path(cr);
    // A 6 px line centred 3 px inside the edge covers exactly the outer 6 px, so the border is
    // flush with the banner and keeps its full width.
    cairo_rectangle(cr, 3, 3, 1074, 164);
    Stroke(cr, Hex(0x00a0e0), 6);
    cairo_new_path(cr);
    RoundRect(cr, 24, 22, 126, 126, 24);
    FillV(cr, Hex(0xb388ff), Hex(0xff5c8a), 22, 148);
    cairo_new_path(cr);
    Glyph(cr, "sample", 87, 84, 90);
    TextAt(cr, "Test Ad: sample banner", Font::UiBold, 52, 180, 85, Hex(0x3a3a5a), 0);
  }, true);
  for (const char* k : {"interstitial", "rewarded", "appopen"}) {
    // The kind goes into the picture's id and is also what TestAdScreen compares to choose the
    // title and the lower part, so the spelling must agree in both places.
    std::string s = k;
    r.Pic("ads/" + s + "_test", 1080, 1920, [s](cairo_t* cr) { TestAdScreen(cr, s); }, true);
  }
}

}  // namespace art
