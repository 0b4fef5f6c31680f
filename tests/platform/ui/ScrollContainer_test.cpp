#include "platform/ui/ScrollContainer.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

// A 600×200 viewport at the centre; its content is 1200 long along the axis, starting at the viewport's
// start (left for x, top for y), with three cards.
class ScrollTest : public uitest::UiTest {
 protected:
  void Build(ScrollAxis axis) {
    const bool x = axis == ScrollAxis::x;
    view = Box("View", {0, 0}, x ? Vec2{600, 200} : Vec2{200, 600});
    scroll = view->AddComponent<ScrollContainer>();
    content = Box("Content", x ? Vec2{300, 0} : Vec2{0, -300}, x ? Vec2{1200, 200} : Vec2{200, 1200}, view);
    scroll->axis = axis;
    scroll->content = content;
    for (int i = 0; i < 3; ++i) {
      float at = -400.0f + 200.0f * i;  // cards at -400, -200, 0 along the axis in content space
      GameObject* card = Box("Card" + std::to_string(i), x ? Vec2{at, 0} : Vec2{0, -at}, {150, 150}, content);
      card->AddComponent<Image>();
      card->AddComponent<Button>()->AddListener(this, [this, i] { clicks.push_back(i); });
    }
    Step();
  }
  float Pos() const { return scroll->axis == ScrollAxis::x ? content->localPosition.x : content->localPosition.y; }
  // A finger drag along the axis in `steps` moves.
  void Drag(Vec2 from, float distance, int steps = 4) {
    const bool x = scroll->axis == ScrollAxis::x;
    backend.Press(At(from));
    for (int s = 1; s <= steps; ++s) {
      float d = distance * s / steps;
      backend.MoveTo(At(x ? Vec2{from.x + d, from.y} : Vec2{from.x, from.y + d}));
    }
    float d = distance;
    backend.Release(At(x ? Vec2{from.x + d, from.y} : Vec2{from.x, from.y + d}));
    Step();
  }
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollContainer* scroll = nullptr;
  std::vector<int> clicks;
};

TEST_F(ScrollTest, DragOnACardScrollsInsteadOfClickingOnBothAxes) {
  for (ScrollAxis axis : {ScrollAxis::x, ScrollAxis::y}) {
    SCOPED_TRACE(axis == ScrollAxis::x ? "x" : "y");
    const bool x = axis == ScrollAxis::x;
    Build(axis);
    const float start = Pos();
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 0);
    // Card1 sits at screen -200 + 300 = 100 along x (or y = 200 - 300 = -100).
    Vec2 card1 = x ? Vec2{100, 0} : Vec2{0, -100};
    backend.Tap(At(card1));
    Step();
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(Pos(), start);

    // Towards the end: left for x, up for y.
    Drag(card1, x ? -100.0f : 100.0f);
    EXPECT_EQ(clicks, (std::vector<int>{1})) << "a drag is not a click";
    EXPECT_FLOAT_EQ(Pos(), start + (x ? -100.0f : 100.0f));

    Drag(card1, x ? -5000.0f : 5000.0f);  // clamped at the end
    EXPECT_FLOAT_EQ(Pos(), x ? -300.0f : 300.0f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1);
    Drag({0, 0}, x ? 5000.0f : -5000.0f);  // empty viewport space drags too; clamped at the start
    EXPECT_FLOAT_EQ(Pos(), start);

    scroll->SetNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Pos(), 0);
    GameObject::Destroy(view);
    Step();
    clicks.clear();
  }
}

// The wheel over the strip (over a card in it, too) scrolls it a step a notch, towards the end when turned
// down, within its bounds; over nothing it scrolls nothing.
TEST_F(ScrollTest, TheWheelScrollsTheStripUnderThePointerOnBothAxes) {
  for (ScrollAxis axis : {ScrollAxis::x, ScrollAxis::y}) {
    SCOPED_TRACE(axis == ScrollAxis::x ? "x" : "y");
    const bool x = axis == ScrollAxis::x;
    Build(axis);
    const float start = Pos(), towardsEnd = x ? -1.0f : 1.0f;
    auto wheel = [&](Vec2 at, Vec2 notches) {
      backend.events.push_back({PointerEvent::Kind::Wheel, At(at), notches});
      Step();
    };
    const Vec2 card1 = x ? Vec2{100, 0} : Vec2{0, -100};
    wheel(card1, {0, -1});
    EXPECT_FLOAT_EQ(Pos(), start + towardsEnd * ScrollContainer::kWheelStep);
    wheel({0, 0}, {0, 1});
    EXPECT_FLOAT_EQ(Pos(), start);
    wheel({0, 0}, {0, 3});
    EXPECT_FLOAT_EQ(Pos(), start) << "held at the start";
    wheel({0, 0}, {0, -40});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1) << "held at the end";
    wheel({0, 900}, {0, 5});
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1) << "a wheel away from the strip leaves it";
    EXPECT_TRUE(clicks.empty());
    if (x) {
      wheel({0, 0}, {-1, 0});  // a sideways wheel turned left: back towards the start
      EXPECT_FLOAT_EQ(Pos(), -300.0f + ScrollContainer::kWheelStep);
    }
    GameObject::Destroy(view);
    Step();
  }
}

TEST_F(ScrollTest, ContentShorterThanTheViewportRestsAtTheStart) {
  Build(ScrollAxis::x);
  content->size = {400, 200};
  Drag({0, 0}, -300);
  EXPECT_FLOAT_EQ(content->localPosition.x, -100) << "left edges aligned";
  scroll->fitContent = true;  // the cards span -475 .. 75 in content space: 550, still short
  Drag({0, 0}, -1000);
  EXPECT_FLOAT_EQ(content->localPosition.x, 175) << "the first card's left edge at the viewport's";
  scroll->padding = 100;  // 750 long now: scrolls to its far edge
  Drag({0, 0}, -1000);
  EXPECT_FLOAT_EQ(content->localPosition.x, 300 - 175);
}

TEST_F(ScrollTest, ASliderInsideKeepsItsOwnDrag) {
  Build(ScrollAxis::x);
  GameObject* s = Box("Slider", {0, 0}, {400, 40}, content->GetChild(2));
  auto* slider = s->AddComponent<Slider>();
  Step();
  const float start = Pos();
  // The slider sits at screen x = 0 + 300 = 300 (its track spans 100..500).
  Drag({200, 0}, 200);
  EXPECT_FLOAT_EQ(Pos(), start);
  EXPECT_FLOAT_EQ(slider->value, 0.75f);
}

}  // namespace
}  // namespace sd
