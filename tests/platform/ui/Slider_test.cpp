#include "platform/ui/Slider.h"

#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

class SliderTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    log = AddWith<CallLog>("Log");
    track = Box("Music", {0, 0}, {400, 40});
    fill = Box("Fill", {0, 0}, {10, 40}, track);
    handle = Box("Handle", {0, 0}, {40, 40}, track);
    slider = track->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.Add(this, [this](float v) { seen.push_back(v); });
    SetField(slider, "onValueChanged", Json::parse(R"([ {"target": "/Log", "op": "Level"} ])"));
  }
  using CallLog = uitest::CallLog;
  CallLog* log = nullptr;
  GameObject *track = nullptr, *fill = nullptr, *handle = nullptr;
  Slider* slider = nullptr;
  std::vector<float> seen;
};

// The handle (40 wide) travels from 20 in from the track's left end to 20 in from its right one, so it never
// stands past the track; a press puts its centre under the finger.
TEST_F(SliderTest, PressAndDragSetTheValueAndReportIt) {
  backend.Press(At(-90, 0));  // a quarter along the handle's travel
  Step();
  EXPECT_FLOAT_EQ(slider->value, 2.5f);
  EXPECT_EQ(seen, (std::vector<float>{2.5f}));
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Level 2.500000"}));
  EXPECT_FLOAT_EQ(handle->localPosition.x, -90);
  EXPECT_FLOAT_EQ(fill->size.x, 110);
  EXPECT_FLOAT_EQ(fill->localPosition.x, -145) << "fill grows from the left edge to the handle's centre";

  backend.MoveTo(At(900, 0));  // past the end: clamped
  backend.Release(At(900, 0));
  Step();
  EXPECT_FLOAT_EQ(slider->value, 10);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
  EXPECT_FLOAT_EQ(handle->localPosition.x, 180) << "its right edge on the track's end";
  EXPECT_FLOAT_EQ(fill->size.x, 380);
  EXPECT_EQ(seen.back(), 10);

  slider->SetValue(0);
  Step();
  EXPECT_FLOAT_EQ(handle->localPosition.x, -180) << "its left edge on the track's start";
}

TEST_F(SliderTest, SetValueClampsRoundsAndReportsOnlyChanges) {
  // The repeated 4 and the silent 6 add no report, and -3 clamps to 0, so just 4 and 0 are seen.
  slider->SetValue(4);
  slider->SetValue(4);
  slider->SetValue(-3);
  slider->SetValueWithoutNotify(6);
  EXPECT_EQ(seen, (std::vector<float>{4, 0}));
  EXPECT_FLOAT_EQ(slider->value, 6);
  slider->wholeNumbers = true;
  slider->SetValue(7.6f);
  EXPECT_FLOAT_EQ(slider->value, 8);
  slider->interactable = false;
  // On an interactable slider this press at the left end would give 0.
  backend.Press(At(-200, 0));
  Step();
  EXPECT_FLOAT_EQ(slider->value, 8);
}

}  // namespace
}  // namespace sd
