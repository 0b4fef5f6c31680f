/*
 * Moves a small box against a large one and checks the trigger messages both receive. Overlaps are
 * worked out once per frame: the first frame of contact gives an enter, later ones a stay, and
 * separation an exit. Switching an area off forgets its contacts without an exit, so a later
 * overlap starts again with an enter.
 */
#include "platform/ui/Collider2D.h"

#include "platform/ui/UiTestSupport.h"

namespace sd {
namespace {

// Writes each message down with the other object's name, so a test can compare order and count
// together.
struct Contacts : Component, CollisionHandler {
  std::vector<std::string> seen;
  void OnTriggerEnter2D(Collider2D* c) override { seen.push_back("enter " + c->gameObject()->name); }
  void OnTriggerStay2D(Collider2D* c) override { seen.push_back("stay " + c->gameObject()->name); }
  void OnTriggerExit2D(Collider2D* c) override { seen.push_back("exit " + c->gameObject()->name); }
};

class ColliderTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    face = Box("Face", {0, 0}, {200, 200});
    face->AddComponent<Collider2D>();
    faceLog = face->AddComponent<Contacts>();
    tool = Box("Tool", {500, 0}, {50, 50});
    toolArea = tool->AddComponent<Collider2D>();
    toolLog = tool->AddComponent<Contacts>();
  }
  // Returns the messages and empties the list, so each check covers only the frames since the last
  // one.
  std::vector<std::string> Take(Contacts* c) { return std::exchange(c->seen, {}); }
  using V = std::vector<std::string>;
  GameObject *face = nullptr, *tool = nullptr;
  Collider2D* toolArea = nullptr;
  Contacts *faceLog = nullptr, *toolLog = nullptr;
};

TEST_F(ColliderTest, EnterStayExitOnBothObjects) {
  Step();
  EXPECT_TRUE(faceLog->seen.empty());
  tool->localPosition = {90, 0, 0};  // edges overlap by 15
  // The face ends at x = 100 and the tool now spans 65 to 115, so they overlap.
  Step();
  EXPECT_EQ(Take(faceLog), V{"enter Tool"});
  EXPECT_EQ(Take(toolLog), V{"enter Face"});
  Step(2);
  EXPECT_EQ(Take(faceLog), (V{"stay Tool", "stay Tool"}));
  EXPECT_EQ(Take(toolLog), (V{"stay Face", "stay Face"}));
  // The tool now starts at 126 - 25 = 101, one unit past the face's edge.
  tool->localPosition = {126, 0, 0};  // apart
  Step();
  EXPECT_EQ(Take(faceLog), V{"exit Tool"});
  EXPECT_EQ(Take(toolLog), V{"exit Face"});
  Step();
  EXPECT_TRUE(faceLog->seen.empty());
}

TEST_F(ColliderTest, SizeAndOffsetNarrowTheArea) {
  toolArea->size = {10, 10};
  // The area's centre is 130 - 28 = 102, and with a width of 10 it reaches 3 units into the face.
  toolArea->offset = {-28, 0};
  tool->localPosition = {130, 0, 0};  // the rect (105..155) is clear of the face; the area (97..107) is not
  Step();
  EXPECT_EQ(Take(faceLog), V{"enter Tool"});
  toolArea->offset = {20, 0};  // 145..155
  Step();
  EXPECT_EQ(Take(faceLog), V{"exit Tool"});
}

TEST_F(ColliderTest, DisabledOrHiddenAreasDropTheirPairsAndReenterLater) {
  tool->localPosition = {0, 0, 0};
  Step();
  Take(faceLog);
  toolArea->SetEnabled(false);
  Step(2);
  EXPECT_TRUE(faceLog->seen.empty()) << "no exit, no stay";
  // The boxes never moved, so an enter here shows that the old pair was really dropped; a
  // remembered one would give a stay.
  toolArea->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(faceLog), V{"enter Tool"});
  tool->SetActive(false);
  Step();
  EXPECT_TRUE(faceLog->seen.empty());
  GameObject::Destroy(tool);
  Step(2);
  // Only the face's area still counts, so the destroyed tool left nothing behind.
  EXPECT_EQ(Collider2D::ActiveCount(), 1u);
}

}  // namespace
}  // namespace sd
