// Jewellery and accessories on the character canvas: necklaces, earrings, jhumkas, mufflers, rings, watches,
// hats, glasses, hair flowers, purses, maang tikkas, bindis, garlands, bangles, head wear, bracelets,
// umbrellas, baskets, pets, hair pins, nose pins and mehndi. Each family is one function with a style index.
#include <algorithm>

#include "Wear.h"

namespace art {
using namespace body;

// ---------------------------------------------------------------- metal, gems, pearls
void Metal(cairo_t* cr, RGB m, double x0, double y0, double x1, double y1, double outline) {
  // Works on the path the caller has just built. The gradient runs from (x0, y0) to (x1, y1),
  // which callers set to about the shape's bounding box, so the light falls from the top left.
  // Light, base, dark and light again at stops 0, 0.45, 0.7 and 1 give the bright far edge that
  // reads as polished metal. A box much larger than the shape would show one flat tone.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  RGB l = Lighter(m, 0.55), d = Darker(m, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, m.r, m.g, m.b);
  cairo_pattern_add_color_stop_rgb(g, 0.7, d.r, d.g, d.b);
  cairo_pattern_add_color_stop_rgb(g, 1, l.r, l.g, l.b);
  // The context takes its own reference to the pattern here, so the destroy below drops just the
  // local one, after the fill has used it.
  cairo_set_source(cr, g);
  // Preserves the path because the optional outline has to run along the same shape.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // An outline of 0 leaves the shape without a rim, and then nothing here consumes the path.
  if (outline > 0) Stroke(cr, Darker(m, 0.5), outline);
  // Drops the preserved path. Without this the next shape would be added to this one and both
  // would be painted together, above all when the outline was skipped.
  cairo_new_path(cr);
}

void Gem(cairo_t* cr, double x, double y, double r, RGB c, int cut) {
  // The cut wraps at three: 0 is a round stone, 1 an eight-pointed outline with facet lines, 2 a
  // rounded square standing on its corner. Callers that alternate stones can therefore pass a
  // running row number, as the bib necklace does.
  if (cut % 3 == 2) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Turns the square by 45 degrees about the stone's centre. Cairo stores path points already
    // transformed and does not keep the path in the saved state, so the shape survives the restore
    // while the fill below still uses the caller's x and y.
    cairo_rotate(cr, M_PI / 4);
    RoundRect(cr, -r * 0.8, -r * 0.8, r * 1.6, r * 1.6, r * 0.2);
    cairo_restore(cr);
  } else if (cut % 3 == 1) {
    // The inner radius is 0.92 of the outer one, so the eight points barely show: the stone stays
    // near round with a slightly broken edge.
    StarPath(cr, x, y, r, r * 0.92, 8, -90);
  } else {
    Ellipse(cr, x, y, r, r);
  }
  FillRad(cr, Lighter(c, 0.6), Darker(c, 0.25), x - r * 0.3, y - r * 0.3, r * 0.1, r * 1.1);
  // The rim scales with the stone but has a floor of 0.8, since a tiny stone would lose its edge.
  // With r = 2 the product is 0.28 and 0.8 is used; with r = 8 it is 1.12.
  Stroke(cr, Darker(c, 0.55), std::max(0.8, r * 0.14));
  cairo_new_path(cr);
  if (cut % 3 == 1) {
    cairo_set_line_width(cr, std::max(0.5, r * 0.08));
    // Four full diameters, 45 degrees apart, give eight facet rays. They stop at 0.85 r to stay
    // inside the rim.
    for (int k = 0; k < 4; ++k) {
      double a = k * M_PI / 4;
      cairo_move_to(cr, x + r * 0.85 * std::cos(a), y + r * 0.85 * std::sin(a));
      cairo_line_to(cr, x - r * 0.85 * std::cos(a), y - r * 0.85 * std::sin(a));
    }
    Set(cr, kWhite, 0.45);
    cairo_stroke(cr);
  }
  // The highlight goes on last, up and to the left, in agreement with the offset centre of the
  // radial fill. Drawn earlier it would be covered by the fill or crossed by the facets.
  Ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.28, r * 0.22);
  Set(cr, kWhite, 0.9);
  cairo_fill(cr);
}

// The tint colours just the shaded side and the rim; the body starts from white. The rim has a
// floor of 0.6, which applies up to r = 5: a 1.6 nose-pin pearl gets 0.6, a 5.5 earring pearl
// 0.66.
void Pearl(cairo_t* cr, double x, double y, double r, RGB tint) {
  Ellipse(cr, x, y, r, r);
  FillRad(cr, kWhite, Darker(tint, 0.18), x - r * 0.35, y - r * 0.35, 0, r * 1.2);
  Stroke(cr, Darker(tint, 0.4), std::max(0.6, r * 0.12));
  cairo_new_path(cr);
  Ellipse(cr, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.22);
  Set(cr, kWhite, 0.95);
  cairo_fill(cr);
}

namespace {

// Points along a U from (cx-w, top) through (cx, top+depth) to (cx+w, top).
void UPoint(double t, double w, double top, double depth, double& x, double& y) {
  // Maps t from 0..1 to an angle from -90 to +90 degrees, which makes the U half an ellipse. At t
  // = 0.25 the angle is -45 degrees, so the point is 0.71 w left of cx and 0.71 depth below top.
  // Equal steps of t are equal steps of angle, not of length, so beads on a deep U sit unevenly.
  double a = -M_PI / 2 + M_PI * t;
  x = cx + w * std::sin(a);
  y = top + depth * std::cos(a);
}
void UChain(cairo_t* cr, double w, double top, double depth, RGB m, double width) {
  cairo_new_path(cr);
  // Forty short segments stand in for the curve. Beads placed with the same w, top and depth
  // through UPoint therefore lie on the chain.
  for (int i = 0; i <= 40; ++i) {
    double x, y;
    UPoint(i / 40.0, w, top, depth, x, y);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  // One path is stroked three times, widest first: a dark edge, the metal, then a thin light core.
  // For a width of 2 these are 3.6, 2 and 0.7, which leaves 0.8 of dark on either side. The order
  // matters, as a wider stroke would hide a narrower one under it. The last stroke does not
  // preserve, so the path is empty afterwards.
  cairo_set_line_width(cr, width + 1.6);
  Set(cr, Darker(m, 0.45));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  Set(cr, m);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width * 0.35);
  Set(cr, Lighter(m, 0.6), 0.8);
  cairo_stroke(cr);
}

// (x, y) is the centre of the gold bead and len reaches from there to the hem. Metal leaves an
// empty path, which the skirt below relies on.
void Tassel(cairo_t* cr, double x, double y, double len, RGB c) {
  Ellipse(cr, x, y, 4, 4);
  Metal(cr, kGold, x - 4, y - 4, x + 4, y + 4, 0.8);
  cairo_move_to(cr, x - 5, y + 3);
  cairo_line_to(cr, x + 5, y + 3);
  cairo_line_to(cr, x + 7, y + len);
  cairo_line_to(cr, x - 7, y + len);
  cairo_close_path(cr);
  Shade(cr, c, x - 7, y, x + 7, y + len, 1);
  cairo_set_line_width(cr, 0.8);
  // Five threads fan out with the skirt: the outer ones start 3.2 from the middle and end 5.2 from
  // it, 1 above the hem.
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, x + k * 1.6, y + 5);
    cairo_line_to(cr, x + k * 2.6, y + len - 1);
  }
  Set(cr, Darker(c, 0.3), 0.6);
  cairo_stroke(cr);
}

void Petals(cairo_t* cr, double x, double y, double r, int n, RGB c, RGB center, double rot, double depth = 0.5) {
  FlowerPath(cr, x, y, r, n, depth, rot);
  Shade(cr, c, x - r, y - r, x + r, y + r, std::max(0.8, r * 0.08));
  // A second, smaller ring of petals is turned by half a petal, PI / n, so its petals fall between
  // the outer ones. For n = 5 that is 36 degrees. The centre is drawn after both rings to cover
  // where the petals meet.
  if (n >= 5) {
    FlowerPath(cr, x, y, r * 0.55, n, depth, rot + M_PI / n);
    FillRad(cr, Lighter(c, 0.35), c, x, y, 0, r * 0.6);
    cairo_new_path(cr);
  }
  Ellipse(cr, x, y, r * 0.26, r * 0.26);
  Shade(cr, center, x - r * 0.26, y - r * 0.26, x + r * 0.26, y + r * 0.26, 0.8);
}

// The base of the leaf is at (x, y) and its tip lies len away along ang, in radians. As y grows
// downwards, positive angles turn clockwise: 2.5 points down and to the left, -0.3 slightly up and
// to the right.
void Leaf(cairo_t* cr, double x, double y, double len, double ang, RGB c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.75, -len * 0.3, len, 0);
  cairo_curve_to(cr, len * 0.75, len * 0.3, len * 0.3, len * 0.35, 0, 0);
  cairo_close_path(cr);
  // Restoring before the shading keeps the outline but brings back the caller's axes, so the
  // shading box is a plain square around the base and the light does not turn with the leaf.
  cairo_restore(cr);
  Shade(cr, c, x - len, y - len, x + len, y + len, 1);
}

void Rose(cairo_t* cr, double x, double y, double r, RGB c) {
  Ellipse(cr, x, y, r, r);
  Shade(cr, c, x - r, y - r, x + r, y + r, std::max(0.8, r * 0.08));
  cairo_set_line_width(cr, std::max(0.8, r * 0.1));
  Set(cr, Darker(c, 0.4), 0.8);
  // Three arcs suggest the folded petals. Their radii are 0.75, 0.53 and 0.31 r, each sweeps 252
  // degrees, and each starts a quarter turn after the previous one, with the centre nudged left
  // and right in turn.
  for (int k = 0; k < 3; ++k) {
    double rr = r * (0.75 - k * 0.22);
    cairo_arc(cr, x + (k % 2 ? 1 : -1) * r * 0.08, y, rr, M_PI * (0.1 + k * 0.5), M_PI * (1.5 + k * 0.5));
    // Stroked inside the loop because cairo_arc joins itself to an existing current point with a
    // straight line; one stroke at the end would show lines between the folds.
    cairo_stroke(cr);
  }
}

void Marigold(cairo_t* cr, double x, double y, double r, RGB c) {
  // The outer ring has 14 lobes and the inner one 11 at another rotation, so the two frills do not
  // line up and the head looks dense.
  FlowerPath(cr, x, y, r, 14, 0.3, 0.2);
  Shade(cr, c, x - r, y - r, x + r, y + r, std::max(0.8, r * 0.08));
  FlowerPath(cr, x, y, r * 0.65, 11, 0.3, 0.5);
  FillRad(cr, Lighter(c, 0.3), Darker(c, 0.1), x, y, 0, r * 0.7);
  Stroke(cr, Darker(c, 0.35), 0.8);
  cairo_new_path(cr);
}

}  // namespace

// ---------------------------------------------------------------- necklaces
void DrawNecklace(cairo_t* cr, int style, RGB gem, RGB m, double) {
  // The height at which most strands end at the sides of the neck. Most other heights below are
  // offsets from it, so a pendant keeps its place relative to its chain.
  const double top = 326;
  // The shape repeats after twelve styles; beyond that the colours passed in tell two necklaces
  // apart.
  switch (style % 12) {
    case 0:  // fine chain + heart pendant
      UChain(cr, 30, top, 40, m, 2);
      // The chain's lowest point is top + 40, and the heart is centred 10 below it, so it hangs
      // from the chain. The stone is drawn after the metal it is set in.
      HeartPath(cr, cx, top + 50, 10);
      Metal(cr, m, cx - 10, top + 40, cx + 10, top + 60);
      Gem(cr, cx, top + 49, 4.5, gem);
      break;
    case 1:  // pearl strand
      for (int i = 0; i <= 22; ++i) {
        // UPoint gives both ends as well, so 23 pearls are spread over 22 steps. The same
        // inclusive count is used by the other beaded strands.
        double x, y;
        UPoint(i / 22.0, 33, top, 46, x, y);
        Pearl(cr, x, y, 4.6);
      }
      Gem(cr, cx, top + 56, 6, gem, 1);
      break;
    case 2:  // choker with a centre stone
      // A choker sits higher and flatter than the U curve allows, so it has its own curve with
      // fixed points. The 10 wide dark stroke under the 7 wide coloured one leaves an edge of 1.5.
      cairo_move_to(cr, 278, 318);
      cairo_curve_to(cr, 290, 326, 310, 326, 322, 318);
      cairo_set_line_width(cr, 10);
      Set(cr, Darker(gem, 0.5));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 7);
      Set(cr, gem);
      cairo_stroke(cr);
      Gem(cr, cx, 326, 7, m, 2);
      break;
    case 3:  // layered chains with charms
      // The three chains reach down to top + 20, top + 46 and top + 72. Their charms are centred
      // at 26, 54 and 80, so each hangs 6 to 8 below its own chain; change a depth and its charm
      // has to move too.
      UChain(cr, 26, top - 4, 24, m, 1.8);
      UChain(cr, 32, top, 46, m, 1.8);
      UChain(cr, 38, top + 2, 70, m, 1.8);
      Gem(cr, cx, top + 26, 3.8, gem);
      StarPath(cr, cx, top + 54, 7, 3, 5);
      Metal(cr, m, cx - 7, top + 47, cx + 7, top + 61);
      Ellipse(cr, cx, top + 80, 7, 7);
      Metal(cr, m, cx - 7, top + 73, cx + 7, top + 87);
      break;
    case 4:  // statement bib
      for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= 8 - row * 2; ++i) {
          double x, y;
          // Each lower row has two stones fewer and starts one step later, so it stays centred:
          // row 0 uses t = 0 to 1, row 1 uses 1/8 to 7/8, row 2 uses 2/8 to 6/8. The step must
          // stay 1/8 for the stones to line up.
          UPoint((i + row) / 8.0, 32 - row * 2, top + row * 10, 36 + row * 8, x, y);
          Gem(cr, x, y, 5.5 - row * 0.6, row == 1 ? kWhite : gem, row);
        }
      DropPath(cr, cx, top + 72, 8);
      FillRad(cr, Lighter(gem, 0.6), gem, cx - 2, top + 68, 1, 12);
      Stroke(cr, Darker(gem, 0.5), 1.2);
      cairo_new_path(cr);
      break;
    case 5: {  // kundan collar: a gold band of stones with pearl drops
      for (int i = 0; i <= 12; ++i) {
        double x, y;
        UPoint(i / 12.0, 38, top - 2, 34, x, y);
        Ellipse(cr, x, y, 8, 8);
        Metal(cr, kGold, x - 8, y - 8, x + 8, y + 8, 1);
        Gem(cr, x, y, 4.6, i % 2 ? gem : Hex(0x2e8b57));
        // Every second setting, both ends included, carries two pearls of shrinking size: seven
        // pairs under thirteen stones.
        if (i % 2 == 0) {
          Pearl(cr, x, y + 12, 3.2);
          Pearl(cr, x, y + 18, 2.6);
        }
      }
      Ellipse(cr, cx, top + 50, 13, 15);
      Metal(cr, kGold, cx - 13, top + 35, cx + 13, top + 65, 1.2);
      Gem(cr, cx, top + 50, 8, gem, 1);
      break;
    }
    case 6:  // Y lariat with a long drop
      UChain(cr, 30, top, 36, m, 1.8);
      // Continues straight down from the chain's lowest point at top + 36. The white stone that
      // covers this joint is drawn last.
      cairo_move_to(cr, cx, top + 36);
      cairo_line_to(cr, cx, top + 96);
      cairo_set_line_width(cr, 2);
      Set(cr, m);
      cairo_stroke(cr);
      DropPath(cr, cx, top + 104, 6);
      FillRad(cr, Lighter(gem, 0.6), gem, cx, top + 100, 1, 10);
      Stroke(cr, Darker(gem, 0.5), 1);
      cairo_new_path(cr);
      Gem(cr, cx, top + 36, 5, kWhite, 1);
      break;
    case 7:  // bright beads
      for (int i = 0; i <= 18; ++i) {
        double x, y;
        UPoint(i / 18.0, 32, top, 44, x, y);
        RGB c = GemPalette()[size_t(i % 5 + (style / 12))];
        Ellipse(cr, x, y, 5, 5);
        Shade(cr, c, x - 5, y - 5, x + 5, y + 5, 1);
      }
      break;
    case 8:  // locket
      UChain(cr, 30, top, 42, m, 2);
      Ellipse(cr, cx, top + 56, 12, 14);
      Metal(cr, m, cx - 12, top + 42, cx + 12, top + 70, 1.4);
      FlowerPath(cr, cx, top + 56, 6, 5, 0.5);
      Set(cr, gem);
      cairo_fill(cr);
      break;
    case 9: {  // temple haar: long, layered, with coins
      // Two strands, 80 and 120 deep. The coins run from 1 to 13 of 14 steps, leaving out both
      // ends where the strands meet the neck. The medallion at top + 132 hangs 12 below the longer
      // strand and is drawn after both.
      for (int l = 0; l < 2; ++l) {
        UChain(cr, 36 + l * 6, top, 80 + l * 40, kGold, 2.2);
        for (int i = 1; i < 14; ++i) {
          double x, y;
          UPoint(i / 14.0, 36 + l * 6, top, 80 + l * 40, x, y);
          Ellipse(cr, x, y + 4, 4.2, 4.2);
          Metal(cr, kGold, x - 4, y, x + 4, y + 8, 0.8);
        }
      }
      Ellipse(cr, cx, top + 132, 14, 16);
      Metal(cr, kGold, cx - 14, top + 116, cx + 14, top + 148, 1.2);
      Gem(cr, cx, top + 132, 7, gem, 0);
      break;
    }
    case 10:  // diamond line
      for (int i = 0; i <= 16; ++i) {
        double x, y;
        UPoint(i / 16.0, 31, top, 40, x, y);
        Gem(cr, x, y, 4.2, kWhite, 1);
      }
      Gem(cr, cx, top + 52, 8, gem, 1);
      break;
    default: {  // velvet ribbon with a cameo
      cairo_move_to(cr, 279, 314);
      cairo_curve_to(cr, 290, 322, 310, 322, 321, 314);
      cairo_set_line_width(cr, 8);
      Set(cr, Darker(gem, 0.25));
      cairo_stroke(cr);
      Ellipse(cr, cx, 326, 10, 12);
      Metal(cr, m, cx - 10, 314, cx + 10, 338, 1.2);
      Ellipse(cr, cx, 326, 7, 9);
      Set(cr, Hex(0xf7e7ce));
      cairo_fill(cr);
      FlowerPath(cr, cx, 326, 5, 5, 0.4);
      Set(cr, gem, 0.8);
      cairo_fill(cr);
      break;
    }
  }
}

// ---------------------------------------------------------------- earrings
void DrawEarringUnit(cairo_t* cr, int style, RGB gem, RGB m) {
  // The unit is drawn around the origin, which stands for the point on the ear lobe, and hangs
  // down along positive y. The caller has to translate first; several strokes change the line
  // width and source, which the caller's save and restore undo.
  switch (style % 15) {
    case 0: Gem(cr, 0, 0, 4.5, gem, 1); break;
    case 1:
      Ellipse(cr, 0, 11, 11, 11);
      cairo_set_line_width(cr, 3.4);
      Set(cr, Darker(m, 0.4));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 2.2);
      Set(cr, m);
      cairo_stroke(cr);
      break;
    case 2:
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, 10);
      cairo_set_line_width(cr, 1.4);
      Set(cr, m);
      cairo_stroke(cr);
      Gem(cr, 0, 0, 2.5, m);
      DropPath(cr, 0, 18, 5);
      FillRad(cr, Lighter(gem, 0.6), gem, -1, 16, 0.5, 8);
      Stroke(cr, Darker(gem, 0.5), 1);
      cairo_new_path(cr);
      break;
    case 3:  // chandelier
      Gem(cr, 0, 0, 3, gem);
      cairo_move_to(cr, -9, 8);
      cairo_curve_to(cr, -6, 16, 6, 16, 9, 8);
      cairo_line_to(cr, 0, 2);
      cairo_close_path(cr);
      Metal(cr, m, -9, 2, 9, 16, 0.8);
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * 6, 13);
        // The two outer drops are 3 shorter than the middle one, ending at 19 instead of 22, and
        // their stones move up by the same amount to stay on the line ends.
        cairo_line_to(cr, k * 6, 22 - std::abs(k) * 3);
        cairo_set_line_width(cr, 1);
        Set(cr, m);
        cairo_stroke(cr);
        Gem(cr, k * 6, 24 - std::abs(k) * 3, 2.6, k ? kWhite : gem);
      }
      break;
    case 4:
      Gem(cr, 0, 0, 2.5, m);
      Pearl(cr, 0, 10, 5.5);
      break;
    case 5:
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, 7);
      cairo_set_line_width(cr, 1.2);
      Set(cr, m);
      cairo_stroke(cr);
      HeartPath(cr, 0, 13, 6.5);
      Shade(cr, gem, -6, 7, 6, 20, 1);
      break;
    case 6:
      StarPath(cr, 0, 2, 6.5, 2.8, 5);
      Metal(cr, m, -6, -4, 6, 8);
      break;
    case 7: Gem(cr, 0, 0, 2.6, m); Tassel(cr, 0, 4, 22, gem); break;
    case 8:
      cairo_move_to(cr, 0, 0);
      cairo_line_to(cr, 0, 26);
      cairo_set_line_width(cr, 1.4);
      Set(cr, m);
      cairo_stroke(cr);
      RoundRect(cr, -2, 24, 4, 14, 2);
      Metal(cr, m, -2, 24, 2, 38);
      Gem(cr, 0, 0, 2.8, gem);
      break;
    case 9:  // chandbali
      Gem(cr, 0, 0, 3.5, gem);
      // An open current point would be joined to the arc by a line, so the crescent begins from an
      // empty path.
      cairo_new_path(cr);
      // The outer arc runs through the bottom from right to left, and the inner one returns the
      // opposite way on a smaller circle centred 5 higher. Between them they enclose a crescent, 8
      // thick at the bottom (y 15 to 23), with narrow horns.
      cairo_arc(cr, 0, 10, 13, 0.15 * M_PI, 0.85 * M_PI);
      cairo_arc_negative(cr, 0, 5, 10, 0.8 * M_PI, 0.2 * M_PI);
      cairo_close_path(cr);
      Metal(cr, kGold, -13, 5, 13, 24, 1);
      for (int k = 0; k < 7; ++k) {
        // Seven pearls from 0.2 PI to 0.8 PI follow the outer arc, pushed 3 down so they hang
        // under the metal.
        double a = (0.2 + 0.6 * k / 6.0) * M_PI;
        Pearl(cr, 13 * std::cos(a), 10 + 13 * std::sin(a) + 3, 1.8);
      }
      break;
    case 10: Petals(cr, 0, 1, 6.5, 5, gem, kGold, 0.3); break;
    case 11:
      Ellipse(cr, 0, 6, 6.5, 6.5);
      cairo_set_line_width(cr, 4);
      Set(cr, Darker(m, 0.3));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 2.6);
      Set(cr, m);
      cairo_stroke(cr);
      break;
    case 12:
      cairo_move_to(cr, 0, 2);
      cairo_line_to(cr, 8, 20);
      cairo_line_to(cr, -8, 20);
      cairo_close_path(cr);
      cairo_set_line_width(cr, 2.2);
      Set(cr, m);
      cairo_stroke(cr);
      Gem(cr, 0, 2, 2.5, gem);
      break;
    case 13:
      // A zigzag of five stones, 4.2 apart. The factor (k > 0) is 0 for the first stone and keeps
      // it on the lobe; the next ones go to +3.5, -3.5, +3.5 and -3.5.
      for (int k = 0; k < 5; ++k) Gem(cr, (k % 2 ? 3.5 : -3.5) * (k > 0), k * 4.2, 3, k % 2 ? kWhite : gem, 1);
      break;
    default:  // feather
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, 9, 10, 7, 28, 0, 36);
      cairo_curve_to(cr, -7, 28, -9, 10, 0, 0);
      cairo_close_path(cr);
      Shade(cr, gem, -8, 0, 8, 36, 1);
      cairo_move_to(cr, 0, 2);
      cairo_line_to(cr, 0, 34);
      cairo_set_line_width(cr, 1);
      Set(cr, Darker(gem, 0.4));
      cairo_stroke(cr);
      break;
  }
}

void DrawEarrings(cairo_t* cr, int style, RGB gem, RGB m) {
  // The same unit is moved to each ear, not mirrored, so a shape that is not symmetric, such as
  // the zigzag, leans the same way on both sides. The save and restore in the loop keep the second
  // offset from adding to the first.
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * (earDx + 1), earY + 17);
    DrawEarringUnit(cr, style, gem, m);
    cairo_restore(cr);
  }
}

void DrawJhumkaUnit(cairo_t* cr, int style, RGB gem, RGB m) {
  // Three sizes: 1, 1.12 and 1.24. The scale is applied about the origin, the stud's centre, so a
  // larger jhumka grows away from the lobe and does not slide off it. Line widths grow with it.
  double scale = 1 + 0.12 * (style % 3);
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  // Every fifth style from 3 on ignores the metal passed in and uses a dull grey. The metal is
  // held in one variable because the stud, link, dome and drops have to match.
  bool oxid = style % 5 == 3;
  RGB metal = oxid ? Hex(0x8a8f98) : m;
  // Top stud.
  if (style % 2) Petals(cr, 0, 0, 6, 6, metal, gem, 0.2);
  else {
    Ellipse(cr, 0, 0, 6, 6);
    Metal(cr, metal, -6, -6, 6, 6);
    Gem(cr, 0, 0, 3.4, gem);
  }
  // Two tiers where style % 4 is 2, otherwise one. The size, stud, tier and drop choices use
  // different divisors, so neighbouring styles differ in several details at once.
  int layers = style % 4 == 2 ? 2 : 1;
  double y = 8;
  for (int l = 0; l < layers; ++l) {
    cairo_move_to(cr, 0, y - 2);
    cairo_line_to(cr, 0, y + 3);
    cairo_set_line_width(cr, 1.2);
    Set(cr, metal);
    cairo_stroke(cr);
    // The second tier is 2 narrower on each side. Style 6, for example, has two tiers: the first
    // is 9 wide to each side and 12 high, the second 7 wide and just as high.
    double w = 9 + (style % 3) * 1.5 - l * 2, h = 12 + (style % 2) * 3;
    cairo_move_to(cr, -w, y + h);
    cairo_curve_to(cr, -w, y + 2, w, y + 2, w, y + h);
    cairo_close_path(cr);
    Metal(cr, metal, -w, y, w, y + h, 1);
    cairo_set_line_width(cr, 0.9);
    Set(cr, Darker(metal, 0.4), 0.7);
    for (int k = 1; k < 3; ++k) {
      cairo_move_to(cr, -w * (0.35 + 0.3 * k), y + h - k * 3.5);
      cairo_line_to(cr, w * (0.35 + 0.3 * k), y + h - k * 3.5);
    }
    cairo_stroke(cr);
    Gem(cr, 0, y + h - 5, 2.2, gem);
    for (int k = 0; k < 7; ++k) {
      // Seven drops from one rim corner to the other; dividing by 6.0 puts the last one at +w and
      // keeps the division from being an integer one.
      double bx = -w + 2 * w * k / 6.0;
      if (style % 3 == 1) Pearl(cr, bx, y + h + 3, 1.9);
      else Gem(cr, bx, y + h + 3, 1.7, k % 2 ? gem : metal);
    }
    // Moves on past the dome and its row of drops. With h = 12 the first rim is at y = 20, its
    // drops are centred at 23, and the next tier starts at 26.
    y += h + 6;
  }
  cairo_restore(cr);
}

void DrawJhumkas(cairo_t* cr, int style, RGB gem, RGB m) {
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * (earDx + 1), earY + 16);
    DrawJhumkaUnit(cr, style, gem, m);
    cairo_restore(cr);
    // Drawn after the restore, in canvas coordinates, since the chain runs to the hair and must
    // not follow the unit's scale. Multiplying the offsets by s mirrors it for the other ear.
    if (style % 5 == 4) {  // a chain up into the hair
      cairo_move_to(cr, cx + s * (earDx + 1), earY + 14);
      cairo_curve_to(cr, cx + s * (earDx + 14), earY - 10, cx + s * (earDx + 8), earY - 40, cx + s * (earDx - 2),
                     earY - 60);
      cairo_set_line_width(cr, 1.6);
      Set(cr, kGold);
      cairo_stroke(cr);
    }
  }
}

// ---------------------------------------------------------------- muffler
void DrawMuffler(cairo_t* cr, int style, RGB a, RGB b) {
  // The shape repeats every 4 styles and the pattern every 6, so a pairing returns after 12. Style
  // 7, for example, is the chunky shape in plaid.
  int kind = style % 4;  // 0 long wrap, 1 infinity, 2 neckerchief, 3 chunky
  Pattern pats[] = {Pattern::Stripes, Pattern::Plaid, Pattern::Dots, Pattern::Solid, Pattern::Hearts, Pattern::Stars};
  Pattern pat = pats[style % 6];
  auto fabric = [&](const std::vector<P>& pts, double x0, double y0, double x1, double y1) {
    Smooth(cr, pts);
    FillLin(cr, Lighter(a, 0.2), Darker(a, 0.12), x0, y0, x1, y1);
    cairo_save(cr);
    // The pattern is drawn over the whole box given, so the clip is what cuts it to the fabric's
    // outline. The surrounding save and restore end the clip before the next piece of fabric.
    cairo_clip_preserve(cr);
    DrawPattern(cr, pat, a, b, x0, y0, x1, y1, uint64_t(style));
    if (kind == 3 || pat == Pattern::Solid) {
      cairo_new_path(cr);
      // Slanted lines every 9 units suggest knitting, for the chunky kind and for plain fabric,
      // which would otherwise look flat.
      for (double x = x0; x < x1; x += 9) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x + 4, y1);
      }
      cairo_set_line_width(cr, 2);
      Set(cr, Darker(a, 0.25), 0.35);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    Stroke(cr, InkOf(a), 2.2);
    cairo_new_path(cr);
  };
  // Applied to the loop's middle and lower points alone, so a chunky scarf gets a deeper roll: its
  // lowest point is 385.5 instead of 382, while the side points that meet the neck keep their
  // height.
  double thick = kind == 3 ? 1.35 : 1.0;
  // The neckerchief is complete in itself, a triangle with a knot, so it returns before the
  // hanging ends and the loop.
  if (kind == 2) {
    std::vector<P> tri = {C(268, 318), {cx, 330}, C(332, 318), C(342, 346), C(cx, 410), C(258, 346)};
    fabric(tri, 258, 318, 342, 410);
    Ellipse(cr, cx + 26, 332, 9, 8);
    Shade(cr, a, cx + 17, 324, cx + 35, 340, 1.6);
    return;
  }
  // Ends hanging down the front (wrap styles), then the loop around the neck.
  if (kind == 0 || kind == 3) {
    std::vector<P> e1 = {C(262, 340), C(296, 346), {300, 440}, C(300, 528), C(262, 520), {262, 430}};
    std::vector<P> e2 = {C(276, 344), C(316, 346), {322, 430}, C(326, 488), C(290, 494), {286, 420}};
    // Back to front: the shorter end, then the longer one over it, then the loop further down,
    // which hides the tops of both.
    fabric(e2, 276, 344, 326, 494);
    fabric(e1, 258, 340, 302, 528);
    // The fringe belongs to the longer end and starts at 524, just above that end's lowest points,
    // so no gap shows between cloth and threads.
    for (double x = 264; x < 300; x += 6) {
      cairo_move_to(cr, x, 524);
      cairo_line_to(cr, x, 540);
    }
    cairo_set_line_width(cr, 2.4);
    Set(cr, b);
    cairo_stroke(cr);
  }
  std::vector<P> loop = {C(262, 306), {cx, 318 + 4 * thick}, C(338, 306), {352, 330}, C(346, 356 + 6 * thick),
                         {cx, 372 + 10 * thick}, C(254, 356 + 6 * thick), {248, 330}};
  fabric(loop, 246, 304, 354, 372 + 10 * thick);
  if (kind == 1) {
    // The infinity scarf is the common loop with a second, lower one laid over it.
    std::vector<P> loop2 = {C(256, 350), {cx, 372}, C(344, 350), {350, 380}, C(cx, 420), {250, 380}};
    fabric(loop2, 250, 350, 350, 420);
  }
}

// ---------------------------------------------------------------- ring and watch
void DrawRing(cairo_t* cr, int style, RGB gem, RGB m, bool icon) {
  cairo_save(cr);
  // The ring is described once in its own small units, and this transform places it: enlarged 4.4
  // times for the card, or reduced to 0.62 on the finger. The band's half width of 12 becomes
  // about 53 on the card and 7.4 on the hand, so a detail has to read at both sizes.
  if (icon) {
    cairo_translate(cr, 90, 104);
    cairo_scale(cr, 4.4, 4.4);
  } else {
    cairo_translate(cr, 432, 780);
    cairo_scale(cr, 0.62, 0.62);
  }
  int k = style % 10;
  // The row of small stones (3) and the signet (7) get a wider band to sit on.
  double bandW = (k == 3 || k == 7) ? 4.5 : 2.6;
  // The band comes before the stone. Its ellipse is centred at y = 6 with a height of 9, so its
  // top is at -3; the settings below are centred near there and cover it.
  Ellipse(cr, 0, 6, 12, 9);
  cairo_set_line_width(cr, bandW + 1.4);
  Set(cr, Darker(m, 0.45));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, bandW);
  Set(cr, m);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, bandW * 0.35);
  Set(cr, Lighter(m, 0.6));
  cairo_stroke(cr);
  switch (k) {
    case 0: Gem(cr, 0, -4, 5, gem, 1); break;                   // solitaire
    case 1:                                                     // halo
      // Ten small stones, 36 degrees apart, on a circle of radius 7 around the main stone, which
      // is drawn after them.
      for (int i = 0; i < 10; ++i) Gem(cr, 7 * std::cos(i * M_PI / 5), -4 + 7 * std::sin(i * M_PI / 5), 1.6, kWhite, 1);
      Gem(cr, 0, -4, 4.6, gem, 1);
      break;
    case 2: HeartPath(cr, 0, -4, 6); Shade(cr, gem, -6, -10, 6, 2, 0.5); break;
    // The stones follow the band's curve: the middle one is at -2.5 and the outer ones drop to
    // -1.3.
    case 3: for (int i = -2; i <= 2; ++i) Gem(cr, i * 4, -2.5 + std::abs(i) * 0.6, 1.6, kWhite, 1); break;
    case 4: Petals(cr, 0, -4, 6.5, 5, gem, kGold, 0.1); break;
    case 5: Gem(cr, 0, -5, 7.5, gem, 2); break;                 // cocktail
    case 6: Pearl(cr, 0, -4, 5); break;
    case 7:                                                     // signet
      Ellipse(cr, 0, -3, 6, 4.5);
      Metal(cr, m, -6, -8, 6, 2, 0.6);
      StarPath(cr, 0, -3, 2.8, 1.2, 5);
      Set(cr, Darker(m, 0.4));
      cairo_fill(cr);
      break;
    case 8: StarPath(cr, 0, -4, 6.5, 2.8, 5); Shade(cr, gem, -6, -10, 6, 2, 0.6); break;
    default: Gem(cr, -3, -4, 3.4, gem); Gem(cr, 3, -4, 3.4, kWhite, 1); break;
  }
  cairo_restore(cr);
}

void DrawWatch(cairo_t* cr, int style, RGB strap, RGB face, bool icon) {
  cairo_save(cr);
  // One drawing for both uses, as with the ring. On the wrist it is also turned by 0.1, about 6
  // degrees, to follow the arm.
  if (icon) {
    cairo_translate(cr, 90, 90);
    cairo_scale(cr, 3.6, 3.6);
  } else {
    cairo_translate(cr, 177, 684);
    cairo_rotate(cr, 0.1);
    cairo_scale(cr, 0.62, 0.62);
  }
  int k = style % 8;
  // The case shape and the strap material are read from k separately from the dial, so each test
  // below asks for the one property it needs.
  bool square = k == 2 || k == 5;
  bool metalStrap = k == 1 || k == 6;
  // Strap above and below the face.
  RoundRect(cr, -9, -22, 18, 44, 5);
  // The strap is one piece from -22 to 22, and the case drawn over it hides the middle, leaving
  // the parts above and below.
  if (metalStrap) Metal(cr, strap, -9, -22, 9, 22);
  else Shade(cr, strap, -9, -22, 9, 22, 1);
  if (metalStrap) {
    cairo_set_line_width(cr, 0.8);
    for (double y = -20; y < 22; y += 4) {
      cairo_move_to(cr, -9, y);
      cairo_line_to(cr, 9, y);
    }
    Set(cr, Darker(strap, 0.4), 0.6);
    cairo_stroke(cr);
  }
  if (square) RoundRect(cr, -11, -11, 22, 22, k == 5 ? 6 : 3);
  else Ellipse(cr, 0, 0, 11.5, 11.5);
  Metal(cr, k == 3 ? Hex(0xe8b4a0) : (k == 7 ? kGold : kSilver), -12, -12, 12, 12, 1);
  if (square) RoundRect(cr, -8.5, -8.5, 17, 17, k == 5 ? 4 : 2);
  else Ellipse(cr, 0, 0, 9, 9);
  if (k == 5) FillLin(cr, Hex(0x1b1f3b), Hex(0x3b4a8f), 0, -8, 0, 8);
  else FillRad(cr, kWhite, face, -2, -2, 1, 10);
  cairo_new_path(cr);
  if (k == 5) {
    // A smart face: rings and a heart.
    for (int r = 0; r < 2; ++r) {
      // Two open progress rings, both starting at the top: the outer one, radius 6, sweeps 198
      // degrees, and the inner one, radius 3.8, sweeps 288. Each is stroked at once since they
      // differ in colour.
      cairo_arc(cr, 0, 0, 6 - r * 2.2, -M_PI / 2, M_PI * (0.6 + r * 0.5));
      cairo_set_line_width(cr, 1.6);
      Set(cr, r ? Hex(0x4cc9f0) : Hex(0xff5c8a));
      cairo_stroke(cr);
    }
  } else if (k == 2) {
    TextAt(cr, "10:10", Font::UiBold, 5.5, 0, 0, Darker(face, 0.7));
  } else {
    cairo_set_line_width(cr, 0.8);
    Set(cr, Darker(face, 0.6));
    for (int i = 0; i < 12; ++i) {
      double a = i * M_PI / 6;
      // The marks run from 7 to 8.3, inside the dial's radius of 9, so they do not touch the case.
      cairo_move_to(cr, 7 * std::cos(a), 7 * std::sin(a));
      cairo_line_to(cr, 8.3 * std::cos(a), 8.3 * std::sin(a));
    }
    cairo_stroke(cr);
    // The shorter hand points to the upper left and the longer one to the upper right, about ten
    // past ten, which agrees with the digits on the square dial.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -4.2, -3.2);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 5.6, -3.6);
    cairo_set_line_width(cr, 1.1);
    Set(cr, Hex(0x222222));
    cairo_stroke(cr);
    if (k == 4 || k == 7)
      for (int i = 0; i < 12; ++i) Gem(cr, 10.2 * std::cos(i * M_PI / 6), 10.2 * std::sin(i * M_PI / 6), 1.1, kWhite);
  }
  // The gloss lies over the dial and hands, like light on the glass, so it stays last and inside
  // the transform.
  Gloss(cr, -6, -6, -2, -8, 1.6, 0.6);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- hats
void DrawHat(cairo_t* cr, int style, RGB a, RGB b) {
  // Most hats take a for the body and b for the trim. The heights are fixed canvas positions, and
  // the shapes run from the brim or dome upwards to the ornament, since later parts hide the edges
  // of earlier ones.
  int k = style % 10;
  switch (k) {
    case 0:    // sun hat
    case 6: {  // straw hat
      RGB c = k == 6 ? Hex(0xe9c46a) : a;
      // Brim first, crown over it, then the ribbon across the crown just above its base at 124.
      Ellipse(cr, cx, 122, 158, 30);
      Shade(cr, c, 142, 92, 458, 152, 2.4);
      std::vector<P> crown = {C(222, 124), {226, 70}, {cx, 46}, {374, 70}, C(378, 124)};
      Smooth(cr, crown);
      Shade(cr, c, 222, 46, 378, 126, 2.4);
      if (k == 6) {
        cairo_save(cr);
        // Brim and crown go into one clip path, so a single pass of the weave runs across the
        // join. It is drawn before the ribbon, which therefore stays plain.
        Ellipse(cr, cx, 122, 158, 30);
        Smooth(cr, crown);
        cairo_clip(cr);
        DrawPattern(cr, Pattern::Plaid, c, Darker(c, 0.3), 140, 40, 460, 160, 3);
        cairo_restore(cr);
      }
      cairo_rectangle(cr, 224, 98, 152, 20);
      Shade(cr, b, 224, 98, 376, 118, 1.6);
      Bow(cr, 360, 108, 14, b);
      break;
    }
    case 1: {  // cap
      std::vector<P> dome = {C(212, 140), {214, 86}, {cx, 52}, {386, 86}, C(388, 140)};
      Smooth(cr, dome);
      Shade(cr, a, 212, 52, 388, 142, 2.4);
      std::vector<P> bill = {C(212, 132), {cx, 124}, C(388, 132), {360, 160}, {cx, 166}, {240, 160}};
      Smooth(cr, bill);
      Shade(cr, b, 212, 124, 388, 166, 2);
      Ellipse(cr, cx, 54, 7, 5);
      Shade(cr, b, cx - 7, 49, cx + 7, 59, 1.2);
      break;
    }
    case 2: {  // beanie with pompom
      std::vector<P> d = {C(208, 150), {210, 84}, {cx, 50}, {390, 84}, C(392, 150)};
      Smooth(cr, d);
      Shade(cr, a, 208, 50, 392, 150, 2.4);
      cairo_save(cr);
      Smooth(cr, d);
      cairo_clip(cr);
      // The ribs lean together towards the top: one that starts 80 from cx at the cuff ends 24
      // from it at y = 50. The clip trims what leaves the dome, and the cuff drawn next hides
      // their lower ends.
      for (double x = 212; x < 392; x += 12) {
        cairo_move_to(cr, x, 150);
        cairo_curve_to(cr, x, 110, cx + (x - cx) * 0.5, 60, cx + (x - cx) * 0.3, 50);
      }
      cairo_set_line_width(cr, 2);
      Set(cr, Darker(a, 0.25), 0.5);
      cairo_stroke(cr);
      cairo_restore(cr);
      RoundRect(cr, 204, 128, 192, 30, 12);
      Shade(cr, b, 204, 128, 396, 158, 2);
      FlowerPath(cr, cx, 44, 24, 16, 0.2);
      Shade(cr, Lighter(b, 0.4), cx - 24, 20, cx + 24, 68, 1.8);
      break;
    }
    case 3: {  // fedora
      Ellipse(cr, cx, 126, 132, 24);
      Shade(cr, a, 168, 102, 432, 150, 2.4);
      std::vector<P> c = {C(220, 128), {226, 66}, {270, 48}, {cx, 60}, {330, 48}, {374, 66}, C(380, 128)};
      Smooth(cr, c);
      Shade(cr, a, 220, 48, 380, 128, 2.4);
      cairo_rectangle(cr, 222, 102, 156, 18);
      Shade(cr, b, 222, 102, 378, 120, 1.6);
      break;
    }
    case 4: {  // beret
      cairo_save(cr);
      cairo_translate(cr, 318, 88);
      cairo_rotate(cr, 0.18);
      Ellipse(cr, 0, 0, 112, 40);
      // The tilt applies to the outline alone. Undone here, it leaves the shading box in plain
      // canvas coordinates.
      cairo_restore(cr);
      Shade(cr, a, 206, 48, 430, 128, 2.4);
      Ellipse(cr, 324, 50, 5, 8);
      Shade(cr, a, 319, 42, 329, 58, 1.2);
      break;
    }
    case 5: {  // bucket hat
      std::vector<P> brim = {C(178, 150), {210, 118}, {390, 118}, C(422, 150), {cx, 164}};
      Smooth(cr, brim);
      Shade(cr, b, 178, 118, 422, 164, 2.2);
      std::vector<P> c = {C(214, 130), {222, 72}, {cx, 56}, {378, 72}, C(386, 130)};
      Smooth(cr, c);
      Shade(cr, a, 214, 56, 386, 130, 2.2);
      cairo_save(cr);
      Smooth(cr, c);
      cairo_clip(cr);
      DrawPattern(cr, Pattern::Dots, a, b, 214, 56, 386, 130, 5);
      cairo_restore(cr);
      break;
    }
    case 7: {  // cowboy
      std::vector<P> brim = {C(150, 108), {200, 132}, {cx, 140}, {400, 132}, C(450, 108), {420, 146}, {cx, 162},
                             {180, 146}};
      Smooth(cr, brim);
      Shade(cr, a, 150, 108, 450, 162, 2.4);
      std::vector<P> c = {C(224, 134), {230, 62}, {272, 42}, {cx, 58}, {328, 42}, {370, 62}, C(376, 134)};
      Smooth(cr, c);
      Shade(cr, a, 224, 42, 376, 134, 2.4);
      cairo_rectangle(cr, 226, 110, 148, 14);
      Shade(cr, b, 226, 110, 374, 124, 1.4);
      StarPath(cr, cx, 117, 8, 3.5, 5);
      Shade(cr, kGold, cx - 8, 109, cx + 8, 125, 1);
      break;
    }
    case 8: {  // cloche with a flower
      std::vector<P> c = {C(206, 160), {212, 84}, {cx, 54}, {388, 84}, C(394, 160), {cx, 150}};
      Smooth(cr, c);
      Shade(cr, a, 206, 54, 394, 160, 2.4);
      cairo_move_to(cr, 212, 132);
      cairo_curve_to(cr, 260, 122, 340, 122, 388, 132);
      cairo_set_line_width(cr, 10);
      Set(cr, b);
      cairo_stroke(cr);
      Petals(cr, 232, 128, 20, 5, Lighter(b, 0.3), kGold, 0.2);
      break;
    }
    default: {  // sailor hat
      std::vector<P> c = {C(224, 136), {222, 96}, {cx, 82}, {378, 96}, C(376, 136)};
      Smooth(cr, c);
      // The body of this hat is white whatever the caller passes: a colours the rolled brim and b
      // the star.
      Shade(cr, kWhite, 222, 82, 378, 136, 2.2, Hex(0x7a8ca8));
      RoundRect(cr, 214, 124, 172, 22, 10);
      Shade(cr, a, 214, 124, 386, 146, 2);
      StarPath(cr, cx, 108, 10, 4, 5);
      Shade(cr, b, cx - 10, 98, cx + 10, 118, 1);
      break;
    }
  }
}

// ---------------------------------------------------------------- glasses
void DrawGlasses(cairo_t* cr, int style, RGB frame, RGB lens) {
  int k = style % 10;
  // How strongly the lens is tinted. Where style / 10 is odd the lens is nearly clear at 0.25;
  // otherwise frames 0, 3, 6 and 9 are dark at 0.7 and the rest 0.35. Styles 3 and 13 are thus the
  // same frame as sunglasses and as clear glasses.
  double lensA = (style / 10) % 2 ? 0.25 : (k % 3 == 0 ? 0.7 : 0.35);
  for (bool l : {true, false}) {
    // For either eye s points outwards, away from the nose. Shapes that are not symmetric multiply
    // their x offsets by s, so the cat-eye tip at ex + s * 34 lands on the outer side of both
    // lenses.
    double ex = l ? cx - eyeDx : cx + eyeDx, ey = eyeY - 1;
    double s = l ? -1 : 1;
    cairo_new_path(cr);
    switch (k) {
      case 0: Ellipse(cr, ex, ey, 25, 25); break;
      case 1: RoundRect(cr, ex - 27, ey - 18, 54, 36, 7); break;
      case 2: {  // cat eye
        std::vector<P> p = {C(ex - s * 24, ey + 14), {ex + s * 26, ey + 10}, C(ex + s * 34, ey - 20),
                            {ex, ey - 16}, {ex - s * 26, ey - 6}};
        Smooth(cr, p);
        break;
      }
      case 3: {  // aviator
        std::vector<P> p = {{ex - s * 26, ey - 14}, {ex + s * 26, ey - 16}, {ex + s * 24, ey + 10},
                            {ex + s * 6, ey + 24}, {ex - s * 18, ey + 14}};
        Smooth(cr, p);
        break;
      }
      case 4: HeartPath(cr, ex, ey + 2, 27); break;
      case 5: StarPath(cr, ex, ey, 31, 17, 5); break;
      case 6: RoundRect(cr, ex - 31, ey - 24, 62, 46, 20); break;  // oversized
      case 7: Ellipse(cr, ex, ey, 18, 18); break;                   // small round
      case 8: {  // hexagon
        cairo_new_sub_path(cr);
        for (int i = 0; i < 6; ++i) {
          double a = i * M_PI / 3;
          // The first corner opens the outline and the other five extend it, 60 degrees apart at a
          // radius of 25; the close below adds the sixth side.
          if (i == 0) cairo_move_to(cr, ex + 25 * std::cos(a), ey + 25 * std::sin(a));
          else cairo_line_to(cr, ex + 25 * std::cos(a), ey + 25 * std::sin(a));
        }
        cairo_close_path(cr);
        break;
      }
      default: RoundRect(cr, ex - 27, ey - 14, 54, 30, 14); break;  // butterfly-ish
    }
    // The lens is filled before the frame is stroked along the same outline, so the frame keeps
    // its full width over the tint.
    FillLin(cr, Lighter(lens, 0.3), Darker(lens, 0.2), ex, ey - 25, ex, ey + 25, lensA);
    cairo_set_line_width(cr, k == 6 ? 6 : 4);
    Set(cr, frame);
    cairo_stroke_preserve(cr);
    // A thin dark line down the middle of the frame stroke. It is the last use of the outline and
    // clears it, so the temple arm below starts afresh.
    cairo_set_line_width(cr, 1.2);
    Set(cr, Darker(frame, 0.5));
    cairo_stroke(cr);
    Gloss(cr, ex - 12, ey - 8, ex - 4, ey - 14, 3, 0.5);
    cairo_move_to(cr, ex - s * -1 * 0 + s * 27, ey - 6);
    cairo_line_to(cr, cx + s * (earDx + 2), ey - 8);
    cairo_set_line_width(cr, 3.4);
    Set(cr, frame);
    cairo_stroke(cr);
  }
  // The bridge joins both lenses, so it is drawn once, after the loop.
  cairo_move_to(cr, cx - 12, eyeY - 6);
  cairo_curve_to(cr, cx - 4, eyeY - 12, cx + 4, eyeY - 12, cx + 12, eyeY - 6);
  cairo_set_line_width(cr, 3.4);
  Set(cr, frame);
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- hair flowers
void DrawHairFlower(cairo_t* cr, int style, RGB a, RGB b) {
  // The flowers sit at fixed places in the hair near x = 236, y = 124, apart from the crown and
  // the blossom branch. Leaves and stems come first, so the blooms cover their bases.
  int k = style % 8;
  RGB leafC = Hex(0x52b788);
  switch (k) {
    case 0:  // hibiscus
      Leaf(cr, 228, 136, 34, 2.5, leafC);
      Petals(cr, 234, 126, 30, 5, a, Hex(0xffd166), 0.3, 0.3);
      cairo_move_to(cr, 234, 126);
      cairo_line_to(cr, 254, 112);
      cairo_set_line_width(cr, 2);
      Set(cr, Hex(0xffd166));
      cairo_stroke(cr);
      break;
    case 1:  // roses cluster
      Leaf(cr, 222, 140, 26, 2.3, leafC);
      Leaf(cr, 250, 140, 26, 0.6, leafC);
      Rose(cr, 236, 118, 17, a);
      Rose(cr, 216, 138, 12, Lighter(a, 0.25));
      Rose(cr, 256, 136, 12, Lighter(a, 0.25));
      break;
    case 2:  // daisies
      // Three daisies climb to the right and shrink: centres (222, 136), (240, 120) and (258,
      // 104), radii 14, 13 and 12. The growing rotation keeps them from looking stamped.
      for (int i = 0; i < 3; ++i) Petals(cr, 222 + i * 18, 136 - i * 16, 14 - i, 12, kWhite, Hex(0xffc300), i * 0.3, 0.35);
      break;
    case 3:  // sunflower
      Petals(cr, 236, 124, 26, 14, Hex(0xffc300), Hex(0x6b3e26), 0, 0.4);
      Ellipse(cr, 236, 124, 10, 10);
      Shade(cr, Hex(0x6b3e26), 226, 114, 246, 134, 1);
      break;
    case 4:  // flower crown
      for (int i = 0; i < 9; ++i) {
        // Nine blooms from 1.08 PI to 1.92 PI. As y points down, 1.5 PI is the top, so the row
        // arches over the head from one side to the other.
        double t = M_PI * (1.08 + 0.84 * i / 8.0);
        double x = cx + 100 * std::cos(t), y = 170 + 96 * std::sin(t);
        // The leaf's angle t + PI / 2 is at right angles to the radius, so it lies along the
        // crown. It is drawn before the bloom at the same point, which leaves just its tip
        // showing.
        if (i % 2) Leaf(cr, x, y, 18, t + M_PI / 2, leafC);
        Petals(cr, x, y, 13, 5, i % 2 ? a : b, Hex(0xffd166), i * 0.5);
      }
      break;
    case 5:  // cherry blossoms
      cairo_move_to(cr, 206, 160);
      cairo_curve_to(cr, 220, 130, 240, 112, 270, 102);
      cairo_set_line_width(cr, 3);
      Set(cr, Hex(0x7a4b35));
      cairo_stroke(cr);
      // The blooms step 14 right and 11 up, which roughly follows the branch drawn before them.
      for (int i = 0; i < 5; ++i) Petals(cr, 212 + i * 14, 150 - i * 11, 10, 5, Hex(0xffc8dd), Hex(0xff5c8a), i, 0.3);
      break;
    case 6:  // lily
      for (int i = 0; i < 6; ++i) {
        double ang = i * M_PI / 3;
        // Six leaf shapes, 60 degrees apart, serve as the petals, in two shades by turns so that
        // neighbours stay distinct.
        Leaf(cr, 234, 126, 30, ang, i % 2 ? a : Lighter(a, 0.3));
      }
      Ellipse(cr, 234, 126, 5, 5);
      Set(cr, Hex(0xffb703));
      cairo_fill(cr);
      break;
    default:  // peony
      Leaf(cr, 226, 142, 30, 2.4, leafC);
      // Three flowers of 28, 19 and 10, with 8, 7 and 6 petals and lighter towards the middle,
      // stacked from large to small.
      FlowerPath(cr, 236, 124, 28, 8, 0.25);
      Shade(cr, a, 208, 96, 264, 152, 1.6);
      FlowerPath(cr, 236, 124, 19, 7, 0.3, 0.4);
      Shade(cr, Lighter(a, 0.25), 217, 105, 255, 143, 1.2);
      FlowerPath(cr, 236, 124, 10, 6, 0.3, 0.1);
      Shade(cr, Lighter(a, 0.45), 226, 114, 246, 134, 1);
      break;
  }
}

// ---------------------------------------------------------------- purses
void DrawPurse(cairo_t* cr, int style, RGB a, RGB b, bool grand) {
  // The horizontal anchor of the bags held in this hand. The crossbody bag has fixed positions
  // instead.
  double hx = handRx;
  int k = style % 12;
  auto handle = [&](double w, double top, double h) {
    // The curve's control points lie h above its ends, so the handle rises by three quarters of h:
    // with top 800 and h 44 its peak is at 767. Bags call this before drawing the body, which then
    // covers the ends.
    cairo_move_to(cr, hx - w, top);
    cairo_curve_to(cr, hx - w, top - h, hx + w, top - h, hx + w, top);
    cairo_set_line_width(cr, 5);
    Set(cr, Darker(b, 0.2));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    Set(cr, Lighter(b, 0.3));
    cairo_stroke(cr);
  };
  switch (k) {
    case 0: {  // tote
      handle(22, 800, 44);
      std::vector<P> p = {C(hx - 44, 800), C(hx + 44, 800), C(hx + 54, 892), C(hx - 54, 892)};
      Smooth(cr, p);
      Shade(cr, a, hx - 54, 800, hx + 54, 892, 2.2);
      cairo_rectangle(cr, hx - 50, 832, 100, 12);
      Set(cr, b, 0.9);
      cairo_fill(cr);
      break;
    }
    case 1: {  // satchel with flap
      handle(16, 806, 40);
      RoundRect(cr, hx - 46, 804, 92, 76, 12);
      Shade(cr, a, hx - 46, 804, hx + 46, 880, 2.2);
      std::vector<P> f = {C(hx - 46, 806), C(hx + 46, 806), {hx + 44, 836}, C(hx, 848), {hx - 44, 836}};
      Smooth(cr, f);
      Shade(cr, Darker(a, 0.1), hx - 46, 806, hx + 46, 848, 2);
      RoundRect(cr, hx - 7, 840, 14, 14, 3);
      Metal(cr, kGold, hx - 7, 840, hx + 7, 854);
      break;
    }
    case 2: {  // clutch held in the hand
      RoundRect(cr, hx - 46, 756, 92, 44, 8);
      Shade(cr, a, hx - 46, 756, hx + 46, 800, 2.2);
      cairo_move_to(cr, hx - 46, 760);
      cairo_line_to(cr, hx, 784);
      cairo_line_to(cr, hx + 46, 760);
      cairo_set_line_width(cr, 2);
      Set(cr, Darker(a, 0.35));
      cairo_stroke(cr);
      Gem(cr, hx, 784, 5, b, 1);
      break;
    }
    case 3: {  // bucket bag
      handle(18, 808, 46);
      std::vector<P> p = {C(hx - 38, 806), C(hx + 38, 806), {hx + 44, 870}, C(hx + 30, 900), C(hx - 30, 900),
                          {hx - 44, 870}};
      Smooth(cr, p);
      Shade(cr, a, hx - 44, 806, hx + 44, 900, 2.2);
      // The dark ellipse over the top edge is the open mouth of the bag, so it has to come after
      // the body.
      Ellipse(cr, hx, 808, 38, 8);
      Shade(cr, Darker(a, 0.25), hx - 38, 800, hx + 38, 816, 1.4);
      Tassel(cr, hx + 30, 812, 26, b);
      break;
    }
    case 4: {  // heart bag
      handle(18, 812, 40);
      HeartPath(cr, hx, 850, 42);
      Shade(cr, a, hx - 50, 812, hx + 50, 890, 2.2);
      Gloss(cr, hx - 26, 830, hx - 14, 822, 5, 0.5);
      break;
    }
    case 5: {  // round bag
      handle(20, 806, 38);
      Ellipse(cr, hx, 848, 44, 44);
      Shade(cr, a, hx - 44, 804, hx + 44, 892, 2.2);
      Ellipse(cr, hx, 848, 32, 32);
      cairo_set_line_width(cr, 2);
      // Stitching: 4 drawn, 3 left out. The dash is part of the context's state and would carry
      // over to later strokes, so it is taken off again right after this one.
      cairo_set_dash(cr, (const double[]){4, 3}, 2, 0);
      Set(cr, b);
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      break;
    }
    case 6: {  // potli with drawstring and tassels
      cairo_move_to(cr, hx - 4, 770);
      cairo_line_to(cr, hx - 12, 812);
      cairo_move_to(cr, hx + 4, 770);
      cairo_line_to(cr, hx + 12, 812);
      cairo_set_line_width(cr, 2.4);
      Set(cr, kGold);
      cairo_stroke(cr);
      // The two corner points near the top and the soft points between them make the gathered
      // neck; the sack widens to its fullest at 876.
      std::vector<P> p = {C(hx - 18, 812), {hx - 6, 822}, {hx + 6, 822}, C(hx + 18, 812), {hx + 30, 830},
                          {hx + 44, 876}, C(hx, 900), {hx - 44, 876}, {hx - 30, 830}};
      Smooth(cr, p);
      Shade(cr, a, hx - 44, 812, hx + 44, 900, 2.2);
      cairo_save(cr);
      // The outline is built a second time because the clip consumes a path. The paisley is cut to
      // the sack, and the drawstring and tassels come after the restore so they can hang outside
      // it.
      Smooth(cr, p);
      cairo_clip(cr);
      DrawPattern(cr, Pattern::Paisley, a, b, hx - 50, 812, hx + 50, 900, 9);
      cairo_restore(cr);
      cairo_move_to(cr, hx - 22, 826);
      cairo_curve_to(cr, hx - 8, 832, hx + 8, 832, hx + 22, 826);
      cairo_set_line_width(cr, 5);
      Set(cr, kGold);
      cairo_stroke(cr);
      Tassel(cr, hx - 14, 828, 30, b);
      Tassel(cr, hx + 14, 828, 30, b);
      break;
    }
    case 7: {  // quilted chain bag
      cairo_move_to(cr, hx - 30, 820);
      cairo_curve_to(cr, hx - 30, 750, hx + 30, 750, hx + 30, 820);
      cairo_set_line_width(cr, 3);
      cairo_set_dash(cr, (const double[]){5, 2}, 2, 0);
      Set(cr, kGold);
      cairo_stroke(cr);
      // Back to solid lines, or the strokes that follow would come out as chain links too.
      cairo_set_dash(cr, nullptr, 0, 0);
      RoundRect(cr, hx - 44, 816, 88, 66, 10);
      Shade(cr, a, hx - 44, 816, hx + 44, 882, 2.2);
      cairo_save(cr);
      RoundRect(cr, hx - 44, 816, 88, 66, 10);
      cairo_clip(cr);
      DrawPattern(cr, Pattern::Diagonal, a, Darker(a, 0.3), hx - 44, 816, hx + 44, 882, 2);
      cairo_restore(cr);
      Ellipse(cr, hx, 840, 8, 6);
      Metal(cr, kGold, hx - 8, 834, hx + 8, 846);
      break;
    }
    case 8: {  // box bag
      handle(14, 806, 30);
      RoundRect(cr, hx - 40, 804, 80, 70, 6);
      Shade(cr, a, hx - 40, 804, hx + 40, 874, 2.2);
      cairo_rectangle(cr, hx - 40, 826, 80, 4);
      Set(cr, Darker(a, 0.35));
      cairo_fill(cr);
      RoundRect(cr, hx - 8, 822, 16, 12, 3);
      Metal(cr, kGold, hx - 8, 822, hx + 8, 834);
      break;
    }
    case 9: {  // crossbody: strap over the chest from the left shoulder
      // The strap runs down across the body to the bag at the hip and is drawn first, so the bag
      // covers its lower end.
      cairo_move_to(cr, 240, 352);
      cairo_curve_to(cr, 300, 430, 360, 520, 392, 588);
      cairo_set_line_width(cr, 6);
      Set(cr, Darker(b, 0.2));
      cairo_stroke(cr);
      RoundRect(cr, 362, 586, 78, 62, 14);
      Shade(cr, a, 362, 586, 440, 648, 2.2);
      std::vector<P> f = {C(362, 590), C(440, 590), {438, 612}, C(401, 626), {364, 612}};
      Smooth(cr, f);
      Shade(cr, b, 362, 590, 440, 626, 1.8);
      break;
    }
    case 10: {  // shell clutch
      cairo_move_to(cr, hx - 48, 796);
      cairo_curve_to(cr, hx - 48, 740, hx + 48, 740, hx + 48, 796);
      cairo_close_path(cr);
      Shade(cr, a, hx - 48, 752, hx + 48, 796, 2.2);
      // Seven ribs spread from the middle of the hinge. The centre one reaches up to 760 and the
      // outer ones to 772, following the falling edge of the shell. The gold bar comes last and
      // hides where they meet.
      for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, hx, 796);
        cairo_line_to(cr, hx + i * 14, 760 + std::abs(i) * 4);
      }
      cairo_set_line_width(cr, 1.6);
      Set(cr, Darker(a, 0.3), 0.7);
      cairo_stroke(cr);
      RoundRect(cr, hx - 48, 792, 96, 8, 4);
      Metal(cr, kGold, hx - 48, 792, hx + 48, 800);
      break;
    }
    default: {  // star bag
      handle(16, 810, 36);
      StarPath(cr, hx, 852, 50, 26, 5);
      Shade(cr, a, hx - 50, 802, hx + 50, 900, 2.2);
      break;
    }
  }
  if (grand) {
    // The seed depends on the style alone, so the scatter does not depend on what was drawn
    // before. The stones keep to y 764 to 796 whichever bag was chosen, and the sparkles spread
    // wider around them.
    Rng rng(uint64_t(style) + 77);
    for (int i = 0; i < 26; ++i) Gem(cr, hx + rng.R(-36, 36), rng.R(764, 796), rng.R(2.2, 4), i % 3 ? kWhite : b, 1);
    for (int i = 0; i < 6; ++i) Sparkle(cr, hx + rng.R(-60, 60), rng.R(730, 830), rng.R(6, 12));
  }
}

// ---------------------------------------------------------------- maang tikka (choti bindi)
void DrawChotiBindi(cairo_t* cr, int style, RGB gem, RGB m, bool icon) {
  cairo_save(cr);
  if (icon) {
    // Scales about the top of the ornament: the canvas point (cx, 104) lands at (90, 20), and the
    // pendant at y = 146 lands at 20 + 42 * 2.2 = 112.4. The drawing code below therefore needs no
    // second set of positions.
    cairo_translate(cr, 90 - cx * 2.2, 20 - 104 * 2.2);
    cairo_scale(cr, 2.2, 2.2);
  }
  int k = style % 8;
  double py = 146;
  // This style adds hairline chains and then takes the same pendant as style 0 through the shared
  // case label. The chains come first so the pendant and its strand lie over them.
  if (k == 5) {  // matha patti: chains along the hairline
    for (int l = 0; l < 2; ++l) {
      cairo_new_path(cr);
      for (int i = 0; i <= 30; ++i) {
        double t = M_PI * (1.1 + 0.8 * i / 30.0);
        double x = cx + (84 + l * 6) * std::cos(t), y = 190 + (72 + l * 6) * std::sin(t);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      cairo_set_line_width(cr, 2);
      Set(cr, m);
      cairo_stroke(cr);
    }
    for (int i = 1; i < 10; ++i) {
      // The stones sit on radii 87 and 75, midway between the two chains (84 and 72, 90 and 78).
      // Both ends are left out.
      double t = M_PI * (1.1 + 0.8 * i / 10.0);
      Gem(cr, cx + 87 * std::cos(t), 190 + 75 * std::sin(t), 2.6, i % 2 ? gem : kWhite);
    }
  }
  cairo_move_to(cr, cx, 102);
  cairo_line_to(cr, cx, py - 12);
  cairo_set_line_width(cr, 2.2);
  Set(cr, Darker(m, 0.4));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.4);
  Set(cr, m);
  cairo_stroke(cr);
  // Pearls every 9 units, at 108, 117 and 126; the limit of py - 14 keeps them off the pendant.
  for (double y = 108; y < py - 14; y += 9) Pearl(cr, cx, y, 2);
  switch (k) {
    case 0:
    case 5:
      Ellipse(cr, cx, py, 11, 11);
      Metal(cr, m, cx - 11, py - 11, cx + 11, py + 11);
      Gem(cr, cx, py, 6.5, gem, 1);
      for (int i = 0; i < 8; ++i) Pearl(cr, cx + 13 * std::cos(i * M_PI / 4), py + 13 * std::sin(i * M_PI / 4), 2);
      break;
    case 1:
      DropPath(cr, cx, py + 2, 9);
      Metal(cr, m, cx - 9, py - 14, cx + 9, py + 11);
      DropPath(cr, cx, py + 2, 5.5);
      FillRad(cr, Lighter(gem, 0.6), gem, cx, py, 1, 8);
      cairo_new_path(cr);
      Pearl(cr, cx, py + 16, 3);
      break;
    case 2:  // chand
      cairo_new_path(cr);
      // A crescent from two arcs: the outer one runs through the bottom, and the inner one returns
      // in the opposite direction on a smaller circle set 4 higher.
      cairo_arc(cr, cx, py - 4, 14, 0.1 * M_PI, 0.9 * M_PI);
      cairo_arc_negative(cr, cx, py - 8, 11, 0.85 * M_PI, 0.15 * M_PI);
      cairo_close_path(cr);
      Metal(cr, m, cx - 14, py - 8, cx + 14, py + 10);
      Gem(cr, cx, py - 12, 4, gem);
      for (int i = 0; i < 5; ++i) Pearl(cr, cx - 10 + i * 5, py + 13 + (i % 2) * 2, 1.8);
      break;
    case 3: Petals(cr, cx, py, 12, 6, gem, m, 0.2); break;
    case 4:  // polki with a hanging pearl
      Gem(cr, cx, py - 2, 9, kWhite, 1);
      Gem(cr, cx, py - 2, 4, gem);
      Pearl(cr, cx, py + 12, 3.4);
      break;
    case 6:  // borla
      Ellipse(cr, cx, py, 10, 11);
      Metal(cr, m, cx - 10, py - 11, cx + 10, py + 11);
      for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        Ellipse(cr, cx + 6 * std::cos(a), py + 6 * std::sin(a), 1.6, 1.6);
        Set(cr, Darker(m, 0.4));
        cairo_fill(cr);
      }
      break;
    default:  // layered drops
      // Three stones, 9 apart, shrinking from 5 to 3 as they go down.
      for (int i = 0; i < 3; ++i) Gem(cr, cx, py - 8 + i * 9, 5 - i, i % 2 ? kWhite : gem, 2);
      break;
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- bindi
void DrawBindi(cairo_t* cr, int style, RGB a, RGB b) {
  // The bindi's place on the forehead. The lowest tikka pearl reaches to about y = 165 and the
  // tallest bindi starts at 176, so both can be worn together.
  double by = 186;
  switch (style % 10) {
    case 0: Ellipse(cr, cx, by, 4.5, 4.5); Shade(cr, a, cx - 5, by - 5, cx + 5, by + 5, 0.8); break;
    case 1:
      Ellipse(cr, cx, by, 3.5, 3.5);
      Shade(cr, a, cx - 4, by - 4, cx + 4, by + 4, 0.6);
      for (int i = -1; i <= 1; i += 2) Gem(cr, cx + i * 7, by - 3, 1.6, b);
      Gem(cr, cx, by - 8, 1.6, b);
      break;
    case 2: DropPath(cr, cx, by + 2, 3.6); Shade(cr, a, cx - 4, by - 5, cx + 4, by + 6, 0.6); break;
    case 3:
      cairo_new_path(cr);
      // With y pointing down, this range of angles passes through the bottom, so the crescent
      // opens upwards. The dot goes underneath it.
      cairo_arc(cr, cx, by - 4, 6, 0.15 * M_PI, 0.85 * M_PI);
      cairo_set_line_width(cr, 2.2);
      Set(cr, b);
      cairo_stroke(cr);
      Ellipse(cr, cx, by + 5, 2.6, 2.6);
      Set(cr, a);
      cairo_fill(cr);
      break;
    case 4: Gem(cr, cx, by, 4.8, a, 1); break;
    case 5: StarPath(cr, cx, by, 6, 2.6, 5); Shade(cr, a, cx - 6, by - 6, cx + 6, by + 6, 0.6); break;
    case 6: HeartPath(cr, cx, by, 4.8); Shade(cr, a, cx - 5, by - 5, cx + 5, by + 5, 0.6); break;
    case 7:
      RoundRect(cr, cx - 1.8, by - 10, 3.6, 16, 1.8);
      Shade(cr, a, cx - 2, by - 10, cx + 2, by + 6, 0.5);
      Ellipse(cr, cx, by + 8, 2, 2);
      Set(cr, b);
      cairo_fill(cr);
      break;
    case 8:
      Gem(cr, cx, by, 4, a, 2);
      for (int i = 0; i < 6; ++i) Gem(cr, cx + 7 * std::cos(i * M_PI / 3), by + 7 * std::sin(i * M_PI / 3), 1.3, kWhite);
      break;
    default: Petals(cr, cx, by, 5.5, 5, a, b, 0); break;
  }
}

// ---------------------------------------------------------------- var mala (garland)
void DrawVarMala(cairo_t* cr, int style, RGB a, RGB b) {
  int k = style % 6;
  // Three lengths: 250, 290 and 330. The double garland is style % 6 == 5, for which style % 3 is
  // 2, so its first strand has the longest depth.
  double depth = 250 + (style % 3) * 40;
  int strands = k == 5 ? 2 : 1;
  for (int s = 0; s < strands; ++s) {
    // The second strand is 10 wider on each side and hangs 50 lower, so it shows around the first
    // one.
    double w = 62 + s * 10, d = depth + s * 50;
    // The number of flowers grows with the depth, so a longer garland is not sparser. A depth of
    // 250 gives n = 20 and 21 flowers; 330 gives 27 and 28.
    int n = int(d / 12);
    for (int i = 0; i <= n; ++i) {
      double x, y;
      UPoint(i / double(n), w, 336, d, x, y);
      switch (k) {
        case 0: Marigold(cr, x, y, 11, i % 2 ? Hex(0xff8800) : Hex(0xffc300)); break;
        case 1: Rose(cr, x, y, 10, i % 3 ? a : Darker(a, 0.2)); break;
        case 2:
          if (i % 2) Rose(cr, x, y, 9.5, a);
          else Petals(cr, x, y, 9, 6, kWhite, Hex(0xffe066), i * 0.4, 0.3);
          break;
        case 3:
          Petals(cr, x, y, 9.5, 6, i % 2 ? a : b, kGold, i * 0.3, 0.35);
          break;
        case 4:
          Marigold(cr, x, y, 10, a);
          if (i % 2) Pearl(cr, x, y + 10, 3.2);
          break;
        default: Marigold(cr, x, y, 9.5, s ? b : a); break;
      }
    }
  }
  // Centre ornament and tassel.
  Rose(cr, cx, 336 + depth + 8, 15, Darker(a, 0.1));
  // The rose and the tassel hang from the first strand's lowest point, even where a second strand
  // runs below it. They are drawn after the flowers to cover the place where the two sides meet.
  Tassel(cr, cx, 336 + depth + 22, 40, b);
}

// ---------------------------------------------------------------- bangles and bracelets
namespace {
void WristBand(cairo_t* cr, double x, double y, double rx, double ry, double w, RGB c, bool metal) {
  // One ellipse stroked three times, from the dark edge to the light core, as UChain does. The
  // metal flag affects just the core, which is lighter for metal than for glass or lacquer.
  Ellipse(cr, x, y, rx, ry);
  cairo_set_line_width(cr, w + 1.4);
  Set(cr, Darker(c, 0.5));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w);
  Set(cr, c);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w * 0.35);
  Set(cr, Lighter(c, metal ? 0.7 : 0.5), 0.8);
  cairo_stroke(cr);
}
}  // namespace

void DrawBangles(cairo_t* cr, int style, RGB a, RGB b) {
  int k = style % 5;
  for (bool l : {true, false}) {
    double wx = l ? wristLx : wristRx;
    // Five to seven bangles on either wrist.
    int n = 5 + style % 3;
    for (int i = 0; i < n; ++i) {
      // Each bangle is 7 lower than the previous one and 0.4 nearer the middle of the body, on
      // both sides, so the stack follows the slant of the arm. Seven of them run from 668 to 710.
      double y = 668 + i * 7.0, x = wx + (l ? 1 : -1) * (i * 0.4);
      // The colour schemes: 0 alternates a and b, 1 puts gold at every third place, 2 is all gold,
      // and 3 and 4 alternate a with gold.
      RGB c = (k == 0) ? (i % 2 ? a : b) : (k == 1 ? (i % 3 == 0 ? kGold : a) : (k == 2 ? kGold : (i % 2 ? a : kGold)));
      // The all-gold set is closed by a broader bangle at either end.
      double w = (k == 2 && (i == 0 || i == n - 1)) ? 6.5 : 3.6;
      WristBand(cr, x, y, 18, 6, w, c, c.r == kGold.r);
      if (k == 3 && i % 2 == 0)
        for (int g = -2; g <= 2; ++g) Gem(cr, x + g * 6, y + 5.5 - std::abs(g) * 0.8, 1.4, kWhite);
      // A single jewelled bangle in the middle of the stack: the third of five, the fourth of six
      // or seven.
      if (k == 4 && i == n / 2)
        for (int g = -3; g <= 3; ++g) Gem(cr, x + g * 4.5, y + 5.5 - std::abs(g) * 0.4, 1.6, b, 1);
    }
  }
}

void DrawBracelet(cairo_t* cr, int style, RGB a, RGB b) {
  int k = style % 8;
  for (bool l : {true, false}) {
    // Kinds 0 to 3 are drawn on the first wrist alone and kinds 4 to 7 on both. As the cases are
    // shared in pairs, 0 and 4 are the same bracelet worn singly and as a pair.
    if (k < 4 && !l) continue;  // most are worn on one wrist
    double wx = l ? wristLx + 1 : wristRx - 1, y = 690;
    switch (k) {
      case 0:  // charm chain
      case 4:
        WristBand(cr, wx, y, 18, 6, 1.8, b, true);
        for (int i = -2; i <= 2; ++i) {
          double x = wx + i * 6.5, yy = y + 6 - std::abs(i) * 0.6;
          // Hearts hang at the odd places and stars at the others. For i = -1 the remainder is -1,
          // which still counts as true, so the charms are symmetric.
          if (i % 2) HeartPath(cr, x, yy + 4, 3.2);
          else StarPath(cr, x, yy + 4, 3.8, 1.6, 5);
          Shade(cr, a, x - 4, yy, x + 4, yy + 8, 0.6);
        }
        break;
      case 1:  // tennis
      case 5:
        for (int i = 0; i < 14; ++i) {
          // From 0.05 PI to 0.95 PI is the lower half of the ellipse, the side of the wrist facing
          // the viewer; the hidden far side gets no stones.
          double t = M_PI * (0.05 + 0.9 * i / 13.0);
          Gem(cr, wx + 18 * std::cos(t), y + 6 * std::sin(t), 2.2, i % 3 ? kWhite : a, 1);
        }
        break;
      case 2:  // cuff
      case 6:
        WristBand(cr, wx, y, 18, 6, 9, b, true);
        Gem(cr, wx, y + 6, 3.2, a, 1);
        break;
      default: {  // beads, or a haath phool chain to the middle finger
        for (int i = 0; i < 12; ++i) {
          double t = M_PI * (0.05 + 0.9 * i / 11.0);
          double x = wx + 18 * std::cos(t), yy = y + 6 * std::sin(t);
          Ellipse(cr, x, yy, 2.8, 2.8);
          Shade(cr, i % 2 ? a : b, x - 3, yy - 3, x + 3, yy + 3, 0.6);
        }
        if (k == 7) {
          double hx = l ? handLx : handRx;
          // Two threads run from the bracelet to a flower on the back of the hand, and one goes on
          // to a finger ring. The flower and the ring are drawn afterwards to cover the thread
          // ends.
          cairo_move_to(cr, wx - 10, y + 6);
          cairo_line_to(cr, hx, 748);
          cairo_line_to(cr, wx + 10, y + 6);
          cairo_move_to(cr, hx, 748);
          cairo_line_to(cr, hx + (l ? -2 : 2), 780);
          cairo_set_line_width(cr, 1.2);
          Set(cr, kGold);
          cairo_stroke(cr);
          Petals(cr, hx, 748, 6, 6, kGold, a, 0);
          WristBand(cr, hx + (l ? -2 : 2), 782, 5, 2, 1.6, kGold, true);
        }
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- head wear
void DrawHeadWear(cairo_t* cr, int style, RGB a, RGB b) {
  // Styles past the basic twelve: hats worn as head wear, and bridal combinations.
  switch (style) {
    // These styles pass the same colours on to a hat and return, so they do not reach the modulo
    // below.
    case 12: DrawHat(cr, 1, a, b); return;
    case 13: DrawHat(cr, 4, a, b); return;
    case 14: DrawHat(cr, 5, a, b); return;
    // A combination draws its back layer first, here the veil and then the flower crown. The
    // recursive calls use styles below 12, which take the basic shapes, so the recursion is one
    // level deep. Styles from 20 on fall through and wrap: 20 gives 8, the plain veil.
    case 15: DrawHeadWear(cr, 8, a, b); DrawHeadWear(cr, 4, a, b); return;
    case 16: DrawHeadWear(cr, 8, a, b); DrawHeadWear(cr, 6, a, b); return;
    case 17: DrawHeadWear(cr, 9, a, b); DrawHeadWear(cr, 4, b, a); return;
    case 18: DrawHeadWear(cr, 11, a, b); Bow(cr, 250, 100, 18, a); return;
    case 19: DrawHeadWear(cr, 8, a, b); DrawHeadWear(cr, 5, a, b); return;
    default: break;
  }
  int k = style % 12;
  auto band = [&](double r, double w, RGB c, double y0 = 176) {
    cairo_new_path(cr);
    // From 1.1 PI to 1.9 PI the arc passes over the top of the head and stops a little above the
    // level of its centre on both sides. The empty path before it keeps an old point from being
    // joined on.
    cairo_arc(cr, cx, y0, r, M_PI * 1.1, M_PI * 1.9);
    // Edge, body and highlight share one path, from wide to narrow; the last stroke clears it.
    cairo_set_line_width(cr, w + 2.4);
    Set(cr, InkOf(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    Set(cr, c);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w * 0.3);
    Set(cr, Lighter(c, 0.5), 0.7);
    cairo_stroke(cr);
  };
  switch (k) {
    case 0:  // tiara
    case 6: {
      band(96, 5, kSilver, 186);
      for (int i = 0; i < 7; ++i) {
        double t = M_PI * (1.3 + 0.4 * i / 6.0);
        double x = cx + 96 * std::cos(t), y = 186 + 96 * std::sin(t);
        // The seven spikes are tallest in the middle: 8, 14, 20, 26, 20, 14 and 8. They stand on
        // the band's own arc, of the same centre and radius, so changing one means changing the
        // other.
        double h = 26 - std::abs(i - 3) * 6;
        cairo_move_to(cr, x - 6, y + 2);
        cairo_line_to(cr, x, y - h);
        cairo_line_to(cr, x + 6, y + 2);
        cairo_close_path(cr);
        Metal(cr, k == 6 ? kGold : kSilver, x - 6, y - h, x + 6, y + 2, 1);
        Gem(cr, x, y - h * 0.45, 2.4 + (i == 3 ? 2 : 0), i % 2 ? a : kWhite, 1);
      }
      break;
    }
    case 1: band(104, 11, a); break;  // headband
    case 2: {                          // bow headband
      band(104, 8, a);
      Bow(cr, 246, 104, 22, a);
      break;
    }
    case 3: {  // bandana with a knot on top
      band(104, 18, a);
      cairo_save(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx, 176, 104, M_PI * 1.1, M_PI * 1.9);
      cairo_set_line_width(cr, 18);
      cairo_stroke_preserve(cr);
      cairo_restore(cr);
      for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + s * 8, 74);
        cairo_curve_to(cr, cx + s * 30, 48, cx + s * 40, 58, cx + s * 34, 74);
        cairo_close_path(cr);
        Shade(cr, a, cx - 40, 48, cx + 40, 78, 1.6);
      }
      Ellipse(cr, cx, 72, 9, 8);
      Shade(cr, Darker(a, 0.1), cx - 9, 64, cx + 9, 80, 1.4);
      for (int i = 0; i < 8; ++i) {
        double t = M_PI * (1.15 + 0.7 * i / 7.0);
        Ellipse(cr, cx + 104 * std::cos(t), 176 + 104 * std::sin(t), 2.4, 2.4);
        Set(cr, b);
        cairo_fill(cr);
      }
      break;
    }
    case 4: {  // flower crown
      for (int i = 0; i < 11; ++i) {
        double t = M_PI * (1.05 + 0.9 * i / 10.0);
        double x = cx + 100 * std::cos(t), y = 178 + 98 * std::sin(t);
        if (i % 2) Leaf(cr, x, y, 16, t + M_PI / 2, Hex(0x52b788));
        Petals(cr, x, y, 11, 5, i % 2 ? a : b, Hex(0xffd166), i * 0.4);
      }
      break;
    }
    case 5: {  // crown
      std::vector<P> c = {C(236, 100), C(240, 42), C(268, 76), C(cx, 30), C(332, 76), C(360, 42), C(364, 100),
                          {cx, 94}};
      Smooth(cr, c);
      Metal(cr, kGold, 236, 30, 364, 100, 1.6);
      // The outer points of the crown are at y = 42 and the middle one at 30, and the stones sit
      // right on those tips.
      for (double x : {240.0, cx, 360.0}) Gem(cr, x, x == cx ? 30 : 42, 5, a);
      Gem(cr, cx, 78, 7, b, 1);
      break;
    }
    case 7: {  // cat ears
      band(104, 7, a);
      for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + s * 44, 84);
        cairo_line_to(cr, cx + s * 66, 36);
        cairo_line_to(cr, cx + s * 84, 100);
        cairo_close_path(cr);
        Shade(cr, a, cx + s * 44, 36, cx + s * 84, 100, 2);
        cairo_move_to(cr, cx + s * 54, 86);
        cairo_line_to(cr, cx + s * 66, 54);
        cairo_line_to(cr, cx + s * 76, 94);
        cairo_close_path(cr);
        Set(cr, b);
        cairo_fill(cr);
      }
      break;
    }
    case 8: {  // veil
      std::vector<P> v = {C(232, 104), {200, 180}, {168, 420}, {130, 760}, C(110, 980), {cx, 1000},
                          C(490, 980), {470, 760}, {432, 420}, {400, 180}, C(368, 104), {cx, 86}};
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, kCharW, kCharH);
      // The face and the front of the body stay clear: the veil falls behind.
      HeadPath(cr);
      // Half an outline down the front of the body; Mirror supplies the other half.
      std::vector<P> front = {{cx, 300}, {250, 320}, {214, 380}, {226, 640}, {226, 1200}, {cx, 1200}};
      Smooth(cr, Mirror(front));
      // With the even-odd rule, a point inside the canvas rectangle and also inside one of the
      // body outlines is enclosed twice and falls out of the clip. That turns the outlines into
      // holes. The rule in force when cairo_clip runs is the one that counts.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      // The veil itself is to be filled in the ordinary way, so the rule goes back before its path
      // is painted.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      Smooth(cr, v);
      // Partly transparent, so the arms and the background show through the cloth.
      FillV(cr, kWhite, Lighter(a, 0.7), 86, 1000, 0.45);
      Stroke(cr, Lighter(a, 0.2), 2, 0.7);
      cairo_new_path(cr);
      cairo_restore(cr);
      // The band and its pearls come after the restore; inside the clip, the part in front of the
      // head would be cut away.
      band(96, 6, kWhite, 186);
      for (int i = 0; i < 9; ++i) {
        double t = M_PI * (1.2 + 0.6 * i / 8.0);
        Pearl(cr, cx + 96 * std::cos(t), 186 + 96 * std::sin(t), 3.2);
      }
      break;
    }
    case 9: {  // head chain (matha patti) with a centre drop
      for (int l = 0; l < 3; ++l) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, 196, 84 + l * 6, M_PI * 1.12, M_PI * 1.88);
        cairo_set_line_width(cr, 1.8);
        Set(cr, kGold);
        cairo_stroke(cr);
      }
      // The centre strand uses the line width and gold that the last pass of the loop left set, so
      // it matches the arcs.
      cairo_move_to(cr, cx, 108);
      cairo_line_to(cr, cx, 136);
      cairo_stroke(cr);
      Gem(cr, cx, 144, 7, a, 1);
      Pearl(cr, cx, 156, 2.6);
      break;
    }
    case 10: {  // fascinator
      Ellipse(cr, 364, 110, 30, 14);
      Shade(cr, a, 334, 96, 394, 124, 1.6);
      cairo_save(cr);
      Ellipse(cr, 356, 122, 44, 30);
      // The net is a grid of crossing lines much larger than the hat, cut to an ellipse here. The
      // clip also empties the path, so the ellipse itself is not stroked with the net.
      cairo_clip(cr);
      cairo_set_line_width(cr, 0.8);
      for (double x = 300; x < 410; x += 6) {
        cairo_move_to(cr, x, 80);
        cairo_line_to(cr, x + 40, 160);
        cairo_move_to(cr, x + 40, 80);
        cairo_line_to(cr, x, 160);
      }
      Set(cr, Darker(a, 0.3), 0.5);
      cairo_stroke(cr);
      cairo_restore(cr);
      for (int i = 0; i < 3; ++i) Leaf(cr, 370, 100, 44, -1.2 + i * 0.35, b);
      break;
    }
    default: {  // pearl headband
      for (int i = 0; i < 18; ++i) {
        double t = M_PI * (1.1 + 0.8 * i / 17.0);
        Pearl(cr, cx + 104 * std::cos(t), 176 + 104 * std::sin(t), 5.2);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- umbrella
void DrawUmbrella(cairo_t* cr, int style, RGB a, RGB b) {
  int k = style % 8;
  // The canopy is up and to the left of the head. The rest of the umbrella is measured from this
  // point and from the hand.
  double tx = 116, ty = 190;  // canopy base centre
  // Shaft down to the left hand.
  cairo_move_to(cr, tx, ty - 112);
  // The shaft starts inside the canopy and ends at the hand, so moving either keeps them joined.
  // It is drawn first and the canopy covers its upper part, except in the see-through style, where
  // it shows.
  cairo_line_to(cr, handLx - 2, handY);
  cairo_set_line_width(cr, 5);
  Set(cr, Hex(0x6b4a3a));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 2);
  Set(cr, Hex(0xa07a5a));
  cairo_stroke(cr);
  cairo_new_path(cr);
  // Counting the angle down from PI passes through the bottom, which makes the hook of the handle.
  // Its centre is 8 right of the hand and its radius is 10, so it starts at handLx - 2, exactly
  // under the shaft.
  cairo_arc_negative(cr, handLx + 8, handY + 14, 10, M_PI, 0.1);
  cairo_set_line_width(cr, 6);
  Set(cr, Hex(0x6b4a3a));
  cairo_stroke(cr);
  double R = 110, H = k == 4 ? 100 : 84;
  // The outline is a function because it is needed twice: the clip consumes the first path, and
  // the edge line has to be stroked again later.
  auto canopy = [&]() {
    cairo_new_path(cr);
    if (k == 4) {  // pagoda
      cairo_move_to(cr, tx - R, ty);
      cairo_curve_to(cr, tx - R * 0.6, ty - H * 0.3, tx - 12, ty - H * 0.7, tx, ty - H);
      cairo_curve_to(cr, tx + 12, ty - H * 0.7, tx + R * 0.6, ty - H * 0.3, tx + R, ty);
    } else {
      cairo_move_to(cr, tx - R, ty);
      cairo_curve_to(cr, tx - R, ty - H * 1.2, tx + R, ty - H * 1.2, tx + R, ty);
    }
    int sc = 6;
    // Six scallops close the hem from right to left, since the dome ends on the right. Each spans
    // 220 / 6, about 36.7, and its control points 14 down make it dip by about 10.5.
    for (int i = sc; i > 0; --i) {
      double x1 = tx - R + 2 * R * (i - 1) / sc, x0 = tx - R + 2 * R * i / sc;
      cairo_curve_to(cr, x0 - 4, ty + 14, x1 + 4, ty + 14, x1, ty);
    }
    cairo_close_path(cr);
  };
  // Style 3 is a see-through umbrella: the fill is thinner here and its outline is lighter as
  // well.
  double alpha = k == 3 ? 0.42 : 1.0;
  canopy();
  FillLin(cr, Lighter(a, 0.3), Darker(a, 0.15), tx - R, ty - H, tx + R, ty, alpha);
  cairo_save(cr);
  // The clip uses the outline that was just filled, so stripes, patterns and ribs may be drawn
  // past the canopy and are cut at its edge.
  cairo_clip(cr);
  cairo_new_path(cr);
  switch (k) {
    case 0:
      // Fills every second of the six panels, leaving the base colour between them. The wedges
      // reach 20 below the hem so that they fill the scallops too.
      for (int i = 0; i < 6; i += 2) {
        cairo_move_to(cr, tx, ty - H);
        cairo_line_to(cr, tx - R + 2 * R * i / 6.0, ty + 20);
        cairo_line_to(cr, tx - R + 2 * R * (i + 1) / 6.0, ty + 20);
        cairo_close_path(cr);
      }
      Set(cr, b, 0.85);
      cairo_fill(cr);
      break;
    case 1: DrawPattern(cr, Pattern::Dots, a, b, tx - R, ty - H - 20, tx + R, ty + 20, 3); break;
    case 2: DrawPattern(cr, Pattern::Lace, a, kWhite, tx - R, ty - H - 20, tx + R, ty + 20, 3); break;
    case 5: DrawPattern(cr, Pattern::Floral, a, b, tx - R, ty - H - 20, tx + R, ty + 20, 5); break;
    case 6:
      for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, tx, ty - H);
        cairo_line_to(cr, tx - R + 2 * R * i / 6.0, ty + 20);
        cairo_line_to(cr, tx - R + 2 * R * (i + 1) / 6.0, ty + 20);
        cairo_close_path(cr);
        // Six hues, 55 apart, from 0 to 275. Each panel is filled on its own because the colour
        // changes.
        Set(cr, Hsv(i * 55, 0.55, 1), 0.9);
        cairo_fill(cr);
      }
      break;
    case 7: DrawPattern(cr, Pattern::Hearts, a, b, tx - R, ty - H - 20, tx + R, ty + 20, 3); break;
    default: break;
  }
  // Ribs.
  cairo_set_line_width(cr, 1.6);
  // Five ribs, between the six panels; their feet use the same sixths as the scallops, so a rib
  // ends where two scallops meet.
  for (int i = 1; i < 6; ++i) {
    cairo_move_to(cr, tx, ty - H);
    cairo_curve_to(cr, tx - R + 2 * R * i / 6.0, ty - H * 0.6, tx - R + 2 * R * i / 6.0, ty - H * 0.2,
                   tx - R + 2 * R * i / 6.0, ty + 6);
  }
  Set(cr, Darker(a, 0.35), 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Built again after the clip is gone: stroked inside it, the outline would lose its outer half.
  canopy();
  Stroke(cr, InkOf(a), 2.4, k == 3 ? 0.6 : 1);
  cairo_new_path(cr);
  if (k == 2) {
    // Thirteen white dots along the hem form a lace border. They hang below the edge, so they too
    // come after the clip.
    for (int i = 0; i <= 12; ++i) {
      Ellipse(cr, tx - R + 2 * R * i / 12.0, ty + 8, 6, 6);
      Set(cr, kWhite, 0.9);
      cairo_fill(cr);
    }
  }
  Ellipse(cr, tx, ty - H - 4, 5, 7);
  Metal(cr, kGold, tx - 5, ty - H - 11, tx + 5, ty - H + 3);
  Gloss(cr, tx - R * 0.6, ty - H * 0.45, tx - R * 0.3, ty - H * 0.8, 6, 0.4);
}

// ---------------------------------------------------------------- basket
void DrawBasket(cairo_t* cr, int style, RGB a, RGB b) {
  int k = style % 6;
  double bx = 162, top = 640, w = 64, h = 70;
  // Handle over the forearm.
  cairo_new_path(cr);
  // The upper half of a circle, from left to right. It comes first, so the contents and the basket
  // hide its feet.
  cairo_arc(cr, bx, top, w * 0.8, M_PI, 2 * M_PI);
  cairo_set_line_width(cr, 7);
  Set(cr, Hex(0x8a5a2b));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Hex(0xd4a373));
  cairo_stroke(cr);
  // Contents peeking out.
  Rng rng(uint64_t(style) + 5);
  for (int i = 0; i < 7; ++i) {
    // Seven items spread from 50 left to 50 right of the middle, about 16.7 apart. Each is lifted
    // by up to 14 at random, with a seed from the style, and the basket drawn later covers their
    // lower parts.
    double x = bx - w + 14 + i * (2 * w - 28) / 6.0, y = top - 6 - rng.R(0, 14);
    switch (k) {
      case 0: Petals(cr, x, y, 11, 5, i % 2 ? a : b, Hex(0xffd166), i); break;
      case 1: Ellipse(cr, x, y, 10, 10); Shade(cr, i % 2 ? Hex(0xe63946) : Hex(0xffb703), x - 10, y - 10, x + 10, y + 10, 1.2); break;
      case 2: Rose(cr, x, y, 10, a); break;
      case 3: Ellipse(cr, x, y + 2, 12, 8); Shade(cr, Hex(0xe9c46a), x - 12, y - 6, x + 12, y + 10, 1.2); break;
      case 4: HeartPath(cr, x, y, 9); Shade(cr, i % 2 ? a : b, x - 9, y - 9, x + 9, y + 9, 1.2); break;
      default: Petals(cr, x, y, 10, 12, kWhite, Hex(0xffc300), i, 0.35); break;
    }
  }
  std::vector<P> body = {C(bx - w, top), C(bx + w, top), {bx + w - 6, top + h * 0.7}, C(bx + w - 14, top + h),
                         C(bx - w + 14, top + h), {bx - w + 6, top + h * 0.7}};
  RGB wick = k == 4 ? Lighter(a, 0.3) : Hex(0xd4a373);
  Smooth(cr, body);
  Shade(cr, wick, bx - w, top, bx + w, top + h, 2.2, Hex(0x6b4226));
  cairo_save(cr);
  // The outline is needed once more for the clip that holds the weave and the cloth.
  Smooth(cr, body);
  cairo_clip(cr);
  cairo_set_line_width(cr, 2);
  for (double y = top + 8; y < top + h; y += 10) {
    for (double x = bx - w; x < bx + w; x += 12) {
      cairo_move_to(cr, x, y + ((int((x - bx) / 12) % 2) ? 4 : -4));
      cairo_line_to(cr, x + 12, y + ((int((x - bx) / 12) % 2) ? -4 : 4));
    }
  }
  Set(cr, Hex(0x8a5a2b), 0.5);
  cairo_stroke(cr);
  if (k == 3 || k == 1) {  // gingham cloth
    // Inside the clip, so the cloth follows the slanting sides. It covers the weave there and gets
    // its checks on top.
    cairo_rectangle(cr, bx - w, top, 2 * w, 18);
    Set(cr, kWhite);
    cairo_fill(cr);
    DrawPattern(cr, Pattern::Plaid, kWhite, a, bx - w, top, bx + w, top + 18, 1);
  }
  cairo_restore(cr);
  // The rim is 2 wider than the basket on both sides, so it must come after the restore. It also
  // hides the cut upper edge of weave and cloth.
  RoundRect(cr, bx - w - 2, top - 4, 2 * w + 4, 10, 5);
  Shade(cr, Hex(0xb07a4a), bx - w, top - 4, bx + w, top + 6, 1.4, Hex(0x6b4226));
  Bow(cr, bx + w - 12, top + 14, 11, b);
}

// ---------------------------------------------------------------- pets
void DrawPet(cairo_t* cr, int style, RGB a, RGB b) {
  // The style picks the animal with its remainder by 5 and the accessory with style / 5. Style 7,
  // for example, is a bunny (7 % 5 = 2) with a collar (7 / 5 = 1), and the accessory changes after
  // all five animals have had it.
  int species = style % 5;  // cat, puppy, bunny, teddy, chick
  // The pet sits at the lower right of the canvas. base is the ground line, and the body, head and
  // accessories are measured up from it.
  double px = 500, base = 1176;
  RGB fur = a, ink = InkOf(a);
  double bodyR = species == 4 ? 34 : 44;
  // Tail.
  if (species == 0) {
    // The tail is drawn before the body, which covers its root. The darker, wider stroke under the
    // fur colour acts as its outline.
    cairo_move_to(cr, px + 34, base - 20);
    cairo_curve_to(cr, px + 90, base - 40, px + 80, base - 110, px + 58, base - 120);
    cairo_set_line_width(cr, 14);
    Set(cr, ink);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 11);
    Set(cr, fur);
    cairo_stroke(cr);
  }
  // Body.
  Ellipse(cr, px, base - bodyR, bodyR * 1.05, bodyR);
  Shade(cr, fur, px - bodyR, base - 2 * bodyR, px + bodyR, base, 2.4);
  Ellipse(cr, px, base - bodyR * 0.8, bodyR * 0.55, bodyR * 0.6);
  FillRad(cr, Lighter(fur, 0.5), Lighter(fur, 0.2), px, base - bodyR * 0.8, 2, bodyR * 0.6);
  cairo_new_path(cr);
  // The head's centre is 22 above the top of the body. With a radius of 38 the head overlaps the
  // body by 16; the chick, with 30, overlaps by 8. A smaller head or a larger gap would leave no
  // neck.
  double hx = px, hy = base - 2 * bodyR - 22, hr = species == 4 ? 30 : 38;
  // Ears behind the head.
  if (species == 0 || species == 3) {
    // Cat and teddy ears, like the bunny's below, come before the head so that it hides their
    // bases. The puppy's hang over the face and are drawn after it.
    for (double s : {-1.0, 1.0}) {
      if (species == 0) {
        cairo_move_to(cr, hx + s * 14, hy - hr * 0.7);
        cairo_line_to(cr, hx + s * 34, hy - hr * 1.35);
        cairo_line_to(cr, hx + s * 38, hy - hr * 0.3);
        cairo_close_path(cr);
      } else {
        Ellipse(cr, hx + s * 28, hy - 28, 14, 14);
      }
      Shade(cr, fur, hx - 40, hy - 60, hx + 40, hy, 2);
    }
  }
  if (species == 2)
    for (double s : {-1.0, 1.0}) {
      Ellipse(cr, hx + s * 14, hy - 58, 11, 34);
      Shade(cr, fur, hx - 30, hy - 92, hx + 30, hy - 24, 2);
      Ellipse(cr, hx + s * 14, hy - 56, 5, 24);
      Set(cr, Hex(0xffb3c6));
      cairo_fill(cr);
    }
  Ellipse(cr, hx, hy, hr * 1.08, hr);
  Shade(cr, fur, hx - hr, hy - hr, hx + hr, hy + hr, 2.4);
  if (species == 1)
    for (double s : {-1.0, 1.0}) {
      std::vector<P> ear = {C(hx + s * 20, hy - 30), {hx + s * 46, hy - 24}, {hx + s * 50, hy + 10},
                            C(hx + s * 40, hy + 26), {hx + s * 30, hy}};
      Smooth(cr, ear);
      Shade(cr, Darker(fur, 0.25), hx - 50, hy - 30, hx + 50, hy + 26, 2);
    }
  if (species == 4) {  // chick beak and wing
    cairo_move_to(cr, hx - 7, hy + 6);
    cairo_line_to(cr, hx + 7, hy + 6);
    cairo_line_to(cr, hx, hy + 15);
    cairo_close_path(cr);
    Shade(cr, Hex(0xff8c42), hx - 7, hy + 6, hx + 7, hy + 15, 1.2);
  } else {
    // The muzzle lies under the nose and mouth, so it is painted first; its light centre makes
    // them stand out.
    Ellipse(cr, hx, hy + 12, 13, 9);
    FillRad(cr, Lighter(fur, 0.5), Lighter(fur, 0.3), hx, hy + 12, 1, 13);
    cairo_new_path(cr);
    HeartPath(cr, hx, hy + 7, 4.5);
    Set(cr, species == 1 ? Hex(0x2b2d42) : Hex(0xff8fab));
    cairo_fill(cr);
    cairo_move_to(cr, hx - 6, hy + 16);
    cairo_curve_to(cr, hx - 3, hy + 19, hx, hy + 17, hx, hy + 13);
    cairo_curve_to(cr, hx, hy + 17, hx + 3, hy + 19, hx + 6, hy + 16);
    cairo_set_line_width(cr, 1.6);
    Set(cr, ink);
    cairo_stroke(cr);
  }
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, hx + s * 14, hy - 4, 6, 7.5);
    Set(cr, Hex(0x1d1417));
    cairo_fill(cr);
    // The glint is moved 2 to the left in both eyes and not mirrored, so both seem lit from the
    // same side.
    Ellipse(cr, hx + s * 14 - 2, hy - 7, 2.2, 2.2);
    Set(cr, kWhite);
    cairo_fill(cr);
    Ellipse(cr, hx + s * 24, hy + 8, 6, 4);
    Set(cr, Hex(0xff8fab), 0.6);
    cairo_fill(cr);
    if (species == 0) {
      cairo_set_line_width(cr, 1.2);
      Set(cr, ink, 0.7);
      // Three whiskers on each cheek, 3 apart at the muzzle and 6 apart at the tips, so they fan
      // out.
      for (int w = -1; w <= 1; ++w) {
        cairo_move_to(cr, hx + s * 16, hy + 12 + w * 3);
        cairo_line_to(cr, hx + s * 40, hy + 10 + w * 6);
      }
      cairo_stroke(cr);
    }
  }
  // Paws.
  for (double s : {-1.0, 1.0}) {
    // The paws come after the body, at the ground line, and are lighter than the fur so that they
    // show against it.
    Ellipse(cr, px + s * 18, base - 6, 13, 8);
    Shade(cr, Lighter(fur, 0.2), px + s * 18 - 13, base - 14, px + s * 18 + 13, base + 2, 1.8);
  }
  // Accessory: a bow or a collar.
  if ((style / 5) % 3 == 0) Bow(cr, hx + 22, hy - 30, 12, b);
  else if ((style / 5) % 3 == 1) {
    // The collar lies at the lower edge of the head, at hy + hr, so it hides the line where head
    // meets body whatever the animal's size.
    RoundRect(cr, px - 26, hy + hr - 6, 52, 9, 4);
    Shade(cr, b, px - 26, hy + hr - 6, px + 26, hy + hr + 3, 1.4);
    Ellipse(cr, px, hy + hr + 7, 5, 5);
    Metal(cr, kGold, px - 5, hy + hr + 2, px + 5, hy + hr + 12);
  } else {
    Petals(cr, hx - 24, hy - 28, 10, 5, b, kGold, 0.3);
  }
}

// ---------------------------------------------------------------- hair pins
void DrawHairPin(cairo_t* cr, int style, RGB a, RGB b) {
  int k = style % 10;
  // The place in the hair for the single pieces; the rows of small clips below have their own
  // starting points.
  double x = 360, y = 118;
  switch (k) {
    case 0: {  // barrette with gems
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // Just the plate's outline is built in the turned axes. They are restored before the
      // painting.
      cairo_rotate(cr, 0.6);
      RoundRect(cr, -30, -6, 60, 12, 6);
      cairo_restore(cr);
      Metal(cr, kGold, x - 30, y - 20, x + 30, y + 20);
      // The rotation is already undone, so the stones follow the plate by the cosine and sine of
      // the same angle, 0.6: each step is about 8.3 right and 5.6 down. Change the angle in both
      // places.
      for (int i = -2; i <= 2; ++i) Gem(cr, x + i * 10 * std::cos(0.6), y + i * 10 * std::sin(0.6), 3.4, i % 2 ? a : kWhite, 1);
      break;
    }
    case 1:  // pearl pins
      for (int i = 0; i < 4; ++i) Pearl(cr, 350 + i * 9, 104 + i * 14, 5.5);
      break;
    case 2: Bow(cr, x, y, 20, a); break;
    case 3:  // butterflies
      for (int i = 0; i < 3; ++i) {
        double bx = 344 + i * 14, by = 100 + i * 20;
        for (double s : {-1.0, 1.0}) {
          // The upper and lower wing form one path and are shaded together. The body line is drawn
          // after the wings.
          Ellipse(cr, bx + s * 7, by - 3, 7, 6);
          Ellipse(cr, bx + s * 5, by + 5, 5, 4);
          Shade(cr, i % 2 ? a : b, bx - 14, by - 9, bx + 14, by + 9, 1);
        }
        cairo_move_to(cr, bx, by - 8);
        cairo_line_to(cr, bx, by + 8);
        cairo_set_line_width(cr, 2);
        Set(cr, Darker(a, 0.4));
        cairo_stroke(cr);
      }
      break;
    case 4:  // star clips
      for (int i = 0; i < 3; ++i) {
        StarPath(cr, 346 + i * 14, 100 + i * 20, 9, 4, 5);
        Metal(cr, i % 2 ? kSilver : kGold, 336 + i * 14, 90 + i * 20, 356 + i * 14, 110 + i * 20);
      }
      break;
    case 5: Petals(cr, x, y, 16, 5, a, kGold, 0.2); Leaf(cr, x + 10, y + 12, 20, 0.8, Hex(0x52b788)); break;
    case 6:  // hearts
      for (int i = 0; i < 3; ++i) {
        HeartPath(cr, 346 + i * 14, 100 + i * 20, 7);
        Shade(cr, i % 2 ? a : b, 338 + i * 14, 92 + i * 20, 354 + i * 14, 108 + i * 20, 1);
      }
      break;
    case 7:  // crossed bobby pins
      for (int i = 0; i < 2; ++i) {
        // The two crosses are collected in one path so that the dark edge is laid under all four
        // pins before the colour. Their centres are (357, 118) and (371, 118), where the stones
        // go.
        cairo_move_to(cr, 346 + i * 14, 104);
        cairo_line_to(cr, 368 + i * 14, 132);
        cairo_move_to(cr, 368 + i * 14, 104);
        cairo_line_to(cr, 346 + i * 14, 132);
      }
      cairo_set_line_width(cr, 4.4);
      Set(cr, Darker(a, 0.4));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 2.6);
      Set(cr, a);
      cairo_stroke(cr);
      for (int i = 0; i < 2; ++i) Gem(cr, 357 + i * 14, 118, 3, b, 1);
      break;
    case 8: {  // gold leaf
      // Five leaves fan out from one point, each 3 longer and turned 0.28 further up than the one
      // before. The stone on top hides their common base.
      for (int i = 0; i < 5; ++i) Leaf(cr, 340, 140, 22 + i * 3, -0.3 - i * 0.28, kGold);
      Gem(cr, 340, 140, 4, a);
      break;
    }
    default: {  // decorative comb
      RoundRect(cr, 330, 100, 60, 14, 6);
      Metal(cr, kGold, 330, 100, 390, 114);
      for (int i = 0; i < 6; ++i) Pearl(cr, 336 + i * 10, 104, 3.6);
      Gem(cr, 360, 96, 5, a, 1);
      break;
    }
  }
}

// ---------------------------------------------------------------- nose pins
void DrawNosePin(cairo_t* cr, int style, RGB gem, RGB m, bool icon) {
  cairo_save(cr);
  int k = style % 8;
  // The two nath styles need a wider view than the small studs, because their ring and chain reach
  // far from the nose, so the card shows them at 3.2 times instead of 4.
  if (icon && (k == 3 || k == 7)) {
    // A nath: its ring and pearls whole in the middle of the card, the chain leaving at the top right.
    cairo_translate(cr, 90 - 313 * 3.2, 84 - 264 * 3.2);
    cairo_scale(cr, 3.2, 3.2);
  } else if (icon) {
    // Puts the pin's own position, (309, 252), at (70, 80) on the card, four times as large. The
    // numbers repeat x and y below and have to change with them.
    cairo_translate(cr, 70 - 309 * 4, 80 - 252 * 4);
    cairo_scale(cr, 4, 4);
  }
  double x = 309, y = 252;
  switch (k) {
    case 0: Gem(cr, x, y, 2.6, gem, 1); break;
    case 1: Petals(cr, x, y, 3.4, 5, gem, m, 0.2); break;
    case 2:
      // The hoop's centre is 5 below the pin's point and its radius is 5.5, so its top passes
      // through the nostril.
      Ellipse(cr, x, y + 5, 5.5, 5.5);
      cairo_set_line_width(cr, 1.5);
      Set(cr, m);
      cairo_stroke(cr);
      break;
    case 3:
    case 7: {  // nath with a chain to the hair
      cairo_new_path(cr);
      // The ring sweeps 1.6 PI clockwise through the right, the bottom and the left, and stays
      // open at the upper left, where it enters the nose.
      cairo_arc(cr, x + 4, y + 12, 14, -0.6 * M_PI, 1.0 * M_PI);
      cairo_set_line_width(cr, 2);
      Set(cr, kGold);
      cairo_stroke(cr);
      for (int i = 0; i < 7; ++i) {
        double a = (0.1 + 0.12 * i) * M_PI;
        Pearl(cr, x + 4 + 14 * std::cos(a), y + 12 + 14 * std::sin(a), 1.6);
      }
      Gem(cr, x + 4, y + 26, 3.2, gem, 1);
      // Starts on the ring's right side and rises towards the hair at (378, 190).
      cairo_move_to(cr, x + 16, y + 6);
      cairo_curve_to(cr, 350, 240, 370, 220, 378, 190);
      cairo_set_line_width(cr, 1.2);
      Set(cr, kGold);
      cairo_stroke(cr);
      // Four pearls, at t = 0.2 to 0.8. They are set on the straight line between the chain's ends
      // plus a sag of up to 8, which comes close to the curve but is not computed from it; moving
      // the chain means moving both.
      for (double t = 0.2; t < 1; t += 0.2) Pearl(cr, x + 16 + (378 - x - 16) * t, y + 6 + (190 - y - 6) * t + 8 * std::sin(t * M_PI), 1.4);
      break;
    }
    case 4: Gem(cr, x, y, 2.2, gem); Pearl(cr, x, y + 5, 1.6); break;
    case 5: StarPath(cr, x, y, 3.6, 1.5, 5); Metal(cr, m, x - 4, y - 4, x + 4, y + 4, 0.5); break;
    default: {
      for (int i = 0; i < 6; ++i) Gem(cr, x + 3 * std::cos(i * M_PI / 3), y + 3 * std::sin(i * M_PI / 3), 1.1, kWhite);
      Gem(cr, x, y, 1.6, gem);
      break;
    }
  }
  cairo_restore(cr);
}

// ---------------------------------------------------------------- mehndi
void DrawTattoo(cairo_t* cr, int style, RGB ink) {
  int k = style % 6;
  // y grows downwards, so the smallest value makes the longest trail. Styles 0 to 5 climb to 560,
  // 6 to 11 to 620, and from 12 on to 680, while the motif repeats every six.
  double reach = style < 6 ? 560 : (style < 12 ? 620 : 680);  // top of the forearm trail
  // Created once for both arms, so the second arm continues the sequence and its sparkles differ
  // from the first arm's.
  Rng rng(uint64_t(style) * 13 + 1);
  for (bool l : {true, false}) {
    cairo_save(cr);
    // The arm's outline becomes the clip, so bands, lattice and sparkles can be drawn wider than
    // the arm and still end at the skin. The restore at the end of the loop lifts it for the other
    // arm.
    ArmPath(cr, l);
    cairo_clip(cr);
    cairo_new_path(cr);
    double hx = l ? handLx : handRx, s = l ? 1 : -1;
    cairo_set_line_width(cr, 1.4);
    Set(cr, ink, 0.9);
    // Back of the hand: a mandala.
    if (k != 3) {
      // Rings of radius 4, 9 and 14, with ten dots outside them at 16.
      for (int r = 0; r < 3; ++r) {
        Ellipse(cr, hx, 752, 4 + r * 5, 4 + r * 5);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        Ellipse(cr, hx + 16 * std::cos(a), 752 + 16 * std::sin(a), 2, 2);
        cairo_fill(cr);
      }
      Ellipse(cr, hx, 752, 3, 3);
      cairo_fill(cr);
    }
    // Finger tips.
    if (k == 1 || k == 3 || k == 5) {
      // A plain rectangle is enough for the dyed finger tips, because the clip cuts it to the
      // shape of the hand. The ink's opacity is put back afterwards for the lines that follow.
      cairo_rectangle(cr, hx - 30, 782, 60, 20);
      Set(cr, ink, 0.85);
      cairo_fill(cr);
      Set(cr, ink, 0.9);
    }
    // Wrist bands.
    for (int i = 0; i < (k == 2 ? 3 : 2); ++i) {
      double y = 712 + i * 7;
      cairo_move_to(cr, hx - 24, y);
      cairo_curve_to(cr, hx - 8, y + 4, hx + 8, y + 4, hx + 24, y);
      cairo_stroke(cr);
    }
    for (double x = hx - 20; x < hx + 20; x += 6) {
      Ellipse(cr, x, 730, 1.3, 1.3);
      cairo_fill(cr);
    }
    // Forearm trail: a vine with leaves, or a lattice.
    if (k == 4) {
      // Lines slanting both ways, 9 apart, each moving 60 sideways between reach and the wrist.
      // They cross into diamonds.
      for (double d = -60; d < 60; d += 9) {
        cairo_move_to(cr, hx - 30 + d, reach);
        cairo_line_to(cr, hx + 30 + d, 710);
        cairo_move_to(cr, hx + 30 + d, reach);
        cairo_line_to(cr, hx - 30 + d, 710);
      }
      cairo_stroke(cr);
    } else {
      double x0 = hx + s * 10, y0 = 704;
      cairo_move_to(cr, x0, y0);
      // The vine sways by 6 around a slanting line. The s term mirrors the slant between the arms:
      // it is 16 away at y = 704 and shrinks by 1 for every 10 upwards.
      for (double y = y0; y > reach; y -= 10) cairo_line_to(cr, x0 + s * (16 - (704 - y) * 0.1) + 6 * std::sin(y / 14), y);
      cairo_stroke(cr);
      for (double y = 690; y > reach + 15; y -= 22) {
        // The same formula as the vine's, so that each pair of leaves sits on it; the two must be
        // kept alike. With reach 560 there are six pairs, with 620 three, and with 680 none, as
        // the loop's limit of 695 is already below its start.
        double x = x0 + s * (16 - (704 - y) * 0.1) + 6 * std::sin(y / 14);
        DropPath(cr, x - 7, y, 3.2);
        DropPath(cr, x + 7, y - 8, 3.2);
        cairo_stroke(cr);
      }
      // The sparkles cover a fixed height from 600 to 780, whatever the length of the trail, and
      // the clip hides those beside the arm.
      if (k == 5) for (int i = 0; i < 20; ++i) Sparkle(cr, hx + rng.R(-20, 20), rng.R(600, 780), rng.R(2, 4), kGold);
    }
    cairo_restore(cr);
  }
}

}  // namespace art
