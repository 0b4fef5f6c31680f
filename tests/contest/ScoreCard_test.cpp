// The judges' score card from the judged steps: totals, the deciding category, and after a loss the
// category where the best owned card would have turned the result.
#include <gtest/gtest.h>

#include "contest/ScoreCard.h"
#include "contest/modes/CasualMode.h"

namespace sd {
namespace {

// Feeds hand-made judged steps into BuildScoreCard and checks the totals, the decider and the
// missed win, then checks the wording that CategoryLabel and ScoreCardSummary make. StepOf turns a
// category name into its place in the judging order, because the steps are stored by judging step
// while OpenBest is indexed by category. It gives -1 for a category without a step, so callers may
// pass just names that are judged, not BG.
int StepOf(const ModeTable& t, const char* category) {
  const int c = FindCategory(t, category);
  for (int i = 0; i < kJudgingSteps; ++i)
    if (t.judgingOrder[size_t(i)] == c) return i;
  return -1;
}

TEST(ScoreCard, RowsFollowTheJudgingOrderAndNameTheDecider) {
  const ModeTable& t = CasualTable();
  JudgedSteps steps;
  OpenBest open;
  // Dress 10500 to 9500 and Hair 8500 to 7200 make 19000 to 16700; untouched steps add nothing.
  steps.player[size_t(StepOf(t, "Dress"))] = 8300 + 2200;  // the dress step holds the background
  steps.opponent[size_t(StepOf(t, "Dress"))] = 9500;
  steps.player[size_t(StepOf(t, "Hair"))] = 8500;
  steps.opponent[size_t(StepOf(t, "Hair"))] = 7200;
  const ScoreCard card = BuildScoreCard(t, steps, open);
  ASSERT_EQ(card.rows.size(), size_t(kJudgingSteps));
  EXPECT_EQ(card.rows[0].category, t.categories[size_t(t.judgingOrder[0])].name);
  EXPECT_EQ(card.rows[0].label, "Dress + Background");
  EXPECT_EQ(card.playerTotal, 19000);
  EXPECT_EQ(card.opponentTotal, 16700);
  EXPECT_TRUE(card.won);
  EXPECT_EQ(card.decidedBy, "Hair");  // +1300 beats the dress's +1000
  EXPECT_TRUE(card.couldHaveWon.empty());
}

TEST(ScoreCard, ALossNamesTheCategoryWhereTheBestOwnedCardTurnsIt) {
  const ModeTable& t = CasualTable();
  const int dress = FindCategory(t, "Dress"), hair = FindCategory(t, "Hair"), shoes = FindCategory(t, "Shoes");
  JudgedSteps steps;
  OpenBest open;
  steps.player[size_t(StepOf(t, "Dress"))] = 8200;
  steps.opponent[size_t(StepOf(t, "Dress"))] = 9500;  // lost by 1300 overall
  open.worn[size_t(dress)] = 8200;
  open.best[size_t(dress)] = 9300;  // +1100: not enough
  open.worn[size_t(hair)] = 7200;
  open.best[size_t(hair)] = 8500;   // +1300: a tie, which she wins
  // Her 6550 would cover the 1300 several times over, so this shows that a category with nothing
  // worn is passed over.
  open.best[size_t(shoes)] = 6550;  // not worn: the opponent would have been dressed there too
  ScoreCard card = BuildScoreCard(t, steps, open);
  EXPECT_FALSE(card.won);
  EXPECT_EQ(card.decidedBy, "Dress");
  EXPECT_EQ(card.couldHaveWon, "Hair");
  EXPECT_EQ(card.couldHaveGained, 1300);

  // 8400 - 7200 = 1200 leaves her 100 behind, so no category is named.
  open.best[size_t(hair)] = 8400;  // one short
  card = BuildScoreCard(t, steps, open);
  EXPECT_TRUE(card.couldHaveWon.empty());
}

TEST(ScoreCard, LabelsReadAsWords) {
  EXPECT_EQ(CategoryLabel("LipStick"), "Lipstick");
  EXPECT_EQ(CategoryLabel("Mufferl"), "Muffler");
  // A capital inside the name starts a new, small word; LipStick and Mufferl above do not follow
  // that rule and come out as words of their own.
  EXPECT_EQ(CategoryLabel("NoseRing"), "Nose ring");
}

// A label keeps its capital at the start of a sentence and loses it after "Your best"; an empty
// decidedBy leaves its sentence out.
TEST(ScoreCard, SummaryNamesTheCategoriesAsASentenceReadsThem) {
  struct Case {
    bool won;
    const char *decidedBy, *couldHaveWon;
    const char* expected;
  };
  const Case cases[] = {
      {true, "Dress", "", "You won 80,000 to 76,000. Dress decided it."},
      {false, "NoseRing", "Jhumka",
       "You lost 80,000 to 76,000. Nose ring decided it. Your best jhumka would have won it (+1,300)."},
      {false, "Hair", "NoseRing",
       "You lost 80,000 to 76,000. Hair decided it. Your best nose ring would have won it (+1,300)."},
      {false, "", "", "You lost 80,000 to 76,000. No single item you own would have turned it."},
  };
  for (const Case& c : cases) {
    ScoreCard card;
    card.won = c.won;
    card.playerTotal = 80000;
    card.opponentTotal = 76000;
    card.decidedBy = c.decidedBy;
    card.couldHaveWon = c.couldHaveWon;
    card.couldHaveGained = 1300;
    EXPECT_EQ(ScoreCardSummary(card), c.expected);
  }
}

}  // namespace
}  // namespace sd
