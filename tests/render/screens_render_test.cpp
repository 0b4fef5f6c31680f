// The main screens drawn through the headless runner and checked on the captured frames: the consent
// dialog, the splash bar half full, the main menu with and without the profile panel, the settings panel,
// mode selection with its cards and badges, the settled versus panel with Start and Spa first, the facial
// spa at each step, the casual contest behind the match-up, each outfit mode's dressing screen, and the
// views of the stage's camera with the banner's band clear.
// Each check compares a patch of the frame with the same patch of the picture drawn there, so a missing,
// misplaced or wrongly coloured element fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/data/AssetCatalog.h"
#include "platform/data/SceneLoader.h"
#include "platform/engine/Backend.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Png.h"
#include "platform/services/TempDir.h"
#include "sim/Runner.h"
#include "support/ContestModes.h"

namespace sd {
namespace {

using Rgb = std::array<double, 3>;

std::optional<RgbaImage> LoadPng(const std::filesystem::path& file) {
  auto bytes = Files::ReadWhole(file);
  if (!bytes) return std::nullopt;
  return Png::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
}

// Mean colour of a (2r+1)² patch around (x, y), top-left origin.
Rgb Patch(const RgbaImage& img, double x, double y, int r = 3) {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      size_t i = (static_cast<size_t>(py) * img.width + px) * 4;
      for (int c = 0; c < 3; ++c) sum[c] += img.pixels[i + c];
      ++n;
    }
  for (double& v : sum) v /= n ? n : 1;
  return sum;
}

double Distance(const Rgb& a, const Rgb& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Where a picture is drawn: its centre in screen space (centre origin, y up) and its size on screen.
struct Placed {
  const char* picture;
  Vec2 centre;
  Vec2 size;
};

// The frame at the point (u, v) of the placed picture (0..1, top-left origin) shows the picture's own colour
// there. The source patch is scaled to the drawn size.
::testing::AssertionResult ShowsPicture(const RgbaImage& frame, const Placed& p, double u, double v) {
  static std::map<std::string, RgbaImage> cache;
  auto it = cache.find(p.picture);
  if (it == cache.end()) {
    std::string why;
    auto img = ReadPictureFile(AssetCatalog::Global().PicturePath(p.picture), why);
    if (!img) return ::testing::AssertionFailure() << "no picture " << p.picture << ": " << why;
    // A file holding only the content box goes back onto its transparent canvas, where the game draws it.
    const AssetCatalog::Picture* e = AssetCatalog::Global().FindPicture(p.picture);
    if (e && e->HasBox() && (img->width != e->w || img->height != e->h)) {
      if (img->width != e->bw || img->height != e->bh)
        return ::testing::AssertionFailure() << p.picture << " is neither its canvas nor its content box";
      RgbaImage canvas{e->w, e->h, std::vector<uint8_t>(size_t(e->w) * size_t(e->h) * 4, 0)};
      for (int y = 0; y < e->bh; ++y)
        std::copy_n(img->pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(e->bw) * 4), size_t(e->bw) * 4,
                    canvas.pixels.begin() + std::ptrdiff_t((size_t(e->by + y) * size_t(e->w) + size_t(e->bx)) * 4));
      img = std::move(canvas);
    }
    it = cache.emplace(p.picture, std::move(*img)).first;
  }
  const RgbaImage& src = it->second;
  const Vec2 topLeft = WorldToScreenPoint({p.centre.x - p.size.x / 2, p.centre.y + p.size.y / 2});
  const double fx = topLeft.x + u * p.size.x, fy = topLeft.y + v * p.size.y;
  const double scale = src.width / static_cast<double>(p.size.x);
  const int r = 3;
  const Rgb want = Patch(src, u * src.width, v * src.height, std::max(1, static_cast<int>(std::lround(r * scale))));
  const Rgb got = Patch(frame, fx, fy, r);
  if (Distance(want, got) <= 22) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << p.picture << " at (" << u << ", " << v << ") -> frame (" << fx << ", " << fy
                                       << "): want " << want[0] << "," << want[1] << "," << want[2] << " got "
                                       << got[0] << "," << got[1] << "," << got[2];
}

// Not one flat colour: the most common colour covers well under the whole frame.
bool NotBlank(const RgbaImage& img) {
  std::map<uint32_t, int> counts;
  int samples = 0;
  for (size_t i = 0; i + 3 < img.pixels.size(); i += 4 * 13, ++samples)
    ++counts[uint32_t(img.pixels[i]) << 16 | uint32_t(img.pixels[i + 1]) << 8 | img.pixels[i + 2]];
  int top = 0;
  for (auto& [c, n] : counts) top = std::max(top, n);
  return samples > 0 && top < samples * 60 / 100 && counts.size() > 200;
}

// Pixels along a row segment that differ clearly from the colour at its start: text on a plate.
int Marks(const RgbaImage& img, Vec2 from, Vec2 to) {
  const Vec2 a = WorldToScreenPoint(from), b = WorldToScreenPoint(to);
  const Rgb base = Patch(img, a.x, a.y, 0);
  int n = 0;
  for (double x = a.x; x <= b.x; x += 1) n += Distance(Patch(img, x, a.y, 0), base) > 60;
  return n;
}

// Plays the menus once for the whole suite, capturing each screen.
class ScreensRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir();
    auto shot = [](const char* name) { return "capture " + (dir_->path() / name).string() + "\n"; };
    sim::Options opt;
    opt.seed = 11;
    opt.home = dir_->path() / "home";
    const std::string script =
        "wait 0.2\n" + shot("consent.png") +
        "tap /Canvas/Dialog/Panel/Yes\n"
        "until scene Splash 2\n"
        "wait 1.5\n" + shot("splash.png") +
        "until scene MyMainMenu 5\n"
        "wait 1\n" + shot("profile.png") +
        "set MainMenu.editorName.text \"\"\n"
        "type MainMenu.editorName Anna\n"
        "tap /Canvas/AvatarPanel/Panel/AvatarScroller/Avatar3/Avatar\n"
        "tap /Canvas/AvatarPanel/Panel/Save\n"
        "wait 0.5\n" + shot("menu.png") +
        "tap /Canvas/UI_Panel/Settings\n"
        "wait 0.6\n" + shot("settings.png") +
        "tap /Canvas/SettingPanel/Panel/Close\n"
        "tap /Canvas/UI_Panel/Play\n"
        "until scene ModeSelection 5\n"
        "wait 0.5\n" + shot("modes.png") +
        "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
        "until active ModeSelection.StartBtn 6\n"
        "wait 0.3\n" + shot("versus.png");
    result_ = new sim::Result(sim::Run(script, opt));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete dir_;
    result_ = nullptr;
    dir_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(result_->ok) << result_->error; }

  static RgbaImage Frame(const char* name) {
    auto img = LoadPng(dir_->path() / name);
    EXPECT_TRUE(img) << name;
    if (!img) return {};
    EXPECT_EQ(img->width, kScreenWidth);
    EXPECT_EQ(img->height, kScreenHeight);
    EXPECT_TRUE(NotBlank(*img)) << name;
    return *img;
  }

  static test::TempDir* dir_;
  static sim::Result* result_;
};
test::TempDir* ScreensRender::dir_ = nullptr;
sim::Result* ScreensRender::result_ = nullptr;

TEST_F(ScreensRender, ConsentDialog) {
  RgbaImage f = Frame("consent.png");
  // The dialog's panel, its Yes button (green) and No button (pink), behind a dim veil over the splash.
  EXPECT_TRUE(ShowsPicture(f, {"ui/button_green", {0, -210}, {440, 140}}, 0.3, 0.85));
  EXPECT_TRUE(ShowsPicture(f, {"ui/button_pink", {0, -370}, {440, 140}}, 0.3, 0.85));
  EXPECT_TRUE(ShowsPicture(f, {"ui/panel_medium", {0, -120}, {900, 960}}, 0.1, 0.7));
}

TEST_F(ScreensRender, SplashBarHalfFull) {
  RgbaImage f = Frame("splash.png");
  const Placed fill{"ui/loading_bar_fill", {0, -620}, {784, 48}};
  EXPECT_TRUE(ShowsPicture(f, fill, 0.2, 0.5));     // filled part
  EXPECT_FALSE(ShowsPicture(f, fill, 0.85, 0.5));   // not filled yet
  EXPECT_TRUE(ShowsPicture(f, {"ui/bg_splash", {0, 0}, {1080, 1920}}, 0.08, 0.95));
}

TEST_F(ScreensRender, MainMenuWithTheProfilePanelOnTheFirstStart) {
  RgbaImage f = Frame("profile.png");
  EXPECT_TRUE(ShowsPicture(f, {"ui/panel_large", {0, -95}, {960, 1410}}, 0.06, 0.6));
  EXPECT_TRUE(ShowsPicture(f, {"ui/button_green", {0, -660}, {440, 140}}, 0.15, 0.5));  // Save
  EXPECT_TRUE(ShowsPicture(f, {"ui/close", {405, 555}, {110, 110}}, 0.5, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/input_field", {0, 180}, {700, 110}}, 0.05, 0.5));
  // The avatar grid: the first card's picture, and the fifth one's (second row).
  EXPECT_TRUE(ShowsPicture(f, {"avatar/00", {-291, 2 - 40}, {156, 156}}, 0.5, 0.78));
  EXPECT_TRUE(ShowsPicture(f, {"avatar/04", {-291, -192 - 40}, {156, 156}}, 0.5, 0.78));
}

TEST_F(ScreensRender, MainMenu) {
  RgbaImage f = Frame("menu.png");
  EXPECT_TRUE(ShowsPicture(f, {"ui/play", {0, -320}, {360, 360}}, 0.25, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/settings", {435, 630}, {120, 120}}, 0.5, 0.12));
  EXPECT_TRUE(ShowsPicture(f, {"ui/more_games", {-250, -735}, {130, 130}}, 0.5, 0.12));
  EXPECT_TRUE(ShowsPicture(f, {"ui/rate", {0, -735}, {130, 130}}, 0.5, 0.12));
  EXPECT_TRUE(ShowsPicture(f, {"ui/privacy", {250, -735}, {130, 130}}, 0.5, 0.12));
  // The chosen avatar in the profile frame, and her name on the plate.
  EXPECT_TRUE(ShowsPicture(f, {"avatar/03", {-330, 630}, {212, 212}}, 0.5, 0.8));
  EXPECT_GT(Marks(f, {-100, 634}, {240, 634}), 15);
  EXPECT_TRUE(ShowsPicture(f, {"ui/bg_menu", {0, 0}, {1080, 1920}}, 0.03, 0.5));
}

TEST_F(ScreensRender, SettingsPanel) {
  RgbaImage f = Frame("settings.png");
  EXPECT_TRUE(ShowsPicture(f, {"ui/panel_medium", {0, 0}, {900, 960}}, 0.06, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/music", {-320, 210}, {120, 120}}, 0.5, 0.12));
  EXPECT_TRUE(ShowsPicture(f, {"ui/sound", {-320, -20}, {120, 120}}, 0.5, 0.12));
  EXPECT_TRUE(ShowsPicture(f, {"ui/vibration", {-320, -250}, {120, 120}}, 0.5, 0.12));
  // The vibration switch: ON lit, OFF unlit, as the scene data first shows it.
  EXPECT_TRUE(ShowsPicture(f, {"ui/tab_highlight", {-105, -275}, {150, 120}}, 0.12, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/tab", {65, -275}, {150, 120}}, 0.12, 0.5));
  // The music slider filled to 0.6 of its track, the sound slider full.
  EXPECT_TRUE(ShowsPicture(f, {"ui/slider_fill", {80, 195}, {520, 40}}, 0.3, 0.5));
  EXPECT_FALSE(ShowsPicture(f, {"ui/slider_fill", {80, 195}, {520, 40}}, 0.85, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/slider_fill", {80, -35}, {520, 40}}, 0.8, 0.5));
}

TEST_F(ScreensRender, ModeSelectionShowsTheCardsAndTheirBadges) {
  RgbaImage f = Frame("modes.png");
  // Cards in the scroller's first two rows (the scroller sits 200 below the centre), at seven eighths.
  EXPECT_TRUE(ShowsPicture(f, {"ui/mode_card_lehnga", {-245, 200}, {402.5, 560}}, 0.5, 0.94));
  EXPECT_TRUE(ShowsPicture(f, {"ui/mode_card_saree", {245, 200}, {402.5, 560}}, 0.5, 0.94));
  EXPECT_TRUE(ShowsPicture(f, {"ui/mode_card_casual", {-245, -390}, {402.5, 560}}, 0.5, 0.94));
  EXPECT_TRUE(ShowsPicture(f, {"ui/mode_card_prewedding", {245, -390}, {402.5, 560}}, 0.5, 0.94));
  // The last card shows its top third below them: there is more to scroll to.
  EXPECT_TRUE(ShowsPicture(f, {"ui/mode_card_modern", {0, -980}, {402.5, 560}}, 0.3, 0.25));
  // Locked cards carry the lock and the price; the open casual card carries neither.
  EXPECT_TRUE(ShowsPicture(f, {"ui/lock", {-96.25, 427.5}, {84, 84}}, 0.5, 0.75));
  EXPECT_TRUE(ShowsPicture(f, {"ui/price_badge", {-245, 77.5}, {210, 84}}, 0.14, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/mode_card_casual", {-245, -390}, {402.5, 560}}, 0.87, 0.09));
  EXPECT_TRUE(ShowsPicture(f, {"ui/coin_bar", {305, 690}, {400, 96}}, 0.1, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/back", {-445, 690}, {120, 120}}, 0.5, 0.12));
}

TEST_F(ScreensRender, VersusPanelAfterTheMatchUp) {
  RgbaImage f = Frame("versus.png");
  EXPECT_TRUE(ShowsPicture(f, {"ui/versus_panel", {0, 0}, {1080, 1920}}, 0.1, 0.2));
  EXPECT_TRUE(ShowsPicture(f, {"ui/versus_panel", {0, 0}, {1080, 1920}}, 0.9, 0.97));
  // Start and, beside it, Spa first.
  EXPECT_TRUE(ShowsPicture(f, {"ui/button_green", {-240, -790}, {440, 140}}, 0.12, 0.5));
  EXPECT_TRUE(ShowsPicture(f, {"ui/button_pink", {240, -790}, {440, 140}}, 0.88, 0.5));
  // Both plates carry a name.
  EXPECT_GT(Marks(f, {-400, 239}, {-60, 239}), 15);
  EXPECT_GT(Marks(f, {60, -576}, {400, -576}), 15);
}

// The facial spa at each of its six steps (the tool resting in the tray, the step's dot lit, its hint written,
// the bar empty) and once all is done (the ribbon and Next), in a run of its own.
class SpaRender : public ScreensRender {
 protected:
  static void SetUpTestSuite() {
    dir_ = new test::TempDir();
    sim::Options opt;
    opt.seed = 5;
    opt.home = dir_->path() / "home";
    std::string script = "set GameManager.modeName CasualMode\nload FacialSpa\n";
    for (int i = 0; i < 6; ++i) {
      script += std::string("until active FacialScript.") + kTools[i] + " 4\nwait 1.2\n";
      script += "capture " + (dir_->path() / ("spa" + std::to_string(i) + ".png")).string() + "\n";
      script += std::string("drag FacialScript.") + kTools[i];
      for (int k = 0; k < 13; ++k) script += " 540 800 540 1260";
      script += "\n";
    }
    script += "wait 1.5\ncapture " + (dir_->path() / "spa_done.png").string() + "\n";
    result_ = new sim::Result(sim::Run(script, opt));
  }
  static constexpr const char* kTools[6] = {"GreenPuff", "shower", "towel", "BlueCreem", "showerTwo", "towelTwo"};
  // Each tool's picture and a point of it that is solid (a shower's middle is thin water).
  struct ToolPicture {
    const char* picture;
    double u, v;
  };
  static constexpr ToolPicture kPictures[6] = {{"spa/tool_puff", 0.5, 0.5},       {"spa/tool_shower", 0.45, 0.3},
                                               {"spa/tool_towel", 0.5, 0.5},      {"spa/tool_brush", 0.5, 0.5},
                                               {"spa/tool_showertwo", 0.45, 0.3}, {"spa/tool_toweltwo", 0.5, 0.5}};
};

TEST_F(SpaRender, EachStepShowsItsToolItsDotItsHintAndAnEmptyBar) {
  for (int step = 0; step < 6; ++step) {
    SCOPED_TRACE(step);
    RgbaImage f = Frame(("spa" + std::to_string(step) + ".png").c_str());
    const ToolPicture& tool = kPictures[step];
    EXPECT_TRUE(ShowsPicture(f, {tool.picture, {0, -750}, {300, 300}}, tool.u, tool.v)) << "the tool at rest";
    for (int dot = 0; dot < 6; ++dot) {
      const char* want = dot < step ? "ui/tick_green" : dot == step ? "ui/star" : "ui/star_empty";
      EXPECT_TRUE(ShowsPicture(f, {want, {-225.0f + 90.0f * dot, 480}, {56, 56}}, 0.5, 0.5)) << "dot " << dot;
    }
    EXPECT_GT(Marks(f, {-440, 555}, {440, 555}), 40) << "the hint line";
    EXPECT_FALSE(ShowsPicture(f, {"spa/progress_fill", {0, 425}, {508, 26}}, 0.3, 0.5)) << "the bar starts empty";
  }
}

TEST_F(SpaRender, AllDoneShowsTheRibbonAndNext) {
  RgbaImage f = Frame("spa_done.png");
  EXPECT_TRUE(ShowsPicture(f, {"spa/banner_done", {0, 610}, {800, 240}}, 0.2, 0.3));
  EXPECT_TRUE(ShowsPicture(f, {"ui/button_green", {0, -720}, {440, 140}}, 0.12, 0.5));
}

// The contest behind the match-up, in a run of its own so that a fault there spares the checks above.
TEST(ScreensRenderContest, CasualModeOpensFromTheMatchUp) {
  test::TempDir dir;
  sim::Options opt;
  opt.seed = 11;
  opt.home = dir.path() / "home";
  const auto shot = dir.path() / "casual.png";
  auto res = sim::Run(
      "tap /Canvas/Dialog/Panel/Yes\n"
      "until scene MyMainMenu 6\n"
      "wait 0.5\n"
      "tap /Canvas/AvatarPanel/Panel/Save\n"
      "tap /Canvas/UI_Panel/Play\n"
      "until scene ModeSelection 5\n"
      "wait 0.3\n"
      "tap /Canvas/UI_Panel/ModeScroller/Content/Casual\n"
      "until active ModeSelection.StartBtn 6\n"
      "tap ModeSelection.StartBtn\n"
      "until scene CasualMode 6\n"
      "wait 1.5\n"
      "capture " + shot.string() + "\n",
      opt);
  ASSERT_TRUE(res.ok) << res.error;
  auto img = LoadPng(shot);
  ASSERT_TRUE(img);
  EXPECT_TRUE(NotBlank(*img));
}

// Each mode's dressing screen as it opens: the mode's own background around the character, the character in
// her slip at the dress-up view, and the dress strip's cards.
class ModeDressingRender : public ::testing::TestWithParam<test::ContestModeCase> {};

TEST_P(ModeDressingRender, ShowsTheModesBackgroundCharacterAndWardrobe) {
  const test::ContestModeCase& m = GetParam();
  test::TempDir dir;
  sim::Options opt;
  opt.seed = 11;
  opt.home = dir.path() / "home";
  const auto shot = dir.path() / "dressing.png";
  const std::string controller = m.table().controller;
  auto res = sim::Run("load " + std::string(m.table().scene) + "\n" +
                          "wait 1.5\n"
                          "print " +
                          controller + ".CharactorMover\n" + "print " + controller + ".dressList[0]\n" + "capture " +
                          shot.string() + "\n",
                      opt);
  ASSERT_TRUE(res.ok) << res.error;
  auto img = LoadPng(shot);
  ASSERT_TRUE(img);
  EXPECT_TRUE(NotBlank(*img));
  const std::string background = std::string(m.art) + "/bg/00";
  // Beside the character, left and right, nothing covers the background.
  for (auto [u, v] : {std::pair{0.13, 0.45}, std::pair{0.08, 0.6}})
    EXPECT_TRUE(ShowsPicture(*img, {background.c_str(), {0, 0}, {1080, 1920}}, u, v)) << m.name;
  const auto& character = res.report["prints"][0]["value"]["position"];
  const Vec2 at{character[0].get<float>(), character[1].get<float>()};
  EXPECT_TRUE(ShowsPicture(*img, {"char/dress_default", at, {600, 1200}}, 0.5, 0.42)) << m.name;
  const auto& card = res.report["prints"][1]["value"]["position"];
  // The card's top edge, above its icon.
  EXPECT_TRUE(ShowsPicture(*img, {"ui/card", {card[0].get<float>(), card[1].get<float>()}, {180, 220}}, 0.5, 0.03))
      << m.name;
}

INSTANTIATE_TEST_SUITE_P(, ModeDressingRender, ::testing::ValuesIn(test::ContestModes()), test::ModeName);

// The widest run of the character's skin along a row, over rows top..bottom (logical pixels from the top), in
// the middle of the screen where she stands (the score plate on the left is of a near colour: at most 170 px
// of it are right of x 200).
int WidestSkin(const RgbaImage& img, int top, int bottom) {
  const Rgb skin{248, 207, 180};
  int widest = 0;
  for (int y = top; y < bottom; y += 2) {
    int run = 0;
    for (int x = 200; x < img.width; ++x) {
      run = Distance(Patch(img, x, y, 0), skin) <= 40 ? run + 1 : 0;
      widest = std::max(widest, run);
    }
  }
  return widest;
}

// The views bring her closer or further through the stage's camera: the make-up view shows the face large
// enough to see what the make-up does, the dress-up view all of her above the wardrobe; and the dressing
// screen keeps its coin balance clear of the banner's band.
TEST(ScreensRenderContest, TheMakeUpViewShowsTheFaceLargeTheDressUpViewTheWholeFigureBelowAClearBand) {
  test::TempDir dir;
  sim::Options opt;
  opt.seed = 11;
  opt.home = dir.path() / "home";
  const auto dress = dir.path() / "dress.png", makeup = dir.path() / "makeup.png";
  const auto capture = [](const std::filesystem::path& f) { return "capture " + f.string() + "\n"; };
  auto res = sim::Run(
      "load CasualMode\n"
      "wait 1.5\n" +
          capture(dress) + "tap /Canvas/GamePlayPanel/AllScrollers/MakeUpButton\nwait 1\n" + capture(makeup),
      opt);
  ASSERT_TRUE(res.ok) << res.error;
  auto d = LoadPng(dress), m = LoadPng(makeup);
  ASSERT_TRUE(d && m);
  const int wardrobeTop = 1340;  // the tab strip
  EXPECT_GE(WidestSkin(*m, 380, wardrobeTop), 400) << "the face across";
  EXPECT_LT(WidestSkin(*d, 380, wardrobeTop), 200);
  // Dressed up, she stands on the tab strip: her legs show just above it.
  EXPECT_GT(WidestSkin(*d, wardrobeTop - 120, wardrobeTop - 40), 10);

  // The coin balance sits below the banner's band (the banner is drawn above the game, out of captures), and
  // the frame shows its digits there.
  std::vector<std::string> errors;
  std::unique_ptr<Scene> scene = SceneLoader().Load("CasualMode", 0, errors);
  ASSERT_TRUE(scene);
  GameObject* coins = scene->Find("/Canvas/GamePanel/TopBar/CoinBar/Coins");
  ASSERT_TRUE(coins);
  Vec2 c[4];
  coins->WorldCorners(c);
  const float top = kScreenHeight / 2.0f - std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  EXPECT_GE(top, float(sdk::AdaptiveBannerHeight(kScreenWidth)));
  const float midY = (c[0].y + c[1].y) / 2;
  EXPECT_GT(Marks(*d, {c[0].x + 4, midY}, {c[2].x - 4, midY}), 15) << "the balance's digits";
}

}  // namespace
}  // namespace sd
