// The recolour maps: beside every worn picture a player can recolour (a dress, hair, shoes, a purse, a
// lipstick, lenses, an eye shade, and the special items of those kinds), `recolour/<picture id>` on the same
// canvas. Its alpha says how much
// of each pixel is the item's own colour (trims, jewels, fixed outlines and prints in other colours are not),
// its grey how light the pixel is against that colour (150 is the colour itself: below is shading, above is a
// highlight). The game recolours the worn layer from the picture and its map alone.
//
// The map comes from drawing the item twice with its main colour swapped for two greys: what changes between
// the two drawings is the item's colour, and the lighter drawing's grey is its shading.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace art {

namespace {

thread_local const RGB* tBase = nullptr;

// The grey the game reads as the item's own colour, and the second grey that tells the colour apart.
constexpr double kMapGrey = 150.0 / 255.0;
constexpr double kProbeGrey = 90.0 / 255.0;
// A pixel whose colour moved this much with the base is all the item's colour (darker outlines drawn from the
// colour move less, and still count whole).
constexpr double kWholeMove = (150.0 - 90.0) * 0.3;

cairo_surface_t* Drawn(const std::string& id, RGB base) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCharW, kCharH);
  cairo_t* cr = cairo_create(s);
  SetRecolourBase(&base);
  DrawWorn(cr, id);
  SetRecolourBase(nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void DrawMap(cairo_t* cr, const std::string& worn) {
  cairo_surface_t* lit = Drawn(worn, {kMapGrey, kMapGrey, kMapGrey});
  cairo_surface_t* probe = Drawn(worn, {kProbeGrey, kProbeGrey, kProbeGrey});
  cairo_surface_t* map = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCharW, kCharH);
  const int stride = cairo_image_surface_get_stride(lit);
  const unsigned char* a = cairo_image_surface_get_data(lit);
  const unsigned char* b = cairo_image_surface_get_data(probe);
  unsigned char* out = cairo_image_surface_get_data(map);
  for (int y = 0; y < kCharH; ++y)
    for (int x = 0; x < kCharW; ++x) {
      const size_t i = size_t(y) * size_t(stride) + size_t(x) * 4;
      const uint32_t pa = *reinterpret_cast<const uint32_t*>(a + i);
      const uint32_t pb = *reinterpret_cast<const uint32_t*>(b + i);
      const double alpha = double(pa >> 24);
      uint32_t px = 0;
      if (alpha > 0) {
        // Premultiplied in the surface: back to straight channels.
        double move = 0, luma = 0;
        const double weights[3] = {0.114, 0.587, 0.299};  // blue, green, red as stored
        for (int ch = 0; ch < 3; ++ch) {
          const double ca = double((pa >> (8 * ch)) & 0xff) * 255.0 / alpha;
          const double cb = double((pb >> (8 * ch)) & 0xff) * 255.0 / alpha;
          move = std::max(move, std::fabs(ca - cb));
          luma += weights[ch] * ca;
        }
        const double mask = std::min(1.0, move / kWholeMove);
        if (mask > 0.02) {
          const double m = std::round(mask * 255);
          const double grey = std::round(std::min(255.0, luma) * mask);  // premultiplied by the mask
          const auto g = uint32_t(grey);
          px = (uint32_t(m) << 24) | (g << 16) | (g << 8) | g;
        }
      }
      *reinterpret_cast<uint32_t*>(out + i) = px;
    }
  cairo_surface_mark_dirty(map);
  cairo_set_source_surface(cr, map, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(map);
  cairo_surface_destroy(probe);
  cairo_surface_destroy(lit);
}

}  // namespace

const RGB* RecolourBase() { return tBase; }
void SetRecolourBase(const RGB* base) { tBase = base; }

void RegisterRecolourMaps(Registry& r) {
  for (const auto& m : Modes())
    for (const char* cat : {"dress", "hair", "shoes", "purse", "lipstick", "eye", "eyeshade"})
      for (int i = 0; i < 15; ++i) {
        const std::string worn = m.id + "/" + cat + "/" + Num2(i);
        r.Pic("recolour/" + worn, kCharW, kCharH, [worn](cairo_t* cr) { DrawMap(cr, worn); });
      }
  for (const char* s : {"dress", "hair", "purse", "lipstick", "lenses"}) {
    const std::string worn = std::string("special/") + s;
    r.Pic("recolour/" + worn, kCharW, kCharH, [worn](cairo_t* cr) { DrawMap(cr, worn); });
  }
}

}  // namespace art
