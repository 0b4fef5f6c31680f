// Scene objects: hierarchy, sibling order, re-parenting, transforms, activation.

#include "platform/engine/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/EngineTestParts.h"
#include "platform/engine/Scene.h"
#include "platform/services/Log.h"
#include "support/EngineFixture.h"

namespace sd::test {
namespace {

// Checks the object tree and what hangs on it: lookup by path, sibling order, re-parenting, world
// geometry, and the lifecycle calls that activation sets off. Most tests build a small tree and
// read the result at once, since these changes act immediately and need no frame. The activation
// tests attach recording components and compare the shared journal, which is cleared between steps
// so that each check sees only the calls of the last change.
class EngineGameObject : public EngineTest {};

std::vector<std::string> Names(const GameObject* parent) {
  std::vector<std::string> out;
  for (auto& c : parent->Children()) out.push_back(c->name);
  return out;
}

// Compares with a tolerance, because world positions come out of float rotations and scales.
void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(EngineGameObject, FindAndPathWalkTheTree) {
  GameObject* canvas = Add("Canvas");
  GameObject* panel = Add("Panel", canvas);
  GameObject* play = Add("Play", panel);
  EXPECT_EQ(canvas->Find("Panel/Play"), play);
  EXPECT_EQ(panel->Find("Play"), play);
  EXPECT_EQ(canvas->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(canvas->Find("Play"), nullptr);  // relative paths start at direct children
  EXPECT_EQ(play->Path(), "/Canvas/Panel/Play");
  EXPECT_EQ(scene()->Find("/Canvas/Panel/Play"), play);
  // The leading slash is optional for a scene lookup.
  EXPECT_EQ(scene()->Find("Canvas/Panel"), panel);
  EXPECT_EQ(scene()->Find("/Nope"), nullptr);
  EXPECT_EQ(canvas->GetChild(0), panel);
  EXPECT_EQ(canvas->GetChild(1), nullptr);
}

// The object is taken out and put back at the index; a negative or too large index puts it at the
// end. Moving "c" to 1 takes it from a, b, c to a, c, b.
TEST_F(EngineGameObject, SiblingIndexOutsideTheRangeMeansLast) {
  struct Case {
    std::string moved;
    int index;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"a", -1, {"b", "c", "a"}}, {"c", 0, {"c", "a", "b"}},  {"a", 99, {"b", "c", "a"}},
      {"c", 1, {"a", "c", "b"}},  {"b", -7, {"a", "c", "b"}},
  };
  for (const Case& c : cases) {
    GameObject* p = Add("P");
    for (const char* n : {"a", "b", "c"}) Add(n, p);
    p->Find(c.moved)->SetSiblingIndex(c.index);
    EXPECT_EQ(Names(p), c.order) << c.moved << " to " << c.index;
    // The reported index must agree with the child list, not just the order.
    EXPECT_EQ(p->Find(c.moved)->GetSiblingIndex(),
              static_cast<int>(std::find(c.order.begin(), c.order.end(), c.moved) - c.order.begin()));
  }
}

// The holder is shifted, turned and scaled all at once, so keeping the place needs all three local
// values recomputed: the item's angle has to become 30 - 90 = -60 and its scale 1 / 2 = 0.5.
TEST_F(EngineGameObject, SetParentKeepsTheOnScreenPlaceWhenAsked) {
  GameObject* holder = Add("Holder");
  holder->localPosition = {100, 50, 0};
  holder->localEulerAngles = {0, 0, 90};
  holder->localScale = {2, 2, 1};
  GameObject* item = Add("Item");
  item->localPosition = {300, 200, 5};
  item->localEulerAngles = {0, 0, 30};
  item->size = {80, 40};
  Vec2 before[4];
  // Corners depend on position, rotation, scale and size together, so comparing them covers the
  // whole transform.
  item->WorldCorners(before);

  item->SetParent(holder, true);
  EXPECT_EQ(item->Parent(), holder);
  EXPECT_EQ(holder->GetChild(0), item);
  Vec2 after[4];
  item->WorldCorners(after);
  for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);
  EXPECT_NEAR(item->position().z, 5, 1e-4);
  EXPECT_NEAR(item->WorldRotationZ(), 30, 1e-4);
  EXPECT_NEAR(item->lossyScale().x, 1, 1e-5);
  EXPECT_NEAR(item->localScale.x, 0.5f, 1e-5);

  // Back to the root, keeping the place again.
  item->SetParent(nullptr, true);
  EXPECT_EQ(item->Parent(), nullptr);
  item->WorldCorners(after);
  for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);

  // Without keeping: the local values stay, so it moves on screen.
  Vec3 local = item->localPosition;
  item->SetParent(holder, false);
  EXPECT_EQ(item->localPosition, local);
  // Local (300, 200) turned a quarter anticlockwise is (-200, 300), doubled (-400, 600), and from
  // the holder at (100, 50) that gives about (-300, 650).
  EXPECT_GT((item->position() - Vec3{300, 200, 5}).Magnitude(), 1.0f);
}

TEST_F(EngineGameObject, SetParentRefusesCycles) {
  GameObject* a = Add("A");
  GameObject* b = Add("B", a);
  // B is already below A, so this would close a loop and cut both off from the root. It is refused
  // with a log line and the tree stays as it was, as it does for an object made its own parent.
  a->SetParent(b);
  a->SetParent(a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_TRUE(Logged("SetParent"));
}

TEST_F(EngineGameObject, AnchoredPositionIsMeasuredFromTheAnchor) {
  GameObject* panel = Add("Panel");
  panel->size = {400, 200};
  GameObject* label = Add("Label", panel);
  label->anchor = {0, 1};  // top-left corner of the panel
  label->localPosition = {-150, 80, 0};
  // The panel's top-left corner lies at (-200, 100) from its centre, so (-150, 80) is 50 to the
  // right of it and 20 below.
  ExpectNear(label->anchoredPosition(), {50, -20});
  label->SetAnchoredPosition({10, -10});
  // The way back: the corner (-200, 100) plus (10, -10).
  ExpectNear(label->localPosition.XY(), {-190, 90});

  // A root object anchors in the 1080×1920 screen, whose pivot is its centre.
  GameObject* root = Add("Root");
  root->anchor = {0, 0};
  root->localPosition = {-500, -900, 0};
  // The screen's bottom-left corner is (-540, -960), and (-500, -900) lies (40, 60) from it.
  ExpectNear(root->anchoredPosition(), {40, 60});
  GameObject* centred = Add("Centred");
  centred->localPosition = {12, 34, 0};
  ExpectNear(centred->anchoredPosition(), {12, 34});  // default centre anchor: the two coincide
}

TEST_F(EngineGameObject, CornersFollowPivotRotationScaleAndFolds) {
  GameObject* o = Add("O");
  o->size = {100, 50};
  o->pivot = {0, 0};
  o->localPosition = {10, 20, 0};
  Vec2 c[4];
  o->WorldCorners(c);
  // With the pivot in the bottom-left corner, corner 0 is the position itself and corner 2 the
  // opposite one, a full size away.
  ExpectNear(c[0], {10, 20});
  ExpectNear(c[2], {110, 70});

  o->pivot = {0.5f, 0.5f};
  o->localPosition = {};
  o->localEulerAngles = {0, 0, 90};
  o->WorldCorners(c);
  ExpectNear(c[0], {25, -50});  // bottom-left (-50,-25) turned a quarter anticlockwise

  o->localEulerAngles = {0, 180, 0};  // a spin about y mirrors the picture
  o->WorldCorners(c);
  ExpectNear(c[0], {50, -25});
  o->localEulerAngles = {0, 90, 0};  // edge on: nothing to see or hit
  o->WorldCorners(c);
  EXPECT_NEAR(c[0].x, c[2].x, 1e-3);
  // The folded rectangle has no area and so cannot be hit, even at its own centre.
  EXPECT_FALSE(o->ContainsScreenPoint({0, 0}));
  o->localEulerAngles = {60, 0, 0};  // half height
  o->WorldCorners(c);
  // A tilt of 60° about x leaves cos 60° = 0.5 of the height of 50. Corners 0 and 1 are the ends
  // of the left side.
  EXPECT_NEAR(c[1].y - c[0].y, 25, 1e-3);
}

TEST_F(EngineGameObject, ContainsScreenPointUsesTheTurnedRectangle) {
  GameObject* parent = Add("P");
  parent->localPosition = {200, 100, 0};
  parent->localScale = {2, 2, 1};
  GameObject* o = Add("O", parent);
  o->size = {100, 100};
  o->localEulerAngles = {0, 0, 45};
  // The world square is 200 wide, turned 45°: corners 141 from the centre along the axes.
  EXPECT_TRUE(o->ContainsScreenPoint({200 + 130, 100}));
  // A point counts as inside while |dx| + |dy| stays under about 141. Here that is 190, though the
  // unturned square, 100 each way, would contain it; for (60, 60) it is 120.
  EXPECT_FALSE(o->ContainsScreenPoint({200 + 95, 100 + 95}));
  EXPECT_TRUE(o->ContainsScreenPoint({200 + 60, 100 + 60}));
  EXPECT_FALSE(o->ContainsScreenPoint({200 + 150, 100}));
  Vec3 p = o->position();
  EXPECT_NEAR(p.x, 200, 1e-4);
  o->SetPosition({260, 40, 0});
  // The world offset from the parent is (60, -60), halved by its scale of 2.
  EXPECT_NEAR(o->localPosition.x, 30, 1e-4);
  EXPECT_NEAR(o->localPosition.y, -30, 1e-4);
}

// ---- activation ----

TEST_F(EngineGameObject, ShowingAParentWakesChildrenThatBecomeActive) {
  GameObject* parent = Add("Parent", nullptr, false);
  GameObject* child = Add("Child", parent);
  GameObject* hidden = Add("Hidden", parent, false);
  parent->AddComponent<Rec>(j, "parent");
  child->AddComponent<Rec>(j, "child");
  hidden->AddComponent<Rec>(j, "hidden");
  // The object's own flag stays on; only the state combined with its parents is off.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(j.lines.empty());  // nothing wakes under an inactive parent

  parent->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
  j.Clear();
  parent->SetActive(true);  // no change, no calls
  EXPECT_TRUE(j.lines.empty());

  parent->SetActive(false);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  j.Clear();
  // Changes only the child's own flag, so no callback runs now, and the parent's return will pass
  // the child by.
  child->SetActive(false);  // already inactive in the hierarchy
  parent->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"parent.OnEnable"}));  // Awake only once
  j.Clear();
  hidden->SetActive(true);
  child->SetActive(true);
  // "hidden" wakes for the first time here, while "child" woke earlier and gets only OnEnable.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable", "child.OnEnable"}));
}

TEST_F(EngineGameObject, DisabledComponentWakesButIsNotEnabled) {
  GameObject* o = Add("O", nullptr, false);
  auto* r = o->AddComponent<Rec>(j, "r");
  // Switched off before the object is shown. Awake depends on the object being active and OnEnable
  // also on the component's own switch, so just the first one runs.
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake"}));
  EXPECT_FALSE(r->isActiveAndEnabled());
  Step(2);
  EXPECT_EQ(r->updates, 0);
  r->SetEnabled(true);
  Step();
  // Start was held back through the two disabled frames and comes in the first frame after
  // enabling, before that frame's update.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start"}));
  EXPECT_EQ(r->updates, 1);
  r->SetEnabled(false);
  EXPECT_EQ(j.lines.back(), "r.OnDisable");
}

TEST_F(EngineGameObject, ReparentingUnderAnInactiveObjectDisables) {
  GameObject* shelf = Add("Shelf", nullptr, false);
  GameObject* o = Add("O");
  o->AddComponent<Rec>(j, "o");
  // Clears the Awake and OnEnable written when the component was added to an active object.
  j.Clear();
  o->SetParent(shelf);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"o.OnDisable"}));
  o->SetParent(nullptr);
  // The object woke earlier, so coming back under an active root enables it without another Awake.
  EXPECT_EQ(j.lines.back(), "o.OnEnable");
}

// The walk down the tree has to look at each child's state when it gets there. Acting on a list of
// active children taken beforehand would wake B after A had hidden it.
TEST_F(EngineGameObject, CallbacksMayChangeActivationWhileItPropagates) {
  GameObject* parent = Add("Parent", nullptr, false);
  GameObject* a = Add("A", parent);
  GameObject* b = Add("B", parent);
  auto* ra = a->AddComponent<Rec>(j, "a");
  b->AddComponent<Rec>(j, "b");
  ra->onEnable = [&] { b->SetActive(false); };  // hides its sibling before the sibling is reached
  parent->SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace sd::test
