// Contact sheets: one per mode (every item, labelled, drawn over a faint character so its place shows),
// one of whole looks per mode, one for the interface kit, one for the character, avatars, specials, spa and ads.
// Everything is re-drawn from the vector code at thumbnail size, so no full-size picture is kept in memory.
#include "Sheets.h"

#include <atomic>
#include <functional>
#include <thread>

namespace art {

// The list is built once, on first use, and C++ makes that set-up thread-safe, which matters
// because Looks walks it from several workers. A later entry paints over an earlier one, so moving
// a name changes what covers what.
const std::vector<std::string>& StackOrder() {
  static const std::vector<std::string> o = {
      "bg",     "body",     "tatto",   "face",      "blush",     "highlighter", "eyeshade", "eye",
      "eyebrow", "lipstick", "nosepin", "bindi",     "shoes",     "dress",       "necklace", "mufferl",
      "varmala", "bangels",  "bracelet", "watch",    "ring",      "purse",       "basket",   "hair",
      "earring", "jhumka",   "chotibindi", "hairpin", "flower",   "headwears",   "hat",      "glasses",
      "umbrella", "pet"};
  return o;
}

namespace {

// Size and drawing are kept apart: Grid and Looks only work out w and h and store a closure, and a
// worker in WriteSheets later creates the surface and runs draw on it.
struct Sheet {
  std::string file;
  int w, h;
  std::function<void(cairo_t*)> draw;
};

// Linear search where the first match wins. The pointer leads into reg.pictures, so it holds only
// while that list is unchanged; null means no such id.
const PicDef* Find(const Registry& reg, const std::string& id) {
  for (const auto& p : reg.pictures)
    if (p.id == id) return &p;
  return nullptr;
}

// A picture as large as the character canvas counts as a layer. The body is left out so that Cell
// shows it whole instead of cropping it.
bool IsWorn(const PicDef& d) {
  return d.w == kCharW && d.h == kCharH && d.id != "char/body";
}

// Draws picture `d` fitted into the cell (x, y, w, h), cropped to its bbox when it is a worn layer.
void Cell(cairo_t* cr, const PicDef& d, const std::array<int, 4>& box, double x, double y, double w, double h,
          const std::string& label) {
  cairo_save(cr);
  // The bottom 22 units of the cell stay free for the label.
  RoundRect(cr, x, y, w, h - 22, 10);
  Set(cr, Hex(0xfff4f8));
  cairo_fill_preserve(cr);
  Stroke(cr, Hex(0xf3c4d6), 1.5);
  cairo_clip(cr);
  cairo_new_path(cr);
  double sx = 0, sy = 0, sw = d.w, sh = d.h;
  // A zero-width box means there is nothing to crop to, so the whole canvas is shown.
  if (IsWorn(d) && box[2] > 0) {
    double pad = 14;
    sx = box[0] - pad, sy = box[1] - pad, sw = box[2] + 2 * pad, sh = box[3] + 2 * pad;
  }
  // Fits the source area inside the frame. In a 142 x 168 cell a 100 x 60 box becomes 128 x 88
  // with padding, so s = min(134/128, 138/88) = about 1.05. The cap below stops tiny items from
  // being blown up more than three times.
  double s = std::min((w - 8) / sw, (h - 30) / sh);
  s = std::min(s, 3.0);
  double ox = x + (w - sw * s) / 2, oy = y + (h - 22 - sh * s) / 2;
  // Cairo applies the last transform first: the crop corner moves to the origin, is scaled, then
  // lands on (ox, oy).
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, s, s);
  cairo_translate(cr, -sx, -sy);
  // The ghost figure is painted before the item so the item stays on top. Body and face go through
  // one group and are faded together; fading each alone would let the body show through the face.
  if (IsWorn(d) && d.id.rfind("char/", 0) != 0) {
    cairo_push_group(cr);
    DrawWorn(cr, "char/body");
    DrawWorn(cr, "char/face");
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.3);
  }
  d.draw(cr);
  cairo_restore(cr);
  // Drawn after the restore, so neither the clip nor the picture's scale affects the text.
  TextAt(cr, label, Font::UiBold, 13, x + w / 2, y + h - 10, Hex(0x7a2e52));
}

void Title(cairo_t* cr, const std::string& t, double w) {
  cairo_rectangle(cr, 0, 0, w, 90);
  FillV(cr, Hex(0xff8fb8), Hex(0xff5c8a), 0, 90);
  cairo_new_path(cr);
  TextAt(cr, t, Font::Title, 52, w / 2, 46, kWhite, 0.5, 3, Hex(0xb0245a));
}

void Background(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  Set(cr, Hex(0xfffafc));
  cairo_fill(cr);
}

// A grid of ids with labels.
Sheet Grid(const Registry& reg, const std::map<std::string, std::array<int, 4>>& boxes, const std::string& file,
           const std::string& title, const std::vector<std::vector<std::string>>& rows, int cols, double cw, double ch,
           const std::vector<std::string>& rowLabels) {
  int nrows = 0;
  // Rounds up: 23 ids in 15 columns take (23 + 14) / 15 = 2 lines. This must agree with how draw
  // advances y, which moves down once even for an empty row, so callers pass only non-empty rows.
  for (auto& r : rows) nrows += int((r.size() + size_t(cols) - 1) / size_t(cols));
  double lw = rowLabels.empty() ? 20 : 150;
  int W = int(lw + cols * cw + 20), H = int(100 + nrows * ch + 20);
  Sheet s{file, W, H, nullptr};
  // The closure runs after Grid has returned, so everything is copied except reg, which must
  // outlive the sheet.
  s.draw = [=, &reg](cairo_t* cr) {
    Background(cr, W, H);
    Title(cr, title, W);
    double y = 100;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (!rowLabels.empty()) TextAt(cr, rowLabels[r], Font::UiBold, 22, 14, y + ch / 2 - 10, Hex(0xb0245a), 0);
      for (size_t i = 0; i < rows[r].size(); ++i) {
        if (i > 0 && i % size_t(cols) == 0) y += ch;
        const std::string& id = rows[r][i];
        const PicDef* d = Find(reg, id);
        auto b = boxes.find(id);
        // A skipped id leaves its cell blank; the others keep their places because x comes from i.
        if (!d || b == boxes.end()) continue;
        double x = lw + double(i % size_t(cols)) * cw;
        std::string label = id;
        auto slash = label.find('/');
        // Drops the part before the first slash, so "char/body" is labelled "body". The interface
        // sheet keeps full ids.
        if (title != "Interface" && slash != std::string::npos) label = label.substr(slash + 1);
        Cell(cr, *d, b->second, x + 4, y + 4, cw - 8, ch - 8, label);
      }
      y += ch;
    }
  };
  return s;
}

// Look i combines background i with item i of each category in the mode, on a grid of 5 by 3.
Sheet Looks(const Registry& reg, const Mode& m) {
  const int cols = 5, n = 15;
  const double cw = 330, ch = 640;
  int W = int(cols * cw + 20), H = int(100 + 3 * ch + 20);
  Sheet s{"looks_" + m.id + ".png", W, H, nullptr};
  s.draw = [=, &reg](cairo_t* cr) {
    Background(cr, W, H);
    Title(cr, m.title + " looks", W);
    for (int i = 0; i < n; ++i) {
      // Integer division picks the row: look 7 is in column 2, row 1, at x = 670, y = 740.
      double x = 10 + (i % cols) * cw, y = 100 + (i / cols) * ch;
      cairo_save(cr);
      RoundRect(cr, x + 5, y + 5, cw - 10, ch - 10, 14);
      cairo_clip(cr);
      std::string bg = m.id + "/bg/" + Num2(i);
      if (const PicDef* d = Find(reg, bg)) {
        cairo_save(cr);
        // The larger ratio makes the background cover the cell completely; the rounded clip cuts
        // off the excess.
        double sc = std::max((cw - 10) / d->w, (ch - 10) / d->h);
        cairo_translate(cr, x + 5, y + 5);
        cairo_scale(cr, sc, sc);
        d->draw(cr);
        cairo_restore(cr);
      }
      cairo_translate(cr, x + 15, y + 20);
      cairo_scale(cr, 0.5, 0.5);
      for (const auto& layer : StackOrder()) {
        if (layer == "bg") continue;
        // Body and face are shared by all modes and live under "char/", not under the mode's id.
        if (layer == "body" || layer == "face") {
          DrawWorn(cr, "char/" + layer);
          continue;
        }
        bool has = false;
        // Layers that this mode has no category for are passed over.
        for (auto& c : m.categories) has |= c == layer;
        if (has) DrawWorn(cr, m.id + "/" + layer + "/" + Num2(i));
      }
      cairo_restore(cr);
      TextAt(cr, "look " + Num2(i), Font::UiBold, 18, x + cw / 2, y + ch - 22, kWhite, 0.5, 2, Hex(0x7a2e52));
    }
  };
  return s;
}

}  // namespace

// Sheets are first described on the calling thread, then drawn and saved by a pool. A failed save
// makes the result false but does not stop the remaining sheets.
bool WriteSheets(const Registry& reg, const std::map<std::string, std::array<int, 4>>& boxes,
                 const std::filesystem::path& dir, int jobs) {
  std::vector<Sheet> sheets;
  auto have = [&](const std::string& id) { return boxes.count(id) > 0; };
  for (const auto& m : Modes()) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> labels;
    auto addRow = [&](const std::string& cat) {
      std::vector<std::string> r;
      for (int i = 0; i < 15; ++i)
        if (have(m.id + "/" + cat + "/" + Num2(i))) r.push_back(m.id + "/" + cat + "/" + Num2(i));
      // Row and label are added together, since Grid matches them by index.
      if (!r.empty()) rows.push_back(r), labels.push_back(cat);
    };
    for (const auto& c : m.categories) addRow(c);
    for (const auto& c : IconSets(m.id)) addRow(c + "_icon");
    if (!rows.empty()) {
      sheets.push_back(Grid(reg, boxes, "sheet_" + m.id + ".png", m.title, rows, 15, 150, 176, labels));
      sheets.push_back(Looks(reg, m));
    }
  }
  std::vector<std::string> ui, other;
  for (const auto& p : reg.pictures) {
    if (!have(p.id)) continue;
    if (p.id.rfind("ui/", 0) == 0) ui.push_back(p.id);
    // No prefix begins another, so an id is added at most once.
    for (const char* pre : {"char/", "avatar/", "special/", "spa/", "ads/"})
      if (p.id.rfind(pre, 0) == 0) other.push_back(p.id);
  }
  if (!ui.empty()) sheets.push_back(Grid(reg, boxes, "sheet_ui.png", "Interface", {ui}, 10, 230, 250, {}));
  if (!other.empty())
    sheets.push_back(Grid(reg, boxes, "sheet_avatars_spa.png", "Character, avatars, specials, spa, ads", {other}, 10,
                          230, 290, {}));

  std::atomic<size_t> next{0};
  std::atomic<bool> ok{true};
  auto worker = [&]() {
    // fetch_add hands each index to exactly one worker, and the loop ends once the index passes
    // the list. The list no longer changes by then, so it needs no lock, but picture callbacks do
    // run in parallel.
    for (size_t k; (k = next.fetch_add(1)) < sheets.size();) {
      const Sheet& s = sheets[k];
      cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s.w, s.h);
      cairo_t* cr = cairo_create(surf);
      s.draw(cr);
      cairo_destroy(cr);
      if (cairo_surface_write_to_png(surf, (dir / s.file).c_str()) != CAIRO_STATUS_SUCCESS) ok = false;
      cairo_surface_destroy(surf);
    }
  };
  std::vector<std::thread> pool;
  // A jobs value of zero or less still gives one worker.
  for (int i = 0; i < std::max(1, jobs); ++i) pool.emplace_back(worker);
  // The workers refer to locals of this function, so all must finish before it returns.
  for (auto& t : pool) t.join();
  return ok;
}

}  // namespace art
