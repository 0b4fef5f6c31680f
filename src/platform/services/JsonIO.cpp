/*
 * Parses JSON under limits and writes it back as text. Both parse functions share ParseAs, which
 * checks size, then nesting, and only then runs the parser, turning its exceptions into an error
 * string. They differ only in the JSON type, and so in whether key order survives.
 */
#include "platform/services/JsonIO.h"

namespace sd::JsonIO {

namespace {

// The deepest nesting of arrays and objects outside strings. Checked before parsing so a hostile document
// cannot make the parser build a deep tree.
bool DepthWithin(std::string_view text, int maxDepth) {
  // "[[1]]" reaches 2, so a limit of 1 refuses it at the second bracket. Bracket kinds are not
  // matched here; the parser rejects a mismatch.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets inside text are not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return false;
        break;
      case ']':
      case '}': --depth; break;
      default: break;
    }
  }
  return true;
}

}  // namespace

namespace {
template <class Result, class Json>
Result ParseAs(std::string_view text, const Limits& limits) {
  Result r;
  // A document of exactly maxBytes is still accepted.
  if (text.size() > limits.maxBytes) {
    r.error = "document of " + std::to_string(text.size()) + " bytes is larger than " +
              std::to_string(limits.maxBytes);
    return r;
  }
  if (!DepthWithin(text, limits.maxDepth)) {
    r.error = "document nests deeper than " + std::to_string(limits.maxDepth) + " levels";
    return r;
  }
  try {
    r.value = Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    r.value.reset();
    r.error = e.what();
  }
  return r;
}
}  // namespace

ParseResult Parse(std::string_view text, const Limits& limits) {
  return ParseAs<ParseResult, OrderedJson>(text, limits);
}

PlainParseResult ParsePlain(std::string_view text, const Limits& limits) {
  return ParseAs<PlainParseResult, nlohmann::json>(text, limits);
}

std::string Pretty(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string Compact(const OrderedJson& value) {
  // An indent of -1 is the library's way to ask for a single line.
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace sd::JsonIO
