// The contest's extras on the small contest built in code: the desktop's edit shortcuts step the dressing
// history while the extras are on, and do nothing once they are off.
#include "contest/ContestExtras.h"

#include <gtest/gtest.h>

#include "contest/ContestTestScene.h"
#include "platform/engine/AppEvents.h"

namespace sd::test {
namespace {

class ContestExtrasShortcuts : public ContestTest {};

TEST_F(ContestExtrasShortcuts, UndoAndRedoFollowTheKeysOnlyWhileTheExtrasAreOn) {
  Build();
  GameObject* holder = Add("Extras");
  auto* extras = holder->AddComponent<ContestExtras>();
  Step();  // Start
  Click(Cat::Dress, 1);
  Click(Cat::Dress, 2);
  ASSERT_EQ(extras->undoSteps, 2);
  const int second = Value(Cat::Dress);

  AppEvents::Shortcuts().Invoke(Shortcut::Undo);
  EXPECT_EQ(Value(Cat::Dress), 8300);  // the first dress again
  AppEvents::Shortcuts().Invoke(Shortcut::Undo);
  EXPECT_EQ(Value(Cat::Dress), 0);
  AppEvents::Shortcuts().Invoke(Shortcut::Undo);  // nothing before the start
  EXPECT_EQ(extras->undoSteps, 0);
  AppEvents::Shortcuts().Invoke(Shortcut::Redo);
  AppEvents::Shortcuts().Invoke(Shortcut::Redo);
  EXPECT_EQ(Value(Cat::Dress), second);
  EXPECT_EQ(extras->redoSteps, 0);

  holder->SetActive(false);
  AppEvents::Shortcuts().Invoke(Shortcut::Undo);
  EXPECT_EQ(Value(Cat::Dress), second);
}

}  // namespace
}  // namespace sd::test
