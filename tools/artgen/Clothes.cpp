// Garments, hairstyles and shoes on the character canvas, each drawn from one parameter row.
//
// Sections: outline builders (neckline, shoulders, sides, skirts, trousers, sleeves) · fabric fill ·
// trims and overlays · DrawGarment · hair · shoes.
#include <algorithm>

#include "Wear.h"

namespace art {
using namespace body;

namespace {

// Cloth stands this far off the body on each side. Bodice sides, skirt waists and waistbands all
// add it to HalfW, which is what makes their edges meet.
constexpr double kEase = 4;

// ---------------------------------------------------------------- outline builders
bool Strapless(Neck n) { return n == Neck::Sweet || n == Neck::Strapless || n == Neck::Off || n == Neck::Halter; }

// The left half of a neckline, from the centre line outwards. The last point is where the shoulder
// or side points carry on: near the neck for covered shoulders, at the side of the chest for
// strapless shapes. DressPts and TopPts read the last point of the joined list, so no neckline may
// come back empty.
std::vector<P> NeckPts(Neck n) {
  switch (n) {
    case Neck::Round: return {{300, 354}, {287, 351}, {275, 344}, C(266, 339)};
    case Neck::Scoop: return {{300, 384}, {284, 376}, {273, 356}, C(266, 339)};
    case Neck::V: return {C(300, 414), {284, 378}, C(268, 340)};
    case Neck::Square: return {C(300, 394), C(270, 394), C(268, 340)};
    case Neck::Boat: return {{300, 347}, {272, 343}, C(252, 343)};
    case Neck::High: return {{300, 308}, C(280, 306), {279, 330}, C(268, 340)};
    case Neck::Sweet: return {C(300, 416), {287, 399}, {268, 391}, {248, 397}, C(235, 410)};
    case Neck::Strapless: return {{300, 404}, {262, 400}, C(234, 407)};
    case Neck::Off: return {{300, 404}, {262, 398}, {226, 393}, C(198, 397)};
    case Neck::Halter: return {C(300, 402), {290, 362}, C(285, 303), C(273, 305), {254, 352}, C(236, 412)};
  }
  return {};
}

std::vector<P> ShoulderPts(Neck n, Sleeve s) {
  // Off has to be tested first, because Strapless is also true for it and would return no shoulder
  // at all.
  if (n == Neck::Off) return {C(196, 424), {226, 430}};
  if (Strapless(n)) return {};
  // A sleeve, boat or high neck gets the full shoulder out to x 215. The remaining necklines get
  // the narrow strap with a cut-in armhole, which ends at x 231.
  if (s != Sleeve::None || n == Neck::Boat || n == Neck::High)
    return {{250, 343}, {226, 355}, {215, 371}, {219, 396}, {229, 421}};
  return {C(251, 341), {244, 382}, {231, 418}};
}

std::vector<P> SidePts(double fromY, double toY, double ease) {
  std::vector<P> o;
  // These heights match rows of the HalfW table, so the cloth follows the body's curves. Heights
  // within 8 of toY are left out because the caller adds its own point there, and two close points
  // would make the curve bulge. From 421 to 600 this yields 440, 462, 495, 535 and 585.
  for (double y : {440.0, 462.0, 495.0, 535.0, 585.0, 635.0, 700.0})
    if (y > fromY && y < toY - 8) o.push_back({cx - (HalfW(y) + ease), y});
  return o;
}

// Skirt from the waist down (left half), ending at the hem centre.
std::vector<P> SkirtPts(Cut cut, double hemY, double hw, double waistY = waistY) {
  double wx = cx - (HalfW(waistY) + kEase);
  // Most cuts place their points as fractions of the skirt's length and of hw, so one recipe
  // serves short and long skirts.
  double L = hemY - waistY;
  auto at = [&](double t) { return waistY + L * t; };
  std::vector<P> o = {{wx, waistY}};
  // The hem sags in the middle to look round: with hw 200 the centre hangs 14 below hemY, or 20
  // for the cuts that raise dip to a tenth.
  double dip = hw * 0.07;
  switch (cut) {
    case Cut::ALine: o.insert(o.end(), {{wx - 10, at(0.15)}, {cx - hw * 0.72, at(0.6)}}); break;
    case Cut::Flare: o.insert(o.end(), {{wx - 14, at(0.2)}, {cx - hw * 0.8, at(0.65)}}); break;
    case Cut::Ball:
      o.insert(o.end(), {{wx - 22, at(0.06)}, {cx - hw * 0.55, at(0.22)}, {cx - hw * 0.82, at(0.55)}});
      dip = hw * 0.1;
      break;
    case Cut::Mermaid:
      // Fixed heights follow hips and knees, narrowest at y 905, before the hem flares. This cut
      // therefore expects a hem well below y 1010.
      o.insert(o.end(), {{cx - 72, 625}, {cx - 72, 720}, {cx - 60, 850}, {cx - 56, 905}, {cx - 75, 1010},
                         {cx - hw * 0.85, hemY - 40}});
      break;
    // The minimum keeps this point above a short hem: with hemY 700 it sits at 690 instead of 760.
    case Cut::Pencil: o.insert(o.end(), {{cx - 74, 625}, {cx - 72, std::min(hemY - 10, 760.0)}}); break;
    case Cut::Column: o.insert(o.end(), {{cx - 74, 628}, {cx - 70, 820}, {cx - hw * 0.97, hemY - 60}}); break;
    case Cut::Anarkali:
      // Replaces the list instead of adding to it, because this skirt begins at y 495, above the
      // waist. DressPts ends the bodice at the same height, so the two numbers must change
      // together.
      o = {{wx + 3, 495}, {cx - 82, 560}, {cx - hw * 0.6, at(0.45)}, {cx - hw * 0.9, at(0.85)}};
      dip = hw * 0.1;
      break;
    case Cut::Lehnga:
      o.insert(o.end(), {{wx - 18, at(0.06)}, {cx - hw * 0.5, at(0.25)}, {cx - hw * 0.8, at(0.62)}});
      dip = hw * 0.09;
      break;
    case Cut::Saree: o.insert(o.end(), {{cx - 76, 628}, {cx - 72, 800}, {cx - 64, 1000}}); break;
    case Cut::HighLow: o.insert(o.end(), {{wx - 14, at(0.2)}, {cx - hw * 0.85, at(0.7)}}); break;
    default: break;
  }
  // From here on three points are added for any cut: hem corner, a point at 55 percent of the
  // width, and hem centre. HemBand reads exactly these last three, so nothing may be added after
  // them.
  o.push_back(C(cx - hw, hemY));
  if (cut == Cut::HighLow) {
    // The front of this hem rises: 110 above hemY part way in and 170 above it at the centre,
    // while the sides stay at hemY.
    o.push_back({cx - hw * 0.55, hemY - 110});
    o.push_back({cx, hemY - 170});
  } else {
    o.push_back({cx - hw * 0.55, hemY + dip * 0.75});
    o.push_back({cx, hemY + dip});
  }
  return o;
}

// Traces one leg: down the outside, across the hem, up the inside to the crotch on the centre
// line, where the mirrored leg joins. The first point is the waist, which DrawGarment replaces
// with its own.
std::vector<P> TrouserPts(Cut cut, double hemY) {
  double wx = cx - (HalfW(waistY) + kEase);
  std::vector<P> o = {{wx, waistY}, {cx - 75, 635}};
  switch (cut) {
    case Cut::Shorts: o.insert(o.end(), {C(cx - 80, hemY), C(cx - 3, hemY + 2)}); break;
    case Cut::Skinny:
      o.insert(o.end(), {{cx - 72, 720}, {cx - 62, 820}, {cx - 52, 895}, {cx - 56, 975}, {cx - 46, 1060},
                         C(cx - 40, hemY), C(cx - 6, hemY + 2), {cx - 5, 1010}, {cx - 7, 905}, {cx - 4, 780}});
      break;
    case Cut::Wide:
      o.insert(o.end(), {{cx - 84, 800}, C(cx - 106, hemY), C(cx - 2, hemY + 3), {cx - 2, 820}});
      break;
    case Cut::Bootcut:
      o.insert(o.end(), {{cx - 72, 740}, {cx - 58, 890}, C(cx - 76, hemY), C(cx - 3, hemY + 2), {cx - 5, 900},
                         {cx - 4, 780}});
      break;
    default:  // straight jeans
      o.insert(o.end(), {{cx - 70, 760}, {cx - 60, 900}, C(cx - 52, hemY), C(cx - 5, hemY + 2), {cx - 5, 900},
                         {cx - 4, 780}});
      break;
  }
  // The crotch sits 2 below the body's own at y 700, so the cloth covers it.
  o.push_back(C(cx, 702));
  return o;
}

// DrawGarment uses this to choose between TrouserPts and SkirtPts. A new trouser cut has to be
// added here as well, or it would be drawn as a skirt.
bool IsTrousers(Cut c) {
  return c == Cut::Jeans || c == Cut::Skinny || c == Cut::Wide || c == Cut::Shorts || c == Cut::Bootcut;
}

std::vector<P> TopPts(Neck n, Sleeve s, double endY, double flare) {
  std::vector<P> o = NeckPts(n);
  auto sh = ShoulderPts(n, s);
  o.insert(o.end(), sh.begin(), sh.end());
  // The sides start below wherever the neck or shoulder points ended, for instance 421 with a full
  // shoulder and 418 with a strap.
  double from = o.back().y;
  auto side = SidePts(from, endY, kEase);
  o.insert(o.end(), side.begin(), side.end());
  // flare widens the hem beyond the normal ease, and the lines below lower its centre to match.
  // With flare 22 the centre hangs 7.3 below endY.
  double ex = cx - (HalfW(endY) + kEase + flare);
  o.push_back(C(ex, endY));
  o.push_back({(ex + cx) / 2, endY + 3 + flare * 0.1});
  o.push_back({cx, endY + 4 + flare * 0.15});
  return o;
}

std::vector<P> DressPts(const Garment& g) {
  std::vector<P> o = NeckPts(g.neck);
  auto sh = ShoulderPts(g.neck, g.sleeve);
  o.insert(o.end(), sh.begin(), sh.end());
  // SidePts stops short of joinY, so the skirt's first point becomes the seam and no height occurs
  // twice.
  double joinY = g.cut == Cut::Anarkali ? 495 : waistY;
  auto side = SidePts(o.back().y, joinY, kEase);
  o.insert(o.end(), side.begin(), side.end());
  auto sk = SkirtPts(g.cut, g.hemY, g.hemW);
  o.insert(o.end(), sk.begin(), sk.end());
  return o;
}

// Arm centre line and half width at t in 0..1 (shoulder to wrist).
void ArmAt(double t, double& x, double& y, double& hw) {
  // The arm is two straight pieces, shoulder to elbow and elbow to wrist, which agree at t = 0.5:
  // centre (193, 540), half width 15. For t = 0.27, u is 0.54 and the centre is about (206.3, 460)
  // with half width 17.8.
  if (t < 0.5) {
    double u = t / 0.5;
    x = 222 + (193 - 222) * u, y = 366 + (540 - 366) * u, hw = 21 + (15 - 21) * u;
  } else {
    double u = (t - 0.5) / 0.5;
    x = 193 + (175 - 193) * u, y = 540 + (702 - 540) * u, hw = 15 + (12 - 15) * u;
  }
}

std::vector<P> SleevePts(Sleeve s, Neck n) {
  double tEnd = 0.12;
  // tEnd is how far down the arm the sleeve reaches, as a fraction of the way from shoulder to
  // wrist. A style without a case returns no points.
  switch (s) {
    case Sleeve::Cap: tEnd = 0.13; break;
    case Sleeve::Short: tEnd = 0.27; break;
    case Sleeve::Puff: tEnd = 0.24; break;
    case Sleeve::Elbow: tEnd = 0.5; break;
    case Sleeve::ThreeQ: tEnd = 0.72; break;
    case Sleeve::Long: tEnd = 0.97; break;
    case Sleeve::Bell: tEnd = 0.95; break;
    default: return {};
  }
  // An off-shoulder sleeve starts a little down the arm, which leaves the shoulder bare.
  double t0 = n == Neck::Off ? 0.13 : 0.0;
  auto bulge = [&](double t) {
    double b = kEase + 2;
    // The puff is a half sine, so the extra width is 0 at both ends and 13 in the middle. The
    // clamp guards the sine against rounding beyond the ends.
    if (s == Sleeve::Puff) b += 13 * std::sin(M_PI * std::clamp((t - t0) / (tEnd - t0), 0.0, 1.0));
    // The bell widens with the square of the distance below t = 0.55, reaching 26 extra at its
    // end, t = 0.95.
    if (s == Sleeve::Bell && t > 0.55) b += 26 * std::pow((t - 0.55) / 0.4, 2);
    if (s == Sleeve::Cap) b += 4;
    return b;
  };
  std::vector<P> outer, inner;
  const int N = 8;
  for (int i = 0; i <= N; ++i) {
    double t = t0 + (tEnd - t0) * i / N, x, y, hw, x2, y2, h2;
    ArmAt(t, x, y, hw);
    // A second sample slightly further down gives the arm's direction. The longest sleeve stops at
    // 0.97, so the two samples stay apart; at t = 1 they would coincide and the length below would
    // be 0.
    ArmAt(std::min(t + 0.02, 1.0), x2, y2, h2);
    double dx = x2 - x, dy = y2 - y, len = std::hypot(dx, dy);
    dx /= len, dy /= len;
    double nx = -dy, ny = dx;  // outward (to the left)
    double b = bulge(t);
    outer.push_back({x + nx * (hw + b), y + ny * (hw + b), i == N});
    // The inner edge gets 60 percent of the bulge, so fullness shows mainly on the outside and the
    // sleeve intrudes less on the torso.
    inner.push_back({x - nx * (hw + b * 0.6), y - ny * (hw + b * 0.6), i == N});
  }
  std::vector<P> o;
  if (n != Neck::Off) {
    // These points follow the full shoulder from ShoulderPts, so sleeve and bodice overlap there
    // instead of leaving a gap.
    o.push_back({250, 343});
    o.push_back({226, 354});
  }
  o.insert(o.end(), outer.begin(), outer.end());
  // Goes back up the inner edge from the cuff, so outer and inner points form one loop. The test
  // decrements before use, which keeps the unsigned index from running below zero inside the body.
  for (size_t i = inner.size(); i-- > 0;) {
    // Stops at the armpit; points higher up would cut into the shoulder. The closing point at
    // (232, 414) takes their place.
    if (n != Neck::Off && inner[i].y < 412) break;
    o.push_back(inner[i]);
  }
  if (n != Neck::Off) o.push_back({232, 414});
  return o;
}

// ---------------------------------------------------------------- fabric fill
struct Fab {
  RGB base, accent;
  Pattern pat;
  uint64_t seed;
  // A value below 1 makes the cloth see-through: FillFabric then picks a paler gradient and
  // weakens folds and outline too.
  double alpha = 1;
};

// Layers the cloth in a fixed order: base gradient, pattern, side shading, optional folds,
// outline. The box x0 to y1 steers gradients, pattern area and fold spacing, while the shape
// itself comes from pts.
void FillFabric(cairo_t* cr, const std::vector<P>& pts, const Fab& f, double x0, double y0, double x1, double y1,
                bool folds = false, double outline = 2.6) {
  Smooth(cr, pts);
  if (f.alpha < 1) {
    FillLin(cr, Lighter(f.base, 0.3), f.base, x0, y0, x1, y1, f.alpha);
  } else {
    FillLin(cr, Lighter(f.base, 0.22), Darker(f.base, 0.1), x0, y0, x1, y1);
  }
  cairo_save(cr);
  // Uses the path that FillLin left in place and clears it, which is why the outline below has to
  // build the path again.
  cairo_clip(cr);
  DrawPattern(cr, f.pat, f.base, f.accent, x0 - 20, y0 - 20, x1 + 20, y1 + 20, f.seed);
  // Roundness: darker towards both sides, light on the left.
  cairo_rectangle(cr, x0 - 40, y0 - 40, x1 - x0 + 80, y1 - y0 + 80);
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0.2, 0.0, 0.1, 0.18);
  cairo_pattern_add_color_stop_rgba(g, 0.25, 1, 1, 1, 0.10);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 0.85, 0.2, 0.0, 0.1, 0.12);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.2, 0.0, 0.1, 0.26);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (folds) {
    double top = y0 + 10, bot = y1;
    // Eight folds fan out from the centre, spaced 5 percent of the box width at the top and 11
    // percent at the bottom. In a box 200 wide the outermost goes from 40 to 88 off centre.
    for (int i = -4; i <= 4; ++i) {
      if (i == 0) continue;
      double xt = cx + i * (x1 - x0) * 0.05, xb = cx + i * (x1 - x0) * 0.11;
      cairo_move_to(cr, xt, top);
      cairo_curve_to(cr, xt, top + (bot - top) * 0.4, xb, bot - (bot - top) * 0.4, xb, bot);
      cairo_set_line_width(cr, 7);
      // Odd folds are dark and even ones light. For negative odd i the remainder is -1, which
      // still counts as true, so both halves match.
      Set(cr, (i % 2) ? Darker(f.base, 0.3) : Lighter(f.base, 0.5), 0.16 * f.alpha);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  // The outline is stroked after the clip is gone; inside it, the outer half of the line would be
  // cut off.
  if (outline > 0) {
    Smooth(cr, pts);
    Stroke(cr, InkOf(f.base), outline, f.alpha < 1 ? 0.7 : 1);
    cairo_new_path(cr);
  }
}

// Measures the given points, not the smoothed curve between them. An empty list returns the huge
// starting value, so callers need at least one point.
double MinY(const std::vector<P>& p) {
  double m = 1e9;
  for (auto& q : p) m = std::min(m, q.y);
  return m;
}
double MaxY(const std::vector<P>& p) {
  double m = -1e9;
  for (auto& q : p) m = std::max(m, q.y);
  return m;
}
double MinX(const std::vector<P>& p) {
  double m = 1e9;
  for (auto& q : p) m = std::min(m, q.x);
  return m;
}

// A band that follows the hem of a skirt outline (the last three left-half points), mirrored.
void HemBand(cairo_t* cr, const std::vector<P>& skirtLeft, double offset, double width, RGB c, bool dots,
             RGB dotC) {
  size_t n = skirtLeft.size();
  if (n < 3) return;
  std::vector<P> line = {skirtLeft[n - 3], skirtLeft[n - 2], skirtLeft[n - 1]};
  // The hem is lifted by offset to place the band, and its corner flags are cleared so that the
  // band bends smoothly at the skirt's edge.
  for (auto& p : line) p.y -= offset, p.corner = false;
  std::vector<P> full = line;
  // Mirrors the second and the first point but not the centre one, giving five points from left to
  // right with no duplicate in the middle.
  for (int i = 1; i >= 0; --i) full.push_back({2 * cx - line[size_t(i)].x, line[size_t(i)].y});
  Smooth(cr, full, false);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Set(cr, c);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  Set(cr, Darker(c, 0.35), 0.8);
  cairo_new_path(cr);
  if (dots) {
    // Beads along the band: sample the flattened path.
    Smooth(cr, full, false);
    // Flattening turns the curves into straight pieces whose length can be summed. It is a
    // separate copy, so filling beads while walking along it does no harm.
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    double acc = 0, px = 0, py = 0;
    bool have = false;
    // Each entry of a cairo path is a header followed by its points, and header.length counts
    // both, so the index has to advance by that amount.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
      cairo_path_data_t* d = &path->data[i];
      if (d->header.type == CAIRO_PATH_MOVE_TO || d->header.type == CAIRO_PATH_LINE_TO) {
        double x = d[1].point.x, y = d[1].point.y;
        if (have) {
          double seg = std::hypot(x - px, y - py);
          acc += seg;
          // acc carries the unused distance from one piece to the next, so beads stay 16 apart
          // across joins. With 10 carried over and a piece 12 long, acc becomes 22, then 6, and t
          // = 1 - 6 / 12 puts the bead half way along.
          while (acc > 16) {
            acc -= 16;
            double t = 1 - acc / std::max(seg, 1e-6);
            double bx = px + (x - px) * t, by = py + (y - py) * t;
            Ellipse(cr, bx, by, width * 0.18, width * 0.18);
            Set(cr, dotC);
            cairo_fill(cr);
          }
        }
        px = x, py = y, have = true;
      }
    }
    // cairo_copy_path_flat hands ownership to the caller, so the copy has to be destroyed here.
    cairo_path_destroy(path);
  }
}

void WaistBand(cairo_t* cr, double y0, double y1, RGB c, bool beads, RGB beadC) {
  // The extra 1.5 makes the band slightly wider than the garment, enough to cover the outline at
  // its edges.
  double w0 = HalfW(y0) + kEase + 1.5, w1 = HalfW(y1) + kEase + 1.5;
  cairo_move_to(cr, cx - w0, y0);
  cairo_curve_to(cr, cx - w0 / 2, y0 + 4, cx + w0 / 2, y0 + 4, cx + w0, y0);
  cairo_line_to(cr, cx + w1, y1);
  cairo_curve_to(cr, cx + w1 / 2, y1 + 4, cx - w1 / 2, y1 + 4, cx - w1, y1);
  cairo_close_path(cr);
  Shade(cr, c, cx - w0, y0, cx + w0, y1, 1.8);
  if (beads)
    for (double x = cx - w0 + 8; x < cx + w0 - 4; x += 11) {
      // The + 3 matches the sag of the band: control points 4 lower pull the middle of the curve
      // down by 3.
      Ellipse(cr, x, (y0 + y1) / 2 + 3, 2.6, 2.6);
      Set(cr, beadC);
      cairo_fill(cr);
    }
}

void Collar(cairo_t* cr, RGB c) {
  // s mirrors one collar leaf to the other side. Both use the same gradient box, so the shading
  // runs across the collar as a whole.
  for (double s : {-1.0, 1.0}) {
    std::vector<P> p = {C(cx - s * 2, 356), C(cx - s * 30, 338), C(cx - s * 26, 376), C(cx - s * 6, 382)};
    Smooth(cr, p);
    Shade(cr, c, cx - 30, 338, cx + 30, 382, 1.8);
  }
}

void Jacket(cairo_t* cr, RGB c, uint64_t seed, double endY) {
  Fab f{c, Lighter(c, 0.3), Pattern::Solid, seed};
  // Sleeves first, then the two front panels with lapels.
  for (bool l : {true, false}) {
    // The jacket brings its own long sleeves whatever the garment has. DrawGarment calls it after
    // the garment's sleeves so that it covers them.
    auto sp = SleevePts(Sleeve::Long, Neck::Round);
    FillFabric(cr, l ? sp : MirrorPts(sp), f, l ? 140 : 380, 340, l ? 240 : 460, 710);
  }
  for (bool l : {true, false}) {
    // Each front panel stops short of the centre, at x 284 at the neck and 276 at the hem, which
    // leaves a strip of the garment visible between the panels.
    std::vector<P> p = {C(284, 342), {250, 343}, {224, 355}, {214, 372}, {220, 398}, {230, 425}, {233, 470},
                        {240, 535}, {228, 600}, C(224, endY), C(276, endY + 4), {274, 560}, C(270, 470),
                        C(257, 420), {276, 372}};
    FillFabric(cr, l ? p : MirrorPts(p), f, l ? 210 : 300, 340, l ? 300 : 390, endY);
    // The lapel shares the points (257, 420) and (270, 470) with the panel, so it folds along the
    // panel's inner edge. Moving one shape means moving the other.
    std::vector<P> lap = {C(284, 344), C(257, 420), C(270, 470), C(266, 418)};
    Smooth(cr, l ? lap : MirrorPts(lap));
    Shade(cr, Darker(c, 0.12), 250, 340, 290, 470, 1.6);
    Ellipse(cr, l ? 266 : 334, 520, 4, 4);
    Set(cr, kGold);
    cairo_fill(cr);
  }
}

void Overalls(cairo_t* cr, RGB c, uint64_t seed) {
  Fab f{c, Lighter(c, 0.35), Pattern::Solid, seed};
  // Just the bib and straps are drawn here. The legs are the garment's trousers, painted earlier
  // in the same colour, g.b.
  std::vector<P> bib = {{cx, 432}, C(266, 432), C(262, 540), {cx, 542}};
  FillFabric(cr, Mirror(bib), f, 262, 432, 338, 542, false, 2.2);
  for (double s : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + s * 30, 436);
    cairo_curve_to(cr, cx + s * 34, 400, cx + s * 40, 370, cx + s * 44, 343);
    cairo_set_line_width(cr, 12);
    Set(cr, c);
    // Keeping the path lets the dashed stitching follow the same curve as the strap.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_set_dash(cr, (const double[]){4, 3}, 2, 0);
    Set(cr, kGold, 0.9);
    cairo_stroke(cr);
    // Dashes are lasting cairo state; without this reset the outlines drawn next would be dashed
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
    Ellipse(cr, cx + s * 30, 440, 5, 5);
    Shade(cr, kGold, cx + s * 30 - 5, 435, cx + s * 30 + 5, 445, 1);
  }
  RoundRect(cr, 282, 460, 36, 30, 5);
  Shade(cr, Darker(c, 0.08), 282, 460, 318, 490, 1.5);
}

void Pallu(cairo_t* cr, RGB c, RGB trim, uint64_t seed, Pattern pat, bool sheer) {
  Fab f{c, trim, pat, seed, sheer ? 0.72 : 1.0};
  // The end that falls behind the left shoulder (behind the arm).
  cairo_save(cr);
  // Cutting the arms out of the hanging end makes it look as if it falls behind the arm. The
  // restore before the chest band lifts that limit, so the band lies over everything.
  ClipOutArms(cr, 372);
  std::vector<P> hang = {C(236, 352), {206, 372}, {176, 460}, {150, 640}, C(136, 940), C(196, 960), {204, 700},
                         {210, 500}, C(222, 420)};
  FillFabric(cr, hang, f, 130, 350, 240, 960, false);
  cairo_move_to(cr, 140, 928);
  cairo_line_to(cr, 194, 946);
  cairo_set_line_width(cr, 14);
  Set(cr, trim);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The band across the chest from the right hip to the left shoulder.
  std::vector<P> band = {C(214, 352), {248, 344}, {300, 420}, {350, 520}, C(384, 592), C(382, 660),
                         {330, 600}, {280, 520}, {246, 452}, C(226, 418)};
  FillFabric(cr, band, f, 210, 344, 386, 660);
  cairo_save(cr);
  Smooth(cr, band);
  cairo_clip(cr);
  for (int k = 1; k <= 4; ++k) {
    // Four fold lines are blended between the band's upper edge at t = 0 and its lower edge at t =
    // 1. At t = 0.2 the line starts at about (217.6, 365.2).
    double t = k / 5.0;
    cairo_move_to(cr, 214 + (226 - 214) * t + 6 * t, 352 + 66 * t);
    cairo_curve_to(cr, 260 + 10 * t, 420 + 40 * t, 320 + 8 * t, 520 + 30 * t, 384 - 2 * t, 592 + 68 * t);
    cairo_set_line_width(cr, 2);
    Set(cr, Darker(c, 0.3), 0.35);
    cairo_stroke(cr);
  }
  // Border along the lower edge.
  cairo_move_to(cr, 226, 418);
  cairo_curve_to(cr, 246, 452, 280, 520, 330, 600);
  cairo_line_to(cr, 382, 660);
  // The line is centred on the band's edge and the clip is still active, so roughly half of its 16
  // width shows, as a border inside the cloth.
  cairo_set_line_width(cr, 16);
  Set(cr, trim);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3);
  Set(cr, Darker(trim, 0.3));
  cairo_set_dash(cr, (const double[]){3, 5}, 2, 0);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_restore(cr);
}

// Draws a long see-through panel down each side. DrawGarment calls it before the dress, which
// therefore covers its inner edges.
void Dupatta(cairo_t* cr, RGB c, RGB trim, uint64_t seed) {
  Fab f{c, trim, Pattern::Dots, seed, 0.6};
  cairo_save(cr);
  ClipOutArms(cr, 372);
  for (bool l : {true, false}) {
    std::vector<P> p = {C(226, 356), {196, 380}, {150, 470}, {118, 640}, C(104, 1010), C(176, 1030),
                        {182, 760}, {196, 560}, C(214, 440)};
    FillFabric(cr, l ? p : MirrorPts(p), f, l ? 100 : 400, 350, l ? 230 : 500, 1030, false, 2);
    cairo_move_to(cr, l ? 108 : 492, 1000);
    cairo_line_to(cr, l ? 174 : 426, 1018);
    cairo_set_line_width(cr, 16);
    Set(cr, trim, 0.95);
    cairo_stroke(cr);
    // Six tassels, 12 apart, each start 2 lower than the one before, following the slope of the
    // trim above them.
    for (int k = 0; k < 6; ++k) {
      double x = (l ? 112 : 488) + (l ? 1 : -1) * k * 12;
      cairo_move_to(cr, x, 1020 + k * 2);
      cairo_line_to(cr, x, 1040 + k * 2);
    }
    cairo_set_line_width(cr, 2.2);
    Set(cr, trim);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Pleats(cairo_t* cr, RGB c, double hemY) {
  // The panel widens from 26 to 46 on each side. The outermost pleat lines, at 24 and 44, stay 2
  // inside that edge, so the two sets of numbers belong together.
  std::vector<P> panel = {{cx, 560}, C(cx - 26, 560), C(cx - 46, hemY), {cx, hemY + 4}};
  Smooth(cr, Mirror(panel));
  FillV(cr, Lighter(c, 0.1), Darker(c, 0.08), 560, hemY);
  cairo_new_path(cr);
  for (int k = -4; k <= 4; ++k) {
    cairo_move_to(cr, cx + k * 6, 562);
    cairo_line_to(cr, cx + k * 11, hemY);
  }
  cairo_set_line_width(cr, 1.6);
  Set(cr, Darker(c, 0.35), 0.6);
  cairo_stroke(cr);
}

}  // namespace

// s is the size: the tails hang 1.6 s below the centre. Loops and tails both start at (x, y), and
// the knot comes last to hide where they meet.
void Bow(cairo_t* cr, double x, double y, double s, RGB c) {
  for (double d : {-1.0, 1.0}) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + d * s * 1.2, y - s * 0.9, x + d * s * 1.4, y + s * 0.8, x, y);
    cairo_close_path(cr);
    Shade(cr, c, x - s, y - s, x + s, y + s, 1.6);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + d * s * 0.6, y + s * 1.5);
    cairo_line_to(cr, x + d * s * 0.2, y + s * 1.6);
    cairo_close_path(cr);
    Shade(cr, c, x - s, y, x + s, y + 2 * s, 1.4);
  }
  Ellipse(cr, x, y, s * 0.28, s * 0.3);
  Shade(cr, Darker(c, 0.1), x - 4, y - 4, x + 4, y + 4, 1.4);
}

// ---------------------------------------------------------------- DrawGarment
void DrawGarment(cairo_t* cr, const Garment& g, uint64_t seed) {
  // A negative red channel means that no accent was given. Sequins then take a pale tint of the
  // top colour and other patterns a pale tint of the bottom colour.
  RGB accent = g.accent.r < 0 ? (g.pat == Pattern::Sequins ? Lighter(g.a, 0.6) : Lighter(g.b, 0.55)) : g.accent;
  // patOn 1 puts the pattern on the top alone and 2 on the bottom alone; other values pattern
  // both.
  Fab top{g.a, accent, (g.patOn == 2) ? Pattern::Solid : g.pat, seed};
  Fab bot{g.b, accent, (g.patOn == 1) ? Pattern::Solid : g.pat, seed + 1};
  bool offShoulder = g.neck == Neck::Off;
  // Height from which the arms are cut out of the garment. Off-shoulder styles keep the cloth
  // uncut down to 440, because their neckline reaches out over the upper arm.
  double armClip = offShoulder ? 440 : 384;

  // Painting goes from back to front, so the shawl and the train come before the dress that covers
  // them.
  if (g.extras & XDupatta) Dupatta(cr, Lighter(g.b, 0.25), g.trim, seed + 7);
  if (g.extras & XTrain) {
    Ellipse(cr, cx, 1150, 285, 44);
    Shade(cr, Darker(g.b, 0.12), 15, 1100, 585, 1195, 2.4);
  }

  cairo_save(cr);
  // The garment is kept off the arms, which makes the bare arms appear in front of it. Sleeves are
  // drawn after this clip is lifted.
  ClipOutArms(cr, armClip);
  std::vector<P> skirtLeft;
  double bottomHem = g.hemY;
  // No topEnd means a one-piece dress; a positive one is the y where a separate top ends.
  if (g.topEnd <= 0) {
    auto pts = DressPts(g);
    skirtLeft = SkirtPts(g.cut, g.hemY, g.hemW);
    // The box reaches at least from 200 to its mirror image, so a narrow dress keeps wide shading
    // and a broad skirt gets a box that fits it.
    double xmin = std::min(MinX(pts), 200.0);
    FillFabric(cr, Mirror(pts), bot, xmin, MinY(pts), 2 * cx - xmin, MaxY(pts), true);
    // The bodice in its own colour when the dress is two-tone.
    if (!(g.a.r == g.b.r && g.a.g == g.b.g && g.a.b == g.b.b)) {
      auto t = TopPts(g.neck, g.sleeve, g.cut == Cut::Anarkali ? 495 : waistY, 0);
      FillFabric(cr, Mirror(t), top, 220, MinY(t), 380, waistY, false);
    } else if (g.extras & XSequinTop) {
      // Reached when both colours are equal, so sequins on the bodice are the alternative to a
      // bodice in a second colour.
      auto t = TopPts(g.neck, g.sleeve, waistY, 0);
      Fab s = top;
      s.pat = Pattern::Sequins;
      FillFabric(cr, Mirror(t), s, 220, MinY(t), 380, waistY, false);
    }
  } else {
    // Separates: the bottom first, then the top over its waistband.
    std::vector<P> b = {{cx, waistY - 8}, C(cx - (HalfW(waistY) + kEase), waistY - 8)};
    std::vector<P> rest;
    if (IsTrousers(g.cut)) {
      rest = TrouserPts(g.cut, g.hemY);
    } else {
      rest = SkirtPts(g.cut, g.hemY, g.hemW);
      skirtLeft = rest;
    }
    // Skips the first point, the waist, because b already holds a waist corner 8 higher that tucks
    // under the top.
    b.insert(b.end(), rest.begin() + 1, rest.end());
    double xmin = std::min(MinX(b), 220.0);
    // Skirts get fold lines; trousers get seams and pockets instead.
    FillFabric(cr, Mirror(b), bot, xmin, waistY - 8, 2 * cx - xmin, MaxY(b), !IsTrousers(g.cut));
    if (IsTrousers(g.cut)) {
      // Seams and a pocket line.
      cairo_set_line_width(cr, 1.6);
      Set(cr, Darker(g.b, 0.35), 0.55);
      for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + s * 60, waistY + 4);
        cairo_curve_to(cr, cx + s * 58, 580, cx + s * 70, 600, cx + s * 76, 606);
        cairo_move_to(cr, cx + s * 36, 720);
        cairo_line_to(cr, cx + s * 34, g.hemY - 6);
      }
      cairo_stroke(cr);
    }
    // The top, under the bib and straps of overalls too, so no bare skin shows between the sleeves.
    {
      // A peplum is the same top with its hem flared by 22. The five lines below fan out from 22
      // to 30 apart to follow that flare.
      auto t = TopPts(g.neck, g.sleeve, g.topEnd, (g.extras & XPeplum) ? 22 : 0);
      FillFabric(cr, Mirror(t), top, 215, MinY(t), 385, g.topEnd + 6, false);
      if (g.extras & XPeplum) {
        for (int k = -2; k <= 2; ++k) {
          cairo_move_to(cr, cx + k * 22, g.topEnd - 30);
          cairo_line_to(cr, cx + k * 30, g.topEnd + 3);
        }
        cairo_set_line_width(cr, 2);
        Set(cr, Darker(g.a, 0.3), 0.4);
        cairo_stroke(cr);
      }
    }
  }
  cairo_restore(cr);

  // Trims on the skirt.
  if (!skirtLeft.empty()) {
    cairo_save(cr);
    ClipOutArms(cr, armClip);
    if (g.extras & XTiers) {
      for (double t : {0.33, 0.66}) {
        double y = waistY + (bottomHem - waistY) * t;
        // Estimates the skirt's half width at this height: body plus ease at the waist, then
        // growing in a straight line towards the hem width, held back a little by the 0.92.
        double hw = HalfW(waistY) + kEase + (g.hemW - HalfW(waistY)) * t * 0.92;
        cairo_move_to(cr, cx - hw, y);
        // One scallop is 24 wide and dips in its middle; together they form a single path for one
        // stroke.
        for (double x = cx - hw; x < cx + hw; x += 24) cairo_curve_to(cr, x + 6, y + 9, x + 18, y + 9, x + 24, y);
        cairo_set_line_width(cr, 2.4);
        Set(cr, Darker(g.b, 0.35), 0.8);
        cairo_stroke(cr);
      }
    }
    if (g.extras & XBorder) {
      // The wide band covers 5 to 31 above the hem and the narrow one 45 to 51, so a plain strip
      // of skirt stays visible between them.
      HemBand(cr, skirtLeft, 18, 26, g.trim, true, Darker(g.b, 0.15));
      HemBand(cr, skirtLeft, 48, 6, g.trim, false, g.trim);
    }
    // Half the band's width equals its offset, so the ruffle's lower edge lies on the hem.
    if (g.extras & XRuffle) HemBand(cr, skirtLeft, 8, 16, Lighter(g.b, 0.45), true, kWhite);
    if (g.extras & XPleats) Pleats(cr, g.b, bottomHem - 6);
    cairo_restore(cr);
  }
  if (g.extras & XOveralls) Overalls(cr, g.b, seed);

  // Sleeves over everything of the body.
  if (g.sleeve != Sleeve::None) {
    // Copies the bodice cloth, so sleeves match the top unless the sheer option swaps in
    // see-through lace.
    Fab sl = top;
    if (g.extras & XSheerSleeve) sl.alpha = 0.55, sl.pat = Pattern::Lace, sl.accent = Lighter(g.a, 0.6);
    for (bool l : {true, false}) {
      auto sp = SleevePts(g.sleeve, g.neck);
      FillFabric(cr, l ? sp : MirrorPts(sp), sl, l ? 140 : 380, 340, l ? 240 : 460, MaxY(sp));
    }
  }
  if (g.extras & XNeckTrim) {
    auto n = NeckPts(g.neck);
    std::vector<P> full = n;
    for (size_t i = n.size(); i-- > 0;)
      if (std::fabs(n[i].x - cx) > 0.1) full.push_back({2 * cx - n[i].x, n[i].y, n[i].corner});
    std::reverse(full.begin(), full.begin() + long(n.size()));
    Smooth(cr, full, false);
    cairo_set_line_width(cr, 7);
    Set(cr, g.trim);
    cairo_stroke(cr);
  }
  if (g.extras & XCollar) Collar(cr, kWhite);
  if (g.extras & XButtons)
    for (double y = 392; y < (g.topEnd > 0 ? g.topEnd : waistY) - 8; y += 30) {
      // Buttons sit 30 apart from y 392 and stop 8 short of the bodice's end. With topEnd 600
      // there are seven, the last at 572.
      Ellipse(cr, cx, y, 4, 4);
      Shade(cr, Lighter(g.a, 0.5), cx - 4, y - 4, cx + 4, y + 4, 1.2);
    }
  if (g.extras & XWaistBand) WaistBand(cr, 522, 548, g.trim, true, Darker(g.a, 0.1));
  if (g.extras & XBelt) {
    WaistBand(cr, 526, 544, Darker(g.b, 0.45), false, kGold);
    RoundRect(cr, cx - 11, 524, 22, 22, 4);
    Stroke(cr, kGold, 3.2);
    cairo_new_path(cr);
  }
  if (g.extras & XBow) Bow(cr, cx, 536, 16, Lighter(g.b, 0.35));
  // The accent doubles as the jacket colour when it was given; otherwise the jacket is a
  // blue-tinted mix of the bottom colour.
  if (g.extras & XJacket) Jacket(cr, g.accent.r >= 0 ? g.accent : Mix(g.b, Hex(0x4a6fa5), 0.6), seed + 3, 650);
  // A plain garment gets paisley on the drape so that it stands out, and an ombre one gets a
  // see-through drape.
  if (g.extras & XPallu) Pallu(cr, g.b, g.trim, seed + 5, g.pat == Pattern::Solid ? Pattern::Paisley : g.pat,
                                g.pat == Pattern::Ombre);
  if (g.extras & XGlow) {
    Rng rng(seed);
    for (int i = 0; i < 40; ++i) {
      double y = rng.R(380, g.hemY);
      // Sparkles spread over the figure's width: the body's own width down to y 635, plus a part
      // that grows below the waist to hemW - 55 at the hem. The division happens only when y is
      // below the waist, so the hem is then below it too.
      double hw = HalfW(std::min(y, 635.0)) + (y > waistY ? (g.hemW - 55) * (y - waistY) / (g.hemY - waistY) : 0);
      Sparkle(cr, cx + rng.R(-hw, hw) * 0.9, y, rng.R(4, 11), kWhite, 0.95);
    }
  }
}

// ---------------------------------------------------------------- hair
namespace {

// Lengths are canvas heights, not distances. DrawHair compares against 330, the bob's value, to
// decide whether the back mass is needed.
double LenY(HairLen l) {
  switch (l) {
    case HairLen::Pixie: return 250;
    case HairLen::Bob: return 330;
    case HairLen::Shoulder: return 420;
    case HairLen::Mid: return 540;
    case HairLen::Long: return 660;
    case HairLen::VeryLong: return 800;
  }
  return 500;
}

struct HairInk {
  RGB base, dark, light, ink;
};
HairInk InkFor(RGB c) { return {c, Darker(c, 0.3), Lighter(c, 0.35), Mix(Darker(c, 0.55), kInk, 0.3)}; }

void HairFill(cairo_t* cr, const HairInk& k, double x0, double y0, double x1, double y1) {
  FillLin(cr, k.light, k.dark, x0, y0, x1, y1);
  Stroke(cr, k.ink, 2.4);
  cairo_new_path(cr);
}

// Sideways shift of hair at height y, which leaves straight hair untouched. Waves repeat after
// about 239 and curls after about 119, and different phases keep neighbouring locks from moving in
// step.
double Wave(Tex t, double y, double phase) {
  if (t == Tex::Wavy) return 9 * std::sin(y / 38 + phase);
  if (t == Tex::Curly) return 12 * std::sin(y / 19 + phase);
  return 0;
}

// A side lock (left half; mirrored for the right) from the temple over the shoulder down to `len`,
// with a few pointed tips at its end.
std::vector<P> Lock(double len, Tex t, double vol, double phase, bool bob) {
  auto wv = [&](double y, double ph) { return Wave(t, y, ph); };
  std::vector<P> o;
  // Short hair has its own fixed outline that curls in at the jaw, and it returns before the long
  // shape is built.
  if (bob) {
    o = {{cx - 80, 150}, {cx - 104 - vol, 180}, {cx - 110 - vol + wv(250, phase), 250},
         {cx - 104 - vol + wv(300, phase), len - 16}, C(cx - 86, len + 6), {cx - 66, len - 6},
         C(cx - 50, len - 2), {cx - 64, len - 28}, {cx - 74, 230}, {cx - 78, 190}};
    return o;
  }
  const double ys[] = {170, 240, 310, 380, 470, 560, 660, 760};
  o.push_back({cx - 82, 148});
  for (double y : ys) {
    // Leaves 20 free above the end for the tips. A length of 420 uses the rows 170, 240, 310 and
    // 380.
    if (y >= len - 20) break;
    double spread = y < 300 ? 108 : 112 + (y - 300) * 0.025;
    o.push_back({cx - spread - vol + wv(y, phase), y});
  }
  double w = 58 + vol;
  double x0 = cx - 116 - vol - (len - 300) * 0.02;
  // Tips.
  o.push_back({x0 + wv(len, phase), len - 14});
  // Tips and notches alternate across the width w at uneven depths, from len - 14 to len + 16,
  // which gives a ragged end.
  o.push_back(C(x0 + w * 0.15, len + 12));
  o.push_back({x0 + w * 0.35, len - 4});
  o.push_back(C(x0 + w * 0.55, len + 16));
  o.push_back({x0 + w * 0.75, len});
  o.push_back(C(x0 + w * 0.95, len + 8));
  // Climbs back up the inner edge over the same rows, skipping those the outer edge left out. The
  // index is signed because it has to reach -1 to end the loop.
  for (int i = int(std::size(ys)) - 1; i >= 0; --i) {
    double y = ys[i];
    if (y >= len - 20) continue;
    double in = y < 300 ? 70 + (300 - y) * 0.08 : 62 - std::min(8.0, (y - 300) * 0.02);
    // A shifted phase and 60 percent of the swing make the inner edge differ from the outer one,
    // so the lock changes thickness as it falls.
    o.push_back({cx - in + wv(y, phase + 0.9) * 0.6, y});
  }
  o.push_back({cx - 78, 200});
  return o;
}

void Strands(cairo_t* cr, const std::vector<P>& shape, const HairInk& k, double x0, double x1, double y0, double y1,
             int n, Tex t) {
  cairo_save(cr);
  Smooth(cr, shape);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    // Strands start in the middle of n equal slots: from 100 to 200 with n = 5 they start at 110,
    // 130, 150, 170 and 190. Lower down they drift away from the centre by 3 percent of the height
    // covered, and the clip trims them to the lock.
    double x = x0 + (x1 - x0) * (i + 0.5) / n;
    cairo_move_to(cr, x, y0);
    for (double y = y0; y < y1; y += 20)
      cairo_line_to(cr, x + Wave(t, y, i) * 0.8 + (y - y0) * 0.03 * (x < cx ? -1 : 1), y);
  }
  cairo_set_line_width(cr, 1.6);
  Set(cr, k.dark, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Curved strands from the parting over the crown, clipped to the crown.
void CrownStrands(cairo_t* cr, const std::vector<P>& shape, const HairInk& k, double partX, double top) {
  cairo_save(cr);
  Smooth(cr, shape);
  cairo_clip(cr);
  cairo_new_path(cr);
  for (int i = 0; i < 14; ++i) {
    double t = (i + 0.5) / 14.0;
    // The first seven strands go left and the rest right, with u running from 0 to 1 within each
    // half.
    double side = t < 0.5 ? -1 : 1, u = t < 0.5 ? t * 2 : (t - 0.5) * 2;
    double ex = side < 0 ? 196 + u * 30 : 404 - (1 - u) * 30;
    // The end heights mirror each other: strand 0 ends near (198, 242) and strand 13 near (402,
    // 242), while those in the middle end higher up, by the face.
    double ey = 250 - std::fabs(u - (side < 0 ? 0 : 1)) * 110;
    cairo_move_to(cr, partX, top + 8);
    cairo_curve_to(cr, partX + side * 60, top + 4, cx + side * 118, top + 60, ex, ey);
  }
  cairo_set_line_width(cr, 1.7);
  Set(cr, k.dark, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Braid(cairo_t* cr, const std::vector<P>& path, double w, const HairInk& k) {
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const P &a = path[i], &b = path[i + 1];
    // Knots are laid about 0.9 w apart, and the + 1 guarantees at least one even on a very short
    // piece.
    int steps = int(std::hypot(b.x - a.x, b.y - a.y) / (w * 0.9)) + 1;
    for (int s = 0; s < steps; ++s) {
      double t = double(s) / steps;
      double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
      // The braid thins along the whole path. With four points and w = 30, knots shrink from 30
      // towards about 22.
      double ww = w * (1 - 0.35 * (double(i) + t) / double(path.size()));
      // Odd and even knots shift to opposite sides and overlap the previous one, which gives the
      // plaited look.
      Ellipse(cr, x + ((s % 2) ? ww * 0.25 : -ww * 0.25), y, ww * 0.62, ww * 0.55);
      HairFill(cr, k, x - ww, y - ww, x + ww, y + ww);
    }
  }
}

void Shine(cairo_t* cr, double top, RGB c, double a) {
  cairo_new_path(cr);
  // Two arcs with different centres and radii enclose a crescent on the upper left of the crown,
  // and the gradient fades it out at both ends.
  cairo_arc(cr, cx - 8, top + 92, 78, M_PI * 1.16, M_PI * 1.5);
  cairo_arc_negative(cr, cx - 8, top + 100, 66, M_PI * 1.5, M_PI * 1.2);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - 80, 0, cx, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

// Paints back to front: back mass, buns and tails, side locks, braids, crown, bangs, then ties and
// ornaments. The crown hides the roots of what came before, so that order has to stay.
void DrawHair(cairo_t* cr, const Hair& h, uint64_t seed) {
  HairInk k = InkFor(h.color);
  double len = LenY(h.len);
  // Loose styles get back hair, side locks and the wide crown; the others get a crown close to the
  // head.
  bool loose = h.updo == Updo::None || h.updo == Updo::HalfUp;
  double vol = h.tex == Tex::Curly ? 14 : (h.tex == Tex::Wavy ? 7 : 0);
  bool bob = h.len == HairLen::Bob || h.len == HairLen::Pixie;
  double partX = (h.bangs == Bangs::Side) ? cx + 34 : cx;

  // 1. Back mass between the side locks: only the gaps beside the neck show.
  if (loose && len > 330) {
    // The hair is drawn on a layer of its own, so the erasing below removes hair alone and leaves
    // what is already on the canvas.
    cairo_push_group(cr);
    // The back mass ends at y 440 at the latest; longer hair is carried by the side locks.
    double by = std::min(len, 440.0);
    std::vector<P> back = {{cx, 120}, {214, 150}, {200, 260}, {210, by}, {cx, by + 10}};
    Smooth(cr, Mirror(back));
    HairFill(cr, {Darker(h.color, 0.18), Darker(h.color, 0.42), Darker(h.color, 0.12), k.ink}, 200, 120, 400, by);
    // Cut away whatever the head, neck and body hide.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    HeadPath(cr);
    cairo_fill(cr);
    NeckPath(cr);
    cairo_fill(cr);
    TorsoPath(cr);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }

  // 2. Buns and tails that sit behind the crown.
  if (h.updo == Updo::TopBun) {
    Ellipse(cr, cx, 72, 46 + vol * 0.5, 38 + vol * 0.3);
    HairFill(cr, k, cx - 50, 34, cx + 50, 110);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
      cairo_arc(cr, cx, 74, 12 + i * 8, M_PI * (1.1 + i * 0.1), M_PI * (1.9 + i * 0.05));
      // Starts a fresh sub-path so that cairo does not join one arc to the next with a straight
      // line.
      cairo_new_sub_path(cr);
    }
    cairo_set_line_width(cr, 1.8);
    Set(cr, k.dark, 0.6);
    cairo_stroke(cr);
  }
  if (h.updo == Updo::SpaceBuns)
    for (double s : {-1.0, 1.0}) {
      Ellipse(cr, cx + s * 72, 84, 36, 34);
      HairFill(cr, k, cx + s * 72 - 36, 50, cx + s * 72 + 36, 118);
      cairo_arc(cr, cx + s * 72, 86, 18, M_PI * 1.1, M_PI * 1.9);
      cairo_set_line_width(cr, 1.8);
      Set(cr, k.dark, 0.6);
      cairo_stroke(cr);
    }
  if (h.updo == Updo::SideBun) {
    Ellipse(cr, 388, 150, 40, 38);
    HairFill(cr, k, 348, 112, 428, 188);
    cairo_arc(cr, 388, 152, 20, M_PI * 1.0, M_PI * 1.8);
    cairo_set_line_width(cr, 1.8);
    Set(cr, k.dark, 0.6);
    cairo_stroke(cr);
  }
  if (h.updo == Updo::HighPony || h.updo == Updo::SidePony) {
    // The tail's anchor, used again further down to place the hair tie. Both spots must change
    // together or the tie comes loose from the tail.
    double x0 = h.updo == Updo::HighPony ? 362 : 380, y0 = h.updo == Updo::HighPony ? 84 : 160;
    std::vector<P> tail = {C(x0 - 10, y0), {x0 + 44, y0 + 30}, {x0 + 64, y0 + 150}, {x0 + 44, y0 + 330},
                           C(x0 + 12, y0 + 410), {x0 + 6, y0 + 300}, {x0 + 22, y0 + 160}, C(x0 + 2, y0 + 40)};
    for (auto& p : tail) p.x += Wave(h.tex, p.y, 1) * 0.8;
    Smooth(cr, tail);
    HairFill(cr, k, x0, y0, x0 + 64, y0 + 410);
    Strands(cr, tail, k, x0, x0 + 60, y0, y0 + 410, 4, h.tex);
  }
  if (h.updo == Updo::Pigtails)
    for (double s : {-1.0, 1.0}) {
      std::vector<P> tail = {C(cx + s * 86, 150), {cx + s * 126, 200}, {cx + s * 138, 330}, C(cx + s * 118, 470),
                             {cx + s * 100, 340}, C(cx + s * 84, 190)};
      // Multiplying by s mirrors the wave as well as the points, so the two pigtails are
      // symmetrical.
      for (auto& p : tail) p.x += Wave(h.tex, p.y, 2) * s;
      Smooth(cr, tail);
      HairFill(cr, k, cx + s * 84, 150, cx + s * 138, 470);
      Strands(cr, tail, k, std::min(cx + s * 84, cx + s * 138), std::max(cx + s * 84, cx + s * 138), 150, 470, 4,
              h.tex);
    }

  // 3. Side locks over the shoulders.
  if (loose && h.len != HairLen::Pixie) {
    for (double s : {-1.0, 1.0}) {
      // The right lock uses another phase before mirroring, so wavy hair is not an exact mirror
      // image, while straight hair is.
      auto lock = Lock(len, h.tex, vol, s > 0 ? 1.3 : 0, bob);
      if (s > 0) lock = MirrorPts(lock);
      Smooth(cr, lock);
      HairFill(cr, k, cx + s * 60, 140, cx + s * 130, len);
      Strands(cr, lock, k, s < 0 ? cx - 130 : cx + 60, s < 0 ? cx - 60 : cx + 130, 150, len + 20, 5, h.tex);
      // A negative red channel means there is no streak.
      if (h.streak.r >= 0) {
        cairo_save(cr);
        Smooth(cr, lock);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 90, 150);
        // The streak drifts outwards by the same 3 percent as the strands and uses the lock's own
        // phase, so it runs along with the hair.
        for (double y = 150; y < len + 20; y += 20)
          cairo_line_to(cr, cx + s * (92 + (y - 150) * 0.03) + Wave(h.tex, y, s > 0 ? 1.3 : 0), y);
        cairo_set_line_width(cr, 12);
        Set(cr, h.streak, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      Gloss(cr, cx + s * 96, 260, cx + s * 98, 330, 5, 0.22);
    }
  }
  if (h.updo == Updo::SideBraid) Braid(cr, {{232, 200}, {222, 320}, {240, 460}, {250, 600}}, 30, k);
  if (h.updo == Updo::Braid || h.updo == Updo::TwoBraids) {
    // Braid draws the one at the right of the canvas; TwoBraids adds its mirror image.
    Braid(cr, {{cx + 86, 190}, {cx + 98, 320}, {cx + 88, 460}, {cx + 82, 620}}, 30, k);
    if (h.updo == Updo::TwoBraids) Braid(cr, {{cx - 86, 190}, {cx - 98, 320}, {cx - 88, 460}, {cx - 82, 620}}, 30, k);
  }

  // 4. The crown, with a window for the face.
  double top = 62 - vol * 0.7;
  // Holds the left half of the crown: over the top, down the outside to a tip beside the cheek,
  // and back up along the hairline. Mirrored, it becomes an arch that leaves the face open. Curly
  // hair has more volume, which raises the top from 62 to 52.2.
  std::vector<P> cap;
  if (loose) {
    cap = {{cx, top}, {254, top + 4}, {220 - vol, 88}, {198 - vol, 130}, {190 - vol, 180}, {194 - vol, 226},
           C(212, 250), {219, 214}, {220, 176}, {230, 142}, {256, 122}, {cx, 114}};
  } else {
    // Gathered styles sit close to the head.
    cap = {{cx, top + 8}, {254, top + 12}, {222, 92}, {208, 136}, {206, 190}, C(214, 234), {221, 200},
           {224, 160},    {240, 132},      {266, 120}, {cx, 116}};
  }
  // In the loose outline entry 6 is the side tip, so a pixie cut brings it down from y 250 to 256.
  // Inserting points before it would move the wrong one.
  if (h.len == HairLen::Pixie) cap[6] = C(214, 256);
  Smooth(cr, Mirror(cap));
  FillRad(cr, k.light, k.dark, cx - 30, top + 50, 20, 190);
  Stroke(cr, k.ink, 2.4);
  cairo_new_path(cr);
  CrownStrands(cr, Mirror(cap), k, partX, top);
  Shine(cr, top, kWhite, 0.45);
  if (h.streak.r >= 0) Shine(cr, top + 8, h.streak, 0.9);

  // 5. Bangs or a parting.
  switch (h.bangs) {
    case Bangs::Full: {
      std::vector<P> b = {{cx, 108}, {262, 112}, {232, 134}, C(222, 176)};
      // Each value makes a notch 6 to its left at y 160 or 163 and a tip 4 to its right at y 172,
      // or 170 for the middle two, which forms a sawtooth fringe.
      const double tips[] = {236, 262, 290, 318, 346, 372};
      for (int i = 0; i < 6; ++i) {
        b.push_back({tips[i] - 6, 160.0 + (i % 2) * 3});
        b.push_back(C(tips[i] + 4, 172 - (i == 2 || i == 3 ? 2 : 0)));
      }
      b.push_back({378, 140});
      b.push_back({340, 112});
      Smooth(cr, b);
      FillV(cr, k.light, k.base, 108, 176);
      Stroke(cr, k.ink, 2.2);
      cairo_new_path(cr);
      Strands(cr, b, k, 226, 378, 112, 176, 9, Tex::Straight);
      break;
    }
    case Bangs::Side: {
      // The fringe starts at cx + 34, the same place as partX for this style, and sweeps across to
      // a tip at the left temple.
      std::vector<P> b = {{cx + 34, 108}, {cx + 80, 116}, C(cx + 82, 134), {cx + 36, 140}, {cx - 18, 152},
                          {cx - 56, 170},  C(cx - 80, 206), {cx - 86, 160}, {cx - 66, 124}, {cx - 20, 108}};
      Smooth(cr, b);
      FillLin(cr, k.light, k.base, cx + 60, 110, cx - 70, 200);
      Stroke(cr, k.ink, 2.2);
      cairo_new_path(cr);
      cairo_save(cr);
      Smooth(cr, b);
      cairo_clip(cr);
      for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, cx + 40 - i * 4, 110);
        cairo_curve_to(cr, cx + 10 - i * 8, 126 + i * 4, cx - 40 - i * 4, 146 + i * 6, cx - 76 + i * 6, 200 - i * 6);
      }
      cairo_set_line_width(cr, 1.6);
      Set(cr, k.dark, 0.5);
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case Bangs::Curtain:
      // Two mirrored panels part at the centre and end in tips at y 222 beside the eyes.
      for (double s : {-1.0, 1.0}) {
        std::vector<P> b = {C(cx, 112), {cx + s * 34, 122}, {cx + s * 66, 156}, C(cx + s * 82, 222),
                            {cx + s * 70, 172}, {cx + s * 40, 142}, C(cx + s * 4, 130)};
        Smooth(cr, b);
        FillLin(cr, k.light, k.base, cx, 112, cx + s * 80, 220);
        Stroke(cr, k.ink, 2);
        cairo_new_path(cr);
      }
      break;
    case Bangs::None:
      cairo_move_to(cr, cx, 116);
      cairo_curve_to(cr, cx - 2, 100, cx - 3, 86, cx - 4, top + 8);
      cairo_set_line_width(cr, 2.2);
      Set(cr, k.ink, 0.6);
      cairo_stroke(cr);
      break;
  }
  // Drawn after the crown so that it sits on top of the hair.
  if (h.updo == Updo::HalfUp) Bow(cr, cx + 40, 92, 18, Lighter(h.color, 0.6));
  if (h.updo == Updo::HighPony || h.updo == Updo::SidePony) {
    double x0 = h.updo == Updo::HighPony ? 362 : 380, y0 = h.updo == Updo::HighPony ? 84 : 160;
    Ellipse(cr, x0 + 4, y0 + 8, 9, 12);
    Shade(cr, kPink, x0 - 5, y0 - 4, x0 + 13, y0 + 20, 1.5);
  }
  if (h.updo == Updo::Pigtails)
    for (double s : {-1.0, 1.0}) {
      Ellipse(cr, cx + s * 92, 158, 10, 8);
      Shade(cr, kPink, cx + s * 92 - 10, 150, cx + s * 92 + 10, 166, 1.5);
    }
  if (h.flowers) {
    Rng rng(seed + 11);
    // The flowers circle the bun if there is one; otherwise they sit at the side of the head.
    double bx = h.updo == Updo::TopBun ? cx : (h.updo == Updo::SideBun ? 388 : cx + 86);
    double by = h.updo == Updo::TopBun ? 72 : (h.updo == Updo::SideBun ? 150 : 200);
    for (int i = 0; i < 9; ++i) {
      // Nine flowers stand 40 degrees apart on an oval of 40 by 30. The random number goes to
      // FlowerPath alone, so the positions do not vary with the seed.
      double a = i * 2 * M_PI / 9;
      double fx = bx + 40 * std::cos(a), fy = by + 30 * std::sin(a);
      FlowerPath(cr, fx, fy, 8, 5, 0.45, rng.R(0, 6));
      Shade(cr, kWhite, fx - 8, fy - 8, fx + 8, fy + 8, 1.2, Hex(0xb0a090));
      Ellipse(cr, fx, fy, 2.4, 2.4);
      Set(cr, kGold);
      cairo_fill(cr);
    }
  }
  if (h.jewels) {
    for (int i = 0; i < 7; ++i) {
      // Seven gems span the arc from 1.15 to 1.85 pi over the head; the middle one, at 1.5 pi,
      // sits on the centre line at y 78.
      double a = M_PI * (1.15 + 0.7 * i / 6.0);
      double x = cx + 94 * std::cos(a), y = 172 + 94 * std::sin(a);
      Gem(cr, x, y, 5.5, i % 2 ? Hex(0xff3d7f) : kWhite, i % 3);
    }
  }
}

// ---------------------------------------------------------------- shoes
void DrawShoes(cairo_t* cr, const Shoe& s) {
  for (bool l : {true, false}) {
    double fx = l ? footLx : footRx, sg = l ? -1 : 1;
    // Offsets are measured from the foot's centre, positive towards the outer side, so one set of
    // numbers draws both shoes.
    auto X = [&](double dx) { return fx + sg * dx; };
    // Height of the shoe's opening. The boots and the sneaker raise it, and outline, shading, cuff
    // and sparkles all follow it.
    double topY = 1112;
    switch (s.kind) {
      case ShoeKind::KneeBoot: topY = 900; break;
      case ShoeKind::AnkleBoot: topY = 1060; break;
      case ShoeKind::Sneaker: topY = 1098; break;
      default: break;
    }
    RGB c = s.color;
    if (s.kind == ShoeKind::Sandal || s.kind == ShoeKind::Strappy) {
      // Sole and straps only; the foot shows through.
      Ellipse(cr, fx, 1172, 20, 9);
      Shade(cr, Darker(c, 0.1), fx - 20, 1163, fx + 20, 1181, 1.6);
      for (double y : {1128.0, 1150.0}) {
        cairo_move_to(cr, X(-16), y);
        cairo_curve_to(cr, X(-6), y + 8, X(8), y + 8, X(18), y - 2);
        cairo_set_line_width(cr, 6);
        Set(cr, c);
        // The path is kept so that a thin ink line can run along the middle of the strap.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        Set(cr, InkOf(c));
        cairo_stroke(cr);
      }
      if (s.kind == ShoeKind::Strappy) {
        cairo_move_to(cr, X(-14), 1112);
        cairo_curve_to(cr, X(-4), 1104, X(8), 1104, X(16), 1112);
        cairo_set_line_width(cr, 5);
        Set(cr, c);
        cairo_stroke(cr);
        Gem(cr, X(2), 1150, 4, s.accent);
      } else {
        Ellipse(cr, X(0), 1142, 5, 5);
        Shade(cr, s.accent, X(-5), 1137, X(5), 1147, 1);
      }
      // Open shoes are finished here and skip the closed outline, its clip and the gloss below.
      continue;
    }
    std::vector<P> shoe;
    if (s.kind == ShoeKind::Pump || s.kind == ShoeKind::Platform || s.kind == ShoeKind::Wedge ||
        s.kind == ShoeKind::Mule) {
      // Low-cut shoes dip at the front to show the foot; the taller outline below starts at topY
      // instead.
      shoe = {{X(-14), 1132}, {X(-18), 1150}, {X(-14), 1170}, C(X(2), 1186), {X(16), 1174}, {X(17), 1150},
              {X(12), 1130}, {X(0), 1140}};
    } else {
      // The maximum holds this point at ankle height, 1136 for the present openings of 900 to
      // 1112, so a boot's shaft stays straight down to there.
      shoe = {{X(-15), topY}, {X(-16), std::max(topY + 20, 1136.0)}, {X(-18), 1160}, {X(-10), 1180},
              C(X(4), 1188), {X(17), 1178}, {X(18), 1150}, {X(15), topY}};
    }
    // Entry 4 is the toe of the taller outline, which this kind uses. It is moved lower and
    // outwards for a longer point.
    if (s.kind == ShoeKind::Jutti) shoe[4] = C(X(6), 1194);
    // Heel hint, behind.
    if (s.kind == ShoeKind::Pump || s.kind == ShoeKind::Strappy || s.kind == ShoeKind::Platform) {
      // Heel and sole are painted before the shoe so that its body covers their upper edges.
      RoundRect(cr, X(-22) - 3, 1150, 6, 34, 2);
      Shade(cr, Darker(c, 0.25), X(-22) - 3, 1150, X(-22) + 3, 1184, 1.2);
    }
    if (s.kind == ShoeKind::Wedge || s.kind == ShoeKind::Platform) {
      std::vector<P> sole = {{X(-20), 1166}, C(X(-16), 1192), C(X(18), 1192), {X(18), 1172}};
      Smooth(cr, sole);
      Shade(cr, s.kind == ShoeKind::Wedge ? Hex(0xd9b38c) : Darker(c, 0.3), X(-20), 1166, X(18), 1192, 1.4);
    }
    Smooth(cr, shoe);
    Shade(cr, c, fx - 20, topY, fx + 20, 1190, 2);
    cairo_save(cr);
    Smooth(cr, shoe);
    // The decorations below are drawn larger than the shoe and rely on this clip to trim them to
    // its outline.
    cairo_clip(cr);
    cairo_new_path(cr);
    switch (s.kind) {
      case ShoeKind::Sneaker:
        cairo_rectangle(cr, fx - 30, 1170, 60, 30);
        Set(cr, kWhite);
        cairo_fill(cr);
        // Four laces, at y 1112, 1122, 1132 and 1142, each slant down by 4. The side stripe after
        // them reuses the accent colour still set.
        for (double y = 1112; y < 1150; y += 10) {
          cairo_move_to(cr, fx - 7, y);
          cairo_line_to(cr, fx + 7, y + 4);
        }
        cairo_set_line_width(cr, 2.2);
        Set(cr, s.accent);
        cairo_stroke(cr);
        cairo_move_to(cr, X(-16), 1160);
        cairo_curve_to(cr, X(-4), 1150, X(8), 1150, X(16), 1140);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
      case ShoeKind::Jutti:
        DrawPattern(cr, Pattern::Paisley, c, s.accent, fx - 20, 1110, fx + 20, 1195, 5);
        cairo_rectangle(cr, fx - 30, 1110, 60, 10);
        Set(cr, kGold);
        cairo_fill(cr);
        break;
      case ShoeKind::Loafer:
        cairo_rectangle(cr, fx - 12, 1134, 24, 6);
        Set(cr, s.accent);
        cairo_fill(cr);
        break;
      case ShoeKind::KneeBoot:
      case ShoeKind::AnkleBoot:
        cairo_move_to(cr, X(4), topY + 6);
        cairo_line_to(cr, X(4), 1160);
        cairo_set_line_width(cr, 2);
        Set(cr, s.accent, 0.8);
        cairo_stroke(cr);
        cairo_rectangle(cr, fx - 30, topY, 60, 10);
        Set(cr, Lighter(c, 0.3), 0.7);
        cairo_fill(cr);
        break;
      case ShoeKind::Flat:
        Bow(cr, fx, 1142, 8, s.accent);
        break;
      default:
        // The pumps, platforms, wedges and mules get an accent line along the opening.
        cairo_move_to(cr, X(-14), 1136);
        cairo_curve_to(cr, X(-4), 1146, X(8), 1146, X(14), 1134);
        cairo_set_line_width(cr, 3);
        Set(cr, s.accent, 0.9);
        cairo_stroke(cr);
        break;
    }
    if (s.sparkle) {
      // Seeding with the foot's position gives the two shoes different sparkles that stay the same
      // from one drawing to the next.
      Rng rng{uint64_t(fx)};
      for (int i = 0; i < 10; ++i) Sparkle(cr, fx + rng.R(-14, 14), rng.R(topY + 6, 1180), rng.R(2, 5));
    }
    cairo_restore(cr);
    // The maximum keeps the shine on the foot part even when a boot's opening is far higher, and
    // the restore before it means the shine is not clipped.
    Gloss(cr, X(-9), std::max(topY, 1134.0) + 8, X(-11), 1168, 3.2, 0.45);
  }
}

}  // namespace art
