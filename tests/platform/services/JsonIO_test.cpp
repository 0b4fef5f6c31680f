/*
 * Checks parsing under size and depth limits, and writing in indented and compact form. Bad input
 * comes back as an empty result with an error text, so callers need no exception handling.
 */
#include "platform/services/JsonIO.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

TEST(JsonIO, DepthLimitCountsOnlyRealNesting) {
  const JsonIO::Limits limits{1024, 4};
  EXPECT_TRUE(JsonIO::Parse("[[[[1]]]]", limits));
  // Objects and arrays count alike: object, object, array, object makes exactly 4 levels.
  EXPECT_TRUE(JsonIO::Parse(R"({"a":{"b":[{"c":1}]}})", limits));
  auto deep = JsonIO::Parse("[[[[[1]]]]]", limits);
  EXPECT_FALSE(deep);
  EXPECT_NE(deep.error.find("deeper"), std::string::npos);
  // Brackets and escaped quotes inside strings do not nest.
  EXPECT_TRUE(JsonIO::Parse(R"(["[[[[[[\"{{{{{{", "]]]"])", limits));
}

TEST(JsonIO, SizeLimitAndMalformedDocumentsGiveErrorsNotExceptions) {
  // The document is valid JSON, but its 2001 bytes exceed the limit of 1000; blanks count too.
  EXPECT_FALSE(JsonIO::Parse(std::string(2000, ' ') + "1", {1000, 8}));
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "nul", "{\"a\":1} trailing", "\xff\xfe"}) {
    SCOPED_TRACE(bad);
    auto r = JsonIO::Parse(bad);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(JsonIO, PrettyKeepsKeyOrderWithFourSpaces) {
  OrderedJson doc;
  doc["Coins"] = 2000;
  doc["PlayerName"] = "Ann";
  doc["ModeProps"] = {{"modesLocked", {false, true}}};
  // Sorted keys would put ModeProps before PlayerName, so this text shows that insertion order is
  // kept.
  EXPECT_EQ(JsonIO::Pretty(doc),
            "{\n    \"Coins\": 2000,\n    \"PlayerName\": \"Ann\",\n    \"ModeProps\": {\n"
            "        \"modesLocked\": [\n            false,\n            true\n        ]\n    }\n}");
  auto back = JsonIO::Parse(JsonIO::Pretty(doc));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value->begin().key(), "Coins");
  EXPECT_EQ(JsonIO::Compact(doc), R"({"Coins":2000,"PlayerName":"Ann","ModeProps":{"modesLocked":[false,true]}})");
}

TEST(JsonIO, InvalidUtf8IsReplacedWhenWriting) {
  OrderedJson doc = {{"name", std::string("bad\xff")}};
  std::string out;
  // The byte 0xff cannot occur in UTF-8, and a strict writer would throw on it. The result must
  // also parse again.
  EXPECT_NO_THROW(out = JsonIO::Pretty(doc));
  EXPECT_TRUE(JsonIO::Parse(out));
}

}  // namespace
}  // namespace sd
