// The wardrobes: the five modes and their categories, the per-mode tables of dresses, hairstyles and shoes,
// the accessory colour rules, the six special items, and DrawWorn, which draws any worn picture by id.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "Wear.h"
#include "contest/modes/ModeArt.h"

namespace art {

// DrawMakeup and DrawCharPart report by their result whether they drew the picture. On false,
// DrawModeItem and DrawWorn go on to the next drawer that may know the name.
bool DrawMakeup(cairo_t* cr, const std::string& mode, const std::string& cat, int i);
bool DrawCharPart(cairo_t* cr, const std::string& part);
int ModeIndex(const std::string& mode);

// The modes drawn for, from the one declaration the game's mode tables are held to; a category's folder is its
// enumeration name in lower case.
const std::vector<Mode>& Modes() {
  // Built by the lambda on the first call and kept for the whole run, so references to the modes,
  // their ids and their category names stay valid once handed out.
  static const std::vector<Mode> m = [] {
    std::vector<Mode> modes;
    for (const sd::ModeArt& a : sd::kModeArt) {
      Mode mode{a.folder, a.title, {}};
      for (const char* name : a.categories) {
        std::string folder = name;
        // tolower takes an int that must be in the range of unsigned char (or EOF), so a plain
        // char, which may be negative, is converted first.
        for (char& ch : folder) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        mode.categories.push_back(std::move(folder));
      }
      modes.push_back(std::move(mode));
    }
    return modes;
  }();
  return m;
}

namespace {

// Icon sets drawn as icons of their own (the item laid out for its card).
const std::vector<std::string>& DrawnIconSets(const std::string& mode) {
  // Only the sets listed here have drawing code of their own in RegisterWardrobe. A name added
  // here also needs a branch there, or its icons come out empty. An unknown mode gets the empty
  // list, the same answer as for saree.
  static const std::map<std::string, std::vector<std::string>> s = {
      {"casual", {"ring", "watch"}}, {"lehnga", {"chotibindi"}}, {"saree", {}}, {"prewedding", {"nosepin"}},
      {"modern", {"earring"}}};
  static const std::vector<std::string> none;
  auto it = s.find(mode);
  return it == s.end() ? none : it->second;
}

// Icon sets that are the worn picture itself, fitted whole into the card's box: an item worn on the hair is
// one piece, but seen on the character's canvas it is far smaller (a pin) or larger (a crown) than its card.
bool IsFittedWornSet(const std::string& mode, const std::string& set) {
  // The answer depends on the mode as well as the set: headwears count in prewedding and modern,
  // hairpin only in prewedding.
  static const std::map<std::string, std::vector<std::string>> s = {{"prewedding", {"hairpin", "headwears"}},
                                                                    {"modern", {"headwears"}}};
  auto it = s.find(mode);
  return it != s.end() && std::find(it->second.begin(), it->second.end(), set) != it->second.end();
}

// Categories whose worn picture is a pair of small marks far apart (one at each ear, wrist or cheek): cropped
// to its content it would still be two specks on a card. Their icons are close-ups of one side instead, the
// same drawing seen nearer; make-up is seen on the skin it colours, with the eye beside it.
struct CloseUp {
  // Compared with the category's folder name, so it must be spelled in lower case exactly as
  // Modes() makes it.
  const char* category;
  // The smallest piece of the canvas a close-up shows: make-up keeps the eye beside it in view; jewellery
  // fills the icon (a card crops an icon to its content, so anything smaller would be scaled up there).
  double minSide;
  // When set, the item is painted over the default skin and face inside a round clip. When not, it
  // stands alone and whatever lies right of the canvas's middle is clipped away.
  bool onFace;
  // Where the close-up looks when the item's own box would not do (0: the middle of its box): a highlighter's
  // glow on the nose and brow would take the view away from the cheekbone, where it shows best.
  double focusX = 0, focusY = 0;
};
// A minSide of 0 lets the item's own box decide the size of the view. The highlighter is the one
// entry with a focus, so its view is exactly 120 units wide and centred 48 left of the body's
// centre line.
constexpr CloseUp kCloseUps[] = {
    {"earring", 0, false},  {"jhumka", 0, false},    {"bangels", 0, false},
    {"bracelet", 0, false}, {"eyeshade", 110, true}, {"highlighter", 120, true, body::cx - 48, 228},
    {"blush", 130, true},
};

// Returns null when the set is no close-up in this mode. A set with an icon of its own wins over
// the table: earring is null for modern, but a close-up in the other modes that have it. The
// result points into kCloseUps, which lives as long as the program, so a drawing callback may keep
// it.
const CloseUp* FindCloseUp(const std::string& mode, const std::string& set) {
  for (const auto& d : DrawnIconSets(mode))
    if (d == set) return nullptr;
  for (const auto& c : kCloseUps)
    if (set == c.category) return &c;
  return nullptr;
}

// The box of what `draw` paints left of the canvas's middle line (the side a close-up shows).
bool LeftSideBox(const std::function<void(cairo_t*)>& draw, double box[4]) {
  // The surface is only half the canvas wide, so the piece on the other side falls off its right
  // edge and cannot widen the box. A8 keeps coverage alone, which is all the search needs.
  const int w = kCharW / 2, h = kCharH;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  // Cairo may hold drawing back, so the surface has to be flushed before its bytes are read
  // directly.
  cairo_surface_flush(s);
  const unsigned char* px = cairo_image_surface_get_data(s);
  // Rows may be padded for alignment, so a row starts at y * stride and not at y * w.
  const int stride = cairo_image_surface_get_stride(s);
  // The box starts inside out, with the minimums at the far edges and the maximums at -1. The
  // first pixel found sets all four sides, and x1 still at -1 afterwards means that nothing was
  // found.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  // Pixels with an alpha of 24 or less out of 255, under a tenth of full cover, are passed over,
  // so a faint glow or soft edge does not stretch the box.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[y * stride + x] > 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  cairo_surface_destroy(s);
  if (x1 < 0) return false;
  // The far edges are exclusive: pixels 40 to 59 give 40 and 60, so that box[2] - box[0] is the
  // true width, 20.
  box[0] = x0, box[1] = y0, box[2] = x1 + 1, box[3] = y1 + 1;
  return true;
}

// A 180x180 close-up of worn picture `id`: one side of it, drawn nearer so it fills the card.
void DrawCloseUp(cairo_t* cr, const std::string& id, const CloseUp& c) {
  // The same size as kIconDesign below. FitIcon scales this canvas to the card without measuring
  // it, so the two values must agree.
  constexpr double kIcon = 180;
  auto item = [&id](cairo_t* t) { DrawWorn(t, id); };
  double box[4];
  // With nothing on the left half there is nothing to aim at and the icon stays empty, without
  // skin or rim. This check comes first even for an entry with a fixed focus.
  if (!LeftSideBox(item, box)) return;
  const bool focused = c.focusX > 0;
  // Side of the square piece of canvas shown. The larger side of the box gets a fifth more as
  // margin, and minSide is divided by 1.2 first so that it is a floor for the final value. For
  // eyeshade (110), a box 50 wide and 30 high gives 110, while one 100 wide gives 120. An entry
  // with a focus shows exactly minSide.
  const double side = focused ? c.minSide : std::max({box[2] - box[0], box[3] - box[1], c.minSide / 1.2}) * 1.2;
  const double mx = focused ? c.focusX : (box[0] + box[2]) / 2, my = focused ? c.focusY : (box[1] + box[3]) / 2;
  cairo_save(cr);
  if (c.onFace) {
    // The radius is 87, and the rim drawn at the end runs along the same circle. Its 4 unit line
    // covers radii 85 to 89, which hides the clip's edge and still stays inside the 180 canvas.
    cairo_arc(cr, kIcon / 2, kIcon / 2, kIcon / 2 - 3, 0, 2 * M_PI);
    cairo_clip(cr);
  }
  // Read from the last call to the first: the point (mx, my) of the character's canvas moves to
  // the origin, is enlarged, and lands in the middle of the icon. A side of 120 gives a scale of
  // 1.5.
  cairo_translate(cr, kIcon / 2, kIcon / 2);
  cairo_scale(cr, kIcon / side, kIcon / side);
  cairo_translate(cr, -mx, -my);
  if (c.onFace) {
    // Skin colour fills the whole circle first, so no gap shows where the body and face leave the
    // canvas bare. The parts then go on from the bottom up, and the make-up is painted last, on
    // top of them.
    Set(cr, DefaultSkin());
    cairo_paint(cr);
    for (const char* part : {"char/body", "char/face", "char/lenses_default", "char/eyebrows_default"})
      DrawWorn(cr, part);
  } else {
    // The transform is already set, so this rectangle is in the character's canvas units and moves
    // with the view.
    cairo_rectangle(cr, 0, 0, kCharW / 2.0, kCharH);  // the other ear's or wrist's piece stays out
    cairo_clip(cr);
  }
  item(cr);
  // Drops the clip and the transform together. The rim below is drawn in icon units and has to
  // reach a little outside the clipped circle.
  cairo_restore(cr);
  if (c.onFace) {  // a thin rim, so the skin reads as a round close-up on the white card
    cairo_arc(cr, kIcon / 2, kIcon / 2, kIcon / 2 - 3, 0, 2 * M_PI);
    cairo_set_line_width(cr, 4);
    Set(cr, Darker(DefaultSkin(), 0.25));
    cairo_stroke(cr);
  }
}

}  // namespace

// The icon sets of a mode: first those with drawings of their own, then each of its categories
// that is shown as a close-up or as the fitted worn picture. For modern, earring comes from the
// first group, and FindCloseUp then refuses it, so it is not added again as a category. An unknown
// mode gives an empty list.
const std::vector<std::string>& IconSets(const std::string& mode) {
  static const std::map<std::string, std::vector<std::string>> sets = [] {
    std::map<std::string, std::vector<std::string>> s;
    for (const auto& m : Modes()) {
      // Taken by reference so that the pushes below fill the map's own entry. The assignment that
      // follows replaces the whole list and must come before them.
      auto& list = s[m.id];
      list = DrawnIconSets(m.id);
      for (const auto& cat : m.categories)
        if (FindCloseUp(m.id, cat) || IsFittedWornSet(m.id, cat)) list.push_back(cat);
    }
    return s;
  }();
  static const std::vector<std::string> none;
  auto it = sets.find(mode);
  return it == sets.end() ? none : it->second;
}

namespace {

using N = Neck;
using S = Sleeve;
using K = Cut;
using Pt = Pattern;

// Makes one row of the dress tables. An accent of -1 means none given and leaves the one Garment
// starts with; being 64 bits wide and signed, it can hold that mark beside every 32-bit colour. A
// row that sets accent has to state trim too, and a trim of 0 is taken as a colour, not as a
// request for the default.
Garment G(N n, S s, double topEnd, K cut, double hemY, double hemW, uint32_t a, uint32_t b, Pt pat, int patOn,
          unsigned extras, uint32_t trim = 0xf5c542, int64_t accent = -1) {
  Garment g;
  g.neck = n, g.sleeve = s, g.topEnd = topEnd, g.cut = cut, g.hemY = hemY, g.hemW = hemW;
  g.a = Hex(a), g.b = Hex(b), g.pat = pat, g.patOn = patOn, g.extras = extras, g.trim = Hex(trim);
  if (accent >= 0) g.accent = Hex(uint32_t(accent));
  return g;
}

// One table per mode, in the order casual, lehnga, saree, prewedding, modern, with fifteen rows
// each. A row's position is the item's number, so the third casual row is casual/dress/02.
// Inserting or moving a row changes which dress every later number stands for; to restyle one
// item, edit its row in place.
const std::vector<Garment>& Dresses(int mode) {
  static const std::vector<std::vector<Garment>> t = {
      {  // casual
       G(N::Round, S::Short, 605, K::Jeans, 1110, 0, 0xffffff, 0x4a78c2, Pt::Hearts, 1, 0, 0xf5c542, 0xff5c8a),
       G(N::Scoop, S::None, 560, K::Shorts, 745, 0, 0xfee440, 0x3d6db5, Pt::Stripes, 1, 0, 0, 0xffffff),
       G(N::Square, S::None, 0, K::ALine, 840, 150, 0xff6f61, 0xff6f61, Pt::Floral, 0, XBow, 0, 0xfff1a8),
       G(N::Boat, S::Puff, 500, K::Flare, 720, 120, 0xffd6e0, 0x9b5de5, Pt::Dots, 2, 0, 0, 0xffffff),
       G(N::Round, S::Short, 600, K::Shorts, 745, 0, 0xe63946, 0x5b8fd6, Pt::Stripes, 1, XOveralls, 0, 0xffffff),
       G(N::High, S::Long, 640, K::Skinny, 1112, 0, 0xc8b6ff, 0x2b2d42, Pt::Solid, 0, 0),
       G(N::V, S::Elbow, 0, K::ALine, 870, 130, 0x80ed99, 0x80ed99, Pt::Solid, 0, XCollar | XButtons | XBelt),
       G(N::Off, S::None, 560, K::Wide, 1140, 0, 0xffffff, 0x00b4d8, Pt::Stripes, 2, 0, 0, 0xffffff),
       G(N::Halter, S::None, 545, K::Pencil, 900, 80, 0xff8c42, 0xd4a373, Pt::Solid, 0, 0),
       G(N::Round, S::Cap, 0, K::Flare, 760, 135, 0xff5c8a, 0xff5c8a, Pt::Hearts, 0, 0, 0, 0xffffff),
       G(N::Round, S::Short, 600, K::Flare, 720, 115, 0xfff3e0, 0xf4a6c1, Pt::Solid, 0, XJacket, 0, 0x5b8fd6),
       G(N::Boat, S::Long, 610, K::Bootcut, 1120, 0, 0x3a86ff, 0xe9c46a, Pt::Stripes, 1, 0, 0, 0xffffff),
       G(N::V, S::Short, 0, K::ALine, 1130, 170, 0x2a9d8f, 0x2a9d8f, Pt::Floral, 0, XTiers, 0, 0xffd6a5),
       G(N::V, S::ThreeQ, 600, K::Shorts, 745, 0, 0xc1121f, 0x4a78c2, Pt::Plaid, 1, XCollar | XButtons, 0, 0x1d3557),
       G(N::Scoop, S::None, 560, K::Wide, 1140, 0, 0xffb703, 0xffb703, Pt::Solid, 0, XBelt),
      },
      {  // lehnga
       G(N::Sweet, S::Short, 490, K::Lehnga, 1150, 215, 0xd90429, 0xd90429, Pt::Paisley, 2, XBorder | XWaistBand | XDupatta),
       G(N::Round, S::Elbow, 490, K::Lehnga, 1150, 230, 0xff5c8a, 0xff8fab, Pt::Floral, 2, XBorder | XWaistBand | XDupatta, 0xf5c542, 0xfff1a8),
       G(N::V, S::Cap, 490, K::Lehnga, 1150, 200, 0x800f2f, 0x800f2f, Pt::Sequins, 0, XBorder | XWaistBand | XTiers, 0xf5c542, 0xffd166),
       G(N::Square, S::Short, 490, K::Lehnga, 1150, 220, 0x0a9396, 0xd63384, Pt::Paisley, 2, XBorder | XDupatta | XNeckTrim),
       G(N::Halter, S::None, 490, K::Lehnga, 1150, 210, 0x3a0ca3, 0x3a0ca3, Pt::Stars, 2, XBorder | XWaistBand, 0xf5c542, 0xf5c542),
       G(N::Sweet, S::None, 490, K::Lehnga, 1150, 235, 0xffb4a2, 0x95d5b2, Pt::Floral, 2, XBorder | XRuffle | XDupatta, 0xf5c542, 0xff8fab),
       G(N::Boat, S::ThreeQ, 490, K::Lehnga, 1150, 220, 0xff8500, 0xff5c8a, Pt::Stripes, 2, XBorder | XWaistBand, 0xf5c542, 0xffd166),
       G(N::Round, S::Short, 490, K::Mermaid, 1160, 170, 0xe9c46a, 0xfff3e0, Pt::Sequins, 0, XBorder, 0xd4a017, 0xf5c542),
       G(N::Off, S::Puff, 490, K::Lehnga, 1150, 225, 0x7b2cbf, 0xc8b6ff, Pt::Lace, 2, XBorder | XDupatta, 0xf5c542, 0xffffff),
       G(N::V, S::Elbow, 490, K::Lehnga, 1150, 205, 0x2d6a4f, 0x2d6a4f, Pt::Paisley, 2, XBorder | XWaistBand | XTiers),
       G(N::Scoop, S::Cap, 490, K::ALine, 1150, 160, 0xffd60a, 0xff8500, Pt::Floral, 2, XBorder | XDupatta, 0xe63946, 0xffd60a),
       G(N::Sweet, S::Short, 490, K::Lehnga, 1150, 230, 0xf4acb7, 0xf4acb7, Pt::Sequins, 0, XBorder | XRuffle, 0xd9d9e8, 0xffffff),
       G(N::Square, S::ThreeQ, 490, K::Lehnga, 1150, 215, 0x14213d, 0x14213d, Pt::Stars, 2, XBorder | XWaistBand | XDupatta, 0xf5c542, 0xf5c542),
       G(N::High, S::Long, 490, K::Lehnga, 1150, 220, 0x6a040f, 0xe5383b, Pt::Ombre, 2, XBorder | XWaistBand, 0xf5c542, 0x6a040f),
       G(N::Round, S::Short, 490, K::Lehnga, 1150, 240, 0xe0115f, 0xff8500, Pt::Paisley, 2, XBorder | XDupatta | XTiers),
      },
      {  // saree
       G(N::Round, S::Short, 490, K::Saree, 1150, 68, 0xf5c542, 0xc9184a, Pt::Paisley, 2, XBorder | XPleats | XPallu),
       G(N::V, S::Elbow, 490, K::Saree, 1150, 68, 0xd63384, 0x2a9d8f, Pt::Solid, 0, XBorder | XPleats | XPallu),
       G(N::Square, S::Cap, 490, K::Saree, 1150, 68, 0xf5c542, 0x3a0ca3, Pt::Stars, 2, XBorder | XPleats | XPallu, 0xf5c542, 0xf5c542),
       G(N::Boat, S::ThreeQ, 490, K::Saree, 1150, 68, 0x2d6a4f, 0xffc300, Pt::Floral, 2, XBorder | XPleats | XPallu, 0x2d6a4f, 0xe63946),
       G(N::Sweet, S::None, 490, K::Saree, 1150, 68, 0xff85a1, 0xff85a1, Pt::Ombre, 2, XPleats | XPallu, 0xf5c542, 0xc9184a),
       G(N::Halter, S::None, 490, K::Saree, 1150, 68, 0x2b2d42, 0x2b2d42, Pt::Sequins, 0, XPleats | XPallu, 0xd9d9e8, 0xd9d9e8),
       G(N::Round, S::Short, 490, K::Saree, 1150, 68, 0x800f2f, 0xff7b00, Pt::Dots, 2, XBorder | XPleats | XPallu, 0xf5c542, 0xffd166),
       G(N::Scoop, S::Elbow, 490, K::Saree, 1150, 68, 0xf5c542, 0x6a4c93, Pt::Paisley, 2, XBorder | XPleats | XPallu),
       G(N::V, S::Short, 490, K::Saree, 1150, 68, 0xd00000, 0xfff3e0, Pt::Solid, 0, XBorder | XPleats | XPallu, 0xf5c542),
       G(N::High, S::ThreeQ, 490, K::Saree, 1150, 68, 0xffb5a7, 0xffb5a7, Pt::Lace, 0, XPleats | XPallu, 0xf5c542, 0xffffff),
       G(N::Square, S::Short, 490, K::Saree, 1150, 68, 0xff7b00, 0x00a6a6, Pt::Stripes, 2, XBorder | XPleats | XPallu, 0xf5c542, 0xff7b00),
       G(N::Round, S::Puff, 490, K::Saree, 1150, 68, 0xd9d9e8, 0xc8b6ff, Pt::Sequins, 2, XPleats | XPallu, 0xd9d9e8, 0xffffff),
       G(N::Boat, S::Elbow, 490, K::Saree, 1150, 68, 0x2d6a4f, 0x7f0000, Pt::Paisley, 2, XBorder | XPleats | XPallu),
       G(N::Off, S::Puff, 490, K::Saree, 1150, 68, 0x95d5b2, 0x95d5b2, Pt::Floral, 0, XPleats | XPallu, 0xf5c542, 0xff8fab),
       G(N::Sweet, S::Cap, 490, K::Saree, 1150, 68, 0xf5c542, 0xe0115f, Pt::Stars, 2, XBorder | XPleats | XPallu, 0xf5c542, 0xf5c542),
      },
      {  // pre-wedding
       G(N::Off, S::Puff, 0, K::Ball, 1165, 250, 0xf4acb7, 0xf4acb7, Pt::Lace, 1, XRuffle, 0xf5c542, 0xffffff),
       G(N::Sweet, S::None, 0, K::Mermaid, 1168, 175, 0xf1dca7, 0xf1dca7, Pt::Sequins, 0, 0, 0xf5c542, 0xfff8e0),
       G(N::V, S::Long, 0, K::Anarkali, 1120, 200, 0x1b4332, 0x1b4332, Pt::Paisley, 2, XBorder | XSheerSleeve | XNeckTrim),
       G(N::Halter, S::None, 0, K::Column, 1150, 80, 0xb8b8d1, 0xb8b8d1, Pt::Sequins, 0, 0, 0xf5c542, 0xffffff),
       G(N::Square, S::Puff, 0, K::Ball, 1165, 240, 0xc8b6ff, 0xc8b6ff, Pt::Floral, 2, XTiers | XBow, 0xf5c542, 0xffffff),
       G(N::Strapless, S::None, 0, K::HighLow, 1120, 200, 0xff6f61, 0xff6f61, Pt::Solid, 0, XRuffle | XBelt),
       G(N::Round, S::Elbow, 0, K::Anarkali, 1130, 210, 0xe9a23b, 0xe9a23b, Pt::Paisley, 2, XBorder | XNeckTrim, 0xd90429, 0xd90429),
       G(N::Off, S::None, 0, K::Mermaid, 1168, 185, 0x7b1e3a, 0x7b1e3a, Pt::Solid, 0, XTrain | XSequinTop, 0xf5c542, 0xffd6e0),
       G(N::Sweet, S::Cap, 0, K::Ball, 1165, 255, 0x90e0ef, 0x90e0ef, Pt::Stars, 2, XSequinTop | XTrain, 0xf5c542, 0xffffff),
       G(N::V, S::Short, 560, K::Wide, 1140, 0, 0x74c69d, 0x74c69d, Pt::Paisley, 0, XNeckTrim, 0xf5c542, 0xf5c542),
       G(N::Boat, S::ThreeQ, 0, K::ALine, 1150, 190, 0xe8a598, 0xe8a598, Pt::Sequins, 0, XBelt, 0xf5c542, 0xfff1e6),
       G(N::Scoop, S::None, 0, K::Ball, 1165, 245, 0xfff8f0, 0xfff8f0, Pt::Lace, 0, XSequinTop | XTrain, 0xf5c542, 0xe0c9a6),
       G(N::Halter, S::None, 0, K::Mermaid, 1168, 180, 0x3f37c9, 0x3f37c9, Pt::Sequins, 0, 0, 0xf5c542, 0x90e0ef),
       G(N::Square, S::Long, 0, K::ALine, 1150, 200, 0xffcdb2, 0xffcdb2, Pt::Floral, 0, XSheerSleeve | XRuffle, 0xf5c542, 0xff8fab),
       G(N::Sweet, S::None, 0, K::Ball, 1165, 260, 0xd63384, 0xd63384, Pt::Ombre, 2, XTiers | XSequinTop, 0xf5c542, 0x7b2cbf),
      },
      {  // modern
       G(N::Round, S::None, 600, K::Jeans, 1112, 0, 0xffffff, 0x2b2d42, Pt::Solid, 0, XJacket, 0xf5c542, 0x2b2d42),
       G(N::Square, S::None, 0, K::Pencil, 760, 78, 0xe63946, 0xe63946, Pt::Solid, 0, 0),
       G(N::Scoop, S::None, 0, K::Column, 1050, 80, 0xd8d8e8, 0xd8d8e8, Pt::Ombre, 0, 0, 0xf5c542, 0xb8b8d1),
       G(N::Boat, S::Short, 495, K::Wide, 1140, 0, 0xffffff, 0x6a994e, Pt::Solid, 0, XBelt),
       G(N::Halter, S::None, 560, K::Wide, 1140, 0, 0x2d6a4f, 0x2d6a4f, Pt::Solid, 0, XBelt),
       G(N::V, S::Long, 0, K::Flare, 740, 120, 0xe9c46a, 0xe9c46a, Pt::Sequins, 0, 0, 0xf5c542, 0xfff3b0),
       G(N::High, S::Long, 580, K::ALine, 950, 130, 0x2b2d42, 0xf4a6c1, Pt::Stripes, 2, 0, 0xf5c542, 0xe5989b),
       G(N::V, S::ThreeQ, 0, K::ALine, 920, 130, 0x3a86ff, 0x3a86ff, Pt::Solid, 0, XBelt),
       G(N::V, S::Long, 640, K::Pencil, 720, 78, 0xffffff, 0x2b2d42, Pt::Solid, 0, XCollar | XButtons),
       G(N::Round, S::None, 600, K::Skinny, 1112, 0, 0xadb5bd, 0x1d3557, Pt::Solid, 0, XJacket, 0xf5c542, 0x212529),
       G(N::Sweet, S::None, 0, K::Flare, 750, 125, 0xa7c957, 0xa7c957, Pt::Dots, 0, 0, 0xf5c542, 0xffffff),
       G(N::V, S::Long, 0, K::Pencil, 800, 80, 0xc8b6ff, 0xc8b6ff, Pt::Solid, 0, XButtons | XBelt),
       G(N::Square, S::Cap, 495, K::Ball, 1000, 200, 0x2b2d42, 0xffafcc, Pt::Solid, 0, XTiers),
       G(N::Scoop, S::None, 560, K::Wide, 940, 0, 0xffb703, 0x7f0000, Pt::Solid, 0, 0),
       G(N::Off, S::Bell, 0, K::HighLow, 1100, 170, 0x0096c7, 0x0096c7, Pt::Ombre, 0, 0, 0xf5c542, 0x023e8a),
      }};
  // The index is not checked, so mode must be 0 to 4. The order of the tables has to match the
  // numbers ModeIndex gives.
  return t[size_t(mode)];
}

using L = HairLen;
using T = Tex;
using B = Bangs;
using U = Updo;
// Makes one hairstyle row. A streak of -1 leaves the one Hair starts with, so a row that only
// wants jewels or flowers passes -1 to get past it.
Hair Hh(uint32_t c, L l, T t, B b, U u = U::None, int64_t streak = -1, bool jewels = false, bool flowers = false) {
  Hair h;
  h.color = Hex(c), h.len = l, h.tex = t, h.bangs = b, h.updo = u, h.jewels = jewels, h.flowers = flowers;
  if (streak >= 0) h.streak = Hex(uint32_t(streak));
  return h;
}

// Laid out like the dress tables, fifteen to a mode and numbered by position. The casual and
// modern rows hold two styles to a line and count from left to right, so the first style on the
// second casual line is number 2.
const std::vector<Hair>& Hairs(int mode) {
  static const std::vector<std::vector<Hair>> t = {
      {  // casual
       Hh(0x6b3e26, L::Long, T::Straight, B::Side), Hh(0xf3d38a, L::Shoulder, T::Wavy, B::None, U::HalfUp),
       Hh(0x1c1a22, L::Long, T::Straight, B::None, U::HighPony), Hh(0xa0522d, L::Bob, T::Straight, B::Full),
       Hh(0x3b2219, L::Mid, T::Curly, B::None), Hh(0xff9ec4, L::Long, T::Wavy, B::Curtain),
       Hh(0x8b4513, L::Long, T::Wavy, B::Full, U::Pigtails), Hh(0xd9a05b, L::Mid, T::Straight, B::Full, U::TopBun),
       Hh(0x1c1a22, L::Long, T::Wavy, B::Side, U::SideBraid), Hh(0x7d5ba6, L::Bob, T::Wavy, B::Side),
       Hh(0x8b2f3c, L::VeryLong, T::Straight, B::None), Hh(0x5e3023, L::Pixie, T::Straight, B::Side),
       Hh(0xf3d38a, L::Long, T::Curly, B::Curtain), Hh(0x2e1e3a, L::Long, T::Straight, B::Full, U::TwoBraids),
       Hh(0x4f8fc0, L::Shoulder, T::Straight, B::None, U::SpaceBuns)},
      {  // lehnga
       Hh(0x1c1a22, L::VeryLong, T::Straight, B::None, U::Braid, -1, false, true),
       Hh(0x3b2219, L::Long, T::Wavy, B::None, U::None, -1, true),
       Hh(0x1c1a22, L::Mid, T::Straight, B::None, U::TopBun, -1, false, true),
       Hh(0x6b3e26, L::Long, T::Curly, B::Curtain),
       Hh(0x1c1a22, L::Long, T::Straight, B::None, U::SideBraid, -1, false, true),
       Hh(0xa0522d, L::Long, T::Wavy, B::Side, U::None, -1, true),
       Hh(0x2e1e3a, L::Mid, T::Straight, B::None, U::SideBun, -1, false, true),
       Hh(0x3b2219, L::VeryLong, T::Wavy, B::None),
       Hh(0x6b3e26, L::Long, T::Straight, B::None, U::HalfUp, -1, true),
       Hh(0x1c1a22, L::Long, T::Curly, B::None),
       Hh(0x8b4513, L::Long, T::Straight, B::Side, U::SideBraid),
       Hh(0x1c1a22, L::Mid, T::Wavy, B::None, U::TopBun, -1, true),
       Hh(0x5e3023, L::Long, T::Wavy, B::Curtain, U::None, 0xd9a05b),
       Hh(0x1c1a22, L::VeryLong, T::Straight, B::None, U::TwoBraids),
       Hh(0x3b2219, L::Long, T::Wavy, B::None, U::SideBun, -1, false, true)},
      {  // saree
       Hh(0x1c1a22, L::Long, T::Straight, B::None, U::SideBun, -1, false, true),
       Hh(0x3b2219, L::VeryLong, T::Wavy, B::None, U::Braid, -1, false, true),
       Hh(0x5e3023, L::Long, T::Wavy, B::Side),
       Hh(0x1c1a22, L::Mid, T::Straight, B::None, U::TopBun, -1, true, true),
       Hh(0x6b3e26, L::Long, T::Curly, B::None),
       Hh(0x1c1a22, L::Long, T::Straight, B::Curtain, U::None, -1, true),
       Hh(0x2e1e3a, L::Long, T::Wavy, B::None, U::SideBraid, -1, false, true),
       Hh(0x8b2f3c, L::Long, T::Straight, B::None, U::HalfUp),
       Hh(0x1c1a22, L::VeryLong, T::Straight, B::None),
       Hh(0x3b2219, L::Shoulder, T::Wavy, B::Side),
       Hh(0x6b3e26, L::Long, T::Straight, B::None, U::TwoBraids),
       Hh(0x1c1a22, L::Mid, T::Wavy, B::None, U::SideBun, -1, true),
       Hh(0x5e3023, L::Long, T::Curly, B::Curtain, U::None, 0xa0522d),
       Hh(0x1c1a22, L::Long, T::Wavy, B::None, U::HalfUp, -1, true),
       Hh(0x3b2219, L::VeryLong, T::Straight, B::Side, U::Braid)},
      {  // pre-wedding
       Hh(0x6b3e26, L::Long, T::Curly, B::None, U::None, -1, true),
       Hh(0x1c1a22, L::Mid, T::Wavy, B::None, U::TopBun, -1, true, true),
       Hh(0xd9a05b, L::Long, T::Wavy, B::Side, U::HalfUp),
       Hh(0x3b2219, L::VeryLong, T::Curly, B::None),
       Hh(0x1c1a22, L::Long, T::Straight, B::None, U::SideBraid, -1, true),
       Hh(0xa0522d, L::Mid, T::Wavy, B::Curtain, U::SideBun, -1, false, true),
       Hh(0xf3d38a, L::Long, T::Curly, B::Side),
       Hh(0x2e1e3a, L::Long, T::Wavy, B::None, U::None, 0x8b2f3c),
       Hh(0x5e3023, L::Mid, T::Straight, B::None, U::TopBun, -1, false, true),
       Hh(0x1c1a22, L::VeryLong, T::Wavy, B::None, U::Braid, -1, true),
       Hh(0x6b3e26, L::Shoulder, T::Curly, B::Curtain),
       Hh(0x3b2219, L::Long, T::Straight, B::Side, U::HalfUp, -1, true),
       Hh(0xb5653b, L::Long, T::Wavy, B::None, U::SidePony),
       Hh(0x1c1a22, L::Long, T::Curly, B::None, U::SideBun, -1, true),
       Hh(0xd9a05b, L::VeryLong, T::Wavy, B::Curtain, U::None, 0xf3d38a)},
      {  // modern
       Hh(0x1c1a22, L::Pixie, T::Straight, B::Side), Hh(0xe8e4ef, L::Bob, T::Straight, B::Full),
       Hh(0x1c1a22, L::Long, T::Straight, B::None, U::HighPony), Hh(0xc2577a, L::Shoulder, T::Wavy, B::Curtain),
       Hh(0x4f8fc0, L::Long, T::Straight, B::None, U::SpaceBuns), Hh(0xf3d38a, L::Long, T::Straight, B::None, U::None, 0xff9ec4),
       Hh(0x6b3e26, L::Bob, T::Wavy, B::Side), Hh(0x7d5ba6, L::Long, T::Wavy, B::Full),
       Hh(0x2e1e3a, L::Mid, T::Straight, B::None, U::SidePony), Hh(0xff9ec4, L::Bob, T::Curly, B::None),
       Hh(0x1c1a22, L::VeryLong, T::Straight, B::Full), Hh(0xb5653b, L::Mid, T::Curly, B::Side),
       Hh(0xd9a05b, L::Long, T::Wavy, B::None, U::HalfUp, 0x4f8fc0), Hh(0x3b2219, L::Shoulder, T::Straight, B::Full),
       Hh(0xe8e4ef, L::Long, T::Wavy, B::Side, U::None, 0xc77dff)}};
  return t[size_t(mode)];
}

// Only the kind is listed; DrawModeItem works out the colours from the item number. The casual
// sneakers at 0, 5 and 12 therefore differ, taking places 1, 8 and 7 of the cloth palette as their
// first colour.
const std::vector<ShoeKind>& ShoeKinds(int mode) {
  using SK = ShoeKind;
  static const std::vector<std::vector<ShoeKind>> t = {
      {SK::Sneaker, SK::Sandal, SK::Flat, SK::AnkleBoot, SK::Loafer, SK::Sneaker, SK::Mule, SK::Wedge, SK::Strappy,
       SK::KneeBoot, SK::Platform, SK::Flat, SK::Sneaker, SK::Sandal, SK::Pump},
      {SK::Jutti, SK::Strappy, SK::Jutti, SK::Sandal, SK::Pump, SK::Jutti, SK::Wedge, SK::Flat, SK::Jutti, SK::Platform,
       SK::Strappy, SK::Jutti, SK::Mule, SK::Jutti, SK::Pump},
      {SK::Strappy, SK::Jutti, SK::Sandal, SK::Jutti, SK::Pump, SK::Flat, SK::Jutti, SK::Wedge, SK::Strappy, SK::Jutti,
       SK::Platform, SK::Mule, SK::Jutti, SK::Pump, SK::Sandal},
      {SK::Pump, SK::Strappy, SK::Platform, SK::Jutti, SK::Mule, SK::Pump, SK::Strappy, SK::Flat, SK::Platform,
       SK::Jutti, SK::Pump, SK::Wedge, SK::Strappy, SK::Mule, SK::Pump},
      {SK::Pump, SK::KneeBoot, SK::AnkleBoot, SK::Platform, SK::Sneaker, SK::Loafer, SK::Strappy, SK::Mule, SK::Pump,
       SK::AnkleBoot, SK::Platform, SK::Sneaker, SK::KneeBoot, SK::Loafer, SK::Strappy}};
  return t[size_t(mode)];
}

// Wraps any index into the 18 cloth colours. The remainder of a negative number is negative in
// C++, hence the second step: -1 gives -1, then 17. The palette must hold at least 18 entries, and
// the one for gems below at least 10.
RGB Pal(int i) { return ClothPalette()[size_t(((i % 18) + 18) % 18)]; }
RGB GemC(int i) { return GemPalette()[size_t(((i % 10) + 10) % 10)]; }
// Goes round gold, silver and rose gold by item number: 0, 1, 2, then gold again at 3. Callers
// pass 0 to 14.
RGB MetalC(int i) {
  switch (i % 3) {
    case 0: return kGold;
    case 1: return kSilver;
    default: return Hex(0xf0b8a0);  // rose gold
  }
}

// Accessories: style index, then colours from the palettes by item and mode.
bool DrawAccessory(cairo_t* cr, int m, const std::string& cat, int i) {
  int k = i + m * 2;
  // The steps 5 and 7 share no factor with the palette's 18, so the fifteen items of a mode get
  // fifteen different colours for a, and likewise for b. Casual item 2 takes places 10 and 0 (18
  // wrapped). The gems repeat after ten items.
  RGB a = Pal(i * 5 + m * 3), b = Pal(i * 7 + m * 5 + 4), gem = GemC(i + m), metal = MetalC(i);
  // Modes 1, 2 and 3 are lehnga, saree and prewedding; casual and modern are the rest.
  bool indian = m == 1 || m == 2 || m == 3;
  // These modes leave out rose gold: items 3, 7 and 11 are silver and the others gold. The icon
  // code in RegisterWardrobe repeats this rule and must change with it.
  if (indian) metal = (i % 4 == 3) ? kSilver : kGold;
  if (cat == "necklace") {
    // Heavier pieces first in the Indian modes.
    static const int indianOrder[] = {5, 9, 2, 1, 4, 10, 5, 9, 3, 11, 6, 0, 8, 7, 4};
    // Casual starts at the first entry, and modern, with m = 4, starts four places on, at style 6,
    // and wraps round at 15.
    static const int westernOrder[] = {0, 1, 2, 3, 6, 7, 8, 10, 11, 4, 0, 3, 1, 6, 2};
    // A style number that occurs twice in an order still gives two different necklaces, because
    // the gem moves on with the item: style 5 is both item 0 and item 6 in the Indian order, six
    // gems apart.
    DrawNecklace(cr, indian ? indianOrder[i] : westernOrder[(i + m) % 15], gem, metal);
  } else if (cat == "earring") {
    // 4 and 15 share no factor, so each Indian mode shows all fifteen styles once, in mixed order:
    // lehnga begins 1, 5, 9, 13, 2. Elsewhere the style is the item number, which the modern
    // earring icon relies on.
    DrawEarrings(cr, indian ? (i * 4 + m) % 15 : i, gem, metal);
  } else if (cat == "jhumka") {
    DrawJhumkas(cr, i + m, gem, metal);
  } else if (cat == "mufferl") {
    DrawMuffler(cr, i, a, b);
  } else if (cat == "ring") {
    // The last argument is false for the piece as worn and true for its icon in RegisterWardrobe.
    // Style, gem and metal must be the same in both calls, or the card shows a different ring from
    // the one put on. The same holds for watch, chotibindi and nosepin.
    DrawRing(cr, i, gem, metal, false);
  } else if (cat == "watch") {
    DrawWatch(cr, i, i % 2 ? a : Hex(0x8a5a3c), kWhite, false);
  } else if (cat == "hat") {
    DrawHat(cr, i, a, b);
  } else if (cat == "glasses") {
    DrawGlasses(cr, i, i % 4 == 0 ? Hex(0x2b2d42) : a, i % 3 == 0 ? Hex(0x3a3a5a) : Lighter(b, 0.2));
  } else if (cat == "flower") {
    DrawHairFlower(cr, i, a, b);
  } else if (cat == "purse") {
    // In the Indian modes every third purse, from item 0 on, has style 6. The others step through
    // the twelve styles, shifted by the mode: lehnga item 1 has style 2 and item 11 wraps round to
    // style 0.
    DrawPurse(cr, indian && i % 3 == 0 ? 6 : (i + m) % 12, Base(a), b);
  } else if (cat == "chotibindi") {
    DrawChotiBindi(cr, i + m, gem, metal, false);
  } else if (cat == "bindi") {
    DrawBindi(cr, i, i % 3 == 0 ? Hex(0xc1121f) : gem, kGold);
  } else if (cat == "varmala") {
    DrawVarMala(cr, i + m, i % 2 ? Hex(0xe63946) : Hex(0xff5c8a), kGold);
  } else if (cat == "bangels") {
    DrawBangles(cr, i, a, b);
  } else if (cat == "headwears") {
    // Both lists are indexed by item number and name each style at most once, so no head wear
    // repeats within a mode. Prewedding uses the first, any other mode the second.
    static const int bridal[] = {8, 9, 0, 4, 6, 11, 5, 10, 15, 16, 17, 2, 1, 18, 19};
    static const int street[] = {1, 2, 3, 7, 4, 10, 11, 0, 5, 12, 13, 14, 6, 9, 18};
    DrawHeadWear(cr, m == 3 ? bridal[i] : street[i], a, b);
  } else if (cat == "bracelet") {
    DrawBracelet(cr, i + m, gem, metal);
  } else if (cat == "umbrella") {
    DrawUmbrella(cr, i, a, b);
  } else if (cat == "basket") {
    // Over the right forearm: the left hand holds the umbrella.
    cairo_save(cr);
    // Mirrors the drawing about x = 300, the middle of the character: a point at x = 200 lands at
    // 400. Shading and pattern are mirrored along with it.
    cairo_translate(cr, 600, 0);
    cairo_scale(cr, -1, 1);
    DrawBasket(cr, i, a, b);
    cairo_restore(cr);
  } else if (cat == "pet") {
    static const uint32_t fur[] = {0xf4a261, 0xffffff, 0x8d6e63, 0xd9a05b, 0xfff1a8,
                                   0x6c757d, 0xffd6a5, 0xf8f9fa, 0xb08968, 0xffe66d,
                                   0x343a40, 0xe9c46a, 0xcdb4db, 0xa0522d, 0xffd166};
    // The fur is set for each item, while the second colour steps by 3 through 18 and so comes
    // back every six items: 0, 6 and 12 share one.
    DrawPet(cr, i, Hex(fur[i]), Pal(i * 3 + 1));
  } else if (cat == "hairpin") {
    DrawHairPin(cr, i, a, b);
  } else if (cat == "nosepin") {
    DrawNosePin(cr, i, gem, metal, false);
  } else if (cat == "tatto") {
    // Five inks go round the fifteen items, so 0, 5 and 10 have the same colour but different
    // styles.
    static const uint32_t ink[] = {0x8b3a1a, 0x6d1a1a, 0x3d1c10, 0xa0522d, 0x5c2a12};
    DrawTattoo(cr, i, Hex(ink[i % 5]));
  } else {
    // An unknown category draws nothing, and the false goes back through DrawModeItem to
    // DrawWorn's caller.
    return false;
  }
  (void)k;
  return true;
}

bool DrawModeItem(cairo_t* cr, const std::string& mode, const std::string& cat, int i) {
  int m = ModeIndex(mode);
  // This check guards every lookup below, since the tables hold fifteen entries and are indexed
  // without a test of their own.
  if (i < 0 || i > 14) return false;
  if (DrawMakeup(cr, mode, cat, i)) return true;
  if (cat == "dress") {
    // Works on a copy, because the table is shared by all calls and must keep its plain colours.
    // Base is applied here, at drawing time, and not in the table.
    Garment g = Dresses(m)[size_t(i)];
    g.a = Base(g.a);
    g.b = Base(g.b);
    // Gives each item a number of its own, mode times 100 plus item: saree 4 is 204. The highest
    // is 414, well clear of the 998 and 999 used for the special hair and dress.
    DrawGarment(cr, g, uint64_t(m * 100 + i));
    return true;
  }
  if (cat == "hair") {
    Hair h = Hairs(m)[size_t(i)];
    h.color = Base(h.color);
    DrawHair(cr, h, uint64_t(m * 100 + i));
    return true;
  }
  if (cat == "shoes") {
    // The two colours step by 5 and by 3, so neighbouring items differ in both. The last value is
    // true for one item in four, starting at a different item in each mode from casual to
    // prewedding.
    Shoe s{ShoeKinds(m)[size_t(i)], Pal(i * 5 + m * 2 + 1), Pal(i * 3 + m + 9), (i + m) % 4 == 3};
    // Juttis replace the palette colour picked above: gold for odd items, a shade from the palette
    // for even ones. This has to come before Base is applied, so that the final colour is the one
    // it receives.
    if (s.kind == ShoeKind::Jutti) s.color = i % 2 ? kGold : Pal(i * 5 + 6);
    s.color = Base(s.color);
    DrawShoes(cr, s);
    return true;
  }
  return DrawAccessory(cr, m, cat, i);
}

// The dress behind char/dress_default. DrawWorn draws it with its colours as they are, without the
// Base step that DrawModeItem adds for the wardrobe's dresses.
Garment DefaultDress() { return G(N::Scoop, S::None, 0, K::ALine, 860, 125, 0xe9d5ff, 0xe9d5ff, Pt::Solid, 0, 0); }
Hair DefaultHair() { return Hh(0x6b3e26, L::Long, T::Wavy, B::Side); }

// Draws one of the six special items by name, and returns false for any other. Items built from
// several calls rely on their order, since each call paints over the one before.
bool DrawSpecial(cairo_t* cr, const std::string& what) {
  if (what == "dress") {
    Garment g = G(N::Sweet, S::Puff, 0, K::Ball, 1172, 272, 0xff4d8d, 0xb5179e, Pt::Sequins, 0,
                  XBorder | XTiers | XTrain | XGlow | XSequinTop | XRuffle, 0xf5c542, 0xffd6f0);
    g.b = Base(Hex(0xc9184a));
    g.a = Base(Hex(0xff4d8d));
    DrawGarment(cr, g, 999);
    // A jewelled sash at the waist.
    for (int i = -5; i <= 5; ++i) Gem(cr, 300 + i * 10, 536 + std::abs(i) * 0.6, 4.2, i % 2 ? kWhite : kGold, 1);
  } else if (what == "hair") {
    Hair h = Hh(0x7a3b1e, L::VeryLong, T::Curly, B::Curtain, U::None, 0xf3d38a, true, false);
    h.color = Base(h.color);
    DrawHair(cr, h, 998);
    // Comes after the hair so that the head wear lies on top of it. Both belong to the one
    // picture, so they are worn and taken off together.
    DrawHeadWear(cr, 0, Hex(0xff3d7f), kWhite);
  } else if (what == "necklace") {
    DrawNecklace(cr, 4, Hex(0xe0115f), kGold);
    DrawNecklace(cr, 10, Hex(0x0f52ba), kSilver);
    // Eight sparkles run from x = 262 to 339 in steps of 11, while height and size repeat every
    // three: y is 330, 354, 378 and the size 5, 7, 9. Number 4 is at 306, 354 with size 7.
    for (int i = 0; i < 8; ++i) Sparkle(cr, 262 + i * 11, 330 + (i % 3) * 24, 5 + i % 3 * 2);
  } else if (what == "purse") {
    // The extra true is passed for this purse alone; the mode purses leave that argument at its
    // default.
    DrawPurse(cr, 2, Base(Hex(0xd4af37)), Hex(0xe0115f), true);
  } else if (what == "lipstick") {
    DrawLips(cr, Base(Hex(0xb3001b)), 1.3, true);
    Sparkle(cr, 318, 262, 5);
  } else if (what == "lenses") {
    // Two styles in the same colour, one over the other; the second call adds to the first and
    // does not replace it.
    DrawLenses(cr, Base(Hex(0x8e44ff)), 4);
    DrawLenses(cr, Base(Hex(0x8e44ff)), 2);
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Takes three forms of id: char/part, special/item and mode/category/number, as in saree/hat/07.
// Returns false when the slashes do not fit or no drawer knows the name. It paints straight onto
// the given context in the character's canvas units, which lets DrawCloseUp call it under a
// transform of its own.
bool DrawWorn(cairo_t* cr, const std::string& id) {
  auto s1 = id.find('/');
  if (s1 == std::string::npos) return false;
  std::string head = id.substr(0, s1), rest = id.substr(s1 + 1);
  if (head == "char") {
    // The character's own parts are asked for first. The default dress and hair are drawn here
    // because their garment and hair descriptions live in this file.
    if (DrawCharPart(cr, rest)) return true;
    if (rest == "dress_default") {
      DrawGarment(cr, DefaultDress(), 1);
      return true;
    }
    if (rest == "hair_default") {
      DrawHair(cr, DefaultHair(), 1);
      return true;
    }
    return false;
  }
  if (head == "special") return DrawSpecial(cr, rest);
  auto s2 = rest.find('/');
  if (s2 == std::string::npos) return false;
  std::string cat = rest.substr(0, s2);
  // atoi reads decimal even with a leading zero, so 08 is item 8. Text without digits gives 0, and
  // a number above 14 or below 0 is turned down by DrawModeItem.
  int i = std::atoi(rest.c_str() + s2 + 1);
  return DrawModeItem(cr, head, cat, i);
}

namespace {
// A card shows its icon in a 160 px box: icon sets are drawn at that size, never scaled down from a larger
// picture. Each is drawn as on a 180 px design canvas, recorded as vectors and fitted, whole, into the box
// with a small padding, so a small stud is seen and nothing reaching past the design canvas is cut off. A
// nath keeps its own close framing on the ring, its chain to the hair running off the card.
constexpr int kCardIcon = 160;
// The padding is in card pixels on each side, which leaves 160 - 16 = 144 for a fitted item.
constexpr double kIconDesign = 180, kIconPad = 8;

// With `outline`, a thin soft rim is drawn around the item first, so a pale one (a white veil) still reads on
// the white card.
void FitIcon(cairo_t* cr, const std::function<void(cairo_t*)>& draw, bool fit, bool outline = false) {
  // Without fitting, the 180 unit canvas is only scaled by 160/180, so the drawing keeps the
  // position and margins it gave itself. No outline is drawn on this path, whatever the argument
  // says.
  if (!fit) {
    cairo_save(cr);
    cairo_scale(cr, kCardIcon / kIconDesign, kCardIcon / kIconDesign);
    draw(cr);
    cairo_restore(cr);
    return;
  }
  // Null extents make the recording unbounded, so parts at negative coordinates or far outside the
  // design canvas are kept and measured. What is stored is drawing commands, which are replayed at
  // the final scale and stay sharp when enlarged.
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* rc = cairo_create(rec);
  draw(rc);
  cairo_destroy(rc);
  double x, y, w, h;
  cairo_recording_surface_ink_extents(rec, &x, &y, &w, &h);
  // An item that draws nothing has an empty extent. The test leaves the card blank and avoids
  // dividing by zero below.
  if (w > 0 && h > 0) {
    const double room = kCardIcon - 2 * kIconPad;
    // At most four times the design size: a tiny stud fills its card without turning into a coin.
    const double k = std::min({room / w, room / h, 4 * kCardIcon / kIconDesign});
    // Eight tinted copies, each moved 1.6 pixels in directions 45 degrees apart, together make the
    // rim. The shift is applied outside the scale, so the rim is equally thin on a small pin and a
    // large crown.
    for (int a = 0; outline && a < 8; ++a) {
      cairo_save(cr);
      cairo_translate(cr, 1.6 * std::cos(a * M_PI / 4) + kCardIcon / 2.0 - k * (x + w / 2),
                      1.6 * std::sin(a * M_PI / 4) + kCardIcon / 2.0 - k * (y + h / 2));
      cairo_scale(cr, k, k);
      cairo_set_source_rgba(cr, 0.45, 0.32, 0.5, 0.35);
      // Uses only the recording's alpha as a stencil for the tint, so the item's own colours do
      // not show in the rim.
      cairo_mask_surface(cr, rec, 0, 0);
      cairo_restore(cr);
    }
    cairo_save(cr);
    // Puts the centre of the inked area, not of the design canvas, on the middle of the card. The
    // item is painted after the rim copies and covers all but their outer edge.
    cairo_translate(cr, kCardIcon / 2.0 - k * (x + w / 2), kCardIcon / 2.0 - k * (y + h / 2));
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // Released only here, because both the rim and the item itself replay the recording.
  cairo_surface_destroy(rec);
}
}  // namespace

// Registers the default dress and hair, the worn pictures of each mode, their card icons and the
// six special items. Each callback copies the names and numbers it needs, so it does not depend on
// the loop variables that were there when it was registered.
void RegisterWardrobe(Registry& r) {
  for (const char* p : {"dress_default", "hair_default"}) {
    std::string id = std::string("char/") + p;
    r.Pic(id, kCharW, kCharH, [id](cairo_t* cr) { DrawWorn(cr, id); });
  }
  for (const auto& m : Modes()) {
    for (const auto& cat : m.categories) {
      // The background and the make-up get no worn picture from this loop. Eyeshade, highlighter
      // and blush still get icons further down, where the close-up calls DrawWorn and reaches
      // DrawMakeup through it.
      if (cat == "bg" || cat == "lipstick" || cat == "eye" || cat == "eyebrow" || cat == "eyeshade" ||
          cat == "highlighter" || cat == "blush")
        continue;
      // Fifteen is also the length of every table above and the limit in DrawModeItem. A larger
      // count here would register pictures that DrawWorn declines to draw.
      for (int i = 0; i < 15; ++i) {
        std::string id = m.id + "/" + cat + "/" + Num2(i);
        r.Pic(id, kCharW, kCharH, [id](cairo_t* cr) { DrawWorn(cr, id); });
      }
    }
    int mi = ModeIndex(m.id);
    // Each set takes the first of three ways that fits: the worn picture shrunk or enlarged whole,
    // a close-up of one side, or a drawing made for the card. All three use ids such as
    // prewedding/hairpin_icon/03, beside the worn prewedding/hairpin/03.
    for (const auto& set : IconSets(m.id))
      for (int i = 0; i < 15; ++i) {
        std::string id = m.id + "/" + set + "_icon/" + Num2(i);
        if (IsFittedWornSet(m.id, set)) {
          // The worn picture's id is built at registration and held by the callback. The inner
          // lambda may refer to it because FitIcon runs it before returning.
          r.Pic(id, kCardIcon, kCardIcon, [worn = m.id + "/" + set + "/" + Num2(i)](cairo_t* cr) {
            FitIcon(
                cr, [&](cairo_t* d) { DrawWorn(d, worn); }, true, true);
          });
          continue;
        }
        if (const CloseUp* c = FindCloseUp(m.id, set)) {
          // Copies the pointer, not the entry; it refers to the constant table and stays good
          // however late the picture is drawn.
          r.Pic(id, kCardIcon, kCardIcon, [worn = m.id + "/" + set + "/" + Num2(i), c](cairo_t* cr) {
            // Not fitted, because DrawCloseUp has already chosen how near to look. Measuring it
            // again would undo the choice made by minSide and the focus.
            FitIcon(
                cr, [&](cairo_t* d) { DrawCloseUp(d, worn, *c); }, false);
          });
          continue;
        }
        r.Pic(id, kCardIcon, kCardIcon, [set, i, mi](cairo_t* out) {
          // The closing argument turns fitting off for nose pins 3, 7 and 11 alone; every other
          // icon in this branch is fitted to the box.
          FitIcon(
              out,
              [&](cairo_t* cr) {
                // The same gem and metal rules as in DrawAccessory, with mi in the place of m, so
                // that the icon has the colours of the worn piece.
                RGB gem = GemC(i + mi), metal = MetalC(i);
                bool indian = mi == 1 || mi == 2 || mi == 3;
                if (indian) metal = (i % 4 == 3) ? kSilver : kGold;
                if (set == "ring")
                  DrawRing(cr, i, gem, metal, true);
                else if (set == "watch")
                  DrawWatch(cr, i, i % 2 ? Pal(i * 5 + mi * 3) : Hex(0x8a5a3c), kWhite, true);
                else if (set == "chotibindi")
                  DrawChotiBindi(cr, i + mi, gem, metal, true);
                else if (set == "nosepin")
                  DrawNosePin(cr, i, gem, metal, true);
                else if (set == "earring") {
                  // A pair at three times its size, placed evenly about the middle of the 180
                  // canvas (90 - 32 and 90 + 32). The result is fitted afterwards, so the gap
                  // between the two matters but not their exact position.
                  for (double x : {58.0, 122.0}) {
                    cairo_save(cr);
                    cairo_translate(cr, x, 40);
                    cairo_scale(cr, 3.0, 3.0);
                    DrawEarringUnit(cr, i, gem, metal);
                    cairo_restore(cr);
                  }
                }
              },
              !(set == "nosepin" && i % 4 == 3));
        });
      }
  }
  // These names must match the branches of DrawSpecial. They are registered at full canvas size,
  // like the worn pictures, so they line up with the character.
  for (const char* s : {"dress", "purse", "necklace", "hair", "lipstick", "lenses"}) {
    std::string id = std::string("special/") + s;
    r.Pic(id, kCharW, kCharH, [id](cairo_t* cr) { DrawWorn(cr, id); });
  }
}

}  // namespace art
