// Cairo helpers shared by every picture: colours, palettes, smooth paths, the house fill (gradient, shade,
// outline, gloss), patterns and text.
#include <algorithm>

#include "Art.h"

namespace art {

// ---------------------------------------------------------------- colours
RGB Hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
// A t of 0 returns a and 1 returns b; t isn't clamped, so values outside that range extrapolate
// past the end colours.
RGB Mix(RGB a, RGB b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
RGB Hsv(double h, double s, double v) {
  // The double fmod brings negative and oversized hues into 0 to 360 first: -30 becomes 330, then
  // 5.5, so the switch sees sector 5.
  h = std::fmod(std::fmod(h, 360) + 360, 360) / 60.0;
  int i = int(h);
  // f is the position inside the 60 degree sector, p the lowest channel, q a falling one and t a
  // rising one. Hue 90 with s and v at 1 gives i 1, f 0.5, p 0, q 0.5, so the result is {0.5, 1,
  // 0}.
  double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}
// Darkens the colour and then pulls it 35% towards kInk, so an outline keeps a trace of its fill's
// hue. Shade falls back on this when it gets no ink.
RGB InkOf(RGB c) {
  RGB d = Darker(c, 0.45);
  return Mix(d, kInk, 0.35);
}

const std::vector<RGB>& ClothPalette() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. Reordering entries changes which colour an index picks.
  static const std::vector<RGB> p = {
      Hex(0xff5c8a), Hex(0x9b5de5), Hex(0x00bbf9), Hex(0xfee440), Hex(0x00c2a8), Hex(0xff8c42),
      Hex(0xe63946), Hex(0xf4a6c1), Hex(0x3a86ff), Hex(0x8ac926), Hex(0xffffff), Hex(0x2b2d42),
      Hex(0xc77dff), Hex(0xffb4a2), Hex(0x06d6a0), Hex(0xd4a373), Hex(0xb5179e), Hex(0x48cae4),
  };
  return p;
}
const std::vector<RGB>& HairPalette() {
  static const std::vector<RGB> p = {
      Hex(0x3b2219), Hex(0x6b3e26), Hex(0xa0522d), Hex(0xd9a05b), Hex(0xf3d38a), Hex(0x1c1a22),
      Hex(0x8b2f3c), Hex(0xc2577a), Hex(0x7d5ba6), Hex(0x4f8fc0), Hex(0xe8e4ef), Hex(0xb5653b),
      Hex(0x2e1e3a), Hex(0xff9ec4), Hex(0x5e3023),
  };
  return p;
}
const std::vector<RGB>& GemPalette() {
  static const std::vector<RGB> p = {Hex(0xe0115f), Hex(0x0f52ba), Hex(0x50c878), Hex(0x9966cc),
                                     Hex(0xffc30b), Hex(0xff6f91), Hex(0x40e0d0), Hex(0xffffff),
                                     Hex(0xff4500), Hex(0x7fffd4)};
  return p;
}
const std::vector<RGB>& LipPalette() {
  static const std::vector<RGB> p = {
      Hex(0xd6336c), Hex(0xe03131), Hex(0xf783ac), Hex(0xc2255c), Hex(0xff6b6b), Hex(0xa61e4d),
      Hex(0xff8787), Hex(0x862e9c), Hex(0xe8590c), Hex(0xffa8a8), Hex(0xb02a37), Hex(0xcc5de8),
      Hex(0xf06595), Hex(0x9c3b3b), Hex(0xff922b),
  };
  return p;
}
const std::vector<RGB>& SkinTones() {
  static const std::vector<RGB> p = {Hex(0xffdcc4), Hex(0xf5c6a5), Hex(0xe8b08c), Hex(0xd19a72),
                                     Hex(0xb47a55), Hex(0x8d5a3b), Hex(0xffe6d5), Hex(0xc98d68)};
  return p;
}
RGB DefaultSkin() { return Hex(0xf8cfb4); }

// Hashes the key byte by byte, xor then multiply with 64-bit wraparound, so equal keys give equal
// sequences. The unsigned char keeps bytes above 127 from being sign-extended into the hash.
Rng::Rng(const std::string& key) : s(1469598103934665603ull) {
  for (unsigned char ch : key) s = (s ^ ch) * 1099511628211ull;
  // A hash of zero is swapped for 1, then two results are discarded. Changing either step alters
  // the state that later draws start from.
  if (!s) s = 1;
  Next();
  Next();
}

std::string Num2(int i) {
  // Room for seven characters and the terminator; snprintf cuts anything longer. 5 gives "05",
  // while 123 keeps all its digits.
  char b[8];
  std::snprintf(b, sizeof b, "%02d", i);
  return b;
}

// ---------------------------------------------------------------- paths
void Smooth(cairo_t* cr, const std::vector<P>& pts, bool closed, double tension) {
  size_t n = pts.size();
  if (n < 2) return;
  // Neighbour lookup past either end. A closed path wraps, the second modulo turning -1 into n -
  // 1; an open path repeats its end point. Signed long is needed because i starts at -1.
  auto at = [&](long i) -> const P& {
    if (closed) return pts[size_t((i % long(n) + long(n)) % long(n))];
    return pts[size_t(std::clamp<long>(i, 0, long(n) - 1))];
  };
  cairo_move_to(cr, pts[0].x, pts[0].y);
  // A closed path has one more segment, from the last point back to the first.
  size_t segs = closed ? n : n - 1;
  // With tension 1 this is the Catmull-Rom factor of 1/6; 0 puts the control points on the end
  // points, which gives straight segments.
  double k = tension / 6.0;
  for (size_t i = 0; i < segs; ++i) {
    const P& p0 = at(long(i) - 1);
    const P& p1 = at(long(i));
    const P& p2 = at(long(i) + 1);
    const P& p3 = at(long(i) + 2);
    // Each handle runs parallel to the line between the point's two neighbours, so the curve
    // passes through every point without a kink. For x values 0, 30, 60, 90 and tension 1, the
    // middle segment gets controls at 40 and 50.
    double c1x = p1.x + (p2.x - p0.x) * k, c1y = p1.y + (p2.y - p0.y) * k;
    double c2x = p2.x - (p3.x - p1.x) * k, c2y = p2.y - (p3.y - p1.y) * k;
    // A corner aims its handle straight along the segment, a third of the way, which breaks the
    // tangent there. Two corners in a row give a straight line.
    if (p1.corner) c1x = p1.x + (p2.x - p1.x) / 3, c1y = p1.y + (p2.y - p1.y) / 3;
    if (p2.corner) c2x = p2.x - (p2.x - p1.x) / 3, c2y = p2.y - (p2.y - p1.y) / 3;
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

// Reflects each point about x = cx and keeps the order, so the winding direction is reversed. With
// cx 100, x 80 becomes 120.
std::vector<P> MirrorPts(const std::vector<P>& pts, double cx) {
  std::vector<P> o;
  o.reserve(pts.size());
  for (auto p : pts) o.push_back({2 * cx - p.x, p.y, p.corner});
  return o;
}

// Turns a half outline into a whole one: the given points, then their reflections in reverse
// order, so the result runs on as one loop. With cx 100, (100,0), (80,50), (100,100) gains only
// (120,50).
std::vector<P> Mirror(const std::vector<P>& left, double cx) {
  std::vector<P> o = left;
  for (size_t i = left.size(); i-- > 0;) {
    const P& p = left[i];
    if (std::fabs(p.x - cx) < 0.01) continue;  // points on the axis appear once
    o.push_back({2 * cx - p.x, p.y, p.corner});
  }
  return o;
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side so the corner arcs can't overlap: 20 by 50 with r
  // 15 uses 10 and becomes a pill.
  r = std::min({r, w / 2, h / 2});
  // Starts afresh so that the first arc isn't joined to an earlier point; cairo itself adds the
  // straight sides between the arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale is not invertible and would leave the cairo context in a lasting error state, so
  // empty ellipses add nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Restoring brings back the transform but keeps the path, so a later stroke has an even width
  // instead of one stretched by rx and ry.
  cairo_restore(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * n; ++i) {
    // rot is in degrees here, unlike the radians FlowerPath takes. Even steps use the outer radius
    // and odd ones the inner; n = 5 makes ten vertices 36 degrees apart.
    double a = (rot + i * 180.0 / n) * M_PI / 180, r = (i % 2) ? ri : ro;
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  // Starts at the bottom tip, goes up the left lobe to the notch and back down the right. With s =
  // 8 the tip lies 7.2 below cy and the notch 2.8 above.
  cairo_move_to(cr, cx, cy + s * 0.9);
  cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.85, cy - s * 0.95, cx, cy - s * 0.35);
  cairo_curve_to(cr, cx + s * 0.85, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
  cairo_close_path(cr);
}

void FlowerPath(cairo_t* cr, double cx, double cy, double r, int petals, double depth, double rot) {
  cairo_new_sub_path(cr);
  int steps = petals * 16;
  for (int i = 0; i <= steps; ++i) {
    double a = rot + 2 * M_PI * i / steps;
    // The absolute cosine peaks once per petal, so the radius swings between r * (1 - depth) and
    // r: 5 to 10 for r 10 and depth 0.5. The power below 1 makes the petals fuller.
    double rr = r * (1 - depth + depth * std::pow(std::fabs(std::cos(petals * (a - rot) / 2)), 0.8));
    double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void DropPath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  // (cx, cy) is the centre of the round part, not of the whole drop: the tip is 1.8 r above it and
  // the bottom r below. As y points down, the arc from 0 to pi passes through the bottom.
  cairo_move_to(cr, cx, cy - r * 1.8);
  cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.9, cx + r, cy - r * 0.4, cx + r, cy);
  cairo_arc(cr, cx, cy, r, 0, M_PI);
  cairo_curve_to(cr, cx - r, cy - r * 0.4, cx - r * 0.5, cy - r * 0.9, cx, cy - r * 1.8);
  cairo_close_path(cr);
}

// ---------------------------------------------------------------- fills
void Set(cairo_t* cr, RGB c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void FillLin(cairo_t* cr, RGB c0, RGB c1, double x0, double y0, double x1, double y1, double a) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, c0.r, c0.g, c0.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, a);
  cairo_set_source(cr, g);
  // The path is kept so that the caller can add more fills or an outline; the caller must clear it
  // before starting an unrelated shape.
  cairo_fill_preserve(cr);
  // Drops only this function's reference; the context holds its own while the gradient is its
  // source.
  cairo_pattern_destroy(g);
}
void FillV(cairo_t* cr, RGB top, RGB bottom, double y0, double y1, double a) {
  FillLin(cr, top, bottom, 0, y0, 0, y1, a);
}
// Both circles share a centre. Cairo pads gradients by default, so the area beyond r1 takes the
// outer colour.
void FillRad(cairo_t* cr, RGB inner, RGB outer, double cx, double cy, double r0, double r1, double a) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}
void Stroke(cairo_t* cr, RGB c, double w, double a) {
  Set(cr, c, a);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Also keeps the path, and leaves the colour, width, join and cap set on the context.
  cairo_stroke_preserve(cr);
}

// Paints the current path in order, base gradient, side shading, outline, and then consumes it.
// The points give the gradient's direction, but the side shading uses only x0 and x1.
void Shade(cairo_t* cr, RGB base, double x0, double y0, double x1, double y1, double outline, RGB ink) {
  FillLin(cr, Lighter(base, 0.28), Darker(base, 0.12), x0, y0, x1, y1);
  // Inner shade along the right-hand side: light comes from the top left.
  cairo_save(cr);
  // The clip lasts only until the restore below, so the outline's outer half isn't cut off.
  cairo_clip_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  // A faint highlight fades out by 35% of the width, the middle stays clear, and a dark tint
  // builds up from 70% to the right edge.
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.10);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.15, 0, 0.1, 0.16);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // A negative red channel means that no ink was given, so one is derived from the base colour.
  if (outline > 0) Stroke(cr, ink.r < 0 ? InkOf(base) : ink, outline);
  cairo_new_path(cr);
}

void Gloss(cairo_t* cr, double x0, double y0, double x1, double y1, double w, double a) {
  cairo_save(cr);
  // Discards any pending path, because save and restore don't cover it; finish the shape
  // underneath before calling this.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w);
  cairo_set_source_rgba(cr, 1, 1, 1, a);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, RGB c, double a) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r);
  // Both control points sit at the same spot close to the centre, which pulls the sides inwards
  // and leaves four thin points.
  cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
  cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
  cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
  cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
  cairo_close_path(cr);
  Set(cr, c, a);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawPattern(cairo_t* cr, Pattern p, RGB base, RGB acc, double x0, double y0, double x1, double y1,
                 uint64_t seed) {
  // Only Floral and Sequins draw from the generator; the same seed and box repeat their layout.
  Rng rng(seed);
  cairo_save(cr);
  // Nothing here clips to the box, and shapes on its edge spill over. A caller that wants a
  // garment's outline respected must set the clip beforehand, since the current path is dropped
  // here.
  cairo_new_path(cr);
  double w = x1 - x0, h = y1 - y0;
  switch (p) {
    case Pattern::Solid: break;
    case Pattern::Dots:
      // Odd rows shift by half the spacing, as in the other staggered grids below. The dots gather
      // in one path and are filled together.
      for (double y = y0; y < y1; y += 26)
        for (double x = x0 + (int((y - y0) / 26) % 2) * 13; x < x1; x += 26) Ellipse(cr, x, y, 5, 5);
      Set(cr, acc, 0.9);
      cairo_fill(cr);
      break;
    case Pattern::Stripes:
      for (double x = x0; x < x1; x += 28) cairo_rectangle(cr, x, y0, 10, h);
      Set(cr, acc, 0.55);
      cairo_fill(cr);
      break;
    case Pattern::Diagonal:
      cairo_set_line_width(cr, 9);
      // Lines rise at 45 degrees, so they start h to the left of the box; otherwise the upper left
      // corner would stay bare. With x0 0 and h 60 the first runs from x -60 to the top left
      // corner.
      for (double x = x0 - h; x < x1; x += 30) {
        cairo_move_to(cr, x, y1);
        cairo_line_to(cr, x + h, y0);
      }
      Set(cr, acc, 0.5);
      cairo_stroke(cr);
      break;
    case Pattern::Plaid:
      // Both band directions go into a single fill, so crossings don't get a second coat of tint.
      for (double x = x0; x < x1; x += 44) cairo_rectangle(cr, x, y0, 14, h);
      for (double y = y0; y < y1; y += 44) cairo_rectangle(cr, x0, y, w, 14);
      Set(cr, acc, 0.35);
      cairo_fill(cr);
      cairo_set_line_width(cr, 2);
      // The thin white lines fall in the gap between vertical bands, which spans 14 to 44 in each
      // repeat.
      for (double x = x0 + 28; x < x1; x += 44) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
      }
      Set(cr, kWhite, 0.5);
      cairo_stroke(cr);
      break;
    case Pattern::Floral:
      // The count follows the area: a 260 by 100 box gets 10 flowers. Each is filled before the
      // next, so later ones lie on top.
      for (int i = 0; i < int(w * h / 2600); ++i) {
        double x = rng.R(x0, x1), y = rng.R(y0, y1), r = rng.R(7, 13);
        FlowerPath(cr, x, y, r, 5, 0.5, rng.R(0, 6.3));
        // Every third flower, beginning with the first, takes the lighter tint.
        Set(cr, i % 3 ? acc : Lighter(acc, 0.5), 0.9);
        cairo_fill(cr);
        Ellipse(cr, x, y, r * 0.3, r * 0.3);
        Set(cr, kGold, 0.95);
        cairo_fill(cr);
      }
      break;
    case Pattern::Sequins:
      for (double y = y0; y < y1; y += 12)
        for (double x = x0 + (int((y - y0) / 12) % 2) * 6; x < x1; x += 12) {
          // Opacity and tint are drawn per sequin, so each needs its own fill. The sparkles use
          // the generator afterwards, so a change to the grid moves them too.
          double a = 0.25 + 0.6 * rng.U();
          Ellipse(cr, x, y, 3.2, 3.2);
          Set(cr, Lighter(acc, 0.4 * rng.U()), a);
          cairo_fill(cr);
        }
      for (int i = 0; i < int(w * h / 9000); ++i) Sparkle(cr, rng.R(x0, x1), rng.R(y0, y1), rng.R(5, 10));
      break;
    case Pattern::Hearts:
      for (double y = y0; y < y1; y += 40)
        for (double x = x0 + (int((y - y0) / 40) % 2) * 20; x < x1; x += 40) HeartPath(cr, x, y, 8);
      Set(cr, acc, 0.85);
      cairo_fill(cr);
      break;
    case Pattern::Stars:
      for (double y = y0; y < y1; y += 42)
        for (double x = x0 + (int((y - y0) / 42) % 2) * 21; x < x1; x += 42) StarPath(cr, x, y, 8, 3.5, 5);
      Set(cr, acc, 0.85);
      cairo_fill(cr);
      break;
    case Pattern::Paisley:
      for (double y = y0; y < y1; y += 46)
        for (double x = x0 + (int((y - y0) / 46) % 2) * 23; x < x1; x += 46) {
          DropPath(cr, x, y, 7);
          Set(cr, acc, 0.8);
          cairo_fill(cr);
          Ellipse(cr, x, y, 2.5, 2.5);
          Set(cr, kGold, 0.9);
          cairo_fill(cr);
          for (int k = 0; k < 6; ++k) {
            double a = k * M_PI / 3;
            // Six dots, 60 degrees apart, ring the drop. The ring sits 3 higher because the drop
            // reaches 12.6 above its centre but only 7 below.
            Ellipse(cr, x + 13 * std::cos(a), y + 13 * std::sin(a) - 3, 1.6, 1.6);
          }
          Set(cr, kGold, 0.8);
          cairo_fill(cr);
        }
      break;
    case Pattern::Ombre: {
      cairo_rectangle(cr, x0, y0, w, h);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
      // Both stops share one colour and differ only in opacity, so whatever lies underneath fades
      // smoothly into the accent.
      cairo_pattern_add_color_stop_rgba(g, 0, acc.r, acc.g, acc.b, 0);
      cairo_pattern_add_color_stop_rgba(g, 1, acc.r, acc.g, acc.b, 0.85);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      break;
    }
    case Pattern::Lace:
      cairo_set_line_width(cr, 1.6);
      for (double y = y0; y < y1; y += 30)
        for (double x = x0 + (int((y - y0) / 30) % 2) * 15; x < x1; x += 30) {
          FlowerPath(cr, x, y, 9, 6, 0.4);
          Ellipse(cr, x, y, 2, 2);
        }
      Set(cr, acc, 0.7);
      cairo_stroke(cr);
      break;
  }
  (void)base;
  cairo_restore(cr);
}

// ---------------------------------------------------------------- text
static void SelectFont(cairo_t* cr, Font f, double size) {
  switch (f) {
    case Font::UiBold: cairo_select_font_face(cr, "Quicksand", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD); break;
    case Font::UiMedium:
      // The weight is part of the family name because this cairo call offers only normal and bold.
      cairo_select_font_face(cr, "Quicksand Medium", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
      break;
    case Font::Title:
      cairo_select_font_face(cr, "Lobster Two", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
      break;
  }
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& s, Font f, double size) {
  cairo_save(cr);
  SelectFont(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_restore(cr);
  // The advance, unlike the ink width, counts trailing spaces. TextAt aligns by the same measure,
  // so the two agree for equal font and size.
  return e.x_advance;
}

// y is the vertical centre of capitals.
void TextAt(cairo_t* cr, const std::string& s, Font f, double size, double x, double y, RGB fill, double align,
            double outline, RGB oc) {
  cairo_save(cr);
  SelectFont(cr, f, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // align 0 starts the text at x, 0.5 centres it and 1 ends it there. The baseline drops by about
  // half a capital's height, estimated from the ascent: 50 puts it 18 below y.
  double bx = x - e.x_advance * align, by = y + fe.ascent * 0.36;
  cairo_new_path(cr);
  cairo_move_to(cr, bx, by);
  cairo_text_path(cr, s.c_str());
  if (outline > 0) {
    Set(cr, oc);
    // The stroke straddles the glyph edge and the fill then covers its inner half, so the width is
    // doubled: outline 3 strokes 6 and shows 3. Filling first would thin the letters.
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  Set(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace art
