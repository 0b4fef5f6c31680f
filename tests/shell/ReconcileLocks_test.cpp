// The reconcile rule between saved lock lists and a screen's cards, and the guarded picture index.
#include "shell/ReconcileLocks.h"

#include <gtest/gtest.h>

#include "shell/SafeIndex.h"
#include "shell/ShellTestHome.h"
#include "shell/Vorn_SaveLoad.h"
#include "support/SaveLocks.h"

namespace sd {
namespace {

struct Card {
  bool isLocked = false;
};

// The pointers refer to the elements of storage, so the vector must not grow or be destroyed while
// the result is in use.
std::vector<Card*> Cards(std::vector<Card>& storage) {
  std::vector<Card*> out;
  for (auto& c : storage) out.push_back(&c);
  return out;
}
std::vector<bool> Flags(const std::vector<Card>& cards) {
  std::vector<bool> out;
  for (auto& c : cards) out.push_back(c.isLocked);
  return out;
}

TEST(ReconcileLocksTest, GrowsFromTheCardsAndHandsTheListBack) {
  struct Case {
    const char* name;
    LockList list;
    std::vector<bool> cardFlags;
    LockList listAfter;
    std::vector<bool> cardsAfter;
  };
  // In the third case the saved list covers two of four cards: those two take its false flags,
  // then cards three and four append their own true and false, giving {false, false, true, false}
  // on both sides.
  const std::vector<Case> cases = {
      {"first run copies the cards", {}, {false, true, true}, {false, true, true}, {false, true, true}},
      {"saved unlocks win over the data", {false, false, false}, {false, true, true}, {false, false, false},
       {false, false, false}},
      {"new cards append their own flags", {false, false}, {true, true, true, false}, {false, false, true, false},
       {false, false, true, false}},
      {"no cards: nothing at all", {true, false}, {}, {true, false}, {}},
  };
  for (const auto& c : cases) {
    std::vector<Card> cards;
    for (bool f : c.cardFlags) cards.push_back({f});
    // The call edits its list in place and the case is const, so it works on a copy.
    LockList list = c.list;
    ReconcileLocks(list, Cards(cards), &Card::isLocked);
    EXPECT_EQ(list, c.listAfter) << c.name;
    EXPECT_EQ(Flags(cards), c.cardsAfter) << c.name;
  }
}

TEST(ReconcileLocksTest, LongListIsCutToTheCardsLoggedAndSavedSo) {
  // Built before anything touches the record: it resets the process records, points saving at a
  // temp folder and clears the captured log.
  testing::ShellTestHome home;
  SaveData& save = SaveData::Instance();
  LockList saved(40, true);
  // Index 2 lies within the five cards and must survive the cut; index 39 lies past them and goes
  // with the tail.
  saved[2] = false;
  saved[39] = false;
  test::Locks(save, "lehngaProps", "banglesLocked") = saved;

  // All cards start unlocked, so a true flag afterwards can only have come from the saved list.
  std::vector<Card> cards(5, Card{false});
  ReconcileLocks(test::Locks(save, "lehngaProps", "banglesLocked"), Cards(cards), &Card::isLocked);
  EXPECT_EQ(test::Locks(save, "lehngaProps", "banglesLocked"), (LockList{true, true, false, true, true}));
  EXPECT_EQ(Flags(cards), (std::vector<bool>{true, true, false, true, true}));
  EXPECT_TRUE(Log::AnyContains("lock list of 40 entries cut to the 5 cards"));

  Vorn_SaveLoad::SaveProgress();
  // This overwrites the shared record itself, since save is a reference, so the size checked after
  // loading comes from the file.
  save = SaveData();
  Vorn_SaveLoad::LoadProgress();
  EXPECT_EQ(test::Locks(save, "lehngaProps", "banglesLocked").size(), 5u);
  // A second run over the loaded list changes nothing and logs nothing.
  Log::ClearCapture();
  ReconcileLocks(test::Locks(save, "lehngaProps", "banglesLocked"), Cards(cards), &Card::isLocked);
  EXPECT_EQ(test::Locks(save, "lehngaProps", "banglesLocked").size(), 5u);
  EXPECT_FALSE(Log::AnyContains("cut to"));
}

TEST(ReconcileLocksTest, UnsetCardStartsUnlockedAndIsSkipped) {
  Card a{true}, c{true};
  // The null card still takes up index 1 in the list as false, which keeps the third card's flag
  // at index 2.
  std::vector<Card*> cards = {&a, nullptr, &c};
  LockList list;
  ReconcileLocks(list, cards, &Card::isLocked);
  EXPECT_EQ(list, (LockList{true, false, true}));
}

TEST(SafePictureIndexTest, OutsideTheTableShowsTheFirstPicture) {
  struct Case {
    int64_t index;
    size_t count;
    size_t expected;
  };
  // Both ends are covered: 11 of 12 is the last valid index and 12 falls back to 0. With a count
  // of 0 the result is still 0, which is not a usable index.
  for (auto c : std::vector<Case>{{0, 12, 0}, {11, 12, 11}, {12, 12, 0}, {-1, 12, 0}, {2147483647, 12, 0},
                                  {-2147483648LL, 12, 0}, {3, 0, 0}})
    EXPECT_EQ(SafePictureIndex(c.index, c.count), c.expected) << c.index << " of " << c.count;

  // SafePicture returns a pointer so that an empty table can give null; with two pictures, index
  // 99 falls back to the first.
  std::vector<std::string> pictures = {"avatar/00", "avatar/01"};
  EXPECT_EQ(*SafePicture(pictures, 1), "avatar/01");
  EXPECT_EQ(*SafePicture(pictures, 99), "avatar/00");
  EXPECT_EQ(SafePicture(std::vector<std::string>{}, 0), nullptr);
}

}  // namespace
}  // namespace sd
