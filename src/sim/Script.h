// The runner's script text, apart from the game: lines, comments, tokens, numbers within their ranges,
// loose constants and call arguments. Nothing here touches the game, so it is tested (and fuzzed) alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sd::sim::script {

using Json = nlohmann::ordered_json;

// Game seconds a `wait` or an `until` may ask for, and how far from the screen a `drag` point may lie:
// anything larger is a mistake in the script, and would overflow the clock's ticks or a step count.
inline constexpr double kMaxSeconds = 1e6;
inline constexpr double kMaxCoordinate = 1e5;
inline constexpr double kMaxIndex = 1e9;

struct Token {
  std::string text;
  bool quoted = false;
};

std::string Trim(std::string_view s);
// Drops a comment: `#` outside double quotes, at the start or after a blank.
std::string StripComment(const std::string& line);
// Splits on blanks; "double quoted" parts keep their blanks (and \" escapes).
bool Tokenize(const std::string& s, std::vector<Token>& out, std::string& error);

// One script line: the command word, the rest of the line as written, and the rest's tokens (a `call`'s
// rest is not tokenised: its arguments have their own syntax). A blank or comment line has no command.
struct Line {
  std::string command;
  std::string rest;
  std::vector<Token> args;
};
bool SplitLine(const std::string& raw, Line& out, std::string& error);

// A finite decimal number, the whole text.
bool ParseNumber(const std::string& s, double& out);
// A number in [lo, hi]; otherwise false with an error that names `what` and the range.
bool ParseInRange(const std::string& s, double lo, double hi, const char* what, double& out, std::string& error);
// An index in [0, kMaxIndex], a whole number.
bool ParseIndex(const std::string& s, std::size_t& out, std::string& error);

// A constant as a script writes it: JSON when it parses, 'single quoted' text, True/False, else the bare text.
Json LooseValue(const std::string& raw);
// "1, 'a,b', [2,3]" -> [1, "a,b", [2,3]]: commas inside quotes and brackets do not split.
bool ParseCallArgs(const std::string& text, Json& out, std::string& error);

// `drag TARGET X Y [X Y ...]`: how many leading tokens name the target and the points after them.
struct DragArgs {
  std::size_t targetTokens = 0;
  std::vector<std::pair<double, double>> points;
};
bool ParseDrag(const std::vector<Token>& args, DragArgs& out, std::string& error);
// `until KIND SUBJECT... [TIMEOUT]`: the tokens of the subject end at `subjectEnd`.
struct UntilArgs {
  std::string kind;
  std::size_t subjectEnd = 0;
  double timeout = 60;
};
bool ParseUntil(const std::vector<Token>& args, UntilArgs& out, std::string& error);
// `wait SECONDS`.
bool ParseWait(const std::vector<Token>& args, double& seconds, std::string& error);
// A preference's value from `set prefs:KEY VALUE`: an int within int's range or a string.
bool PrefValue(const Json& value, Json& out, std::string& error);

}  // namespace sd::sim::script
