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

// Clearing the band moved headers down; what they moved onto must still be readable. Each case: a label the
// player reads and an element drawn over it that must not overlap it.
TEST_F(BannerBand, HeadersMovedBelowTheBandCoverNoLabel) {
  struct Case {
    const char *scene, *label, *over;
  };
  const Case cases[] = {
      {"FacialSpa", "/Canvas/Guide/StepPanel/Plate/Title", "/Canvas/Guide/StepPanel/Header"},
      {"FacialSpa", "/Canvas/Guide/StepPanel/Plate/Hint", "/Canvas/Guide/StepPanel/Header"},
      {"FacialSpa", "/Canvas/Guide/StepPanel/Plate/Hint", "/Canvas/Back"},
  };
  SceneLoader loader;
  BuildList list;
  std::string error;
  ASSERT_TRUE(loader.ReadBuildList(list, error)) << error;
  auto box = [](const GameObject* o) {
    Vec2 c[4];
    o->WorldCorners(c);
    Rect r{c[0].x, c[0].y, 0, 0};
    float x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& p : c) {
      r.x = std::min(r.x, p.x), r.y = std::min(r.y, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    r.w = x1 - r.x, r.h = y1 - r.y;
    return r;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + ": " + c.label + " under " + c.over);
    const int index = int(std::find(list.scenes.begin(), list.scenes.end(), c.scene) - list.scenes.begin());
    std::vector<std::string> errors;
    std::unique_ptr<Scene> scene = loader.Load(c.scene, index, errors);
    ASSERT_TRUE(scene);
    const GameObject* label = scene->Find(c.label);
    const GameObject* over = scene->Find(c.over);
    ASSERT_TRUE(label && over);
    const Rect a = box(label), b = box(over);
    const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    EXPECT_FALSE(overlap) << "label [" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << "], over it [" << b.x
                          << ", " << b.y << ", " << b.w << ", " << b.h << "]";
  }
}

}  // namespace
}  // namespace sd
