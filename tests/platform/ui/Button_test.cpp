/*
 * Sends simulated pointer input to a button and checks its clicks and its look. A click runs the
 * calls bound in data, which find their target by path and operation name, and then the listeners
 * added in code. The fixture has one of each, CallLog recording the first and a counter the
 * second. Input given to the backend takes effect at the next Step().
 */
#include "platform/ui/Button.h"

#include "platform/data/Registry.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
using uitest::CallLog;
// Ties operation names to methods, so that the "Hit" in the fixture's onClick data can be found
// and called with its arguments.
SD_REGISTER(CallLog) {
  t.Op("Hit", &CallLog::Hit).Op("Level", &CallLog::Level).Op("Name", &CallLog::Name).Op("Pop", &CallLog::Pop);
}

namespace {

class ButtonTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    log = AddWith<CallLog>("Log");
    // Centred on (100, 200) and 300 wide, it spans x from -50 to 250, so the tap at 260 misses it
    // by 10.
    obj = Box("Play", {100, 200}, {300, 120});
    image = obj->AddComponent<Image>();
    image->sprite = {"ui/button_pink"};
    button = obj->AddComponent<Button>();
    button->AddListener(this, [this] { ++listened; });
    SetField(button, "onClick", Json::parse(R"([ {"target": "/Log", "op": "Hit", "args": [7]} ])"));
  }
  CallLog* log = nullptr;
  GameObject* obj = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int listened = 0;
};

TEST_F(ButtonTest, TapRunsBoundCallsThenListeners) {
  EXPECT_EQ(button->targetGraphic, image) << "defaults to the Image on its object";
  backend.Tap(At(100, 200));
  Step();
  EXPECT_EQ(log->calls, (std::vector<std::string>{"Hit 7"}));
  EXPECT_EQ(listened, 1);

  backend.Tap(At(260, 200));  // just outside
  Step();
  EXPECT_EQ(listened, 1);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableInactiveOrReleasedElsewhere) {
  button->interactable = false;
  backend.Tap(At(100, 200));
  Step();
  EXPECT_EQ(listened, 0);
  button->interactable = true;

  backend.Press(At(100, 200));
  // The top edge is at 200 + 60 = 260, so 500 is far off the button.
  backend.MoveTo(At(100, 500));
  backend.Release(At(100, 500));
  Step();
  EXPECT_EQ(listened, 0) << "released off the button";

  obj->SetActive(false);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(listened, 0);
  obj->SetActive(true);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(listened, 1);
  // One entry in all: the refused clicks above reached neither the listener nor the bound call.
  EXPECT_TRUE(log->calls.size() == 1);
}

TEST_F(ButtonTest, TargetGraphicShowsPressAndDisabledState) {
  backend.drawEnabled = true;
  // Looks the button's picture up in the frame last drawn. The -1 colour equals no real tint, so a
  // picture that was not drawn fails the check.
  auto tint = [&] {
    for (auto& c : backend.recorder.calls)
      if (c.what == "ui/button_pink") return c.color;
    return Color{-1, -1, -1, -1};
  };
  Step();
  EXPECT_EQ(tint(), (Color{1, 1, 1, 1}));
  backend.Press(At(100, 200));
  Step();
  EXPECT_EQ(tint(), Button::kPressedTint);
  backend.Release(At(100, 200));
  Step();
  EXPECT_EQ(tint(), (Color{1, 1, 1, 1}));
  button->interactable = false;
  Step();
  EXPECT_EQ(tint(), Button::kDisabledTint);
  // A button may carry its own disabled look (an opaque grey where a faded one would read as a ghost).
  button->disabledTint = Color{0.5f, 0.5f, 0.5f, 1};
  Step();
  EXPECT_EQ(tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
  button->interactable = true;
  Step();
  EXPECT_EQ(tint(), (Color{1, 1, 1, 1}));
}

TEST_F(ButtonTest, ACallWhoseTargetWentIsSkippedAndLogged) {
  GameObject::Destroy(log->gameObject());
  Step();
  // The click still counts and the listener still runs; only the bound call is left out.
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(Logged("skipped: target is gone"));
}

}  // namespace
}  // namespace sd
