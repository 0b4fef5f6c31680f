// Pointer routing: hit testing in drawing order, bubbling, clicks, and drags handed to scroll strips.

#include "platform/engine/Input.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineTestParts.h"
#include "support/EngineFixture.h"

namespace sd::test {
namespace {

using Lines = std::vector<std::string>;

// Tests lay out boxes with Square, queue pointer events on the backend in Pt coordinates, and call
// Step to have them delivered; the journal j then holds the order in which the Touch handlers were
// called. Checks on j.lines belong after the Step, since queued events have not arrived before it.
class InputRouting : public EngineTest {
 protected:
  // A hit-testable square of `side` at screen-space `centre`.
  GameObject* Square(const std::string& name, Vec2 centre, float side = 200, GameObject* parent = nullptr,
                     int sorting = 0) {
    GameObject* o = Add(name, parent);
    o->localPosition = {centre.x, centre.y, 0};
    o->size = {side, side};
    o->AddComponent<Box>(true, sorting);
    return o;
  }
  // Asks the hit test directly, so changes to order, activity or enabled state show at once
  // without a Step.
  GameObject* Hit(Vec2 p) { return engine->input().HitTest(p); }
  // Logical screen point of a screen-space position.
  static Vec2 Pt(Vec2 world) { return WorldToScreenPoint(world); }
};

// A spans x from -100 to 100 and B from -50 to 150, so 25 lies in both, -90 only in A, and 400 in
// neither. The later steps keep probing (25, 0) while one rule at a time changes the winner.
TEST_F(InputRouting, TheTopmostDrawnTargetIsHit) {
  GameObject* a = Square("A", {0, 0});
  GameObject* b = Square("B", {50, 0});
  EXPECT_EQ(Hit({25, 0}), b);  // later sibling, drawn on top
  EXPECT_EQ(Hit({-90, 0}), a);
  EXPECT_EQ(Hit({400, 400}), nullptr);
  a->SetAsLastSibling();
  EXPECT_EQ(Hit({25, 0}), a);
  GameObject* low = Square("Low", {25, 0}, 50, nullptr, 3);
  low->SetAsFirstSibling();
  EXPECT_EQ(Hit({25, 0}), low) << "sorting order beats sibling order";
  low->SetActive(false);
  EXPECT_EQ(Hit({25, 0}), a);
  a->GetComponent<Box>()->SetEnabled(false);
  EXPECT_EQ(Hit({25, 0}), b);
  GameObject* glass = Add("Glass");  // draws but takes no hits
  glass->size = {1000, 1000};
  glass->AddComponent<Box>(false);
  EXPECT_EQ(Hit({25, 0}), b);
  GameObject* overlay = Square("Overlay", {25, 0}, 20);
  overlay->DontDestroyOnLoad();
  Square("Later", {25, 0}, 40);  // active scene, added after, still under the persistent overlay
  EXPECT_EQ(Hit({25, 0}), overlay);
}

// The view covers x from -100 to 100 and the card 50 to 250. At 60 both contain the point; 150 is
// the card's own centre but lies outside the clip, so nothing is hit. The view itself takes no
// hits, which leaves the card as the only candidate.
TEST_F(InputRouting, ClipRectsLimitWhereChildrenCanBeHit) {
  GameObject* view = Add("View");
  view->size = {200, 200};
  view->AddComponent<Box>(false, 0, true);
  GameObject* card = Square("Card", {150, 0}, 200, view);  // half outside the view
  EXPECT_EQ(Hit({60, 0}), card);
  EXPECT_EQ(Hit({150, 0}), nullptr);
}

TEST_F(InputRouting, PressBubblesToTheNearestHandlerAndATapClicks) {
  GameObject* button = Square("Button", {0, 0});
  button->AddComponent<Touch>(j, "button");
  GameObject* icon = Square("Icon", {0, 0}, 50, button);  // a picture on the button, without a handler
  (void)icon;
  // The icon covers 25 units each way, so this tap lands on it and reaches the button only by
  // going up to the parent.
  backend.Tap(Pt({10, 10}));
  Step();
  EXPECT_EQ(j.lines, (Lines{"button.Down", "button.Up", "button.Click"}));

  j.Clear();
  backend.Press(Pt({10, 10}));
  backend.MoveTo(Pt({95, 10}));    // a drag with nobody above to take it stays with the button
  backend.Release(Pt({500, 10}));  // released off the button: no click
  Step();
  EXPECT_EQ(j.lines, (Lines{"button.Down", "button.Drag", "button.Up"}));
}

// The threshold applies to the distance from the press: 6 and 8 units remain a press, 30 starts a
// drag. At the handover the strip gets its own Down, and the card still gets its Up but no Click.
TEST_F(InputRouting, DragsOnAButtonMoveToTheStripAroundIt) {
  GameObject* strip = Square("Strip", {0, 0}, 800);
  auto* stripTouch = strip->AddComponent<Touch>(j, "strip", true);
  GameObject* card = Square("Card", {0, 0}, 200, strip);
  card->AddComponent<Touch>(j, "card");

  backend.Press(Pt({0, 0}));
  backend.MoveTo(Pt({6, 0}));  // under the threshold: still a press
  Step();
  EXPECT_EQ(j.lines, (Lines{"card.Down"}));
  backend.MoveTo(Pt({30, 0}));
  backend.MoveTo(Pt({-20, 5}));
  backend.Release(Pt({-20, 5}));
  Step();
  EXPECT_EQ(j.lines, (Lines{"card.Down", "strip.Down", "strip.Drag", "strip.Drag", "card.Up", "strip.Up"}));
  // The first drag must include the 6 units moved below the threshold: 30, then (-50, 5), gives
  // (-20, 5). Counting from the point at 6 would leave x at -26.
  EXPECT_NEAR(stripTouch->dragged.x, -20, 1e-3) << "the deltas add up to the finger's whole movement";
  EXPECT_NEAR(stripTouch->dragged.y, 5, 1e-3);

  j.Clear();
  backend.Press(Pt({0, 0}));
  backend.MoveTo(Pt({8, 0}));
  backend.Release(Pt({8, 0}));
  Step();
  EXPECT_EQ(j.lines, (Lines{"card.Down", "card.Up", "card.Click"})) << "a small wobble is still a tap";
}

TEST_F(InputRouting, DestroyingThePressedObjectDropsThePress) {
  GameObject* button = Square("Button", {0, 0});
  auto* t = button->AddComponent<Touch>(j, "button");
  backend.Press(Pt({0, 0}));
  Step();
  EXPECT_TRUE(engine->input().pressed());
  // Destruction waits for the end of the frame, so the Step below is needed before pressed() turns
  // false. The release that follows then finds no target, and neither Up nor Click is logged.
  GameObject::Destroy(button);
  Step();
  EXPECT_FALSE(engine->input().pressed());
  (void)t;
  backend.Release(Pt({0, 0}));
  Step();
  EXPECT_EQ(j.lines, (Lines{"button.Down"}));
}

// Down and Up go in through the engine instead of the backend. Both wait in a queue, then one Step
// delivers them in order and still yields a Click.
TEST_F(InputRouting, InjectedEventsArriveInTheNextFrame) {
  GameObject* button = Square("Button", {0, 0});
  button->AddComponent<Touch>(j, "button");
  engine->InjectPointer({PointerEvent::Kind::Down, Pt({0, 0})});
  engine->InjectPointer({PointerEvent::Kind::Up, Pt({0, 0})});
  EXPECT_TRUE(j.lines.empty());
  Step();
  EXPECT_EQ(j.lines, (Lines{"button.Down", "button.Up", "button.Click"}));
}

TEST_F(InputRouting, HiddenObjectsTakeNoTaps) {
  GameObject* button = Square("Button", {0, 0});
  button->AddComponent<Touch>(j, "button");
  button->SetActive(false);
  backend.Tap(Pt({0, 0}));
  Step();
  EXPECT_TRUE(j.lines.empty());
}

}  // namespace
}  // namespace sd::test
