/*
 * Offers colours for some wardrobe categories, repaints an item's picture in the chosen one and
 * remembers the choice for each card. One number runs through it all: 0 is the item as designed,
 * and 1 upwards counts into the category's swatch list. ShowInColour mixes the swatch into the
 * designed picture through a grey map and keeps one runtime picture per category. The memory is
 * read from its file on first use and written at each change. ColourSwatches watches the contest's
 * selected category, draws the row of buttons and hands a pick to the contest.
 */
#include "contest/Colours.h"

#include <webp/decode.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "contest/ContestController.h"
#include "contest/ContestRecords.h"
#include "contest/ContestServices.h"
#include "contest/ItemInfo.h"
#include "contest/SideFiles.h"
#include "platform/data/AssetCatalog.h"
#include "platform/data/DebugHooks.h"
#include "platform/data/Registry.h"
#include "platform/engine/FindInScenes.h"
#include "platform/services/Files.h"
#include "platform/services/JsonIO.h"
#include "platform/services/Log.h"
#include "platform/services/Png.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sd {

using contest::Show;

namespace {

// What a stylist offers for each kind of item: colours that suit it, beside the design itself.
constexpr std::array<Swatch, 7> kGarment = {{{"Ivory", 0xf4, 0xeb, 0xd9},
                                             {"Blush", 0xf4, 0xa6, 0xb8},
                                             {"Ruby", 0xb0, 0x15, 0x3a},
                                             {"Emerald", 0x0f, 0x7b, 0x5a},
                                             {"Royal blue", 0x2a, 0x4b, 0xa8},
                                             {"Midnight", 0x23, 0x23, 0x40},
                                             {"Marigold", 0xe8, 0xa3, 0x17}}};
// The place in these lists is what gets saved, counted from 1, so 3 is Chestnut here. Reordering a
// list or inserting into it changes the colour of cards already saved; adding at the end does not.
constexpr std::array<Swatch, 7> kHair = {{{"Jet black", 0x1c, 0x14, 0x12},
                                          {"Espresso", 0x3b, 0x24, 0x18},
                                          {"Chestnut", 0x6e, 0x3b, 0x23},
                                          {"Auburn", 0x8e, 0x3a, 0x1f},
                                          {"Honey", 0xc0, 0x8a, 0x4a},
                                          {"Platinum", 0xe6, 0xd9, 0xbf},
                                          {"Rose", 0xd9, 0x8b, 0xa6}}};
// Lists may differ in length. Six colours here mean that a saved 7 is not offered and is dropped
// on load.
constexpr std::array<Swatch, 6> kShoes = {{{"Black", 0x22, 0x22, 0x22},
                                           {"Nude", 0xd9, 0xb4, 0x9a},
                                           {"Red", 0xc0, 0x19, 0x2e},
                                           {"Gold", 0xd4, 0xaf, 0x37},
                                           {"Silver", 0xc0, 0xc4, 0xcc},
                                           {"White", 0xf2, 0xf2, 0xf2}}};
constexpr std::array<Swatch, 6> kPurse = {{{"Black", 0x22, 0x22, 0x22},
                                           {"Tan", 0xb0, 0x7a, 0x4f},
                                           {"Red", 0xc0, 0x19, 0x2e},
                                           {"Blush", 0xf4, 0xa6, 0xb8},
                                           {"Gold", 0xd4, 0xaf, 0x37},
                                           {"Navy", 0x23, 0x30, 0x5e}}};
constexpr std::array<Swatch, 7> kLips = {{{"Nude", 0xc9, 0x86, 0x73},
                                          {"Rose", 0xd3, 0x5f, 0x7a},
                                          {"Berry", 0x8e, 0x23, 0x52},
                                          {"Classic red", 0xc0, 0x18, 0x2a},
                                          {"Coral", 0xf0, 0x64, 0x4e},
                                          {"Plum", 0x6b, 0x1f, 0x47},
                                          {"Mauve", 0xa0, 0x62, 0x7a}}};
constexpr std::array<Swatch, 6> kLenses = {{{"Brown", 0x6b, 0x42, 0x26},
                                            {"Hazel", 0x8e, 0x6b, 0x35},
                                            {"Green", 0x3e, 0x8e, 0x5a},
                                            {"Blue", 0x3c, 0x78, 0xc8},
                                            {"Grey", 0x8a, 0x94, 0x9e},
                                            {"Violet", 0x7e, 0x57, 0xc2}}};
constexpr std::array<Swatch, 7> kShade = {{{"Bronze", 0xa8, 0x70, 0x3a},
                                           {"Rose gold", 0xd8, 0x9b, 0x8c},
                                           {"Plum", 0x7a, 0x3d, 0x6b},
                                           {"Smoky", 0x4a, 0x4a, 0x55},
                                           {"Emerald", 0x1e, 0x7d, 0x5c},
                                           {"Navy", 0x2b, 0x3f, 0x7a},
                                           {"Champagne", 0xe8, 0xd2, 0xa8}}};

// Ties a category's name to its list. The span points at the constant arrays above, so what
// SwatchesOf returns stays valid for the whole run.
struct CategorySwatches {
  std::string_view category;  // the enumeration name every mode shares
  std::span<const Swatch> swatches;
};
// Names are compared exactly. A category that is not listed has no swatches, and the row of
// buttons stays hidden for it.
constexpr std::array<CategorySwatches, 7> kOffered = {{{"Dress", kGarment},
                                                       {"Hair", kHair},
                                                       {"Shoes", kShoes},
                                                       {"Purse", kPurse},
                                                       {"LipStick", kLips},
                                                       {"Eye", kLenses},
                                                       {"EyeShade", kShade}}};

// The grey of a map that stands for the item's own colour.
constexpr float kMapGrey = 150;

// Gives four bytes a pixel, whichever of the two formats the file has. On failure the result is
// empty and `error` says why, which ShowInColour puts in its log line.
std::optional<RgbaImage> DecodeAsset(const std::string& id, std::string& error) {
  const AssetCatalog& catalog = AssetCatalog::Global();
  const std::filesystem::path path = catalog.PicturePath(id);
  if (path.empty()) {
    error = "no picture " + id;
    return std::nullopt;
  }
  // Files over 16 MiB are refused before any decoding.
  auto bytes = Files::ReadWhole(path, &error, 16u * 1024u * 1024u);
  if (!bytes) return std::nullopt;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  // The extension alone picks the decoder: whatever is not ".png" is taken for WebP.
  if (path.extension() == ".png") return Png::Decode(std::span(data, bytes->size()), &error, 4096u * 4096u);
  int w = 0, h = 0;
  // The library allocates this buffer and gives null on failure; it has to go back through
  // WebPFree.
  uint8_t* rgba = WebPDecodeRGBA(data, bytes->size(), &w, &h);
  if (!rgba) {
    error = "cannot decode " + path.string();
    return std::nullopt;
  }
  RgbaImage out;
  out.width = w;
  out.height = h;
  // Copied out before the buffer is freed. The sizes are widened first so that the product is not
  // worked out in int.
  out.pixels.assign(rgba, rgba + size_t(w) * size_t(h) * 4);
  WebPFree(rgba);
  return out;
}

// A file holding a content box alone goes back on its whole canvas at the catalogue's offset.
RgbaImage OnCanvas(const std::string& id, RgbaImage stored) {
  const AssetCatalog::Picture* p = AssetCatalog::Global().FindPicture(id);
  // Nothing to do for a picture the catalogue does not know, one without a canvas size, or one
  // already at full size.
  if (!p || p->w <= 0 || p->h <= 0 || (stored.width == p->w && stored.height == p->h)) return stored;
  RgbaImage canvas;
  canvas.width = p->w;
  canvas.height = p->h;
  // Zero in all four channels, so the canvas around the content box is transparent, and
  // RecolourPixels skips it.
  canvas.pixels.assign(size_t(p->w) * size_t(p->h) * 4, 0);
  for (int y = 0; y < stored.height; ++y) {
    const int cy = y + p->by;
    if (cy < 0 || cy >= p->h) continue;
    // Cuts the row to the part that lies on the canvas. With a canvas 100 wide and a box of 40, an
    // offset of 80 copies columns 0 to 19, and an offset of -5 copies columns 5 to 39, starting at
    // canvas column 0.
    const int x0 = std::max(0, -p->bx), x1 = std::min(stored.width, p->w - p->bx);
    if (x1 <= x0) continue;
    std::copy_n(stored.pixels.begin() + (size_t(y) * size_t(stored.width) + size_t(x0)) * 4, size_t(x1 - x0) * 4,
                canvas.pixels.begin() + (size_t(cy) * size_t(p->w) + size_t(x0 + p->bx)) * 4);
  }
  return canvas;
}

// The runtime picture each recoloured category shows now.
std::map<int, std::string>& Shown() {
  // Keyed by category value, so a category holds one runtime picture at most and a new colour
  // replaces the last.
  static std::map<int, std::string> shown;
  return shown;
}

void LetGo(int category) {
  auto it = Shown().find(category);
  if (it == Shown().end()) return;
  // The picture goes first, because its id is stored in the entry erased next.
  contest::RemoveRuntimePicture(it->second);
  Shown().erase(it);
}

}  // namespace

// An empty span stands for "no colours here": a category out of range, one without a name, or one
// not in the table. Callers need no other test, since each colour number is then beyond the size.
std::span<const Swatch> SwatchesOf(const ModeTable& table, int category) {
  if (category < 0 || category >= kCategoryCount) return {};
  // A string_view must not be built from a null pointer, hence the empty text for a missing name.
  const std::string_view name = table.categories[size_t(category)].name ? table.categories[size_t(category)].name : "";
  for (const CategorySwatches& o : kOffered)
    if (o.category == name) return o.swatches;
  return {};
}

std::string ColourName(const ModeTable& table, int category, int32_t colour) {
  const auto swatches = SwatchesOf(table, category);
  // Colour numbers start at 1 and the list at 0. For hair, 7 gives "Rose"; 0 and 8 give an empty
  // name.
  return colour > 0 && size_t(colour) <= swatches.size() ? swatches[size_t(colour) - 1].name : "";
}

// Paints in place and leaves the picture's alpha as it is, so the outline of the item does not
// change. Pictures of different sizes are left untouched, as their pixels would not line up.
void RecolourPixels(RgbaImage& picture, const RgbaImage& map, Swatch target) {
  if (picture.width != map.width || picture.height != map.height) return;
  const float t[3] = {float(target.r), float(target.g), float(target.b)};
  // Counted from the buffers and not from width and height, so a buffer shorter than its size
  // claims is not overrun.
  const size_t n = std::min(picture.pixels.size(), map.pixels.size()) / 4;
  for (size_t i = 0; i < n; ++i) {
    uint8_t* px = &picture.pixels[i * 4];
    const uint8_t* m = &map.pixels[i * 4];
    // Alpha in the map marks what may be recoloured; zero leaves skin, buckles or background as
    // drawn. Invisible pixels need no work.
    if (m[3] == 0 || px[3] == 0) continue;
    const float mask = float(m[3]) / 255.0f;
    // Darker than the colour itself is shading, lighter a highlight towards white.
    const float light = float(m[0]) / kMapGrey;
    for (int ch = 0; ch < 3; ++ch) {
      // For a target channel of 200, grey 75 gives a light of 0.5 and 100, grey 150 gives 200
      // itself, and grey 255 gives a light of 1.7, which reaches full 255. The division scales the
      // range above the middle grey so that white in the map is white in the picture.
      const float shaded = light <= 1 ? t[ch] * light : t[ch] + (255 - t[ch]) * (light - 1) / (255 / kMapGrey - 1);
      // The map's alpha sets how far the pixel moves towards the new colour: from 40 towards 100
      // with a map alpha of 102, a mask of 0.4, gives 64.
      const float out = float(px[ch]) + (std::clamp(shaded, 0.0f, 255.0f) - float(px[ch])) * mask;
      // Rounded, as a plain cast would cut the fraction off and darken the picture a little.
      px[ch] = uint8_t(std::lround(std::clamp(out, 0.0f, 255.0f)));
    }
  }
}

// Starts from the designed picture each time, so one colour is not mixed into the one before it.
std::optional<RgbaImage> RecolouredPicture(const std::string& pictureId, Swatch target, std::string& error) {
  auto picture = DecodeAsset(pictureId, error);
  if (!picture) return std::nullopt;
  // The map is filed under the picture's own id with this prefix. A picture without a map fails
  // here, and the item stays as designed.
  const std::string mapId = "recolour/" + pictureId;
  auto map = DecodeAsset(mapId, error);
  if (!map) return std::nullopt;
  // Either file may hold just its content box, each with its own offset, so both go back on their
  // canvas before pixels are matched.
  RgbaImage out = OnCanvas(pictureId, std::move(*picture));
  const RgbaImage onCanvas = OnCanvas(mapId, std::move(*map));
  // Tells the caller of a mismatch; RecolourPixels would merely return without painting.
  if (onCanvas.width != out.width || onCanvas.height != out.height) {
    error = mapId + " is not on the canvas of " + pictureId;
    return std::nullopt;
  }
  RecolourPixels(out, onCanvas, target);
  return out;
}

// Puts the item in its colour, or as designed when that cannot be done, so the image is set on
// each path. The result says whether the colour asked for is the one shown.
bool ShowInColour(Image* image, const Sprite& designed, const ModeTable& table, int category, int32_t colour) {
  const auto swatches = SwatchesOf(table, category);
  // The design is the right answer for colour 0 alone; any other number that gets to the end has
  // failed.
  bool ok = colour == 0;
  if (colour > 0 && size_t(colour) <= swatches.size() && !designed.empty()) {
    std::string error;
    if (auto recoloured = RecolouredPicture(designed.id, swatches[size_t(colour) - 1], error)) {
      // Category, colour and design together make the id, as in "colour/2/3/" followed by the
      // design's id, so two categories cannot take each other's picture.
      const std::string id = "colour/" + std::to_string(category) + "/" + std::to_string(colour) + "/" + designed.id;
      // Before the new picture is set: when the same colour is shown again the two ids are equal,
      // and letting go afterwards would remove the new picture.
      LetGo(category);
      contest::SetRuntimePicture(id, *recoloured);
      Shown()[category] = id;
      contest::SetPicture(image, Sprite{id});
      return true;
    }
    Log::Warning("colours: " + designed.id + " stays as designed: " + error);
  }
  LetGo(category);
  contest::SetPicture(image, designed);
  return ok;
}

// Does not use LetGo, which erases from the map this loop is walking through.
void ForgetColours() {
  for (const auto& [category, id] : Shown()) contest::RemoveRuntimePicture(id);
  Shown().clear();
}

// ---- the memory of colours ----

namespace {
// Written at the head of the file. Parse does not look at it, so raising it has no effect on
// loading by itself.
constexpr int kColoursFileVersion = 1;

// `loaded` is kept apart from the colours because an empty memory is also what a player who has
// chosen nothing has.
struct Memory {
  ColourMemory colours;
  bool loaded = false;
};
Memory& TheMemory() {
  static Memory memory;
  return memory;
}
const bool kMemoryReset = [] {
  // Resets `loaded` along with the colours, so the next game in the process reads the file again
  // and does not go on with the last game's choices.
  debug::AddBootHook([] { TheMemory() = {}; });
  return true;
}();

ColourMemory& Loaded() {
  Memory& m = TheMemory();
  if (!m.loaded) {
    if (const Files* files = DataFiles()) m.colours.Load(*files);
    // Set even when there are no data files, so the read is tried once a game and later calls work
    // from memory.
    m.loaded = true;
  }
  return m.colours;
}

// Whether the style offers `colour` for card `position` of the category named `category`.
bool Offered(std::string_view mode, std::string_view category, int position, int64_t colour) {
  // The number comes in 64 bits wide so that a value from the file is judged before it is
  // narrowed: 4294967297 would turn into 1 as an int32_t and pass. Set, ToText and Parse all ask
  // this one test, so they agree on what counts as a colour.
  const ModeTable* table = FindModeTable(mode);
  const int c = table ? FindCategory(*table, category) : -1;
  return c >= 0 && position >= 0 && position < kMaxCards && colour > 0 &&
         uint64_t(colour) <= SwatchesOf(*table, c).size();
}
}  // namespace

// Looks up without adding anything. A style, category or card that is missing reads as 0, the
// design.
int32_t ColourMemory::Colour(std::string_view mode, std::string_view category, int position) const {
  auto s = styles_.find(mode);
  if (s == styles_.end()) return 0;
  auto c = s->second.find(category);
  if (c == s->second.end()) return 0;
  auto p = c->second.find(position);
  return p == c->second.end() ? 0 : p->second;
}

void ColourMemory::Set(std::string_view mode, std::string_view category, int position, int32_t colour) {
  // The design is stored as no entry at all. This comes before the test below, which refuses 0 and
  // would leave the old colour standing.
  if (colour == 0) {
    auto s = styles_.find(mode);
    if (s == styles_.end()) return;
    auto c = s->second.find(category);
    if (c != s->second.end()) c->second.erase(position);
    return;
  }
  // A colour the style does not offer is ignored, and an earlier choice for the card stays.
  if (!Offered(mode, category, position, colour)) return;
  styles_[std::string(mode)][std::string(category)][position] = colour;
}

// Writes what Parse would accept: entries pass the same test, and the number of styles has the
// same limit.
std::string ColourMemory::ToText() const {
  OrderedJson root;
  root["version"] = kColoursFileVersion;
  OrderedJson styles = OrderedJson::object();
  for (const auto& [mode, categories] : styles_) {
    OrderedJson s = OrderedJson::object();
    for (const auto& [category, cards] : categories) {
      OrderedJson c = OrderedJson::object();
      for (const auto& [position, colour] : cards)
        if (Offered(mode, category, position, colour)) c[std::to_string(position)] = colour;
      // Set can leave empty maps behind when a colour is taken back; they are not written.
      if (!c.empty()) s[category] = std::move(c);
    }
    if (!s.empty() && styles.size() < kMaxStyles) styles[mode] = std::move(s);
  }
  root["styles"] = std::move(styles);
  return JsonIO::Pretty(root);
}

// Fails only when the text as a whole is no JSON object. Anything wrong further in costs that
// entry alone, and its path is noted in `dropped` for the caller.
bool ColourMemory::Parse(std::string_view text, std::string& error, std::vector<std::string>& dropped) {
  styles_.clear();
  auto parsed = JsonIO::Parse(text, {.maxBytes = kMaxFileBytes, .maxDepth = 8});
  if (!parsed || !parsed.value->is_object()) {
    error = parsed ? "does not hold a JSON object" : "is not valid JSON: " + parsed.error;
    return false;
  }
  auto styles = parsed.value->find("styles");
  // No "styles" at all is an empty memory, not damage, and nothing is noted as dropped.
  if (styles == parsed.value->end()) return true;
  if (!styles->is_object()) {
    dropped.push_back("styles");
    return true;
  }
  for (auto s = styles->begin(); s != styles->end(); ++s) {
    // A style enters `styles_` with its first accepted card, so styles without a valid entry do
    // not use up the limit.
    if (styles_.size() >= kMaxStyles || !s.value().is_object()) {
      dropped.push_back(s.key());
      continue;
    }
    for (auto c = s.value().begin(); c != s.value().end(); ++c) {
      if (!c.value().is_object()) {
        dropped.push_back(s.key() + "." + c.key());
        continue;
      }
      for (auto p = c.value().begin(); p != c.value().end(); ++p) {
        int position = -1;
        const std::string& key = p.key();
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), position);
        // The whole key must be a number of at most three characters: "12a" stops early and an
        // empty key gives an error. "-1" does parse, and is refused by Offered for its position.
        const bool number = ec == std::errc() && end == key.data() + key.size() && key.size() <= 3;
        // The type is tested before the value is read, because asking the JSON library for an
        // integer throws on a text value. A fraction such as 1.5 is dropped too.
        if (!number || !p.value().is_number_integer() ||
            !Offered(s.key(), c.key(), position, p.value().get<int64_t>())) {
          dropped.push_back(s.key() + "." + c.key() + "." + key);
          continue;
        }
        styles_[s.key()][c.key()][position] = p.value().get<int32_t>();
      }
    }
  }
  return true;
}

// A missing file is the ordinary start and leaves the memory empty without a log line.
void ColourMemory::Load(const Files& files) {
  styles_.clear();
  if (!files.Exists(kFile)) return;
  std::string error;
  std::vector<std::string> dropped;
  std::optional<std::string> text = files.ReadText(kFile, &error, kMaxFileBytes);
  if (!text || !Parse(*text, error, dropped)) {
    // `text` is empty if the read itself failed, and holds the damaged content if the parse did;
    // both go to the same call.
    styles_.clear();
    SetAsideDamaged(files, kFile, text, error, "the cards go on as designed");
    return;
  }
  if (dropped.empty()) return;
  // The copy has to be made before Save, which replaces the file with one lacking the dropped
  // entries.
  KeepCopyOfDropped(files, kFile, *text, dropped);
  if (!Save(files, &error)) Log::Error(std::string(kFile) + " not written: " + error);
}

bool ColourMemory::Save(const Files& files, std::string* error) const {
  // The limit is the one Load reads with, so a file that gets written is not too large to be read.
  return WriteBesideSave(files, kFile, ToText(), kMaxFileBytes, error);
}

int32_t RememberedColour(const ModeTable& table, int category, int position) {
  if (category < 0 || category >= kCategoryCount) return 0;
  return Loaded().Colour(table.controller, table.categories[size_t(category)].name, position);
}

void RememberColour(const ModeTable& table, int category, int position, int32_t colour) {
  if (category < 0 || category >= kCategoryCount) return;
  ColourMemory& memory = Loaded();
  const char* name = table.categories[size_t(category)].name;
  // An unchanged colour ends here and spares a write of the whole file.
  if (memory.Colour(table.controller, name, position) == colour) return;
  memory.Set(table.controller, name, position, colour);
  std::string error;
  const Files* files = DataFiles();
  // The choice stays in memory when the write fails, so it holds for this game and goes out with
  // the next change.
  if (!files || !memory.Save(*files, &error))
    Log::Error(std::string("colours: ") + ColourMemory::kFile + " not written: " + error);
}

// ---- the row of swatches ----

void ColourSwatches::Start() {
  contest_ = FindComponentInScenes<ContestController>();
  Show(row, false);
  // Without a contest there is nothing to colour: the row stays hidden, and Update and Pick do
  // nothing.
  if (!contest_) return;
  contest_->JudgingStarted.Add(this, [this] { judged_ = true; });
  // Button 0 stands for the design and button i for swatch i, so the button's index is already the
  // colour number.
  for (int i = 0; row && i < int(row->ChildCount()); ++i)
    if (Button* b = row->GetChild(i)->GetComponent<Button>()) contest::OnClick(b, this, [this, i] { Pick(i); });
}

void ColourSwatches::OnDestroy() {
  if (contest_) contest_->JudgingStarted.Remove(this);
  // The runtime pictures are held for the process, not for the scene, so they would otherwise
  // outlive it.
  ForgetColours();
}

// Looks at the contest each frame and redraws when the category or the worn item has changed.
void ColourSwatches::Update() {
  if (!contest_) return;
  const int c = contest_->SelectedCategory();
  GameObject* wardrobe = contest_->ui().aLLScrollers;
  // The row is there while the wardrobe is open and the judging has not begun. A contest without a
  // wardrobe object counts as open.
  const bool dressing = !judged_ && (!wardrobe || wardrobe->activeInHierarchy());
  // The contest may have no category selected, so the index is tested before it is used; an empty
  // choice hides the row.
  const WornChoice worn = c >= 0 && c < kCategoryCount ? contest_->Worn()[size_t(c)] : WornChoice{};
  const bool offered = dressing && !worn.empty() && !SwatchesOf(contest_->table(), c).empty();
  const int shown = offered ? c : -1;
  // While the row is hidden, a change of what is worn does not matter. While it is shown, another
  // item in the same category needs a redraw, since the first button carries its icon.
  if (shown == shownCategory_ && (!offered || worn == shownWorn_)) return;
  shownCategory_ = shown;
  shownWorn_ = worn;
  Draw(shown);
}

// -1 hides the row and resets the public fields with it, which also makes Pick ignore a press.
void ColourSwatches::Draw(int c) {
  category = c;
  swatches.clear();
  Show(row, c >= 0);
  if (c < 0) {
    colour = 0;
    return;
  }
  const WornChoice worn = contest_->Worn()[size_t(c)];
  colour = worn.colour;
  const auto offered = SwatchesOf(contest_->table(), c);
  // The design takes place 0, so `swatches` is one longer than `offered` and its indexes are the
  // colour numbers.
  swatches.emplace_back("As designed");
  for (const Swatch& s : offered) swatches.emplace_back(s.name);
  const auto& icons = contest_->IconTable(c);
  for (int i = 0; row && i < int(row->ChildCount()); ++i) {
    GameObject* button = row->GetChild(i);
    // Buttons beyond the list are hidden: with six colours, seven buttons are used.
    const bool used = size_t(i) < swatches.size();
    Show(button, used);
    if (!used) continue;
    Image* picture = contest::ImageOn(button->GetChild(0));
    if (i == 0) {
      // A negative position becomes a huge unsigned number, so the single comparison with the size
      // below turns it away as well.
      const size_t p = size_t(worn.position);
      const auto& specials = contest_->SpecialItemCards;
      const SpecialInfo* special =
          worn.kind == WornChoice::Kind::Special && p < specials.size() ? specials[p] : nullptr;
      contest::SetPicture(picture, worn.kind == WornChoice::Kind::Card
                                       ? (p < icons.size() ? icons[p] : Sprite{})
                                       : contest::PictureOf(special ? special->itemIcon : nullptr));
      // White, so that the item's icon is shown in its own colours.
      if (picture) picture->color = Color{1, 1, 1, 1};
    } else {
      // Back from the colour number to the list's own index; button 0 was dealt with above, so
      // this cannot go below zero.
      const Swatch& s = offered[size_t(i) - 1];
      contest::SetPicture(picture, Sprite{});
      if (picture) picture->color = Color{s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, 1};
    }
    // The second child marks the button of the colour being worn.
    Show(button->GetChild(1), i == colour);
  }
}

void ColourSwatches::Pick(int32_t k) {
  if (!contest_ || category < 0) return;
  contest::Play(contest::Sfx::ItemSelect);
  // The contest has the last word. When it accepts, Draw reads the colour back from what is worn
  // and does not take `k` for granted; a refusal leaves the row as it is.
  if (contest_->SetColour(category, k)) Draw(category);
}

SD_REGISTER(ColourSwatches) {
  t.Field("row", &ColourSwatches::row)
      .Field("category", &ColourSwatches::category)
      .Field("colour", &ColourSwatches::colour)
      .Field("swatches", &ColourSwatches::swatches)
      .Op("Pick", &ColourSwatches::Pick);
}

}  // namespace sd
