// The judges' score card: the seventeen judging steps with both sides' points, the category that decided
// the contest and, after a loss, the category where the best open card would have turned it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "contest/ModeTable.h"

namespace sd {

struct ScoreCardRow {
  std::string category;  // enumeration name of the step's category
  std::string label;     // what the card shows ("Dress + background")
  int32_t player = 0;
  int32_t opponent = 0;
  int32_t difference = 0;  // player - opponent
};

struct ScoreCard {
  bool ready = false;  // a judging has been scored
  std::vector<ScoreCardRow> rows;
  int32_t playerTotal = 0;
  int32_t opponentTotal = 0;
  bool won = false;
  std::string decidedBy;     // category with the largest lead for the winning side
  std::string couldHaveWon;  // after a loss: the category whose best open card turns the result, or ""
  int32_t couldHaveGained = 0;
};

// What the judging scored at each step, in judging order (the player's first step holds the background).
struct JudgedSteps {
  std::array<int32_t, kJudgingSteps> player{};
  std::array<int32_t, kJudgingSteps> opponent{};
};

// The best score among the cards the player owns, per category value (0 where she owns none), and what
// she wore there.
struct OpenBest {
  std::array<int32_t, kCategoryCount> best{};
  std::array<int32_t, kCategoryCount> worn{};
};

ScoreCard BuildScoreCard(const ModeTable& table, const JudgedSteps& steps, const OpenBest& open);

// A reader's name for a category ("LipStick" -> "Lipstick", "Mufferl" -> "Muffler").
std::string CategoryLabel(std::string_view enumName);

// A difference as the card prints it: "+1300", "0", "-250".
std::string Signed(int32_t v);

// The card's closing lines: who won by how much, what decided it and, after a loss, what would have turned it
// ("... Your best jhumka would have won it (+1300).").
std::string ScoreCardSummary(const ScoreCard& card);

}  // namespace sd
