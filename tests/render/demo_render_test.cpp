// The runner's fixture scene (tests/data/scenes/runner) drawn through the headless backend: the captured frame shows the background, the
// button in its own picture's colour, and the label's text; a read-back in a frame that was not drawn
// draws it first.
#include <gtest/gtest.h>

#include <map>

#include "app/Boot.h"
#include "platform/data/AssetCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Files.h"
#include "platform/services/Services.h"
#include "platform/services/TempDir.h"

namespace sd {
namespace {

class DemoRender : public ::testing::Test {
 protected:
  void SetUp() override {
    services = Services::ForTests(home.path());
    services->Install();
    backend = std::make_unique<HeadlessBackend>(app::PictureFiles(), app::SoundFiles());
    std::string error;
    app::BootOptions boot;
    boot.firstScene = "Demo";
    boot.extraScenes = std::filesystem::path(STYLEDUEL_TEST_DATA) / "scenes" / "runner";
    game = app::Game::Boot(*backend, boot, error);
    ASSERT_TRUE(game) << error;
    game->RunFrame();
  }
  void TearDown() override {
    game.reset();
    backend.reset();
    services->Uninstall();
  }
  static std::array<int, 3> At(const RgbaImage& img, int x, int y) {
    size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2]};
  }
  // Canvas pixel of a scene object's centre.
  std::pair<int, int> CentreOf(const char* path) {
    GameObject* o = Engine::Get().scenes().ActiveScene()->Find(path);
    EXPECT_TRUE(o) << path;
    if (!o) return {0, 0};
    Vec2 p = WorldToScreenPoint(o->position().XY());
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }

  test::TempDir home;
  std::unique_ptr<Services> services;
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<app::Game> game;
};

TEST_F(DemoRender, CaptureShowsTheScene) {
  RgbaImage img;
  ASSERT_TRUE(backend->CaptureNow(img)) << backend->rendererError();
  ASSERT_EQ(img.width, kScreenWidth);
  ASSERT_EQ(img.height, kScreenHeight);

  // Not one flat colour: the most common colour covers less than the whole frame.
  std::map<uint32_t, int> counts;
  for (size_t i = 0; i < img.pixels.size(); i += 4 * 7)
    ++counts[img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2]];
  int top = 0;
  for (auto& [c, n] : counts) top = std::max(top, n);
  EXPECT_LT(top, static_cast<int>(img.pixels.size() / (4 * 7)) * 95 / 100);

  // The button shows its picture: the centre pixel of ui/button_pink, drawn at its own size.
  auto [bx, by] = CentreOf("/Canvas/TapButton");
  const auto* pic = AssetCatalog::Global().FindPicture("ui/button_pink");
  ASSERT_TRUE(pic) << "the generated assets have no ui/button_pink";
  std::string why;
  auto src = ReadPictureFile(AssetCatalog::Global().PicturePath("ui/button_pink"), why);
  ASSERT_TRUE(src) << why;
  // Sample beside the caption (a quarter in from the left edge), where the picture shows plain.
  int sx = src->width / 4, sy = src->height / 2;
  size_t si = (static_cast<size_t>(sy) * src->width + sx) * 4;
  std::array<int, 3> want{src->pixels[si], src->pixels[si + 1], src->pixels[si + 2]};
  auto got = At(img, bx - 440 / 2 + 440 / 4, by);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 12) << "channel " << c;

  // The label's text differs from the background around it.
  auto [lx, ly] = CentreOf("/Canvas/Label");
  int differing = 0;
  auto bg = At(img, 20, ly);
  for (int x = lx - 200; x < lx + 200; ++x) {
    auto p = At(img, x, ly);
    differing += std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 60;
  }
  EXPECT_GT(differing, 20);
}

TEST_F(DemoRender, ReadBackDrawsTheFrameWhenNothingWasDrawn) {
  EXPECT_FALSE(backend->WantsDraw());
  for (int i = 0; i < 5; ++i) game->RunFrame();
  EXPECT_EQ(backend->framesPresented(), 0);  // headless draws nothing unasked

  // The game's own capture reads pixels back in a frame that was not drawn: the frame is drawn for it.
  RgbaImage read, captured;
  ASSERT_TRUE(backend->renderer()->ReadPixels(read));
  ASSERT_TRUE(backend->CaptureNow(captured));
  EXPECT_EQ(read.pixels, captured.pixels);

  // A requested draw happens in the loop, once.
  backend->RequestDraw();
  EXPECT_TRUE(backend->WantsDraw());
  game->RunFrame();
  EXPECT_EQ(backend->framesPresented(), 1);
  EXPECT_FALSE(backend->WantsDraw());
}

TEST_F(DemoRender, TheTweenAndTheRoutineMoveThings) {
  GameObject* star = Engine::Get().scenes().ActiveScene()->Find("/Canvas/Star");
  GameObject* heart = Engine::Get().scenes().ActiveScene()->Find("/Canvas/Heart");
  ASSERT_TRUE(star && heart);
  float y0 = star->localPosition.y;
  bool heartGrew = heart->localScale.x > 1, heartShrank = heart->localScale.x == 1;
  for (int i = 0; i < 90; ++i) {
    game->RunFrame();
    heartGrew = heartGrew || heart->localScale.x > 1;
    heartShrank = heartShrank || heart->localScale.x == 1;
  }
  EXPECT_GT(star->localPosition.y, y0 + 10);
  EXPECT_TRUE(heartGrew && heartShrank);
}

}  // namespace
}  // namespace sd
