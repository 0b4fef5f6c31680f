// The label check finds each way a label's text can fail to show whole, measured by the off-screen SDL
// renderer with the game's faces, and passes labels that show whole (or are not shown at all).
#include "platform/ui/LabelCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

class LabelCheckTest : public uitest::UiTest {};

TEST_F(LabelCheckTest, FindsEachWayATextFailsToShowWhole) {
  struct Case {
    const char* what;
    const char* text;
    Vec2 at, box;
    const char* fault;  // a part of the fault's wording; "" for none
    // What else the bar holds: nothing, a small opaque picture drawn over the label's middle, a backdrop over
    // the whole screen drawn after it (a panel opened over the bar), a label drawn before it whose text ends
    // where the label's begins, or a plate 300 wide that the label sits on.
    enum { kNone, kOver, kBackdrop, kNeighbour, kPlate } other = kNone;
    float alpha = 1;
  } cases[] = {
      {"fits", "Play", {0, 0}, {400, 100}, ""},
      {"wraps onto lines taller than its box", "Reduced motion and more words", {0, 0}, {300, 60}, "overflows"},
      {"one word wider than its box, broken over lines", "Supercalifragilistic", {0, 0}, {160, 600}, "breaks"},
      {"characters no face has", "\u6f22\u5b57", {0, 0}, {400, 100}, "no glyph"},
      {"beyond the screen's right edge", "Play", {560, 0}, {200, 100}, "off the screen"},
      {"under a picture drawn after it", "Play", {0, 0}, {400, 100}, "runs under", Case::kOver},
      {"behind a panel's backdrop", "Play", {0, 0}, {400, 100}, "", Case::kBackdrop},
      {"against the text beside it", "Play", {100, 0}, {300, 100}, "runs into", Case::kNeighbour},
      {"with room from the text beside it", "Play", {160, 0}, {300, 100}, "", Case::kNeighbour},
      {"wider than the plate it sits on", "Reduced motion", {0, 0}, {500, 100}, "spills off", Case::kPlate},
      {"within the plate it sits on", "Play", {0, 0}, {500, 100}, "", Case::kPlate},
      {"faded out, so not shown", "Reduced motion and more words", {0, 0}, {300, 60}, "", Case::kNone, 0},
  };
  std::string error;
  auto renderer = SdlRenderer::Offscreen({}, error);
  ASSERT_TRUE(renderer) << error;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* canvas = Box("Canvas" + std::to_string(n++), {0, 0}, {1080, 1920});
    GameObject* bar = Box("Bar", {0, 0}, {1080, 200}, canvas);
    if (c.other == Case::kNeighbour) {
      // Its text ends 10 px left of the screen's middle; the label's, left-aligned, starts 10 px within its
      // box: boxes that overlap let the texts meet.
      auto* beside = Box("Beside", {-150, 0}, {300, 100}, bar)->AddComponent<Text>();
      beside->text = "Games";
      beside->fontSize = 48;
      beside->alignment = TextAlign::Right;
    }
    GameObject* holder = bar;
    if (c.other == Case::kPlate) {
      holder = Box("Plate", {0, 0}, {300, 100}, bar);
      holder->AddComponent<Image>()->sprite.id = "ui/tab";
    }
    GameObject* label = Box("Label", c.at, c.box, holder);
    auto* text = label->AddComponent<Text>();
    if (c.other == Case::kNeighbour) text->alignment = TextAlign::Left;
    text->text = c.text;
    text->fontSize = 48;
    text->color.a = c.alpha;
    if (c.other == Case::kOver || c.other == Case::kBackdrop) {
      const Vec2 size = c.other == Case::kOver ? Vec2{60, 60} : Vec2{1080, 1920};
      Box("Picture", {0, 0}, size, bar)->AddComponent<Image>()->sprite.id = "ui/close";
    }
    const LabelCheckResult r = CheckLabels(*renderer, scene(), nullptr);
    EXPECT_EQ(r.checked, (c.alpha > 0 ? 1 : 0) + (c.other == Case::kNeighbour ? 1 : 0));
    if (*c.fault == 0) {
      EXPECT_TRUE(r.faults.empty()) << r.faults[0].path << ": " << r.faults[0].why;
    } else {
      ASSERT_EQ(r.faults.size(), 1u);
      EXPECT_NE(r.faults[0].why.find(c.fault), std::string::npos) << r.faults[0].why;
      EXPECT_EQ(r.faults[0].path, label->Path());
      EXPECT_EQ(r.faults[0].text, c.text);
    }
    canvas->SetActive(false);
  }
}

}  // namespace
}  // namespace sd
