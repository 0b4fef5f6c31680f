#include "contest/ScoreCard.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include "platform/services/Language.h"

namespace sd {

namespace {

int32_t Clamp(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

struct NameLabel {
  std::string_view name, label;
};
// The enumeration names that do not read well split at their capitals.
constexpr NameLabel kLabels[] = {
    {"LipStick", "Lipstick"},  {"Eye", "Lenses"},        {"EyeBrow", "Eyebrows"},
    {"EyeShade", "Eye shade"}, {"NeckLace", "Necklace"}, {"Mufferl", "Muffler"},
    {"BG", "Background"},      {"Bangels", "Bangles"},   {"Tatto", "Tattoo"},
};

}  // namespace

// The wardrobe's categories are one context in the catalogues: "Watch" the wristwatch is not "Watch" the video.
constexpr const char* kCategoryContext = "category";

std::string CategoryLabel(std::string_view enumName) {
  for (const NameLabel& l : kLabels)
    if (l.name == enumName) return Language::Tr(kCategoryContext, l.label);
  // "NoseRing" -> "Nose ring"
  std::string out;
  for (size_t i = 0; i < enumName.size(); ++i) {
    const char ch = enumName[i];
    if (i > 0 && std::isupper(static_cast<unsigned char>(ch))) {
      out += ' ';
      out += char(std::tolower(static_cast<unsigned char>(ch)));
    } else {
      out += ch;
    }
  }
  return Language::Tr(kCategoryContext, out);
}

std::string Signed(int32_t v) { return (v > 0 ? "+" : "") + Language::Number(v); }

namespace {

// A label inside a sentence: "Nose ring" after "Your best" reads "nose ring".
std::string MidSentence(std::string label) {
  if (!label.empty()) label[0] = char(std::tolower(static_cast<unsigned char>(label[0])));
  return label;
}

}  // namespace

std::string ScoreCardSummary(const ScoreCard& card) {
  std::string summary = Language::Format(card.won ? "You won {0} to {1}." : "You lost {0} to {1}.",
                                         {Language::Number(card.playerTotal), Language::Number(card.opponentTotal)});
  if (!card.decidedBy.empty()) summary += " " + Language::Format("{0} decided it.", {CategoryLabel(card.decidedBy)});
  if (!card.won)
    summary +=
        " " + (card.couldHaveWon.empty()
                   ? Language::Tr("No single item you own would have turned it.")
                   : Language::Format("Your best {0} would have won it ({1}).",
                                      {MidSentence(CategoryLabel(card.couldHaveWon)), Signed(card.couldHaveGained)}));
  return summary;
}

ScoreCard BuildScoreCard(const ModeTable& table, const JudgedSteps& steps, const OpenBest& open) {
  ScoreCard card;
  card.ready = true;
  const int bg = FindCategory(table, "BG");
  int64_t player = 0, opponent = 0;
  for (int i = 0; i < kJudgingSteps; ++i) {
    const int c = table.judgingOrder[size_t(i)];
    ScoreCardRow row;
    row.category = table.categories[size_t(c)].name;
    row.label = CategoryLabel(row.category);
    if (i == 0 && bg >= 0) row.label += " + " + CategoryLabel("BG");
    row.player = steps.player[size_t(i)];
    row.opponent = steps.opponent[size_t(i)];
    row.difference = Clamp(int64_t(row.player) - row.opponent);
    player += row.player;
    opponent += row.opponent;
    card.rows.push_back(std::move(row));
  }
  card.playerTotal = Clamp(player);
  card.opponentTotal = Clamp(opponent);
  card.won = card.playerTotal >= card.opponentTotal;  // a tie goes to the player

  // Decided by the step with the largest lead for the winner (the first of equals, in judging order).
  int32_t lead = 0;
  for (const ScoreCardRow& row : card.rows) {
    const int32_t forWinner = card.won ? row.difference : -row.difference;
    if (forWinner > lead) {
      lead = forWinner;
      card.decidedBy = row.category;
    }
  }

  if (!card.won) {
    // Only categories she dressed (and the background, which the opponent never has): an empty one would
    // also have dressed the opponent there, at random.
    const int64_t missing = int64_t(card.opponentTotal) - card.playerTotal;
    int32_t bestGain = 0;
    auto consider = [&](int c) {
      if (c < 0 || c >= kCategoryCount) return;
      const int32_t worn = open.worn[size_t(c)];
      if (worn <= 1 && c != bg) return;
      const int32_t gain = Clamp(int64_t(open.best[size_t(c)]) - worn);
      if (gain >= missing && gain > bestGain) {
        bestGain = gain;
        card.couldHaveWon = table.categories[size_t(c)].name;
      }
    };
    for (int c : table.judgingOrder) consider(c);
    consider(bg);
    card.couldHaveGained = bestGain;
  }
  return card;
}

}  // namespace sd
