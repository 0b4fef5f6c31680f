// JSON in and out. Outside documents (save file, prefs, downloaded lists) are parsed with a size limit and a
// nesting-depth limit and never throw; the writer pretty-prints with 4-space indent and keeps key order.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sd {

using OrderedJson = nlohmann::ordered_json;

namespace JsonIO {

struct Limits {
  std::size_t maxBytes = 4u * 1024u * 1024u;
  int maxDepth = 64;
};

struct ParseResult {
  std::optional<OrderedJson> value;  // empty on failure
  std::string error;                 // why, when empty
  explicit operator bool() const { return value.has_value(); }
};

ParseResult Parse(std::string_view text, const Limits& limits = {});

// The same for large documents whose key order does not matter (the asset catalogue): keys go in a sorted map,
// which builds in n log n where the ordered one costs n² for an object of thousands of keys.
struct PlainParseResult {
  std::optional<nlohmann::json> value;
  std::string error;
  explicit operator bool() const { return value.has_value(); }
};
PlainParseResult ParsePlain(std::string_view text, const Limits& limits = {});

// Pretty print (indent 4 by default). Invalid UTF-8 in strings is replaced, not thrown.
std::string Pretty(const OrderedJson& value, int indent = 4);
// One line, no spaces (JSON-lines files).
std::string Compact(const OrderedJson& value);

}  // namespace JsonIO
}  // namespace sd
