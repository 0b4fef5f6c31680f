// Parameter records for the worn pictures: a garment, a hairstyle, shoes and the accessory families.
// The per-mode tables (Wardrobe.cpp) are rows of these; the shape functions (Clothes.cpp, Accessories.cpp)
// draw one row on the 600×1200 character canvas.
#pragma once

#include "Art.h"

namespace art {

enum class Neck { Round, Scoop, V, Square, Boat, High, Sweet, Strapless, Off, Halter };
enum class Sleeve { None, Cap, Short, Puff, Elbow, ThreeQ, Long, Bell };
enum class Cut {
  None,
  ALine,
  Flare,
  Ball,
  Mermaid,
  Pencil,
  Column,
  Anarkali,
  Lehnga,
  Saree,
  HighLow,
  Jeans,
  Skinny,
  Wide,
  Shorts,
  Bootcut
};
enum Extra : unsigned {
  XBelt = 1u << 0,
  XBow = 1u << 1,
  XRuffle = 1u << 2,
  XBorder = 1u << 3,
  XCollar = 1u << 4,
  XButtons = 1u << 5,
  XOveralls = 1u << 6,
  XJacket = 1u << 7,
  XDupatta = 1u << 8,
  XPallu = 1u << 9,
  XPleats = 1u << 10,
  XSequinTop = 1u << 11,
  XWaistBand = 1u << 12,
  XPeplum = 1u << 13,
  XTiers = 1u << 14,
  XTrain = 1u << 15,
  XGlow = 1u << 16,
  XSheerSleeve = 1u << 17,
  XNeckTrim = 1u << 18,
  XPanels = 1u << 19,
};

struct Garment {
  Neck neck = Neck::Round;
  Sleeve sleeve = Sleeve::None;
  double topEnd = 0;  // 0: one-piece dress; otherwise the y where a separate top ends
  Cut cut = Cut::ALine;
  double hemY = 900, hemW = 110;  // hem height and half width (skirts)
  RGB a, b;                       // top colour, bottom colour (same for a dress)
  Pattern pat = Pattern::Solid;
  int patOn = 0;  // 0 everywhere, 1 top only, 2 bottom only
  unsigned extras = 0;
  RGB trim = kGold;
  RGB accent{-1, 0, 0};  // pattern colour; derived when unset
};
void DrawGarment(cairo_t* cr, const Garment& g, uint64_t seed);

enum class HairLen { Pixie, Bob, Shoulder, Mid, Long, VeryLong };
enum class Tex { Straight, Wavy, Curly };
enum class Bangs { None, Full, Side, Curtain };
enum class Updo { None, TopBun, SideBun, HighPony, SidePony, SideBraid, TwoBraids, Pigtails, SpaceBuns, HalfUp, Braid };
struct Hair {
  RGB color;
  HairLen len = HairLen::Long;
  Tex tex = Tex::Straight;
  Bangs bangs = Bangs::None;
  Updo updo = Updo::None;
  RGB streak{-1, 0, 0};  // highlight colour, unset = none
  bool jewels = false;
  bool flowers = false;  // gajra / flowers in a bun
};
void DrawHair(cairo_t* cr, const Hair& h, uint64_t seed);

enum class ShoeKind { Sneaker, Pump, Sandal, AnkleBoot, KneeBoot, Flat, Wedge, Jutti, Platform, Strappy, Loafer, Mule };
struct Shoe {
  ShoeKind kind;
  RGB color;
  RGB accent;
  bool sparkle = false;
};
void DrawShoes(cairo_t* cr, const Shoe& s);

// Accessory families: (style index, colour, metal) → picture on the character canvas; icons reuse them.
void DrawNecklace(cairo_t* cr, int style, RGB gem, RGB metal, double scale = 1);
void DrawEarrings(cairo_t* cr, int style, RGB gem, RGB metal);
void DrawEarringUnit(cairo_t* cr, int style, RGB gem, RGB metal);  // one earring, hung at (0,0)
void DrawJhumkas(cairo_t* cr, int style, RGB gem, RGB metal);
void DrawJhumkaUnit(cairo_t* cr, int style, RGB gem, RGB metal);
void DrawMuffler(cairo_t* cr, int style, RGB a, RGB b);
void DrawRing(cairo_t* cr, int style, RGB gem, RGB metal, bool icon);
void DrawWatch(cairo_t* cr, int style, RGB strap, RGB face, bool icon);
void DrawHat(cairo_t* cr, int style, RGB a, RGB b);
void DrawGlasses(cairo_t* cr, int style, RGB frame, RGB lens);
void DrawHairFlower(cairo_t* cr, int style, RGB a, RGB b);
void DrawPurse(cairo_t* cr, int style, RGB a, RGB b, bool grand = false);
void DrawChotiBindi(cairo_t* cr, int style, RGB gem, RGB metal, bool icon);
void DrawBindi(cairo_t* cr, int style, RGB a, RGB b);
void DrawVarMala(cairo_t* cr, int style, RGB a, RGB b);
void DrawBangles(cairo_t* cr, int style, RGB a, RGB b);
void DrawHeadWear(cairo_t* cr, int style, RGB a, RGB b);
void DrawBracelet(cairo_t* cr, int style, RGB a, RGB b);
void DrawUmbrella(cairo_t* cr, int style, RGB a, RGB b);
void DrawBasket(cairo_t* cr, int style, RGB a, RGB b);
void DrawPet(cairo_t* cr, int style, RGB a, RGB b);
void DrawHairPin(cairo_t* cr, int style, RGB a, RGB b);
void DrawNosePin(cairo_t* cr, int style, RGB gem, RGB metal, bool icon);
void DrawTattoo(cairo_t* cr, int style, RGB ink);

void Bow(cairo_t* cr, double x, double y, double size, RGB c);

// Metal helpers shared by jewellery.
void Metal(cairo_t* cr, RGB metal, double x0, double y0, double x1, double y1, double outline = 1.2);
void Gem(cairo_t* cr, double x, double y, double r, RGB c, int cut = 0);
void Pearl(cairo_t* cr, double x, double y, double r, RGB tint = {1, 0.97, 0.93});

}  // namespace art
