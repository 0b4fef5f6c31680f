/*
 * Turns script text into checked values in two stages. SplitLine strips the comment and blanks,
 * takes the first word as the command and tokenizes the rest; the drag, until and wait parsers
 * then read those tokens, while call arguments go as raw text through ParseCallArgs and
 * LooseValue. Numbers pass through ParseNumber, with ParseInRange adding the limits. No state is
 * kept between calls, and functions with an `error` parameter fill it when they return false.
 */
#include "sim/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "platform/services/JsonIO.h"

namespace sd::sim::script {

std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, b - a + 1));
}

std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // A quote after a backslash does not toggle, so an escaped quote inside a quoted target does
    // not expose a later `#`.
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
    // A `#` inside a word, as in `Item#2`, stays part of the text.
    if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

// Appends to `out` without clearing it. Quotes count only at the start of a token: `a"b c"` gives
// `a"b` and `c"`. An empty pair of quotes still yields a token, with empty text.
bool Tokenize(const std::string& s, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t') {
      ++i;
      continue;
    }
    Token t;
    if (s[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        // A backslash keeps the next character literally, whatever it is, so `\n` becomes `n`.
        if (s[i] == '\\' && i + 1 < s.size()) {
          t.text += s[i + 1];
          i += 2;
        } else if (s[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          t.text += s[i++];
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') t.text += s[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool SplitLine(const std::string& raw, Line& out, std::string& error) {
  // Clearing first means a blank line leaves no command or tokens from an earlier use of `out`.
  out = {};
  std::string line = Trim(StripComment(raw));
  if (line.empty()) return true;
  size_t sp = line.find_first_of(" \t");
  out.command = line.substr(0, sp);
  out.rest = sp == std::string::npos ? "" : Trim(line.substr(sp));
  return out.command == "call" || Tokenize(out.rest, out.args, error);
}

bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The end check refuses trailing text such as `12px`; isfinite refuses `inf`, `nan` and overflow
  // such as `1e999`. `out` may already be overwritten when this returns false.
  return end && *end == '\0' && std::isfinite(out);
}

bool ParseInRange(const std::string& s, double lo, double hi, const char* what, double& out, std::string& error) {
  double v = 0;
  if (!ParseNumber(s, v)) {
    error = std::string(what) + " must be a number, not '" + s + "'";
    return false;
  }
  if (v < lo || v > hi) {
    std::ostringstream os;
    os << what << " " << s << " is out of range (" << lo << " to " << hi << ")";
    error = os.str();
    return false;
  }
  // Written only on success, so a caller's default survives a refused number.
  out = v;
  return true;
}

bool ParseIndex(const std::string& s, std::size_t& out, std::string& error) {
  double n = 0;
  if (!ParseInRange(s, 0, kMaxIndex, "an index", n, error)) return false;
  if (n != std::floor(n)) {
    error = "an index must be a whole number, not " + s;
    return false;
  }
  // The range check came first, so the value is whole, not negative and at most 1e9, which the
  // cast holds exactly.
  out = static_cast<std::size_t>(n);
  return true;
}

Json LooseValue(const std::string& raw) {
  std::string s = Trim(raw);
  if (s.empty()) return "";
  // JSON goes first: `5` becomes a number, while `"5"` with its double quotes stays a string.
  auto parsed = JsonIO::Parse(s, {.maxBytes = 1u << 20, .maxDepth = 32});
  if (parsed) return *parsed.value;
  // Tested before the True/False words, so `'True'` stays text. The length check keeps a lone
  // quote from counting as both ends.
  if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'') return s.substr(1, s.size() - 2);
  std::string lower = s;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return s;
}

bool ParseCallArgs(const std::string& text, Json& out, std::string& error) {
  out = Json::array();
  std::string s = Trim(text);
  if (s.empty()) return true;
  std::vector<std::string> parts;
  std::string cur;
  // Commas split only at depth 0: `[1,2], x` gives the parts `[1,2]` and ` x`, hence the array
  // [[1,2],"x"].
  int depth = 0;
  char quote = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quote) {
      cur += c;
      // Taking the escaped character along here keeps `\'` from closing the quote.
      if (c == '\\' && i + 1 < s.size())
        cur += s[++i];
      else if (c == quote)
        quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  if (quote || depth != 0) {
    error = "unbalanced arguments";
    return false;
  }
  // The last part has no comma after it, so it is added here; for `1,` it is empty and the loop
  // below refuses it.
  parts.push_back(cur);
  for (auto& p : parts) {
    if (Trim(p).empty()) {
      error = "empty argument";
      return false;
    }
    out.push_back(LooseValue(p));
  }
  return true;
}

bool ParseDrag(const std::vector<Token>& args, DragArgs& out, std::string& error) {
  out = {};
  // Trailing numbers are the points; what comes before is the target.
  size_t firstNum = args.size();
  // Scratch for the test only. The scan stops at index 1, so the first token names the target even
  // if it is a number, and a quoted number ends the run.
  double n = 0;
  while (firstNum > 1 && !args[firstNum - 1].quoted && ParseNumber(args[firstNum - 1].text, n)) --firstNum;
  size_t count = args.size() - firstNum;
  // For `drag Level 2 10 20` the scan leaves firstNum 1 and count 3; this makes them 2 and 2, so
  // the target is `Level 2` and the point is (10, 20).
  if (count % 2 == 1 && firstNum < args.size()) ++firstNum, --count;  // an odd run: the first belongs to the name
  if (firstNum == 0 || count < 2) {
    error = "usage: drag TARGET X Y [X Y ...]";
    return false;
  }
  out.targetTokens = firstNum;
  for (size_t i = firstNum; i + 1 < args.size(); i += 2) {
    double x = 0, y = 0;
    if (!ParseInRange(args[i].text, -kMaxCoordinate, kMaxCoordinate, "a drag point", x, error) ||
        !ParseInRange(args[i + 1].text, -kMaxCoordinate, kMaxCoordinate, "a drag point", y, error))
      return false;
    out.points.emplace_back(x, y);
  }
  return true;
}

bool ParseUntil(const std::vector<Token>& args, UntilArgs& out, std::string& error) {
  out = {};
  const char* usage = "usage: until scene NAME | active TARGET | inactive TARGET [TIMEOUT]";
  if (args.size() < 2) {
    error = usage;
    return false;
  }
  out.kind = args[0].text;
  if (out.kind != "scene" && out.kind != "active" && out.kind != "inactive") {
    error = usage;
    return false;
  }
  out.subjectEnd = args.size();
  double n = 0;
  // A last number is the time-out; then it must make sense as one.
  if (args.size() >= 3 && !args.back().quoted && ParseNumber(args.back().text, n)) {
    // A last number out of range fails the line instead of joining the subject. With only two
    // tokens the number is the subject, and quoting it keeps it in a longer name.
    if (!ParseInRange(args.back().text, 0, kMaxSeconds, "the time-out", out.timeout, error)) return false;
    --out.subjectEnd;
  }
  return true;
}

bool ParseWait(const std::vector<Token>& args, double& seconds, std::string& error) {
  if (args.size() != 1) {
    error = "usage: wait SECONDS";
    return false;
  }
  return ParseInRange(args[0].text, 0, kMaxSeconds, "wait", seconds, error);
}

bool PrefValue(const Json& value, Json& out, std::string& error) {
  if (value.is_string()) {
    out = value;
    return true;
  }
  if (value.is_number_integer()) {
    // Unsigned values are compared as uint64_t, since a huge one could turn negative as int64_t
    // and pass. 3000000000 exceeds 2147483647 and is refused.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int>::max();
    if (fits) {
      out = value.get<int>();
      return true;
    }
    error = "a preference int is " + std::to_string(std::numeric_limits<int>::min()) + " to " +
            std::to_string(std::numeric_limits<int>::max()) + ", not " + value.dump();
    return false;
  }
  // Reached by booleans, null, arrays, objects and fractions; `1.0` is also refused, because JSON
  // holds it as a float.
  error = "a preference holds an int or a string";
  return false;
}

}  // namespace sd::sim::script
