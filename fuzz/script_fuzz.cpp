// The runner's script parser on any script: never crashes or hangs, and every number it hands on is within
// the range the command allows.
#include <sstream>

#include "FuzzSupport.h"
#include "sim/Script.h"

using namespace sd;
using namespace sd::sim::script;

// Feeds the input line by line through the script's splitter and argument parsers, and checks the
// values from those calls that report success. A line that doesn't split, or has no command, is
// skipped; a "call" line goes to ParseCallArgs; other lines are given to the remaining parsers
// whatever their command says, so a parser also meets arguments written for another command.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  std::istringstream in{std::string(fuzz::Text(data, size))};
  std::string raw, error;
  while (std::getline(in, raw)) {
    Line line;
    if (!SplitLine(raw, line, error) || line.command.empty()) continue;
    if (line.command == "call") {
      Json args;
      const size_t open = line.rest.find('(');
      if (open != std::string::npos) ParseCallArgs(line.rest.substr(open + 1), args, error);
      continue;
    }
    double seconds = 0;
    // A NaN fails both comparisons, so it is caught along with values outside the range.
    if (ParseWait(line.args, seconds, error)) fuzz::Check(seconds >= 0 && seconds <= kMaxSeconds, "wait in range");
    UntilArgs until;
    if (ParseUntil(line.args, until, error)) {
      fuzz::Check(until.timeout >= 0 && until.timeout <= kMaxSeconds, "time-out in range");
      fuzz::Check(until.subjectEnd <= line.args.size(), "the subject is within the line");
    }
    DragArgs drag;
    if (ParseDrag(line.args, drag, error)) {
      // With three arguments a target of one or two tokens passes and three fails, as one must be
      // left over.
      fuzz::Check(drag.targetTokens >= 1 && drag.targetTokens < line.args.size(), "a drag names its target");
      for (auto [x, y] : drag.points)
        fuzz::Check(std::abs(x) <= kMaxCoordinate && std::abs(y) <= kMaxCoordinate, "drag points in range");
    }
    for (const Token& t : line.args) {
      std::size_t index = 0;
      if (ParseIndex(t.text, index, error)) fuzz::Check(index <= kMaxIndex, "index in range");
      Json value = LooseValue(t.text), stored;
      if (PrefValue(value, stored, error)) fuzz::Check(stored.is_string() || stored.is_number_integer(), "pref kinds");
    }
    LooseValue(line.rest);
  }
  return 0;
}
