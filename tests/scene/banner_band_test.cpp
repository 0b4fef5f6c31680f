// Every screen keeps the banner's band (the top of the screen, as tall as a full-width adaptive banner) clear
// of its own controls and of the labels a player reads while playing (the coin balance, the names): the
// banner is drawn above the game and would hide them. Buttons, sliders, input fields and labels are checked
// wherever they sit, shown or not, so a panel that opens later is held to it too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/SceneLoader.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace sd {
namespace {

// Top edge of the object's rectangle on screen, in logical pixels from the top.
float TopOnScreen(const GameObject* o) {
  Vec2 c[4];
  o->WorldCorners(c);
  float top = c[0].y;
  for (const Vec2& p : c) top = std::max(top, p.y);
  return kScreenHeight / 2.0f - top;
}

bool Checked(const GameObject* o) {
  return o->GetComponent<Button>() || o->GetComponent<Slider>() || o->GetComponent<InputField>() ||
         o->GetComponent<Text>();
}

// A whole-screen layer (a dim, a full-screen panel) is no control, whatever it carries.
bool FullScreen(const GameObject* o) {
  Vec2 c[4];
  o->WorldCorners(c);
  return std::abs(c[2].x - c[0].x) >= kScreenWidth - 1 && std::abs(c[2].y - c[0].y) >= kScreenHeight - 1;
}

void Collect(const GameObject* o, float band, std::vector<std::string>& out) {
  if (Checked(o) && !FullScreen(o) && TopOnScreen(o) < band - 0.5f)
    out.push_back(o->Path() + " (top " + std::to_string(int(TopOnScreen(o))) + ")");
  for (const auto& ch : o->Children()) Collect(ch.get(), band, out);
}

class BannerBand : public test::EngineFixture {};

TEST_F(BannerBand, EveryScreenKeepsTheTopBandClear) {
  const float band = float(sdk::AdaptiveBannerHeight(kScreenWidth));
  SceneLoader loader;
  BuildList list;
  std::string error;
  ASSERT_TRUE(loader.ReadBuildList(list, error)) << error;
  for (size_t i = 0; i < list.scenes.size(); ++i) {
    std::vector<std::string> errors;
    std::unique_ptr<Scene> scene = loader.Load(list.scenes[i], int(i), errors);
    ASSERT_TRUE(scene) << list.scenes[i];
    std::vector<std::string> inBand;
    for (const auto& root : scene->Roots()) Collect(root.get(), band, inBand);
    std::string all;
    for (const auto& s : inBand) all += "\n  " + s;
    EXPECT_TRUE(inBand.empty()) << list.scenes[i] << ": in the top " << band << " pixels:" << all;
  }
}

}  // namespace
}  // namespace sd
