// The drawn asset catalogue: every id the game expects exists with the size its layer needs, every file on
// disk matches its entry, and every asset id a scene names is in the catalogue.
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "Encode.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kGen = STYLEDUEL_GEN_ASSETS;

// Read once and shared by all tests. A catalogue that is absent or does not parse becomes an empty
// object, because value() throws on anything else; the tests then fail on their own checks with a
// readable message.
const json& Catalog() {
  static const json c = [] {
    std::ifstream f(kGen / "catalog.json");
    json j = json::parse(f, nullptr, false);
    return j.is_discarded() ? json::object() : j;
  }();
  return c;
}

// Two digits, as the ids are written: 7 gives "07", 14 gives "14".
std::string Num2(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

struct ModeCats {
  std::string mode;
  std::vector<std::string> categories;  // the category enumeration, value 0..17, lowercased
  // Categories whose items also have a card icon of their own, under "<mode>/<set>_icon/".
  std::vector<std::string> iconSets;
};
const std::vector<ModeCats>& Modes() {
  static const std::vector<std::string> indian = {"lipstick", "eye",     "eyebrow",    "eyeshade", "highlighter",
                                                  "blush",    "dress",   "hair",       "earring",  "necklace",
                                                  "chotibindi", "bindi", "varmala",    "bangels",  "jhumka",
                                                  "purse",    "shoes",   "bg"};
  static const std::vector<ModeCats> m = {
      {"casual",
       {"lipstick", "eye", "eyebrow", "eyeshade", "highlighter", "blush", "dress", "hair", "mufferl", "necklace",
        "ring", "watch", "hat", "glasses", "flower", "purse", "shoes", "bg"},
       {"ring", "watch", "eyeshade", "highlighter", "blush"}},
      {"lehnga", indian, {"chotibindi", "eyeshade", "highlighter", "blush", "earring", "bangels", "jhumka"}},
      {"saree", indian, {"eyeshade", "highlighter", "blush", "earring", "bangels", "jhumka"}},
      {"prewedding",
       {"lipstick", "eye", "eyebrow", "eyeshade", "highlighter", "blush", "dress", "hair", "earring", "hairpin",
        "headwears", "necklace", "nosepin", "bracelet", "tatto", "purse", "shoes", "bg"},
       {"nosepin", "eyeshade", "highlighter", "blush", "earring", "hairpin", "headwears", "bracelet"}},
      {"modern",
       {"lipstick", "eye", "eyebrow", "eyeshade", "highlighter", "blush", "dress", "hair", "earring", "necklace",
        "headwears", "bracelet", "umbrella", "purse", "shoes", "basket", "pet", "bg"},
       {"earring", "eyeshade", "highlighter", "blush", "headwears", "bracelet"}},
  };
  return m;
}

struct Expect {
  std::string id;
  int w, h;
};

std::vector<Expect> ExpectedPictures() {
  std::vector<Expect> e;
  const int CW = 600, CH = 1200;
  for (const char* p : {"body", "face", "lips_default", "lenses_default", "eyebrows_default", "eyeshade_default",
                        "dress_default", "hair_default"})
    e.push_back({std::string("char/") + p, CW, CH});
  for (const auto& m : Modes()) {
    EXPECT_EQ(m.categories.size(), 18u) << m.mode;
    for (const auto& c : m.categories)
      for (int i = 0; i < 15; ++i) {
        bool bg = c == "bg";
        e.push_back({m.mode + "/" + c + "/" + Num2(i), bg ? 1080 : CW, bg ? 1920 : CH});
      }
    for (const auto& s : m.iconSets)
      for (int i = 0; i < 15; ++i) e.push_back({m.mode + "/" + s + "_icon/" + Num2(i), 160, 160});
    // The recolour maps of what a player can recolour, on the worn picture's canvas.
    for (const char* c : {"dress", "hair", "shoes", "purse", "lipstick", "eye", "eyeshade"})
      for (int i = 0; i < 15; ++i) e.push_back({"recolour/" + m.mode + "/" + c + "/" + Num2(i), CW, CH});
  }
  for (const char* s : {"dress", "purse", "hair", "lipstick", "lenses"})
    e.push_back({std::string("recolour/special/") + s, CW, CH});
  for (const char* s : {"dress", "purse", "necklace", "hair", "lipstick", "lenses"}) {
    e.push_back({std::string("special/") + s, CW, CH});
    e.push_back({std::string("special/") + s + "_icon", 200, 200});
  }
  for (int i = 0; i < 12; ++i) e.push_back({"avatar/" + Num2(i), 256, 256});
  for (const char* s : {"face", "green_mask", "dust", "water", "spots", "blue_mask", "pink"})
    e.push_back({std::string("spa/") + s, 1000, 1300});
  for (const char* t : {"puff", "shower", "towel", "brush", "showertwo", "toweltwo"})
    e.push_back({std::string("spa/tool_") + t, 300, 300});
  for (const char* a : {"interstitial_test", "rewarded_test", "appopen_test"})
    e.push_back({std::string("ads/") + a, 1080, 1920});
  e.push_back({"ads/banner_test", 1080, 170});
  e.push_back({"ads/native_icon", 128, 128});
  e.push_back({"ads/adchoices", 40, 40});
  e.push_back({"ads/native_image", 1000, 520});
  // clang-format off
  const std::vector<Expect> ui = {
      {"ui/lock", 96, 96},          {"ui/video", 96, 96},         {"ui/coin", 64, 64},
      {"ui/coin_icon", 100, 100},   {"ui/hot", 210, 56},          {"ui/perfect", 210, 56},
      {"ui/premium", 210, 56},      {"ui/tick_grey", 56, 56},     {"ui/tick_green", 56, 56},
      {"ui/star", 120, 120},        {"ui/star_empty", 120, 120},  {"ui/score_particle", 80, 80},
      {"ui/loading_bar_bg", 800, 64}, {"ui/loading_bar_fill", 784, 48}, {"ui/versus_panel", 1080, 1920},
      {"ui/vs_badge", 320, 320},    {"ui/card", 180, 220},        {"ui/card_frame", 180, 220},
      {"ui/tab", 130, 130},         {"ui/tab_highlight", 130, 130}, {"ui/close", 120, 120},
      {"ui/back", 120, 120},        {"ui/settings", 120, 120},    {"ui/logo", 900, 420},
      {"ui/button_pink", 440, 140}, {"ui/button_green", 440, 140}, {"ui/button_round", 140, 140},
      {"ui/panel_large", 960, 1300}, {"ui/profile_frame", 300, 300}, {"ui/switch_on", 180, 90},
      {"ui/switch_off", 180, 90}};
  // clang-format on
  e.insert(e.end(), ui.begin(), ui.end());
  for (int i = 0; i < 8; ++i) e.push_back({"ui/confetti_" + std::to_string(i), 48, 48});
  std::set<std::string> cats;
  for (const auto& m : Modes()) {
    e.push_back({"ui/mode_card_" + m.mode, 460, 640});
    cats.insert(m.categories.begin(), m.categories.end());
  }
  for (const auto& c : cats) e.push_back({"ui/tab_" + c, 100, 100});
  return e;
}

TEST(ArtgenCatalog, HasEveryPictureAtItsLayerSize) {
  // value() returns a copy, which this reference keeps alive to the end of the test.
  const json& pics = Catalog().value("pictures", json::object());
  ASSERT_FALSE(pics.empty()) << "no catalogue at " << (kGen / "catalog.json");
  for (const auto& e : ExpectedPictures()) {
    // Must stop the test here: operator[] on a const json needs the key to exist. Wrong sizes
    // below are only recorded, so one run lists them all.
    ASSERT_TRUE(pics.contains(e.id)) << e.id;
    const json& p = pics[e.id];
    EXPECT_EQ(p.value("w", 0), e.w) << e.id;
    EXPECT_EQ(p.value("h", 0), e.h) << e.id;
  }
}

TEST(ArtgenCatalog, HasASoundForEverySlot) {
  const json& snd = Catalog().value("sounds", json::object());
  std::vector<std::string> ids = {"music/bgm"};
  for (const char* s : {"itemselectsfx", "categoryselectsfx", "purchasesfx", "appearsfx", "btnsfx", "popinsfx",
                        "popoutsfx", "coinsfx", "celebratesfx", "taskksfx", "fireworksfx", "watersfx", "losesfx",
                        "idchangdsfx", "iconchangesfx", "towelsfx", "creamsfx", "collectsfx", "swishsfx", "vssfx"})
    ids.push_back(std::string("sfx/") + s);
  // These two sounds come in three numbered variants, 0 to 2.
  for (int k = 0; k < 3; ++k) {
    ids.push_back("sfx/chear_" + std::to_string(k));
    ids.push_back("sfx/partical_move_" + std::to_string(k));
  }
  for (const auto& id : ids) {
    ASSERT_TRUE(snd.contains(id)) << id;
    double s = snd[id].value("seconds", 0.0);
    EXPECT_GT(s, 0.03) << id;
    // Effects must stay under 4 seconds; the music may last up to 30 and, by the last check, at
    // least 8.
    EXPECT_LT(s, id == "music/bgm" ? 30.0 : 4.0) << id;
  }
  EXPECT_GE(snd["music/bgm"].value("seconds", 0.0), 8.0);
}

// Every entry's file decodes, as the game reads it, to the size the entry records; worn layers are not empty.
TEST(ArtgenCatalog, FilesMatchTheirEntries) {
  const json& c = Catalog();
  ASSERT_TRUE(c.contains("pictures"));
  for (const auto& [id, p] : c["pictures"].items()) {
    fs::path file = kGen / p.value("file", std::string());
    std::string why;
    const auto img = sd::ReadPictureFile(file, why);
    // Stops at the first unreadable picture, because the size checks dereference the result; `why`
    // carries the reader's explanation.
    ASSERT_TRUE(img) << id << " " << file << ": " << why;
    const int w = img->width, h = img->height;
    // The file holds the content box alone (the whole picture when opaque); the game puts it back at its offset.
    auto b = p.value("bbox", std::vector<int>{});
    // The box is x, y, width, height. For {100, 200, 300, 400} in a 600x1200 picture the file must
    // be 300x400, and the box ends at 400 and 600, inside the picture. An entry without a box
    // gives an empty vector and stops here, before the indexing.
    ASSERT_EQ(b.size(), 4u) << id;
    EXPECT_GT(b[2], 0) << id << " is empty";
    EXPECT_EQ(w, b[2]) << id;
    EXPECT_EQ(h, b[3]) << id;
    EXPECT_GE(b[0], 0) << id;
    EXPECT_GE(b[1], 0) << id;
    // An entry without a recorded size reads as -1, which no box that passed the checks above can
    // fit.
    EXPECT_LE(b[0] + b[2], p.value("w", -1)) << id;
    EXPECT_LE(b[1] + b[3], p.value("h", -1)) << id;
  }
  for (const auto& [id, s] : c["sounds"].items()) {
    fs::path file = kGen / s.value("file", std::string());
    std::ifstream f(file, std::ios::binary);
    std::array<char, 4> magic{};
    // A file shorter than four bytes fails the read itself.
    ASSERT_TRUE(f.read(magic.data(), 4)) << id;
    // Every Ogg stream opens with these four bytes, so a file of another format under the right
    // name is caught.
    EXPECT_EQ(std::string(magic.begin(), magic.end()), "OggS") << id;
    const double seconds = sd::RecordingAudio::FileSeconds(file);
    // The length is measured from the file and may differ from the entry by 2 ms, which leaves
    // room for rounding.
    EXPECT_NEAR(seconds, s.value("seconds", 0.0), 0.002) << id;
  }
}

// A card shows its icon at the size of the item card's icon box: the icon sets are drawn at that size (never
// scaled down from a larger picture), and each fills a good part of it, the smallest stud included.
TEST(ArtgenLooks, CardIconsAreDrawnAtTheSizeTheCardShowsThemAndFillIt) {
  std::ifstream f(fs::path(STYLEDUEL_SOURCE_ASSETS) / "scenes" / "contest" / "ContestBase.json");
  const json base = json::parse(f, nullptr, false);
  ASSERT_FALSE(base.is_discarded());
  std::vector<int> box;
  const json& card = base.at("templates").at("ItemCard").at("children");
  for (size_t k = 0; k < card.size(); ++k)
    if (card.at(k).value("name", std::string()) == "Icon") box = card.at(k).value("rect", std::vector<int>{});
  ASSERT_EQ(box.size(), 4u);
  int icons = 0;
  const json& pics = Catalog().value("pictures", json::object());
  for (const auto& [id, p] : pics.items()) {
    if (id.find("_icon/") == std::string::npos || id.rfind("special/", 0) == 0) continue;
    ++icons;
    EXPECT_EQ(p.value("w", 0), box[2]) << id;
    EXPECT_EQ(p.value("h", 0), box[3]) << id;
    const auto b = p.value("bbox", std::vector<int>{0, 0, 0, 0});
    EXPECT_GE(std::max(b[2], b[3]), box[2] / 2) << id << " is a speck on its card";
  }
  EXPECT_GT(icons, 0);
}

// Every tab's icon stands whole on its tab: its content keeps off the edges of its canvas (a drawing that
// reaches an edge is cut there).
TEST(ArtgenLooks, TabIconsStandWholeOnTheirCanvas) {
  const json& pics = Catalog().value("pictures", json::object());
  int tabs = 0;
  for (const auto& [id, p] : pics.items()) {
    if (id.rfind("ui/tab_", 0) != 0 || p.value("w", 0) != 100) continue;
    ++tabs;
    const auto b = p.value("bbox", std::vector<int>{0, 0, 0, 0});
    EXPECT_TRUE(b[0] > 0 && b[1] > 0 && b[0] + b[2] < 100 && b[1] + b[3] < 100)
        << id << " reaches its edge: [" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]";
  }
  EXPECT_GT(tabs, 30);
}

// What the character wears sits where a body wears it: the casual overalls go over a top, so nothing bare
// shows on the chest between the straps, and the modern umbrella (left hand) and basket (right forearm) are
// held in different hands.
TEST(ArtgenLooks, OverallsCoverTheChestAndUmbrellaAndBasketTakeOneHandEach) {
  const json& pics = Catalog().value("pictures", json::object());
  ASSERT_TRUE(pics.contains("casual/dress/04"));
  const json& overalls = pics["casual/dress/04"];
  std::string why;
  const auto img = sd::ReadPictureFile(kGen / overalls.value("file", std::string()), why);
  ASSERT_TRUE(img) << why;
  const auto b = overalls.value("bbox", std::vector<int>{});
  ASSERT_EQ(b.size(), 4u);
  for (const auto& [x, y] : {std::pair{300, 380}, std::pair{300, 410}, std::pair{285, 395}, std::pair{315, 395}}) {
    const int fx = x - b[0], fy = y - b[1];
    ASSERT_TRUE(fx >= 0 && fy >= 0 && fx < img->width && fy < img->height) << x << "," << y << " off the dress";
    EXPECT_GT(img->pixels[(size_t(fy) * size_t(img->width) + size_t(fx)) * 4 + 3], 200) << "bare at " << x << "," << y;
  }
  for (int i = 0; i < 15; ++i) {
    for (const auto& [what, right] : {std::pair{"modern/umbrella/", false}, std::pair{"modern/basket/", true}}) {
      const std::string id = what + Num2(i);
      if (!pics.contains(id)) continue;
      const auto box = pics[id].value("bbox", std::vector<int>{});
      ASSERT_EQ(box.size(), 4u) << id;
      const int centre = box[0] + box[2] / 2;
      EXPECT_EQ(centre > 300, right) << id << " is centred at x " << centre;
    }
  }
}

// What the desktop and the packaging checkers read: every icon fills the size of its hicolor folder (none is
// cropped to its content), and a font file's name says its kind (OpenType with CFF outlines: .otf).
TEST(ArtgenCatalog, DesktopIconsFillTheirSizeAndFontsAreNamedByKind) {
  const json& c = Catalog();
  ASSERT_TRUE(c.contains("pictures"));
  for (int size : {48, 64, 128, 256, 512}) {
    const std::string id = "app/icon_" + std::to_string(size);
    ASSERT_TRUE(c["pictures"].contains(id)) << id;
    const fs::path file = kGen / c["pictures"][id].value("file", std::string());
    EXPECT_EQ(file.extension(), ".png") << id;
    std::string why;
    const auto img = sd::ReadPictureFile(file, why);
    ASSERT_TRUE(img) << id << ": " << why;
    EXPECT_EQ(img->width, size) << id;
    EXPECT_EQ(img->height, size) << id;
  }
  const json& fonts = c.value("fonts", json::object());
  for (const char* id : {"ui", "title", "fallback"}) {
    ASSERT_TRUE(fonts.contains(id)) << id;
    const fs::path file = kGen / fonts[id].value("file", std::string());
    std::ifstream f(file, std::ios::binary);
    std::array<char, 4> magic{};
    ASSERT_TRUE(f.read(magic.data(), 4)) << file;
    const bool cff = std::string(magic.begin(), magic.end()) == "OTTO";
    EXPECT_EQ(file.extension(), cff ? ".otf" : ".ttf") << file;
    EXPECT_EQ(file.stem(), id);
  }
  // The title font is Lobster, OpenType: named .otf, and no stale .ttf of it is left to ship beside it.
  EXPECT_EQ(fonts["title"].value("file", std::string()), "fonts/title.otf");
  EXPECT_FALSE(fs::exists(kGen / "fonts/title.ttf"));
}

// Scene data names pictures and sounds by id: any string that starts with an asset group must be catalogued.
// Ids inside repeated templates ("avatar/{i:02}") are checked after expansion by the scene-load test.
TEST(ArtgenCatalog, EveryAssetIdInScenesExists) {
  const json& c = Catalog();
  ASSERT_TRUE(c.contains("pictures"));
  static const std::vector<std::string> groups = {"char/", "casual/", "lehnga/", "saree/", "prewedding/", "modern/",
                                                  "special/", "avatar/", "ui/", "spa/", "ads/", "sfx/", "music/"};
  fs::path scenes = fs::path(STYLEDUEL_SOURCE_ASSETS) / "scenes";
  if (!fs::exists(scenes)) GTEST_SKIP() << "no scenes yet";
  // A std::function, because the lambda has to call itself by name. It visits values, not object
  // keys, and `where` grows into the path shown on failure.
  std::function<void(const json&, const std::string&)> walk = [&](const json& j, const std::string& where) {
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (s.find('{') != std::string::npos) return;
      // A string outside these groups is ignored, so a new asset group has to be added to the list
      // to be checked. rfind at position 0 tests the start alone: "ui/lock" matches, "my/ui/lock"
      // does not.
      for (const auto& g : groups)
        if (s.rfind(g, 0) == 0) {
          // Either table will do, since the scene string does not say whether it means a picture
          // or a sound. Being an EXPECT, it lets the walk go on and report every unknown id.
          EXPECT_TRUE(c["pictures"].contains(s) || c["sounds"].contains(s)) << where << " names unknown asset " << s;
          break;
        }
    } else if (j.is_structured()) {
      // For arrays items() yields the index as key, so a path can read "x.json/objects/3/clip".
      for (const auto& [k, v] : j.items()) walk(v, where + "/" + k);
    }
  };
  // Looks at the folder itself, not at subfolders.
  for (const auto& e : fs::directory_iterator(scenes)) {
    if (e.path().extension() != ".json") continue;
    std::ifstream f(e.path());
    json j = json::parse(f, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << e.path();
    walk(j, e.path().filename().string());
  }
}

art::Rgba FromImage(const sd::RgbaImage& img) { return {img.width, img.height, img.pixels}; }

// A repeatable test picture with an opaque left half and a right half at alpha 90, so the measure
// meets both kinds of pixel.
art::Rgba Pattern(int w, int h) {
  art::Rgba p{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* q = &p.px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      // Values wrap at 256. In a picture 64 wide, pixel (10, 5) becomes 85, 75, 20, 255, and at
      // (40, 5) the red is 295 & 255 = 39.
      q[0] = uint8_t((x * 7 + y * 3) & 255), q[1] = uint8_t((x ^ y) * 5), q[2] = uint8_t(y * 4),
      q[3] = x < w / 2 ? 255 : 90;
    }
  return p;
}

// The measure that gates what artgen stores: blind to colours nobody sees, not to damage where it shows.
TEST(ArtgenStoredPictures, SimilarityCountsWhatIsDrawnOnly) {
  const art::Rgba a = Pattern(64, 48);
  EXPECT_DOUBLE_EQ(art::Ssim(a, a), 1.0);
  art::Rgba hidden = a, noisy = a, faded = a;
  for (size_t i = 0; i < a.px.size(); i += 4) {
    // A pixel takes four bytes, so this picks every third one.
    if (i % 12 == 0) {
      hidden.px[i + 3] = 0, hidden.px[i] = 0;  // the same pixel made invisible under two colours
      faded.px[i + 3] = 0, faded.px[i] = 255;
    }
    // The noise depends only on the byte index, so each run is the same. It touches green alone,
    // leaving alpha as it was.
    noisy.px[i + 1] = uint8_t(noisy.px[i + 1] ^ ((i * 2654435761u) >> 27));
  }
  // The two differ only in the red of fully transparent pixels, so the score must be exactly 1.
  EXPECT_DOUBLE_EQ(art::Ssim(hidden, faded), 1.0);
  EXPECT_LT(art::Ssim(a, noisy), 0.99);
  EXPECT_LT(art::Ssim(a, hidden), 0.99);  // alpha damage counts
  // Pictures of different size score 0 and are not compared over their common area.
  EXPECT_EQ(art::Ssim(a, Pattern(64, 47)), 0.0);
}

// A few shipped pictures, read as the game reads them, against the same pictures drawn again losslessly: a
// background, worn layers (lipstick, dress), a card icon and a full-screen panel with text.
TEST(ArtgenStoredPictures, LookLikeTheirLosslessDrawing) {
  const json& pics = Catalog().value("pictures", json::object());
  ASSERT_FALSE(pics.empty());
  const std::vector<std::string> ids = {"casual/bg/03", "lehnga/lipstick/02", "saree/dress/07", "casual/ring_icon/04",
                                        "ui/versus_panel"};
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("artgen_lossless_" + std::to_string(::getpid()));
  for (const auto& id : ids) {
    // Draws just this one id, as PNG. The quotes keep the shell from splitting paths that contain
    // spaces.
    const std::string cmd = std::string("'") + STYLEDUEL_ARTGEN_BIN + "' --out '" + dir.string() + "' --only '" + id +
                            "' --jobs 1 --lossless > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string why;
    // The slashes in the id become folders: "casual/bg/03" is read from pictures/casual/bg/03.png.
    const auto drawn = sd::ReadPictureFile(dir / "pictures" / (id + ".png"), why);
    ASSERT_TRUE(drawn) << id << ": " << why;
    const auto stored = sd::ReadPictureFile(kGen / pics[id].value("file", std::string()), why);
    ASSERT_TRUE(stored) << id << ": " << why;
    // Both files hold just the content box, so a box of another size scores 0 and fails here too.
    // The limit comes from the encoder's header, so the test follows when it changes.
    EXPECT_GE(art::Ssim(FromImage(*drawn), FromImage(*stored)), art::kMinSsim) << id;
    // Strictly smaller: a stored file of equal size fails, as lossy storage would then gain
    // nothing.
    EXPECT_LT(fs::file_size(kGen / pics[id].value("file", std::string())),
              fs::file_size(dir / "pictures" / (id + ".png")))
        << id << " is stored no smaller than lossless PNG";
  }
  fs::remove_all(dir);
}

}  // namespace
