// Backgrounds: fifteen per mode, 1080×1920, opaque, plus the menus' and the spa's backdrops.
// A background is a recipe (scene kind + colour set); the kinds share element painters (sky, hills,
// skyline, curtains, arches, garlands, lights, floors). The centre stays calm: the character stands there.
#include "Art.h"

namespace art {

namespace {

// The canvas in pixels, held as doubles so the fractions below don't truncate. Many scene
// positions are plain numbers chosen for this size (a horizon at 1250, a sun at x 860), so
// changing W or H alone stretches some elements and leaves others where they were.
constexpr double W = 1080, H = 1920;

// The kinds give these slots different jobs: accent is the water in Beach, the towers in CityNight
// and the curtains in Stage. Both places that build a Cols fill it by position, so the field order
// must stay as it is.
struct Cols {
  RGB skyTop, skyBottom, accent, accent2, floor;
};

void Sky(cairo_t* cr, RGB top, RGB bottom, double y1 = H) {
  cairo_rectangle(cr, 0, 0, W, y1);
  FillV(cr, top, bottom, 0, y1);
  // FillV leaves its path in place, which is what lets other painters fill a shape and then Stroke
  // the same outline. Where no stroke follows, the path has to be dropped by hand or it would join
  // the next shape.
  cairo_new_path(cr);
}

void Bokeh(cairo_t* cr, Rng& rng, int n, RGB c, double y0, double y1, double rmin, double rmax, double a) {
  for (int i = 0; i < n; ++i) {
    // All painters of a scene draw from the one Rng passed by reference, so an extra or missing
    // draw here changes everything random that is painted after it.
    double x = rng.R(0, W), y = rng.R(y0, y1), r = rng.R(rmin, rmax);
    Ellipse(cr, x, y, r, r);
    FillRad(cr, Lighter(c, 0.5), c, x, y, 0, r, a * rng.R(0.4, 1));
    cairo_new_path(cr);
  }
}

void Clouds(cairo_t* cr, Rng& rng, int n, double y0, double y1, double a = 0.9) {
  for (int i = 0; i < n; ++i) {
    double x = rng.R(-50, W + 50), y = rng.R(y0, y1), s = rng.R(50, 90);
    // Four puffs centred at -1.2, -0.4, 0.4 and 1.2 times 0.8 s... the odd ones raised by 0.35 s.
    // They go into one path and one fill, so the translucent white is laid down once where they
    // overlap instead of building up brighter patches.
    for (int k = 0; k < 4; ++k) Ellipse(cr, x + (k - 1.5) * s * 0.8, y - (k % 2) * s * 0.35, s * 0.7, s * 0.55);
    Set(cr, kWhite, a);
    cairo_fill(cr);
  }
}

// The crest is two sine waves of different length, so it doesn't look regular. It can rise 1.4 *
// amp above y: the far hill in Park (y 1150, amp 60) may reach 1066. The shape is filled down to
// the canvas bottom, so hills must be painted from far to near.
void Hills(cairo_t* cr, double y, RGB c, double amp, double phase) {
  cairo_move_to(cr, 0, H);
  // The step of 20 divides 1080 exactly, so the last point lands on the right edge and the side
  // drops straight down.
  for (double x = 0; x <= W; x += 20) cairo_line_to(cr, x, y - amp * std::sin(x / 260 + phase) - amp * 0.4 * std::sin(x / 97 + phase * 2));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  FillV(cr, Lighter(c, 0.15), Darker(c, 0.1), y - amp, H);
  cairo_new_path(cr);
}

void Tree(cairo_t* cr, double x, double y, double s, RGB leaf) {
  // The trunk runs from half of s above y to a tenth of s below it, so its top is hidden by the
  // crown and its foot sinks a little into the ground the tree was placed on.
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.6);
  Shade(cr, Hex(0x8a5a3c), x - 10, y - s, x + 10, y, 2);
  // The middle puff sits higher than its neighbours: with s at 260 its centre is 234 above y and
  // theirs 182.
  for (int k = 0; k < 3; ++k) Ellipse(cr, x + (k - 1) * s * 0.28, y - s * (0.7 + (k % 2) * 0.2), s * 0.38, s * 0.34);
  // One outline round the whole crown: stroked at twice the width first, the fill on top hides the arcs where the
  // puffs overlap, so the crown reads as one mass of leaves rather than three rings.
  Stroke(cr, InkOf(leaf), 5.0);
  // This relies on Stroke keeping the crown's path. The outline is already drawn, hence the width
  // of 0 here.
  Shade(cr, leaf, x - s * 0.6, y - s * 1.2, x + s * 0.6, y - s * 0.3, 0);
}

void Flowers(cairo_t* cr, Rng& rng, int n, double y0, double y1, RGB a, RGB b) {
  for (int i = 0; i < n; ++i) {
    double x = rng.R(0, W), y = rng.R(y0, y1), r = rng.R(10, 20);
    FlowerPath(cr, x, y, r, 5, 0.45, rng.R(0, 6));
    Shade(cr, i % 2 ? a : b, x - r, y - r, x + r, y + r, 1.5);
    Ellipse(cr, x, y, r * 0.3, r * 0.3);
    Set(cr, kGold);
    cairo_fill(cr);
  }
}

void Skyline(cairo_t* cr, Rng& rng, double base, RGB c, bool lit) {
  // The step to the next tower is drawn separately from the tower's width, so towers may overlap
  // or leave a gap with the sky showing. A later tower paints over the windows of the one before.
  // Starting at -20 lets the edge of the canvas cut the first one.
  for (double x = -20; x < W; x += rng.R(70, 140)) {
    double w = rng.R(70, 150), h = rng.R(220, 620);
    cairo_rectangle(cr, x, base - h, w, h);
    FillV(cr, Lighter(c, 0.1), Darker(c, 0.15), base - h, base);
    cairo_new_path(cr);
    for (double wy = base - h + 20; wy < base - 20; wy += 34)
      for (double wx = x + 12; wx < x + w - 18; wx += 26)
        if (rng.U() < (lit ? 0.55 : 0.8)) {
          cairo_rectangle(cr, wx, wy, 14, 20);
          Set(cr, lit ? Hex(0xffe08a) : Lighter(c, 0.45), lit ? 0.9 : 0.6);
          cairo_fill(cr);
        }
  }
}

void Curtains(cairo_t* cr, RGB c) {
  for (int side = 0; side < 2; ++side) {
    // Both sides run the same code: dir turns every offset round, so folds are counted from the
    // canvas edge inwards on the left and on the right.
    double x0 = side ? W : 0, dir = side ? -1 : 1;
    for (int f = 0; f < 4; ++f) {
      double xa = x0 + dir * f * 55, xb = x0 + dir * (f + 1) * 55;
      cairo_move_to(cr, xa, 0);
      cairo_line_to(cr, xb, 0);
      // At the top the four folds reach 220 in from the edge, at the bottom 180, because both
      // lower corners are pulled 40 back towards the side. Each fold has its own light to dark
      // gradient across its width, and that contrast is what makes it read as a fold.
      cairo_curve_to(cr, xb + dir * 10, 600, xb - dir * 60 + dir * f * 20, 1200, xb - dir * 40, H);
      cairo_line_to(cr, xa - dir * 40, H);
      cairo_curve_to(cr, xa - dir * 60, 1200, xa, 600, xa, 0);
      cairo_close_path(cr);
      FillLin(cr, Lighter(c, 0.15), Darker(c, 0.35), xa, 0, xb, 0);
      cairo_new_path(cr);
    }
  }
  // Valance with scallops.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, W, 0);
  cairo_line_to(cr, W, 130);
  // The outline has just come down the right side, so the scallops must run from right to left to
  // end at the left edge. Each is 135 wide, and with its control points at 200 it hangs to 182.5,
  // not to 200. Painted after the folds, the valance covers their tops.
  for (int i = 8; i > 0; --i) {
    double x1 = W * (i - 1) / 8, x0 = W * i / 8;
    cairo_curve_to(cr, x0 - 20, 200, x1 + 20, 200, x1, 130);
  }
  cairo_close_path(cr);
  FillV(cr, Darker(c, 0.1), c, 0, 200);
  Stroke(cr, kGold, 6);
  cairo_new_path(cr);
}

// Each beam widens from 40 at the top to 460 at y 1650, and its foot is drawn in to 0.35 of its
// distance from the centre. With three beams the first starts at x 180 and lands around 414. They
// end below the horizon, so the floor must be painted afterwards to cut them off.
void Spotlights(cairo_t* cr, RGB c, int n) {
  for (int i = 0; i < n; ++i) {
    double x = W * (i + 0.5) / n;
    cairo_move_to(cr, x - 20, 0);
    cairo_line_to(cr, x + 20, 0);
    cairo_line_to(cr, W / 2 + (x - W / 2) * 0.35 + 230, 1650);
    cairo_line_to(cr, W / 2 + (x - W / 2) * 0.35 - 230, 1650);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1650);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.02);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern as its source, so this gives up only
    // ours. Each gradient made by hand needs this call, or it leaks.
    cairo_pattern_destroy(g);
  }
}

// The base is opaque from y to the bottom and covers whatever was there. A scene therefore calls
// this after its backdrop and before anything that stands on the ground. A kind other than 0, 1 or
// 2 gives a plain floor with the reflection.
void Floor(cairo_t* cr, double y, RGB c, int kind) {
  cairo_rectangle(cr, 0, y, W, H - y);
  FillV(cr, Lighter(c, 0.1), Darker(c, 0.2), y, H);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 2);
  Set(cr, Darker(c, 0.25), 0.5);
  if (kind == 0) {  // planks in perspective
    // The lines are 30 apart at the horizon and 160 apart at the bottom, which gives the
    // perspective. The outermost run far off the canvas so that the lower corners are filled too.
    for (int i = -12; i <= 12; ++i) {
      cairo_move_to(cr, W / 2 + i * 30, y);
      cairo_line_to(cr, W / 2 + i * 160, H);
    }
    cairo_stroke(cr);
  } else if (kind == 1) {  // tiles
    for (int i = -12; i <= 12; ++i) {
      cairo_move_to(cr, W / 2 + i * 50, y);
      cairo_line_to(cr, W / 2 + i * 220, H);
    }
    for (double t = 0; t < 1; t += 0.12) {
      // Squaring t widens the rows towards the viewer. For a floor at 1350 the second row is about
      // 11 below the first, and the row at t 0.84 falls near 1913. The one after that is already
      // past the bottom edge.
      double yy = y + (H - y) * t * t * 1.4;
      cairo_move_to(cr, 0, yy);
      cairo_line_to(cr, W, yy);
    }
    cairo_stroke(cr);
  } else if (kind == 2) {  // runway carpet
    cairo_move_to(cr, W / 2 - 120, y);
    cairo_line_to(cr, W / 2 + 120, y);
    cairo_line_to(cr, W / 2 + 420, H);
    cairo_line_to(cr, W / 2 - 420, H);
    cairo_close_path(cr);
    FillV(cr, Hex(0xff4d8d), Hex(0xb5179e), y, H);
    Stroke(cr, kGold, 5);
    cairo_new_path(cr);
  }
  // A soft reflection band where she stands.
  Ellipse(cr, W / 2, y + (H - y) * 0.45, 380, 70);
  FillRad(cr, kWhite, kWhite, W / 2, y + (H - y) * 0.45, 0, 380, 0.0);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, W / 2, y + (H - y) * 0.5);
  // Path points are transformed as they are added, so the circle stays a flat ellipse of 800 by
  // 160 after the restore. The gradient is then set up in plain canvas coordinates.
  cairo_scale(cr, 1, 0.2);
  cairo_arc(cr, 0, 0, 400, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, y + (H - y) * 0.5, 0, W / 2, y + (H - y) * 0.5, 400);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Arches(cairo_t* cr, RGB wall, RGB trim, double floorY) {
  cairo_rectangle(cr, 0, 0, W, floorY);
  FillV(cr, Lighter(wall, 0.2), wall, 0, floorY);
  cairo_new_path(cr);
  for (int i = 0; i < 3; ++i) {
    // The three bays are 360 wide with arches of 300, which leaves 60 between neighbours for a
    // pillar of 52. Widening either one makes the pillar cover the arch trim.
    double cx = W * (i + 0.5) / 3, w = 150, top = 520;
    cairo_move_to(cr, cx - w, floorY);
    cairo_line_to(cr, cx - w, top + w);
    cairo_curve_to(cr, cx - w, top + 20, cx - 30, top - 40, cx, top - 90);
    cairo_curve_to(cr, cx + 30, top - 40, cx + w, top + 20, cx + w, top + w);
    cairo_line_to(cr, cx + w, floorY);
    cairo_close_path(cr);
    FillV(cr, Lighter(wall, 0.5), Darker(wall, 0.05), top - 90, floorY);
    Stroke(cr, trim, 10);
    cairo_new_path(cr);
    // Pillars between arches.
    double px = W * i / 3;
    cairo_rectangle(cr, px - 26, 300, 52, floorY - 300);
    FillLin(cr, Lighter(wall, 0.6), Darker(wall, 0.2), px - 26, 0, px + 26, 0);
    Stroke(cr, trim, 4);
    cairo_new_path(cr);
  }
  // Painted last so that the beam hides the pillar tops, which start at 300, halfway down its
  // height.
  cairo_rectangle(cr, 0, 280, W, 40);
  FillV(cr, Lighter(trim, 0.3), Darker(trim, 0.2), 280, 320);
  cairo_new_path(cr);
}

void Chandelier(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x, 0);
  cairo_line_to(cr, x, y - 60);
  cairo_set_line_width(cr, 4);
  Set(cr, kGoldDark);
  cairo_stroke(cr);
  for (int t = 0; t < 2; ++t) {
    // The lower tier comes first, 150 in radius at y, then the upper one, 90 in radius and 50
    // higher.
    double w = 150 - t * 60, yy = y - t * 50;
    Ellipse(cr, x, yy, w, 22);
    cairo_set_line_width(cr, 6);
    Set(cr, kGold);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
      // The angle goes from 0 to pi, so the sine is never negative and all nine lights sit on the
      // lower, nearer half of the ring, from its left end to its right end.
      double a = M_PI * i / 8;
      double bx = x - w * std::cos(a), by = yy + 22 * std::sin(a);
      DropPath(cr, bx, by + 26, 7);
      FillRad(cr, kWhite, Hex(0xbde0fe), bx, by + 22, 1, 12);
      cairo_new_path(cr);
      Ellipse(cr, bx, by - 10, 14, 14);
      FillRad(cr, Hex(0xfff3b0), Hex(0xfff3b0), bx, by - 10, 0, 14, 0.5);
      cairo_new_path(cr);
    }
  }
}

void Garlands(cairo_t* cr, int n, RGB a, RGB b) {
  for (int i = 0; i < n; ++i) {
    double x = W * (i + 0.5) / n;
    // Odd strings are longer, so neighbouring ends never line up.
    double len = (i % 2) ? 520 : 380;
    for (double y = 0; y < len; y += 22) {
      FlowerPath(cr, x, y, 13, 12, 0.3, y);
      // Dividing by the loop step recovers the flower's number, and its parity alternates the two
      // colours. The 22 here must match the step of the loop.
      Shade(cr, (int(y / 22) % 2) ? a : b, x - 13, y - 13, x + 13, y + 13, 1.4);
    }
    Ellipse(cr, x, len + 8, 10, 16);
    Shade(cr, kGold, x - 10, len - 8, x + 10, len + 24, 1.5);
  }
  // A swag across the top.
  for (int i = 0; i < n - 1; ++i) {
    double x0 = W * (i + 0.5) / n, x1 = W * (i + 1.5) / n;
    for (double t = 0; t <= 1; t += 0.06) {
      double x = x0 + (x1 - x0) * t, y = 40 + 120 * std::sin(M_PI * t);
      FlowerPath(cr, x, y, 11, 12, 0.3, t * 9);
      Shade(cr, a, x - 11, y - 11, x + 11, y + 11, 1.2);
    }
  }
}

void FairyLights(cairo_t* cr, Rng& rng, int strings, RGB c) {
  for (int s = 0; s < strings; ++s) {
    double y0 = 120 + s * 170;
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, W * 0.3, y0 + 140, W * 0.7, y0 + 140, W, y0);
    cairo_set_line_width(cr, 2);
    Set(cr, Hex(0x3d2b3d), 0.6);
    cairo_stroke(cr);
    for (double t = 0.03; t < 1; t += 0.06) {
      double mt = 1 - t;
      // The bulbs are placed by working out the same curve that was stroked as the wire, so its
      // control points appear here a second time and both must be changed together. The start has
      // x 0 and drops out of the sum. Halfway along, this gives x 540 and y0 + 105.
      double x = 3 * mt * mt * t * W * 0.3 + 3 * mt * t * t * W * 0.7 + t * t * t * W;
      double y = mt * mt * mt * y0 + 3 * mt * mt * t * (y0 + 140) + 3 * mt * t * t * (y0 + 140) + t * t * t * y0;
      RGB bc = rng.U() < 0.5 ? c : Hex(0xfff3b0);
      Ellipse(cr, x, y + 12, 22, 22);
      FillRad(cr, bc, bc, x, y + 12, 0, 22, 0.0);
      // cairo_arc draws a line from the current point if there is one, so the path must be empty
      // before the glow's circle.
      cairo_new_path(cr);
      cairo_arc(cr, x, y + 12, 24, 0, 2 * M_PI);
      cairo_pattern_t* g = cairo_pattern_create_radial(x, y + 12, 0, x, y + 12, 24);
      cairo_pattern_add_color_stop_rgba(g, 0, bc.r, bc.g, bc.b, 0.7);
      cairo_pattern_add_color_stop_rgba(g, 1, bc.r, bc.g, bc.b, 0);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      Ellipse(cr, x, y + 12, 6, 8);
      Set(cr, Lighter(bc, 0.6));
      cairo_fill(cr);
    }
  }
}

void Lanterns(cairo_t* cr, Rng& rng, int n, RGB c) {
  for (int i = 0; i < n; ++i) {
    // The ranges keep the body on the canvas: at the largest s it is 37.5 to either side, against
    // a margin of 60. The lowest y less the largest s is still 100, so the cord above always has
    // some length.
    double x = rng.R(60, W - 60), y = rng.R(150, 800), s = rng.R(28, 50);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, y - s);
    cairo_set_line_width(cr, 1.5);
    Set(cr, Hex(0x3d2b3d), 0.5);
    cairo_stroke(cr);
    Ellipse(cr, x, y, s * 2, s * 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, s * 2);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Ellipse(cr, x, y, s * 0.75, s);
    Shade(cr, c, x - s, y - s, x + s, y + s, 2);
    cairo_rectangle(cr, x - s * 0.4, y - s - 6, s * 0.8, 8);
    cairo_rectangle(cr, x - s * 0.4, y + s - 2, s * 0.8, 8);
    Set(cr, kGoldDark);
    cairo_fill(cr);
  }
}

void Sea(cairo_t* cr, double y, RGB c) {
  // The strip is only 300 high. Beach puts it at 1000 and lays the sand from 1280, so the two
  // overlap by 20 and no sky shows between them.
  cairo_rectangle(cr, 0, y, W, 300);
  FillV(cr, Lighter(c, 0.2), c, y, y + 300);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 4);
  Set(cr, kWhite, 0.6);
  for (int r = 0; r < 6; ++r) {
    double yy = y + 30 + r * 45;
    for (double x = (r % 2) * 40; x < W; x += 110) {
      cairo_move_to(cr, x, yy);
      cairo_curve_to(cr, x + 15, yy - 10, x + 35, yy - 10, x + 50, yy);
    }
  }
  cairo_stroke(cr);
}

void Window(cairo_t* cr, double x, double y, double w, double h, RGB sky) {
  RoundRect(cr, x, y, w, h, 20);
  FillV(cr, Lighter(sky, 0.4), sky, y, y + h);
  Stroke(cr, kWhite, 18);
  // Without this the rounded frame would still be in the path and would be stroked again together
  // with the crossbars.
  cairo_new_path(cr);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_move_to(cr, x, y + h / 2);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_set_line_width(cr, 10);
  Set(cr, kWhite);
  cairo_stroke(cr);
}

void Plant(cairo_t* cr, double x, double y, double s, RGB pot) {
  for (int i = 0; i < 7; ++i) {
    // Straight up is -pi/2 because y grows downwards. The seven leaves spread by 0.96 radians,
    // about 55 degrees, to each side.
    double a = -M_PI / 2 + (i - 3) * 0.32;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    Ellipse(cr, s * 0.6, 0, s * 0.6, s * 0.14);
    // The leaf is built in turned coordinates, with its stem at the origin, but restored before
    // shading so that the gradient is given in canvas coordinates. The pot is drawn after the
    // leaves to cover where they meet.
    cairo_restore(cr);
    Shade(cr, Hex(0x52b788), x - s, y - s * 1.2, x + s, y, 2);
  }
  std::vector<P> p = {C(x - s * 0.4, y), C(x + s * 0.4, y), C(x + s * 0.3, y + s * 0.6), C(x - s * 0.3, y + s * 0.6)};
  Smooth(cr, p);
  Shade(cr, pot, x - s * 0.4, y, x + s * 0.4, y + s * 0.6, 2.5);
}

void Neon(cairo_t* cr, Rng& rng, RGB c, RGB c2) {
  for (int i = 0; i < 6; ++i) {
    double x = rng.R(80, W - 80), y = rng.R(200, 1100), s = rng.R(40, 80);
    // Keeps the signs off the centre by moving them, so all six are still drawn: x 500 becomes
    // 240, and x 540 becomes 800.
    if (std::fabs(x - W / 2) < 260) x = x < W / 2 ? x - 260 : x + 260;
    if (i % 2) HeartPath(cr, x, y, s);
    else StarPath(cr, x, y, s, s * 0.45, 5);
    RGB k = i % 3 ? c : c2;
    // The glow is three strokes of one path, from wide and faint to thin and bright. The first two
    // must preserve the path for the next, and the last one consumes it.
    cairo_set_line_width(cr, 22);
    Set(cr, k, 0.18);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 10);
    Set(cr, k, 0.45);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    Set(cr, Lighter(k, 0.7));
    cairo_stroke(cr);
  }
}

void Lotus(cairo_t* cr, double x, double y, double s, RGB c) {
  for (int i = -2; i <= 2; ++i) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, i * 0.4);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -s * 0.35, -s * 0.4, -s * 0.2, -s * 0.9, 0, -s);
    cairo_curve_to(cr, s * 0.2, -s * 0.9, s * 0.35, -s * 0.4, 0, 0);
    cairo_restore(cr);
    Shade(cr, std::abs(i) == 2 ? Darker(c, 0.1) : c, x - s, y - s, x + s, y, 1.8);
  }
  // The pad comes after the petals and hides the point where all five meet.
  Ellipse(cr, x, y + 6, s * 1.2, s * 0.25);
  Shade(cr, Hex(0x40916c), x - s * 1.2, y, x + s * 1.2, y + 12, 1.8);
}

// ---------------------------------------------------------------- scene kinds
enum Kind { Park, Beach, CityDay, CityNight, Room, Stage, Runway, Palace, Mandap, FlowerArch, Festival, Pond, Studio,
            // DrawBackdrop turns a plain int into this enum, so the order is part of its
            // interface: Park is 0 and Candy is 14. A new kind belongs at the end, or callers'
            // numbers will pick other scenes.
            Terrace, Candy };

// Each case paints from back to front, and the vignette goes over all of them. The Rng is seeded
// here and nowhere else, so a scene's random layout follows from its seed and the order of the
// draws.
void Scene(cairo_t* cr, Kind k, const Cols& c, uint64_t seed) {
  Rng rng(seed);
  switch (k) {
    case Park:
      Sky(cr, c.skyTop, c.skyBottom);
      Ellipse(cr, 860, 260, 90, 90);
      FillRad(cr, Hex(0xfff3b0), Hex(0xffd166), 860, 260, 10, 90);
      cairo_new_path(cr);
      Clouds(cr, rng, 5, 150, 600);
      Hills(cr, 1150, Lighter(c.floor, 0.2), 60, 1);
      // Two trees on each side, at x 90 and 260 and at 990 and 820, which leaves the middle open.
      for (int i = 0; i < 4; ++i) Tree(cr, i < 2 ? 90 + i * 170 : W - 90 - (i - 2) * 170, 1180, 260, c.floor);
      Hills(cr, 1300, c.floor, 30, 3);
      Flowers(cr, rng, 40, 1350, H, c.accent, c.accent2);
      break;
    case Beach:
      Sky(cr, c.skyTop, c.skyBottom);
      Ellipse(cr, 200, 420, 110, 110);
      FillRad(cr, Hex(0xfff3b0), Hex(0xffb703), 200, 420, 10, 110);
      cairo_new_path(cr);
      Clouds(cr, rng, 4, 150, 500);
      Sea(cr, 1000, c.accent);
      cairo_rectangle(cr, 0, 1280, W, H - 1280);
      FillV(cr, Hex(0xffe8b0), Hex(0xf4c27a), 1280, H);
      cairo_new_path(cr);
      for (int i = 0; i < 10; ++i) {
        double x = rng.R(0, W), y = rng.R(1500, H);
        StarPath(cr, x, y, 16, 7, 5, rng.R(0, 90));
        Shade(cr, c.accent2, x - 16, y - 16, x + 16, y + 16, 1.5);
      }
      break;
    case CityDay:
      Sky(cr, c.skyTop, c.skyBottom);
      Clouds(cr, rng, 4, 150, 500);
      // The towers' base and the floor's top are the same 1250 and must move together, or a strip
      // of sky appears or the towers lose their feet.
      Skyline(cr, rng, 1250, Lighter(c.accent, 0.3), false);
      Floor(cr, 1250, c.floor, 1);
      break;
    case CityNight:
      Sky(cr, c.skyTop, c.skyBottom);
      for (int i = 0; i < 80; ++i) Sparkle(cr, rng.R(0, W), rng.R(0, 800), rng.R(3, 8), kWhite, rng.R(0.4, 1));
      Ellipse(cr, 820, 280, 80, 80);
      FillRad(cr, kWhite, Hex(0xe0e1ff), 800, 270, 10, 80);
      cairo_new_path(cr);
      Skyline(cr, rng, 1250, c.accent, true);
      Bokeh(cr, rng, 30, c.accent2, 1000, 1300, 15, 40, 0.5);
      Floor(cr, 1250, c.floor, 1);
      break;
    case Room:
      cairo_rectangle(cr, 0, 0, W, 1300);
      FillV(cr, c.skyTop, c.skyBottom, 0, 1300);
      cairo_new_path(cr);
      // The clip keeps the wallpaper on the wall. If it were not undone by the restore, the floor,
      // which starts just where the wall ends, would not be drawn at all.
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, W, 1300);
      cairo_clip(cr);
      // The seed's parity picks the wallpaper, so it depends on the recipe's place in its list:
      // the first list's rooms have seeds 4 and 10 and get dots, the third list's has 205 and gets
      // stripes.
      DrawPattern(cr, (seed % 2) ? Pattern::Stripes : Pattern::Dots, c.skyTop, Lighter(c.skyBottom, 0.4), 0, 0, W, 1300,
                  seed);
      cairo_restore(cr);
      Window(cr, 120, 350, 260, 420, c.accent);
      Window(cr, 700, 350, 260, 420, c.accent);
      Floor(cr, 1300, c.floor, 0);
      // The pots reach down to 1322, past the floor's top at 1300, so the plants must come after
      // the floor to stand on it.
      Plant(cr, 120, 1250, 120, c.accent2);
      Plant(cr, 960, 1250, 120, c.accent2);
      break;
    case Stage:
      Sky(cr, c.skyTop, c.skyBottom);
      Bokeh(cr, rng, 40, c.accent2, 200, 1200, 10, 40, 0.6);
      Spotlights(cr, Hex(0xfff3b0), 3);
      Floor(cr, 1350, c.floor, 0);
      // Last, because the curtains hang down to the canvas bottom in front of the floor.
      Curtains(cr, c.accent);
      break;
    case Runway:
      Sky(cr, c.skyTop, c.skyBottom);
      Bokeh(cr, rng, 60, c.accent2, 300, 1200, 6, 22, 0.8);
      for (int i = 0; i < 14; ++i) Sparkle(cr, rng.R(0, W), rng.R(900, 1250), rng.R(10, 24), kWhite, 0.9);
      Spotlights(cr, c.accent, 4);
      Floor(cr, 1250, c.floor, 2);
      break;
    case Palace:
      Arches(cr, c.skyTop, kGold, 1350);
      Chandelier(cr, W / 2, 260);
      Floor(cr, 1350, c.floor, 1);
      break;
    case Mandap:
      Sky(cr, c.skyTop, c.skyBottom);
      Bokeh(cr, rng, 30, Hex(0xfff3b0), 300, 1200, 10, 30, 0.5);
      Garlands(cr, 7, c.accent, c.accent2);
      Floor(cr, 1400, c.floor, 1);
      for (int i = 0; i < 8; ++i) {
        double x = 60 + i * 137;
        // Of the eight places this skips x 471 and 608, leaving three lamps on each side.
        if (std::fabs(x - W / 2) < 150) continue;
        Ellipse(cr, x, 1460, 26, 12);
        Shade(cr, Hex(0xd08c60), x - 26, 1448, x + 26, 1472, 2);
        DropPath(cr, x, 1430, 10);
        FillRad(cr, Hex(0xfff3b0), Hex(0xff8500), x, 1428, 1, 14);
        cairo_new_path(cr);
      }
      break;
    case FlowerArch: {
      Sky(cr, c.skyTop, c.skyBottom);
      Hills(cr, 1300, c.floor, 20, 2);
      for (double t = 0; t <= 1.0001; t += 0.012) {
        // The angle runs from pi to 2 pi, where the sine is negative, so the flowers climb from x
        // 120 at y 1300 to a top near y 400 and come down again towards x 960.
        double a = M_PI * (1 + t);
        double x = W / 2 + 420 * std::cos(a), y = 1300 + 900 * std::sin(a) * (t < 0.5 || t > 0.5 ? 1 : 1);
        if (y > 1300) continue;
        double r = rng.R(20, 34);
        FlowerPath(cr, x + rng.R(-20, 20), y + rng.R(-20, 20), r, 6, 0.4, rng.R(0, 6));
        Shade(cr, rng.U() < 0.5 ? c.accent : c.accent2, x - r, y - r, x + r, y + r, 1.5);
      }
      FairyLights(cr, rng, 2, c.accent2);
      Flowers(cr, rng, 30, 1400, H, c.accent, c.accent2);
      break;
    }
    case Festival:
      Sky(cr, c.skyTop, c.skyBottom);
      for (int i = 0; i < 40; ++i) Sparkle(cr, rng.R(0, W), rng.R(0, 900), rng.R(3, 7), kWhite, 0.8);
      Lanterns(cr, rng, 9, c.accent);
      FairyLights(cr, rng, 1, c.accent2);
      Floor(cr, 1350, c.floor, 1);
      break;
    case Pond:
      Sky(cr, c.skyTop, c.skyBottom);
      // Temple silhouette.
      cairo_move_to(cr, 250, 1100);
      cairo_line_to(cr, 330, 700);
      cairo_line_to(cr, 360, 620);
      cairo_line_to(cr, 390, 700);
      cairo_line_to(cr, 470, 1100);
      cairo_close_path(cr);
      cairo_move_to(cr, 650, 1100);
      cairo_line_to(cr, 720, 780);
      cairo_line_to(cr, 750, 700);
      cairo_line_to(cr, 780, 780);
      cairo_line_to(cr, 850, 1100);
      cairo_close_path(cr);
      // Both towers are in one path and share one gradient. The opacity of 0.6 lets the sky
      // through, so they look distant.
      FillV(cr, Lighter(c.accent, 0.3), c.accent, 600, 1100, 0.6);
      cairo_new_path(cr);
      cairo_rectangle(cr, 0, 1100, W, H - 1100);
      FillV(cr, Lighter(c.accent2, 0.2), Darker(c.accent2, 0.2), 1100, H);
      cairo_new_path(cr);
      for (int i = 0; i < 9; ++i) {
        double x = rng.R(40, W - 40), y = rng.R(1250, 1850);
        // Clears the middle down to y 1700 by shifting flowers sideways: x 600 becomes 820 and x
        // 500 becomes 280. Lower ones stay where they fell.
        if (std::fabs(x - W / 2) < 200 && y < 1700) x += x < W / 2 ? -220 : 220;
        Lotus(cr, x, y, rng.R(40, 60), Hex(0xff8fab));
      }
      break;
    case Studio:
      Sky(cr, c.skyTop, c.skyBottom);
      Neon(cr, rng, c.accent, c.accent2);
      Floor(cr, 1350, c.floor, 1);
      break;
    case Terrace:
      Sky(cr, c.skyTop, c.skyBottom);
      Ellipse(cr, W / 2, 900, 220, 220);
      FillRad(cr, Hex(0xfff3b0), Hex(0xff9e6d), W / 2, 900, 20, 220, 0.9);
      cairo_new_path(cr);
      Skyline(cr, rng, 1150, Darker(c.skyBottom, 0.35), true);
      // Handrail, posts and floor stack without gaps: 1150 to 1190, then to 1390, where the floor
      // begins. Between the posts the sky painted earlier shows through.
      cairo_rectangle(cr, 0, 1150, W, 40);
      FillV(cr, Hex(0xffffff), Hex(0xd8d8e8), 1150, 1190);
      cairo_new_path(cr);
      for (double x = 20; x < W; x += 60) {
        cairo_rectangle(cr, x, 1190, 14, 200);
        Set(cr, Hex(0xf0f0f8));
        cairo_fill(cr);
      }
      Floor(cr, 1390, c.floor, 1);
      Plant(cr, 100, 1340, 130, c.accent2);
      Plant(cr, 980, 1340, 130, c.accent2);
      break;
    case Candy:
      Sky(cr, c.skyTop, c.skyBottom);
      Bokeh(cr, rng, 40, kWhite, 0, H, 20, 70, 0.35);
      for (int i = 0; i < 18; ++i) {
        double x = rng.R(0, W), y = rng.R(0, H), s = rng.R(20, 50);
        // Hearts near the centre are dropped, not moved as in Neon, so fewer than 18 usually
        // remain.
        if (std::fabs(x - W / 2) < 280) continue;
        HeartPath(cr, x, y, s);
        Shade(cr, i % 2 ? c.accent : c.accent2, x - s, y - s, x + s, y + s, 2);
      }
      Floor(cr, 1400, c.floor, 1);
      break;
  }
  // A gentle vignette keeps the eye on the centre.
  cairo_rectangle(cr, 0, 0, W, H);
  // Nothing is darkened within 300 of a point slightly below the middle. The top corners are about
  // 1186 away, so they get nearly the full 0.25.
  cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, H * 0.55, 300, W / 2, H * 0.55, 1200);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.15, 0, 0.1, 0.25);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Colours are 0xRRGGBB. A 0 in bottom or floor means "not given" and is replaced in
// RegisterScenery, so a black floor can't be written that way. In the other three fields 0 is
// simply black, either meant as such or in a slot that the kind doesn't read.
struct Recipe {
  Kind kind;
  uint32_t top, bottom, accent, accent2, floor;
};

// The outer index follows the order of Modes() and each list needs 15 entries, because
// RegisterScenery looks both up without a bounds check. A new mode needs its own list at the same
// position.
const std::vector<std::vector<Recipe>>& Recipes() {
  static const std::vector<std::vector<Recipe>> r = {
      {  // casual
       {Park, 0x8ecae6, 0xe0f7ff, 0xff5c8a, 0xffd166, 0x74c69d}, {Beach, 0x48cae4, 0xcaf0f8, 0x0096c7, 0xff8fab, 0},
       {CityDay, 0xa2d2ff, 0xfde2e4, 0x9b5de5, 0, 0xcdb4db}, {Room, 0xffe5ec, 0xffc2d1, 0x8ecae6, 0xe76f51, 0xdda15e},
       {Candy, 0xffc8dd, 0xbde0fe, 0xff5c8a, 0x9b5de5, 0xffafcc}, {Terrace, 0xffb4a2, 0xffe5d9, 0, 0xe76f51, 0xd4a373},
       {Park, 0xffd6a5, 0xfff1e6, 0xe63946, 0xfcbf49, 0x95d5b2}, {Studio, 0x3c096c, 0x7b2cbf, 0xff5c8a, 0x4cc9f0, 0x5a189a},
       {CityNight, 0x14213d, 0x5a189a, 0x3c096c, 0xffd166, 0x3a0ca3}, {Room, 0xe0fbfc, 0xc2dfe3, 0xffd6a5, 0xff8fab, 0xb08968},
       {Beach, 0xffafcc, 0xffe5ec, 0x00b4d8, 0xffd166, 0}, {Festival, 0x240046, 0x7b2cbf, 0xff8500, 0xffd166, 0x3c096c},
       {Candy, 0xcaffbf, 0xfdffb6, 0x06d6a0, 0xff8fab, 0xa0c4ff}, {FlowerArch, 0xbde0fe, 0xffffff, 0xff8fab, 0xffd166, 0x95d5b2},
       {Stage, 0x3a0ca3, 0x7209b7, 0xd90429, 0xffd166, 0x6f1d1b}},
      {  // lehnga
       {Mandap, 0xffb703, 0xfff3b0, 0xff8500, 0xffd60a, 0xd00000}, {Palace, 0xffe5d9, 0, 0, 0, 0xe8c39e},
       {Festival, 0x3c096c, 0x9d4edd, 0xff8500, 0xffd166, 0x5a189a}, {Stage, 0x6a040f, 0xd00000, 0x9d0208, 0xffd166, 0x370617},
       {Mandap, 0xff8fab, 0xffe5ec, 0xe0115f, 0xffd60a, 0x9d0208}, {Palace, 0xf1c0e8, 0, 0, 0, 0xcfbaf0},
       {Pond, 0xffcad4, 0xfff0f3, 0xe0aaff, 0x5e60ce, 0}, {FlowerArch, 0xffd6a5, 0xfff1e6, 0xff5c8a, 0xffb703, 0x95d5b2},
       {Runway, 0x10002b, 0x5a189a, 0xff5c8a, 0xffd166, 0x240046}, {Mandap, 0x90e0ef, 0xe0fbfc, 0xff8500, 0xe0115f, 0x0077b6},
       {Festival, 0x03045e, 0x0077b6, 0xe0115f, 0xffd166, 0x023e8a}, {Palace, 0xd8f3dc, 0, 0, 0, 0xb7e4c7},
       {Studio, 0x6a040f, 0xe85d04, 0xffd166, 0xff5c8a, 0x370617}, {Pond, 0xffe5b4, 0xfff8e7, 0xd4a373, 0x2a9d8f, 0},
       {Stage, 0x240046, 0x9d4edd, 0xe0115f, 0xffd166, 0x3c096c}},
      {  // saree
       {Pond, 0xffd6a5, 0xfff1e6, 0xe9c46a, 0x2a9d8f, 0}, {Palace, 0xfde2e4, 0, 0, 0, 0xe2cfc4},
       {Festival, 0x14213d, 0x3a0ca3, 0xffb703, 0xff5c8a, 0x10002b}, {Mandap, 0xfff3b0, 0xffffff, 0xffb703, 0xd00000, 0xc1121f},
       {Room, 0xfff1e6, 0xfde2e4, 0xffb4a2, 0x2a9d8f, 0xb08968}, {Stage, 0x7f0000, 0xc1121f, 0x7f0000, 0xffd166, 0x370617},
       {Pond, 0xbde0fe, 0xe0fbfc, 0x90a4ae, 0x0096c7, 0}, {Palace, 0xcaf0f8, 0, 0, 0, 0xade8f4},
       {FlowerArch, 0xffc8dd, 0xfff0f6, 0xffd60a, 0xff8fab, 0x74c69d}, {Terrace, 0xff9e6d, 0xffd6a5, 0, 0xe76f51, 0xd4a373},
       {Mandap, 0xcdb4db, 0xfff0f6, 0xe0115f, 0xffd60a, 0x7b2cbf}, {Festival, 0x3c096c, 0xc77dff, 0xffd166, 0xff8500, 0x240046},
       {Runway, 0x000000, 0x3c096c, 0xffd166, 0xff5c8a, 0x1b1b1b}, {Park, 0xa8dadc, 0xf1faee, 0xff8fab, 0xffd166, 0x52b788},
       {Studio, 0x240046, 0xe0115f, 0xffd166, 0x4cc9f0, 0x3c096c}},
      {  // pre-wedding
       {FlowerArch, 0xffc8dd, 0xfff0f6, 0xff8fab, 0xffffff, 0x95d5b2}, {Palace, 0xfff0f3, 0, 0, 0, 0xf1dca7},
       {Terrace, 0xffafcc, 0xffe5ec, 0, 0xff8fab, 0xd4a373}, {Festival, 0x10002b, 0x5a189a, 0xffd166, 0xfff3b0, 0x240046},
       {Mandap, 0xfde2e4, 0xffffff, 0xffffff, 0xff8fab, 0xe2cfc4}, {FlowerArch, 0xcdb4db, 0xfff0f6, 0xc77dff, 0xffd6e0, 0xb7e4c7},
       {Stage, 0x5a189a, 0xc77dff, 0xf4acb7, 0xffd166, 0x3c096c}, {Pond, 0xffe5ec, 0xffffff, 0xe0aaff, 0x90e0ef, 0},
       {Palace, 0xe2eafc, 0, 0, 0, 0xccdbfd}, {Runway, 0x1b1b3a, 0x693668, 0xffd6e0, 0xffffff, 0x2b2d42},
       {FlowerArch, 0xffd6a5, 0xfff8e7, 0xffb703, 0xff5c8a, 0x95d5b2}, {Park, 0xfff0f6, 0xffffff, 0xffafcc, 0xffffff, 0xb7e4c7},
       {Candy, 0xffe5ec, 0xe2eafc, 0xffafcc, 0xcdb4db, 0xffc8dd}, {Festival, 0x03045e, 0x7209b7, 0xff8fab, 0xfff3b0, 0x10002b},
       {Mandap, 0xe9c46a, 0xfff3b0, 0xffffff, 0xf4a261, 0xbc6c25}},
      {  // modern
       {Runway, 0x000000, 0x3a0ca3, 0xf72585, 0x4cc9f0, 0x111111}, {CityNight, 0x03045e, 0x7209b7, 0x240046, 0xf72585, 0x10002b},
       {Studio, 0x3a0ca3, 0xf72585, 0x4cc9f0, 0xffd166, 0x240046}, {CityDay, 0x90e0ef, 0xf1faee, 0x457b9d, 0, 0xadb5bd},
       {Terrace, 0x7209b7, 0xf72585, 0, 0x4cc9f0, 0x6c757d}, {Room, 0xf8f9fa, 0xdee2e6, 0x4cc9f0, 0xf72585, 0x6c757d},
       {Stage, 0x000000, 0x240046, 0x3a0ca3, 0x4cc9f0, 0x1b1b1b}, {Candy, 0xa0c4ff, 0xffc6ff, 0x4cc9f0, 0xf72585, 0xbdb2ff},
       {Studio, 0x10002b, 0x5a189a, 0x06d6a0, 0xf72585, 0x240046}, {CityNight, 0x14213d, 0xe85d04, 0x000000, 0xffd166, 0x1b1b1b},
       {Beach, 0x00b4d8, 0x90e0ef, 0x0077b6, 0xf72585, 0}, {Runway, 0xf8f9fa, 0xced4da, 0x3a0ca3, 0xf72585, 0xadb5bd},
       {Park, 0xcaf0f8, 0xffffff, 0xf72585, 0x4cc9f0, 0x52b788}, {Festival, 0x000000, 0x3a0ca3, 0x4cc9f0, 0xf72585, 0x111111},
       {CityDay, 0xffafcc, 0xffe5ec, 0x7209b7, 0, 0xcdb4db}}};
  return r;
}

}  // namespace

// Used by the menus, the spa and the test ads.
void DrawBackdrop(cairo_t* cr, int kind, uint32_t top, uint32_t bottom, uint32_t a, uint32_t b, uint32_t floor,
                  uint64_t seed) {
  // Colours are taken as given: unlike in the recipes, a 0 for bottom or floor stays black here.
  Scene(cr, Kind(kind), {Hex(top), Hex(bottom), Hex(a), Hex(b), Hex(floor)}, seed);
}

void RegisterScenery(Registry& r) {
  const auto& modes = Modes();
  for (size_t m = 0; m < modes.size(); ++m)
    for (int i = 0; i < 15; ++i) {
      // Copied, and captured by value, so the painter owns its recipe and doesn't depend on this
      // loop's variables when it is called.
      Recipe rc = Recipes()[m][size_t(i)];
      r.Pic(modes[m].id + "/bg/" + Num2(i), int(W), int(H),
            [rc, m, i](cairo_t* cr) {
              // The recipes that leave out bottom are Palace, and those that leave out floor are
              // Beach and Pond, none of which reads the missing colour. The replacements start to
              // matter if one of those kinds begins to use it.
              Cols c{Hex(rc.top), Hex(rc.bottom ? rc.bottom : rc.top), Hex(rc.accent), Hex(rc.accent2),
                     Hex(rc.floor ? rc.floor : 0xe9c46a)};
              // Seeds don't collide, since a list has 15 entries and each mode has a hundred
              // numbers: the fifth recipe of the third mode gets 205. Moving a recipe within its
              // list changes its seed, and so its random layout.
              Scene(cr, rc.kind, c, uint64_t(m * 100 + size_t(i) + 1));
            },
            true);
    }
}

}  // namespace art
